// What the workbench knows of its verifications at any moment: the runs of
// the log, the laboratory's rules (impacts a run asks for, the age after
// which the last check is overdue), whether a run is open now, and whether a
// new check is due, on a clock that tests set. One model object that the
// connection area, the dialogs and the record marks all follow; it says what
// changed through its signals.
#pragma once

#include "Verification.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

class VerificationStatus : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // The log, the blocks file and the laboratory settings file; relative
    // paths resolve against the working folder as it is now.
    VerificationStatus(const QString& logPath, const QString& blocksPath, const QString& laboratoryPath,
                       QObject* parent = nullptr);

    QString logPath() const { return m_logPath; }
    QString blocksPath() const { return m_blocksPath; }

    // Default: the system clock.
    void setClock(Clock clock);
    QDateTime now() const;

    // Reads the log and the laboratory settings again.
    void reload();
    // A run just appended to the log, known without reading it again.
    void addRun(const verification::Run& run);
    // Looks at the clock and the laboratory settings again (each minute by
    // itself): says changed when the overdue state or the rules changed.
    void tick();

    const QList<verification::Run>& runs() const { return m_runs; }
    // Lines of the log that were not whole when it was last read.
    int skippedLines() const { return m_skipped; }
    std::optional<verification::Run> lastRun() const;
    // The last run that passed at or before `time`.
    std::optional<verification::Run> lastPassingAt(const QDateTime& time) const;
    // None yet, the last one failed, or older than maxAgeHours() at now().
    bool overdue() const;

    int impacts() const { return m_impacts; }
    double maxAgeHours() const { return m_maxAgeHours; }

    // A verification run is open: live readings go into it.
    bool runOpen() const { return m_runOpen; }
    void setRunOpen(bool open);

signals:
    // The runs, the rules or the overdue state changed.
    void changed();
    void runOpenChanged(bool open);

private:
    // Reads the rules; true when they changed.
    bool readRules();

    QString m_logPath;
    QString m_blocksPath;
    QString m_laboratoryPath;
    Clock m_clock;
    QList<verification::Run> m_runs;
    int m_skipped = 0;
    int m_impacts = 5;
    double m_maxAgeHours = 24;
    bool m_overdue = true;
    bool m_runOpen = false;
    QTimer* m_timer = nullptr;
};
