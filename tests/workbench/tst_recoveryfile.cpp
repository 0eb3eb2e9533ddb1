// The recovery copy on its own: names and locks, when it is written, removed
// and moved aside. The window's use of it (and a killed workbench) is tested
// in tst_recovery.
#include "ArchiveFile.h"
#include "RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<Archive> storeWith(int readings)
{
    Measurement m;
    m.name = QStringLiteral("M");
    for (int i = 0; i < readings; ++i) {
        MeasureData_T r;
        r.value = 400.0f + float(i);
        r.unit = 1;
        r.time = QDateTime(QDate(2026, 12, 13), QTime(10, 0).addSecs(i));
        m.readings.append(r);
    }
    Archive a;
    a.name = QStringLiteral("A");
    a.measurements.append(m);
    return {a};
}

int readingsIn(const QString& path)
{
    const auto store = openArchiveFile(path);
    if (!store || store->isEmpty() || store->first().measurements.isEmpty())
        return -1;
    return store->first().measurements.first().readings.size();
}

}  // namespace

class TestRecoveryFile : public QObject
{
    Q_OBJECT

private slots:
    void namesAreClaimedOncePerRunningWorkbench();
    void aLockLeftByAGoneProcessIsTakenOver();
    void anUnwritableFolderClaimsNothing();
    void aSteadyStreamOfChangesIsWrittenWhileItLasts();
    void discardRemovesTheCopyEvenWithAWriteInFlight();
    void movingAsideKeepsEveryCopy();
};

void TestRecoveryFile::namesAreClaimedOncePerRunningWorkbench()
{
    QTemporaryDir dir;
    auto snapshot = [] { return storeWith(1); };
    auto first = std::make_unique<RecoveryFile>(dir.path(), snapshot);
    RecoveryFile second(dir.path(), snapshot);
    QVERIFY(first->claim());
    QVERIFY(second.claim());
    QCOMPARE(first->fileName(), QStringLiteral("recovery.dat"));
    QVERIFY(first->hasDefaultName());
    QCOMPARE(second.fileName(), QStringLiteral("recovery-2.dat"));
    QVERIFY(!second.hasDefaultName());

    // Each writes its own file; neither sees the other's as a leftover.
    QVERIFY(first->writeNow());
    QVERIFY(second.writeNow());
    QCOMPARE(readingsIn(first->filePath()), 1);
    QCOMPARE(readingsIn(second.filePath()), 1);

    // Once the first is gone, its name (and the copy it left) is free again.
    first.reset();
    RecoveryFile third(dir.path(), snapshot);
    QVERIFY(third.claim());
    QCOMPARE(third.fileName(), QStringLiteral("recovery.dat"));
    QVERIFY(third.hasLeftover());
    QVERIFY(third.leftoverTime().isValid());
}

void TestRecoveryFile::aLockLeftByAGoneProcessIsTakenOver()
{
    QTemporaryDir dir;
    // The lock file a killed workbench leaves: its process id, program name
    // and host. No process has this id.
    QFile lock(dir.filePath(QStringLiteral("recovery.dat.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray("4194300\ntesmara\n") + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    QVERIFY(saveArchiveFile(dir.filePath(QStringLiteral("recovery.dat")), storeWith(3)));

    RecoveryFile recovery(dir.path(), [] { return storeWith(1); });
    QVERIFY(recovery.claim());
    QCOMPARE(recovery.fileName(), QStringLiteral("recovery.dat"));
    QVERIFY(recovery.hasLeftover());
    QCOMPARE(readingsIn(recovery.filePath()), 3);
}

void TestRecoveryFile::anUnwritableFolderClaimsNothing()
{
    RecoveryFile recovery(QStringLiteral("/nonexistent/folder"), [] { return storeWith(1); });
    QVERIFY(!recovery.claim());
    QVERIFY(!recovery.isClaimed());
    QVERIFY(!recovery.hasLeftover());
    recovery.noteChange();  // nothing to write to: no timer, no crash
    QVERIFY(!recovery.hasPendingChange());
    QString error;
    QVERIFY(!recovery.writeNow(&error));
    QVERIFY(!error.isEmpty());
}

void TestRecoveryFile::aSteadyStreamOfChangesIsWrittenWhileItLasts()
{
    QTemporaryDir dir;
    int readings = 0;
    RecoveryFile recovery(dir.path(), [&readings] { return storeWith(readings); });
    QVERIFY(recovery.claim());
    QVERIFY(recovery.currentDelayMs() <= RecoveryFile::kMaxDelayMs);
    // For each finished write: the readings in the copy, and how many the
    // store held by then.
    QList<QPair<int, int>> writes;
    connect(&recovery, &RecoveryFile::writeFinished, this, [&](bool ok, const QString&) {
        QVERIFY(ok);
        writes.append({readingsIn(recovery.filePath()), readings});
    });

    // A reading every 20 ms for longer than twice the longest delay: a timer
    // that restarted with each change would never fire while the stream lasts.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < RecoveryFile::kMaxDelayMs * 2 + 500) {
        ++readings;
        recovery.noteChange();
        QTest::qWait(20);
    }
    QVERIFY2(!writes.isEmpty(), "no write while changes kept coming");
    QVERIFY(writes.first().first > 0);
    QVERIFY2(writes.first().second < readings, "the first write came only once the stream stopped");

    // The last change is written too, and then nothing waits.
    QTRY_VERIFY_WITH_TIMEOUT(!recovery.hasPendingChange(), 10000);
    QCOMPARE(readingsIn(recovery.filePath()), readings);
}

void TestRecoveryFile::discardRemovesTheCopyEvenWithAWriteInFlight()
{
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path(), [] { return storeWith(20000); });
    QVERIFY(recovery.claim());
    QVERIFY(recovery.writeNow());
    QVERIFY(QFile::exists(recovery.filePath()));
    recovery.discard();
    QVERIFY(!QFile::exists(recovery.filePath()));

    // A change, its write started (the timer fired), then discard at once.
    QSignalSpy written(&recovery, &RecoveryFile::writeFinished);
    recovery.noteChange();
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() || QFile::exists(recovery.filePath()), 10000);
    recovery.discard();
    QVERIFY(!QFile::exists(recovery.filePath()));
    QTest::qWait(RecoveryFile::kMaxDelayMs + 200);
    QVERIFY(!QFile::exists(recovery.filePath()));
    QVERIFY(!recovery.hasPendingChange());
    // No temporary file is left behind either.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("recovery*")}, QDir::Files),
             QStringList{QStringLiteral("recovery.dat.lock")});
}

void TestRecoveryFile::movingAsideKeepsEveryCopy()
{
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path(), [] { return storeWith(2); });
    QVERIFY(recovery.claim());
    QString error;
    QVERIFY(!recovery.moveLeftoverAside(&error));
    QVERIFY(!error.isEmpty());

    QStringList aside;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(recovery.writeNow());
        // Both copies carry the same second: the second gets a number.
        QFile::setPermissions(recovery.filePath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile f(recovery.filePath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(9, 8, 7)), QFileDevice::FileModificationTime));
        f.close();
        const auto moved = recovery.moveLeftoverAside(&error);
        QVERIFY2(moved, qPrintable(error));
        aside << QFileInfo(*moved).fileName();
        QVERIFY(!recovery.hasLeftover());
        QCOMPARE(readingsIn(*moved), 2);
    }
    QCOMPARE(aside, (QStringList{QStringLiteral("recovery-20261213-090807.dat"),
                                 QStringLiteral("recovery-20261213-090807-2.dat")}));
}

QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recoveryfile.moc"
