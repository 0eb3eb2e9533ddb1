// Pins down when flavet's headless upgrade calls a transfer complete: only when
// the loader leaves the link (or reports status 0) after the block holding the
// image's last byte went out; and the bytes it says were sent, those the link
// took, each once. The test plays a loader on a pseudo-terminal that asks for
// the blocks it is told.
#include "CommandLine.h"
#include "DevicePorts.h"
#include "LoaderFrames.h"
#include "PseudoTerminal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

namespace {

class NoPorts : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override { return {}; }
};

QByteArray blockRequest(quint16 block, quint16 size)
{
    QByteArray r = QByteArray::fromHex("3731");
    r.append(char(block & 0xFF)).append(char(block >> 8));
    r.append(char(size & 0xFF)).append(char(size >> 8));
    return r;
}

// Plays the loader while runCommandLine's event loop runs: after the upgrade
// command it takes the given steps one by one, each block request after the
// answer to the one before, then leaves the link.
constexpr int kStatusZero = -1;  // step: a result with status 0, then the next step
constexpr int kStay = -2;        // step: stop here, staying on the link
class ScriptedLoader : public QObject
{
public:
    ScriptedLoader(PseudoTerminal& pty, QList<int> blocks, quint16 blockSize)
        : m_pty(pty),
          m_blocks(std::move(blocks)),
          m_blockSize(blockSize)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(1);
    }

private:
    void poll()
    {
        m_input += m_pty.read(1, 1);
        for (const QByteArray& payload : takeUpdaterPayloads(m_input)) {
            if (payload.startsWith(QByteArray::fromHex("3720")) || payload.startsWith(QByteArray::fromHex("3730")))
                next();
        }
    }
    void next()
    {
        while (!m_blocks.isEmpty() && m_blocks.first() == kStatusZero) {
            m_blocks.removeFirst();
            m_pty.write(testFrame(QByteArray::fromHex("371100") + "OK0000"));
        }
        if (!m_blocks.isEmpty() && m_blocks.first() == kStay) {
            m_poll.stop();
            return;
        }
        if (m_blocks.isEmpty()) {
            m_poll.stop();
            m_pty.closeMaster();  // the loader leaves the link
            return;
        }
        m_pty.write(testFrame(blockRequest(quint16(m_blocks.takeFirst()), m_blockSize)));
    }

    PseudoTerminal& m_pty;
    QList<int> m_blocks;
    quint16 m_blockSize;
    QByteArray m_input;
    QTimer m_poll;
};

}  // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void loaderLeaves_data();
    void loaderLeaves();
};

void tst_CommandLine::loaderLeaves_data()
{
    QTest::addColumn<QList<int>>("blocks");  // steps in this order, blocks of 256 bytes
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("errHas");

    // The image has 1000 bytes: blocks 0 to 3.
    const QString left("transfer complete: all 1000 bytes sent; the instrument left the link");
    const QString interrupted(
        "the upgrade was interrupted: the link closed after %1 of 1000 bytes (%2%); start "
        "the instrument's loader again and repeat the upgrade");
    QTest::newRow("every block") << QList<int>{0, 1, 2, 3} << int(ExitOk) << left << QString();
    // The count is of the bytes that went over the link, each once, not the image's size.
    QTest::newRow("a block asked again") << QList<int>{0, 0, 1, 2, 3} << int(ExitOk) << left << QString();
    QTest::newRow("last block only") << QList<int>{3} << int(ExitOk)
                                     << "transfer complete: 232 of 1000 bytes sent; the instrument left the link"
                                     << QString();
    QTest::newRow("blocks 1 and 3") << QList<int>{1, 3} << int(ExitOk)
                                    << "transfer complete: 488 of 1000 bytes sent; the instrument left the link"
                                    << QString();
    QTest::newRow("no block") << QList<int>{} << int(ExitFailure) << QString() << interrupted.arg(0).arg(0);
    QTest::newRow("first block only") << QList<int>{0} << int(ExitFailure) << QString() << interrupted.arg(256).arg(25);
    QTest::newRow("blocks 0 and 2") << QList<int>{0, 2} << int(ExitFailure) << QString()
                                    << interrupted.arg(512).arg(51);
    // An answer past the end carries no image byte.
    QTest::newRow("past the end only") << QList<int>{9} << int(ExitFailure) << QString() << interrupted.arg(0).arg(0);
    QTest::newRow("first block, then past the end")
        << QList<int>{0, 4} << int(ExitFailure) << QString() << interrupted.arg(256).arg(25);
    // Status 0 after the last block ends the run at once, the loader staying.
    QTest::newRow("every block, then status 0")
        << QList<int>{0, 1, 2, 3, kStatusZero, kStay} << int(ExitOk)
        << "transfer complete: all 1000 bytes sent; the instrument reported status 0" << QString();
    // Before the last block status 0 changes nothing: the next block is still
    // answered, and the close cuts the upgrade.
    QTest::newRow("status 0 before the last block")
        << QList<int>{0, 1, kStatusZero, 2} << int(ExitFailure) << QString() << interrupted.arg(768).arg(76);
}

void tst_CommandLine::loaderLeaves()
{
    QFETCH(QList<int>, blocks);
    QFETCH(int, exitCode);
    QFETCH(QString, outHas);
    QFETCH(QString, errHas);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString image = dir.filePath("fw.bin");
    {
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(1000, 'x')), qint64(1000));
    }
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ScriptedLoader loader(pty, blocks, 256);

    CommandLineOptions options;
    options.port = pty.slavePath();
    options.upgradeFile = image;
    options.timeoutSeconds = 10;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    NoPorts ports;
    const int code = runCommandLine(options, ports, outStream, errStream);
    QVERIFY2(code == exitCode, qPrintable(QString("exit %1\n%2%3").arg(code).arg(out, err)));
    QVERIFY2(err.contains(errHas), qPrintable(err));
    QVERIFY2(out.contains(outHas), qPrintable(out));
    QCOMPARE(out.contains("transfer complete"), exitCode == ExitOk);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
