// The recovery copy from the user's side: a workbench taking live readings
// from the simulator is killed, and the next start offers its readings back;
// saving, "don't save" and closing clean remove the copy; "No" moves it aside;
// a second workbench in the same folder keeps its own copy; a damaged copy is
// named and kept.
#include "ArchiveFile.h"
#include "DamagedFileFixtures.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "RecoveryFile.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// One "reading" line printed by the child: the value, the number flag ("1" means true), the unit,
// the time in ms since the epoch, and the rest of the line rejoined with single spaces.
struct Printed {
    float value;
    bool isNumber;
    int unit;
    qint64 msecs;
    QString text;
};

QString recoveryPath(const QTemporaryDir& dir)
{
    // The default name in the temporary folder, which init also makes the current directory.
    return dir.filePath(QStringLiteral("recovery.dat"));
}

int readingsIn(const QString& path)
{
    // Gives -1 when the file cannot be opened, so it can be told apart from a readable store with
    // 0 readings. Readings are summed over every Archive and Measurement.
    const auto store = openArchiveFile(path);
    if (!store)
        return -1;
    int n = 0;
    for (const Archive& a : *store)
        for (const Measurement& m : a.measurements)
            n += m.readings.size();
    return n;
}

QList<Archive> storeOf(int readings)
{
    // One Archive named "Left over" holding one Measurement "7" with readings 500, 501, … in unit
    // 1.
    Measurement m;
    m.name = QStringLiteral("7");
    for (int i = 0; i < readings; ++i) {
        MeasureData_T r;
        r.value = 500.0f + float(i);
        r.unit = 1;
        m.readings.append(r);
    }
    Archive a;
    a.name = QStringLiteral("Left over");
    a.measurements.append(m);
    return {a};
}

// A change by the user: a new Measurement under the first Archive, through
// the insert button.
void insertMeasurement(MainWindow& window)
{
    // The insert button acts on the current item, so the first top-level item is selected before
    // the click.
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(0));
    window.findChild<NavButton*>(QStringLiteral("pushButton_insert"))->click();
}

}  // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void killedWorkbenchOffersItsReadingsBack();
    void answeringNoMovesTheCopyAside();
    void aDamagedCopyIsNamedAndKept();
    void aCopyDamagedInsideIsAskedAboutAsAnyDataFile_data();
    void aCopyDamagedInsideIsAskedAboutAsAnyDataFile();
    void everyWayOutWithoutUnsavedWorkRemovesTheCopy_data();
    void everyWayOutWithoutUnsavedWorkRemovesTheCopy();
    void aFileOnTheCommandLineAfterARestoreIsAddedWithTheOpenQuestion();
    void secondWorkbenchInTheFolderKeepsItsOwnCopy();

private:
    // Every window shares the test's ScriptedPrompts, so its questions are answered from the
    // queued answers. The wait for exposure lets button clicks take effect.
    void makeWindow();
    // The message line as read: a long file name is shown with invisible
    // break opportunities (zero-width spaces) so that it wraps in the column.
    QString messageLine() const
    {
        return window->findChild<QLabel*>(QStringLiteral("label"))->text().remove(QChar(0x200B));
    }
    // Clicks the NavButton with this object name in the current window.
    void click(const char* name) { window->findChild<NavButton*>(QLatin1String(name))->click(); }

    // A fresh folder for each test. previousDir is restored and prompts are reset around each
    // test.
    std::unique_ptr<QTemporaryDir> dir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

void TestRecovery::init()
{
    dir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    // No folder is passed to the window, and the tests look for its copy in this folder, so it
    // must be the current directory.
    QVERIFY(QDir::setCurrent(dir->path()));
    // Clears the answers queued and the questions recorded by the previous test.
    prompts = ScriptedPrompts();
}

void TestRecovery::cleanup()
{
    // The window is destroyed first, while its folder still exists and is still current; only then
    // is the folder removed.
    window.reset();
    QDir::setCurrent(previousDir);
    dir.reset();
}

