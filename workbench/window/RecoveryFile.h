// The recovery copy of unsaved work. While the store holds changes that are in
// no saved file, a copy of it is kept on disk as an ordinary data file, so a
// crash, a killed process or a power cut loses at most the last two seconds.
// The next start finds the copy and offers it back.
//
// One workbench holds one recovery file, locked for as long as it runs: the
// first workbench in a folder writes "recovery.dat", a second one started in
// the same folder "recovery-2.dat", and so on; a copy whose lock is held by a
// running workbench is never offered, moved or written by another.
//
// Writing: the store is taken as a snapshot (the containers are implicitly
// shared, so this is a cheap copy) on the GUI thread, and encoded and written
// on a worker thread through a temporary file that replaces the copy only once
// complete. Changes that come while a write is pending or running ride on the
// next write: the first change after a write starts a timer that later
// changes do not restart, so a steady stream of readings cannot hold the copy
// back. The timer's delay grows with what the last write cost, so a large
// store is not written more often than it is sensible to.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

class RecoveryFile : public QObject
{
    Q_OBJECT

public:
    // The store's current content, taken when a write starts: its Archives
    // and their test records (kept in the copy's record file).
    struct Content {
        // A store without records converts (a snapshot may be of Archives only).
        Content(QList<Archive> a = {}, StoreRecords r = {}) : archives(std::move(a)), records(std::move(r)) {}
        QList<Archive> archives;
        StoreRecords records;
    };
    using Snapshot = std::function<Content()>;

    // Recovery files live in `folder` (the folder of "config.cfg").
    explicit RecoveryFile(const QString& folder, Snapshot snapshot, QObject* parent = nullptr);
    // Waits for a write in flight; the copy itself stays (only discard()
    // removes it), so a window that goes without asking keeps it for the next
    // start.
    ~RecoveryFile() override;

    // Claims the first name that no running workbench holds ("recovery.dat",
    // then "recovery-2.dat" to "recovery-9.dat") and locks it for this
    // process. False when none could be claimed (nothing is written then).
    bool claim();
    bool isClaimed() const { return !path.isEmpty(); }
    // The claimed file's full path and bare name; empty before claim().
    QString filePath() const { return path; }
    QString fileName() const;
    // Whether the claimed name is the first one, "recovery.dat".
    bool hasDefaultName() const { return slot == 1; }

    // A copy left under the claimed name by an earlier run that ended without
    // clearing it (crash, kill, power cut).
    bool hasLeftover() const;
    QDateTime leftoverTime() const;
    // Moves the leftover aside as "recovery-<yyyyMMdd-hhmmss>.dat" (with a
    // number added when that exists); never deletes it. The new path, or
    // nothing and *error.
    std::optional<QString> moveLeftoverAside(QString* error = nullptr);
    // How a file is moved aside (default QFile::rename): a failed rename is
    // what a test cannot bring about on the file system when it runs as root.
    using Rename = std::function<bool(const QString& from, const QString& to)>;
    void setRename(Rename rename) { m_rename = std::move(rename); }

    // The store changed: a write follows within the current delay.
    void noteChange();
    // The store has no unsaved changes: cancels what is pending, waits for a
    // write in flight and removes the copy.
    void discard();
    // Writes the current snapshot now, on the calling thread (tests, and the
    // last write before a deliberate exit with unsaved work). False on
    // failure, with *error.
    bool writeNow(QString* error = nullptr);

    // Whether a change waits for its write (pending or running).
    bool hasPendingChange() const { return changePending || writing; }
    // The delay between the first change after a write and the next write.
    int currentDelayMs() const;
    // The longest any change may wait; the delay never exceeds it.
    static constexpr int kMaxDelayMs = 1500;
    static constexpr int kMinDelayMs = 200;

signals:
    // A write finished: ok, and the reason when not.
    void writeFinished(bool ok, const QString& error);

private:
    void startWrite();
    void writeDone();

    QString folder;
    Snapshot snapshot;
    QString path;
    int slot = 0;
    std::unique_ptr<QLockFile> lock;

    QTimer timer;
    QFutureWatcher<QString> watcher;
    QElapsedTimer writeClock;
    qint64 lastWriteMs = 0;
    bool changePending = false;
    bool writing = false;
    Rename m_rename;
};
