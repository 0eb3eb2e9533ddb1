// One upgrade as the updater can follow it, from the upgrade command to its
// end: the image length announced, the furthest image byte sent in answer to
// the loader's block requests, and which image bytes went over the link. The
// window and the command line both ask it which end an upgrade had and how
// much was sent, so they never tell a cut transfer as a whole one.
#pragma once

#include <QMap>
#include <QtGlobal>

class UpgradeRun
{
public:
    enum class End {
        None,        // no upgrade was running, or this was not its end
        Complete,    // the block holding the image's last byte went out before the end
        Interrupted  // the link closed before that block went out
    };

    // The upgrade command for an image of `imageSize` bytes was sent.
    void start(qint64 imageSize);
    // An answer carrying `count` image bytes from `offset` was written to the
    // link (none for a request past the end of the image).
    void blockAnswered(qint64 offset, int count);
    // The link closed: ends a running upgrade, Complete or Interrupted.
    End linkClosed();
    // The loader reported status 0: Complete (and ended) after the last block;
    // before it, None and the upgrade goes on.
    End resultZero();
    // The upgrade ended otherwise (a failed check, a block that cannot be
    // sent); a later link close adds nothing.
    void stop() { m_active = false; }

    bool active() const { return m_active; }
    bool blocksFlowed() const { return m_active && m_blocksFlowed; }
    // Image bytes written to the link, each counted once however often the
    // loader asked for it: at most the image's size.
    qint64 sent() const { return m_sent; }
    qint64 size() const { return m_size; }
    // Whole percent of the image sent.
    int percent() const { return m_size > 0 ? int(m_sent * 100 / m_size) : 100; }

private:
    bool lastBlockSent() const { return m_end >= m_size; }
    void addSent(qint64 from, qint64 to);

    bool m_active = false;
    bool m_blocksFlowed = false;
    qint64 m_size = 0;
    qint64 m_end = 0;  // end of the furthest block answered
    qint64 m_sent = 0;
    // The image bytes sent, as ranges [key, value) that neither overlap nor touch.
    QMap<qint64, qint64> m_ranges;
};