void TestRecovery::makeWindow()
{
    window = std::make_unique<MainWindow>(prompts);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestRecovery::killedWorkbenchOffersItsReadingsBack()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    QProcess child;
    child.setWorkingDirectory(dir->path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child runs in the temporary folder, so its recovery.dat is the one recoveryPath points
    // at.
    child.start(QString::fromLocal8Bit(qgetenv("QH_BIN_DIR")) + QStringLiteral("/recovery_child"), {sim.devicePath()});
    QVERIFY(child.waitForStarted(10000));
    QList<Printed> printed;
    bool connected = false;
    // Parses every complete line available so far. "connected" sets the flag, and a line of at
    // least five fields starting with "reading" becomes a Printed entry.
    const auto readLines = [&] {
        while (child.canReadLine()) {
            const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
            if (line == QLatin1String("connected"))
                connected = true;
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() >= 5 && f.at(0) == QLatin1String("reading"))
                printed.append({f.at(1).toFloat(), f.at(2) == QLatin1String("1"), f.at(3).toInt(), f.at(4).toLongLong(),
                                f.mid(5).join(QLatin1Char(' '))});
        }
    };
    // The comma expression waits up to 100 ms for output, parses it, and only then tests the flag;
    // QTRY repeats it for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT((child.waitForReadyRead(100), readLines(), connected), 20000);

    // A second workbench started meanwhile in the same folder neither offers
    // nor moves the copy the running one holds, and keeps its own.
    const QByteArray liveCommands[] = {"live 452.00", "live 461.50", "dashes", "live 1234.50", "live 388.00"};
    sim.command(liveCommands[0]);
    QTRY_VERIFY_WITH_TIMEOUT((child.waitForReadyRead(100), readLines(), printed.size() == 1), 10000);
    // The child's copy must already hold a reading before the second window starts, so there is a
    // held copy for it to leave alone.
    QTRY_COMPARE_WITH_TIMEOUT(readingsIn(recoveryPath(*dir)), 1, 10000);
    makeWindow();
    window->startUp(QString());
    // The copy belongs to a running workbench, so no restore question is asked. This window claims
    // recovery-2.dat instead and names it in the message line.
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(QFile::exists(recoveryPath(*dir)));
    QVERIFY(window->recoveryFile());
    QCOMPARE(window->recoveryFile()->fileName(), QStringLiteral("recovery-2.dat"));
    QVERIFY2(messageLine().contains(QStringLiteral("recovery-2.dat")), qPrintable(messageLine()));
    // Destroying this window before the remaining readings arrive leaves the child as the only
    // holder of recovery.dat.
    window.reset();

    for (int i = 1; i < 5; ++i)
        sim.command(liveCommands[i]);
    QTRY_VERIFY_WITH_TIMEOUT((child.waitForReadyRead(100), readLines(), printed.size() == 5), 10000);
    // Within the recovery delay the copy holds every reading taken.
    QTRY_COMPARE_WITH_TIMEOUT(readingsIn(recoveryPath(*dir)), 5, 10000);
    child.kill();  // SIGKILL: nothing of the program runs any more
    QVERIFY(child.waitForFinished(10000));

    // "Yes" to restoring the killed child's copy.
    prompts.answers.enqueue(true);
    makeWindow();
    window->startUp(QString());
    QCOMPARE(prompts.questions.size(), 1);
    // The question must state the counts: 1 Archive, 1 Measurement, 5 readings.
    QVERIFY2(prompts.questions.first().contains(QStringLiteral("1 个档案，1 个测量，5 个读数")),
             qPrintable(prompts.questions.first()));
    // Restored work counts as unsaved until it is saved.
    QVERIFY(window->hasUnsavedChanges());

    const QList<Archive>& store = window->archiveStore();
    QCOMPARE(store.size(), 1);
    const QVector<MeasureData_T>& readings = store.first().measurements.first().readings;
    QCOMPARE(readings.size(), printed.size());
    // Each restored reading must match what the child printed field by field; the value is
    // compared only for number readings.
    for (int i = 0; i < readings.size(); ++i) {
        QCOMPARE(readings.at(i).isNumber, printed.at(i).isNumber);
        if (printed.at(i).isNumber)
            QCOMPARE(readings.at(i).value, printed.at(i).value);
        QCOMPARE(int(readings.at(i).unit), printed.at(i).unit);
        QCOMPARE(readings.at(i).time.toDateTime().toMSecsSinceEpoch(), printed.at(i).msecs);
        QCOMPARE(readings.at(i).text, printed.at(i).text);
    }
    // What the user sees: the readings in the table.
    const QAbstractItemModel* table = window->findChild<QTableView*>(QStringLiteral("tableWidget"))->model();
    // Column 2 shows the value followed by the unit text, with trailing zeros dropped: 452.00
    // appears as 452 and 1234.50 as 1234.5.
    QCOMPARE(table->data(table->index(0, 2)).toString(), QStringLiteral("452HL"));
    QCOMPARE(table->data(table->index(3, 2)).toString(), QStringLiteral("1234.5HL"));

    // Saving puts the work in a file and ends the copy.
    const QString saved = dir->filePath(QStringLiteral("saved.dat"));
    // The save dialog's answer has to be queued before the click that asks for it.
    prompts.fileNames.enqueue(saved);
    click("pushButton_save");
    QCOMPARE(readingsIn(saved), 5);
    QVERIFY(!QFile::exists(recoveryPath(*dir)));
    QVERIFY(!window->hasUnsavedChanges());
}

