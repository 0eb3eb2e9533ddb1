#include "RecoveryFile.h"

#include "ArchiveFile.h"
#include "RecordFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kSlots = 9;

QString slotName(int slot)
{
    return slot == 1 ? QStringLiteral("recovery.dat") : QStringLiteral("recovery-%1.dat").arg(slot);
}

}  // namespace

RecoveryFile::RecoveryFile(const QString& recoveryFolder, Snapshot storeSnapshot, QObject* parent)
    : QObject(parent),
      folder(recoveryFolder),
      snapshot(std::move(storeSnapshot))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &RecoveryFile::startWrite);
    connect(&watcher, &QFutureWatcher<QString>::finished, this, &RecoveryFile::writeDone);
}

RecoveryFile::~RecoveryFile()
{
    timer.stop();
    watcher.waitForFinished();
}

bool RecoveryFile::claim()
{
    if (isClaimed())
        return true;
    const QDir dir(folder);
    for (int n = 1; n <= kSlots; ++n) {
        const QString candidate = dir.absoluteFilePath(slotName(n));
        auto candidateLock = std::make_unique<QLockFile>(candidate + QStringLiteral(".lock"));
        // A lock is taken from a holder only when the holder is gone: the
        // lock file names its process, which QLockFile checks. Age alone never
        // makes a lock stale: a workbench may run for days.
        candidateLock->setStaleLockTime(0);
        if (candidateLock->tryLock(0)) {
            path = candidate;
            slot = n;
            lock = std::move(candidateLock);
            return true;
        }
        if (candidateLock->error() != QLockFile::LockFailedError) {
            // The folder cannot hold lock files (read-only, full): no copy.
            qDebug() << "recovery: cannot lock" << candidate << "error" << candidateLock->error();
            return false;
        }
    }
    qDebug() << "recovery: every recovery name in" << folder << "is held by a running workbench";
    return false;
}

QString RecoveryFile::fileName() const
{
    return isClaimed() ? QFileInfo(path).fileName() : QString();
}

bool RecoveryFile::hasLeftover() const
{
    return isClaimed() && QFileInfo::exists(path);
}

QDateTime RecoveryFile::leftoverTime() const
{
    return hasLeftover() ? QFileInfo(path).lastModified() : QDateTime();
}

std::optional<QString> RecoveryFile::moveLeftoverAside(QString* error)
{
    if (!hasLeftover()) {
        if (error)
            *error = tr("没有恢复文件");
        return std::nullopt;
    }
    const QDir dir(folder);
    const QString stamp = QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = dir.absoluteFilePath(QStringLiteral("recovery-%1.dat").arg(stamp));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = dir.absoluteFilePath(QStringLiteral("recovery-%1-%2.dat").arg(stamp).arg(n));
    QFile file(path);
    if (m_rename ? !m_rename(path, target) : !file.rename(target)) {
        if (error)
            *error = tr("无法移动恢复文件“%1”：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Its records go with it; a record file left behind would be taken for
    // the next copy's.
    QFile records(recordFilePath(path));
    if (records.exists() && !records.rename(recordFilePath(target)))
        qDebug() << "recovery: cannot move" << records.fileName() << records.errorString();
    return target;
}

int RecoveryFile::currentDelayMs() const
{
    // Writing at most a fifth of the time keeps the disk and the worker quiet
    // for a large store; a burst of readings within the floor is one write.
    return int(qBound<qint64>(kMinDelayMs, lastWriteMs * 4, kMaxDelayMs));
}

void RecoveryFile::noteChange()
{
    if (!isClaimed())
        return;
    changePending = true;
    // Only the first change after a write starts the timer; a running write
    // restarts it when it ends.
    if (!writing && !timer.isActive())
        timer.start(currentDelayMs());
}

void RecoveryFile::discard()
{
    timer.stop();
    changePending = false;
    if (!isClaimed())
        return;
    if (writing) {
        // The write in flight would bring the copy back after its removal.
        watcher.waitForFinished();
    }
    for (const QString& file : {path, recordFilePath(path)})
        if (QFileInfo::exists(file) && !QFile::remove(file))
            qDebug() << "recovery: cannot remove" << file;
}

bool RecoveryFile::writeNow(QString* error)
{
    if (!isClaimed()) {
        if (error)
            *error = tr("没有恢复文件");
        return false;
    }
    timer.stop();
    watcher.waitForFinished();
    changePending = false;
    QElapsedTimer clock;
    clock.start();
    const Content content = snapshot();
    const bool ok = saveDataFile(path, content.archives, content.records, error);
    lastWriteMs = clock.elapsed();
    return ok;
}

void RecoveryFile::startWrite()
{
    if (!changePending || writing)
        return;
    changePending = false;
    writing = true;
    writeClock.start();
    // The snapshot shares the store's data; the GUI thread's next change
    // detaches its own copy, so the worker reads a stable store.
    const Content store = snapshot();
    const QString target = path;
    watcher.setFuture(QtConcurrent::run([store, target]() {
        QString error;
        if (!saveDataFile(target, store.archives, store.records, &error))
            return error.isEmpty() ? QStringLiteral("?") : error;
        return QString();
    }));
}

void RecoveryFile::writeDone()
{
    if (!writing)
        return;
    writing = false;
    lastWriteMs = writeClock.elapsed();
    const QString error = watcher.result();
    if (!error.isEmpty())
        qDebug() << "recovery: write failed:" << error;
    emit writeFinished(error.isEmpty(), error);
    if (changePending)
        timer.start(currentDelayMs());
}