void TestRecovery::answeringNoMovesTheCopyAside()
{
    // A leftover copy with 3 readings, as if a workbench had died with it.
    QVERIFY(saveArchiveFile(recoveryPath(*dir), storeOf(3)));
    prompts.answers.enqueue(false);
    makeWindow();
    window->startUp(QString());
    QCOMPARE(prompts.questions.size(), 1);
    QVERIFY(prompts.questions.first().contains(QStringLiteral("1 个档案，1 个测量，3 个读数")));
    QVERIFY(!QFile::exists(recoveryPath(*dir)));
    // Exactly one file matching the moved-aside pattern must exist, holding all 3 readings and
    // named in the message line.
    const QStringList aside = QDir(dir->path()).entryList({QStringLiteral("recovery-2*.dat")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readingsIn(dir->filePath(aside.first())), 3);
    QVERIFY(messageLine().contains(aside.first()));
    // The store is the default content, with nothing unsaved.
    QCOMPARE(window->archiveStore().size(), 1);
    QCOMPARE(window->archiveStore().first().name, QStringLiteral("新建档案"));
    QVERIFY(!window->hasUnsavedChanges());
}

void TestRecovery::aDamagedCopyIsNamedAndKept()
{
    QFile file(recoveryPath(*dir));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Six bytes that do not open as a data file, so there is no store to offer back.
    file.write(QByteArray::fromHex("000000ff0000"));
    file.close();
    makeWindow();
    window->startUp(QString());
    QVERIFY(prompts.questions.isEmpty());
    // No restore question is asked; only one message box appears.
    QCOMPARE(prompts.messages.size(), 1);
    // The box names the problem and where the bytes went; nothing is lost.
    const QStringList aside = QDir(dir->path()).entryList({QStringLiteral("recovery-2*.dat")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(prompts.lastMessageText().contains(aside.first()), qPrintable(prompts.lastMessageText()));
    QFile moved(dir->filePath(aside.first()));
    QVERIFY(moved.open(QIODevice::ReadOnly));
    // The moved file keeps the damaged bytes unchanged.
    QCOMPARE(moved.readAll(), QByteArray::fromHex("000000ff0000"));
    QCOMPARE(window->archiveStore().first().name, QStringLiteral("新建档案"));
}

void TestRecovery::aCopyDamagedInsideIsAskedAboutAsAnyDataFile_data()
{
    QTest::addColumn<bool>("addWhatReads");
    QTest::newRow("add what could be read") << true;
    QTest::newRow("add nothing") << false;
}

void TestRecovery::aCopyDamagedInsideIsAskedAboutAsAnyDataFile()
{
    QFETCH(bool, addWhatReads);
    // A copy whose outer structure opens but whose inner data is damaged, so part of it can still
    // be read.
    const QByteArray damaged = cutInnerBlobFile(storeOf(3).first());
    QFile file(recoveryPath(*dir));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    prompts.answers.enqueue(addWhatReads);
    makeWindow();
    window->startUp(QString());
    // One question: the damage box, naming the copy; it is the restore.
    QCOMPARE(prompts.questions.size(), 1);
    QVERIFY(prompts.questions.first().contains(recoveryPath(*dir)));
    // "Yes" restores the readable part (the "Left over" Archive) as unsaved work and leaves
    // nothing aside. "No" keeps the default store and moves the copy aside byte for byte.
    QCOMPARE(window->hasUnsavedChanges(), addWhatReads);
    QCOMPARE(window->archiveStore().first().name,
             addWhatReads ? QStringLiteral("Left over") : QStringLiteral("新建档案"));
    const QStringList aside = QDir(dir->path()).entryList({QStringLiteral("recovery-2*.dat")}, QDir::Files);
    QCOMPARE(aside.size(), addWhatReads ? 0 : 1);
    if (!addWhatReads) {
        QFile moved(dir->filePath(aside.first()));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), damaged);
    }
}

void TestRecovery::everyWayOutWithoutUnsavedWorkRemovesTheCopy_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("copyStays");
    QTest::addColumn<bool>("unsaved");
    // copyStays is whether recovery.dat exists after the wait, and unsaved is what
    // hasUnsavedChanges reports then.
    QTest::newRow("save") << "save" << false << false;
    // Closed: the changes were given up, though the store still differs.
    QTest::newRow("close, don't save") << "close-no" << false << true;
    // Cancelling the close keeps both the work and its copy.
    QTest::newRow("close, cancel") << "close-cancel" << true << true;
    QTest::newRow("open, clearing the list") << "open-clear" << false << false;
    // Keeping the list adds the opened file to the unsaved work, so the copy stays and is
    // rewritten.
    QTest::newRow("open, keeping the list") << "open-keep" << true << true;
}

void TestRecovery::everyWayOutWithoutUnsavedWorkRemovesTheCopy()
{
    QFETCH(QString, way);
    QFETCH(bool, copyStays);
    QFETCH(bool, unsaved);
    const QString other = dir->filePath(QStringLiteral("other.dat"));
    // A file with 2 readings for the "open" rows to open.
    QVERIFY(saveArchiveFile(other, storeOf(2)));

    makeWindow();
    window->startUp(QString());
    insertMeasurement(*window);
    QVERIFY(window->hasUnsavedChanges());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath(*dir)), 10000);
    // The inserted Measurement is empty, so the first copy holds 0 readings.
    const int before = readingsIn(recoveryPath(*dir));
    QCOMPARE(before, 0);

    if (way == QLatin1String("save")) {
        prompts.fileNames.enqueue(dir->filePath(QStringLiteral("saved.dat")));
        click("pushButton_save");
    } else if (way.startsWith(QLatin1String("close"))) {
        // Closing with unsaved work asks whether to save; No gives the work up and Cancel stops
        // the close.
        prompts.choices.enqueue(way == QLatin1String("close-no") ? UserPrompts::Choice::No
                                                                 : UserPrompts::Choice::Cancel);
        window->close();
    } else {
        // Answers in the order they are asked: the file to open, then whether to clear the list,
        // then the save question.
        prompts.fileNames.enqueue(other);
        prompts.choices.enqueue(way == QLatin1String("open-clear") ? UserPrompts::Choice::Yes
                                                                   : UserPrompts::Choice::No);
        // Clearing unsaved work asks about saving it first: given up here.
        prompts.choices.enqueue(UserPrompts::Choice::No);
        click("pushButton_open");
    }
    // A write that was still pending must not bring the copy back.
    QTest::qWait(RecoveryFile::kMaxDelayMs + 300);
    QCOMPARE(QFile::exists(recoveryPath(*dir)), copyStays);
    QCOMPARE(window->hasUnsavedChanges(), unsaved);
    // 0 readings from the inserted Measurement plus 2 from other.dat.
    if (way == QLatin1String("open-keep"))  // the kept work and the opened file, together
        QCOMPARE(readingsIn(recoveryPath(*dir)), 2);
}

void TestRecovery::aFileOnTheCommandLineAfterARestoreIsAddedWithTheOpenQuestion()
{
    // A leftover with 3 readings and a command-line file with 4.
    QVERIFY(saveArchiveFile(recoveryPath(*dir), storeOf(3)));
    const QString named = dir->filePath(QStringLiteral("named.dat"));
    QVERIFY(saveArchiveFile(named, storeOf(4)));
    prompts.answers.enqueue(true);                     // restore
    prompts.choices.enqueue(UserPrompts::Choice::No);  // keep the restored Archives
    makeWindow();
    window->startUp(named);
    // The second question is the open question about clearing the list, answered "No".
    QCOMPARE(prompts.questions.size(), 2);
    QVERIFY(prompts.questions.at(1).startsWith(QStringLiteral("是否清空现有列表数据？")));
    // The restored Archive comes first and the named file's Archive is added after it.
    QCOMPARE(window->archiveStore().size(), 2);
    QCOMPARE(window->archiveStore().at(0).measurements.first().readings.size(), 3);
    QCOMPARE(window->archiveStore().at(1).measurements.first().readings.size(), 4);
    QVERIFY(window->hasUnsavedChanges());
}

void TestRecovery::secondWorkbenchInTheFolderKeepsItsOwnCopy()
{
    makeWindow();
    window->startUp(QString());
    insertMeasurement(*window);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath(*dir)), 10000);
    // The bytes of the first window's copy, used to show that the second window never writes to
    // it.
    const QByteArray firstCopy = [&] {
        QFile f(recoveryPath(*dir));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    ScriptedPrompts secondPrompts;
    // This second window is never shown; startUp and the insert clicks are all this test needs.
    MainWindow second(secondPrompts);
    second.startUp(QString());
    QVERIFY(secondPrompts.questions.isEmpty());
    QVERIFY(second.recoveryFile());
    // recovery.dat is held by the first window, so the second window claims the next name.
    QCOMPARE(second.recoveryFile()->fileName(), QStringLiteral("recovery-2.dat"));
    // Two inserts make the second window's content differ from the first's.
    insertMeasurement(second);
    insertMeasurement(second);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir->filePath(QStringLiteral("recovery-2.dat"))), 10000);
    QFile f(recoveryPath(*dir));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Once the second copy exists, the first copy must be unchanged byte for byte.
    QCOMPARE(f.readAll(), firstCopy);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
