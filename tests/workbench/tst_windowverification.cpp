// Pins down test-block verification in the window: a run from the run dialog
// takes five live readings from the simulator and none goes into the current
// Measurement, the log gets its line and the connection area then shows the
// pass; typed readings, removal, a log that cannot be written and a cancel
// that asks; an expired block refused with its reason; the overdue rule at its
// edge as the connection area shows it, on a set clock; the records' marks
// (the last passing run before the first reading, live readings taken while
// overdue) through transfers, live readings and an undo; the blocks dialog's
// round trip through testblocks.json; and the log dialog's filter and chart.
#include "AppConfig.h"
#include "ArchiveStore.h"
#include "BlockForm.h"
#include "Instrument.h"
#include "LaboratorySettings.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "ReportTools.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "StoreEdits.h"
#include "TestBlocksDialog.h"
#include "Verification.h"
#include "VerificationLogDialog.h"
#include "VerificationRunDialog.h"
#include "VerificationSession.h"
#include "VerificationStatus.h"
#include "WindowFixture.h"

#include <QAction>
#include <QAreaSeries>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

using namespace QtCharts;
using verification::Run;
using verification::TestBlock;

namespace {

// Fixed reference time for every logged run and record, so marks and status lines can be compared
// against exact strings such as "2026-05-04 08:00".
const QDateTime kT0(QDate(2026, 5, 4), QTime(8, 0));

// Builds a block with uncertainty 3. By default it is certified at 760 on device 1 and expires a
// year after today, so it is never refused as expired unless a test passes an earlier date.
TestBlock block(const QString& id, double certified = 760, quint8 device = 1,
                const QDate& expires = QDate::currentDate().addYears(1))
{
    TestBlock b;
    b.id = id;
    b.certified = certified;
    b.device = device;
    b.uncertainty = 3;
    b.expires = expires;
    return b;
}

// A run of `values` on `b` at `time`, judged as the log judges it.
Run run(const TestBlock& b, const QDateTime& time, const QVector<double>& values, bool typed = true)
{
    // Each reading is stored as {value, 1, the block's device, typed}. The result comes from
    // verification::evaluate on the run's own date, so a written log carries the same verdict the
    // window would compute.
    Run r;
    r.time = time;
    r.operatorName = QStringLiteral("op");
    r.block = b;
    for (double v : values)
        r.readings.append({v, 1, b.device, typed});
    r.result = verification::evaluate(b, r.readings, time.date());
    return r;
}

// A reading shaped like one the instrument delivers, unit 1. The transfer and the live-data slot
// use it to place readings at exact times.
MeasureData_T liveReading(float value, const QDateTime& time)
{
    MeasureData_T r;
    r.value = value;
    r.unit = 1;
    r.time = time;
    return r;
}

}  // namespace

class TestWindowVerification : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void liveRunFromTheWindow();
    void typedRunRemoveFailedWriteAndCancel();
    void expiredBlockRefused();
    void windowGoesDuringARun();
    void overdueAtItsEdge_data();
    void overdueAtItsEdge();
    void transferMarksTheLastPassingRun();
    void liveReadingsMarkedWhileOverdue();
    void laboratoryReportNamesTheVerification();
    void blocksDialogRoundTrip();
    void damagedBlocksFileKept();
    void logDialogFilterAndChart();
    void errorAxisTicks_data();
    void errorAxisTicks();

private:
    // Separate from init() so a test can write its blocks, log and settings first. The optional
    // finder lets a test point the window at the simulator's device.
    void start(MainWindow::PortFinder finder = {});
    void writeBlocks(const QList<TestBlock>& blocks);
    void writeLog(const QList<Run>& runs);
    VerificationRunDialog* openRun();
    // Current text of the connection area's verification label. Most assertions on due, pass and
    // fail wording go through it.
    QString verificationLine() const
    {
        return window->findChild<QLabel*>(QStringLiteral("label_verification"))->text();
    }
    // Looks up a named child and warns with the name when it is missing. A later null dereference
    // then shows which widget was absent.
    template<typename T>
    static T* child(QWidget* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }
    // Resolves a file name inside the temporary working directory.
    QString path(const char* name) const { return workDir->filePath(QLatin1String(name)); }

    // Owned so that cleanup() can destroy it after the window is gone.
    std::unique_ptr<QTemporaryDir> workDir;
    // Working directory before init() changed it, restored in cleanup().
    QString previousDir;
    // Queued answers feed the questions the window asks, and the messages and questions it shows
    // are recorded for counting.
    ScriptedPrompts prompts;
    // Null until start(). Resetting it closes the window and ends any open run, as
    // windowGoesDuringARun relies on.
    std::unique_ptr<MainWindow> window;
};

// Runs before each test slot. It makes the temporary directory the current one, so config.cfg,
// testblocks.json and verification.log written here are the files the window opens.
void TestWindowVerification::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    // Fresh prompts per slot, so every message and question count starts at zero.
    prompts = ScriptedPrompts();
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    // PDF exports land under data/, where laboratoryReportNamesTheVerification looks for them.
    config.dataFolder = workDir->filePath(QStringLiteral("data/"));
    // Becomes the run's operatorName, checked as "Lin" in the live run.
    config.testerName = QStringLiteral("Lin");
    QVERIFY(writeConfigFile(path("config.cfg"), config));
}

void TestWindowVerification::cleanup()
{
    // Order matters: the window goes first, then the directory it worked in is restored, and only
    // then is the temporary directory deleted.
    window.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestWindowVerification::start(MainWindow::PortFinder finder)
{
    // The window reads the files already in the working directory when it is built, so whatever a
    // test wrote before start() is in effect from the first status line.
    window = std::make_unique<MainWindow>(prompts, std::move(finder));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowVerification::writeBlocks(const QList<TestBlock>& blocks)
{
    // A failed write fails the calling test at once rather than leaving a missing file.
    QVERIFY(verification::writeBlocks(path("testblocks.json"), blocks));
}

void TestWindowVerification::writeLog(const QList<Run>& runs)
{
    // One appendRun per run, in the given order. Tests use that order to show the time, not the
    // line position, decides.
    for (const Run& r : runs)
        QVERIFY(verification::appendRun(path("verification.log"), r));
}

VerificationRunDialog* TestWindowVerification::openRun()
{
    // Opens the run dialog the way the menu does. findChild returns null if the action made no
    // dialog.
    window->findChild<QAction*>(QStringLiteral("action_verify"))->trigger();
    return window->findChild<VerificationRunDialog*>();
}

void TestWindowVerification::liveRunFromTheWindow()
{
    // Real simulator process; its device path feeds the window's port finder.
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    start(MainWindow::portFinderFor(sim.devicePath()));
    window->findChild<NavButton*>(QStringLiteral("pushButton_connect"))->click();
    // Connecting is asynchronous, so the test waits until the instrument has read its settings
    // before using lastReport().
    QTRY_VERIFY(window->instrument().hasSettings());
    // The block takes the impact device the instrument reports, so it matches whatever device the
    // simulator presents.
    writeBlocks({block(QStringLiteral("B-760"), 760, window->instrument().lastReport()->impactDevice)});
    // With no log at all, the status already says a check is due ("需要核查").
    QVERIFY(verificationLine().contains(QStringLiteral("需要核查")));
    // Count of readings in the current Measurement before the run. Compared after five live
    // readings to prove none went there.
    const int held = window->store().current()->readings.size();

    VerificationRunDialog* dialog = openRun();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    child<QPushButton>(dialog, "startRunButton")->click();
    QVERIFY(dialog->session());
    // As soon as a session exists, the status line says live readings go to the check and not to
    // the current Measurement.
    QCOMPARE(verificationLine(), QStringLiteral("核查进行中：实时读数进入核查，不进入当前测量"));
    // The live-target line would name the Measurement: it steps aside.
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("label_live"))->isVisible());

    // Five live readings from the simulator: mean (758+761+760+759+762)/5 = 760.0, so error 0
    // against 760 and a spread of 4, which is judged a pass.
    for (const char* value : {"758", "761", "760", "759", "762"})
        sim.command(QByteArray("live ") + value);
    // Readings arrive asynchronously, so the test waits for all five in the run list.
    QTRY_COMPARE(child<QListWidget>(dialog, "runReadings")->count(), 5);
    QCOMPARE(window->store().current()->readings.size(), held);
    QCOMPARE(child<QLabel>(dialog, "runCount")->text(), QStringLiteral("5 / 5"));
    QVERIFY(child<QListWidget>(dialog, "runReadings")->item(0)->text().contains(QStringLiteral("（实时）")));
    QCOMPARE(child<QLabel>(dialog, "runMean")->text(), QStringLiteral("760.0 HL"));
    QCOMPARE(child<QLabel>(dialog, "runVerdict")->text(), QStringLiteral("合格"));

    // Finishing writes the log and closes the dialog. The close is awaited because the dialog may
    // be deleted later, not at once.
    child<QPushButton>(dialog, "finishRunButton")->click();
    QTRY_VERIFY(!window->findChild<VerificationRunDialog*>());
    const QList<Run> log = verification::readLog(path("verification.log"));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().readings.size(), 5);
    QVERIFY(!log.first().readings.first().typed);
    // Operator comes from the config's tester name. The instrument field is the simulator's device
    // path, unlike a typed run with no connection.
    QCOMPARE(log.first().operatorName, QStringLiteral("Lin"));
    QCOMPARE(log.first().instrument, sim.devicePath());
    QVERIFY(log.first().result.passed);
    // After a passing run the line starts with the last-check pass wording, names the block and no
    // longer says a check is due.
    QVERIFY2(verificationLine().startsWith(QStringLiteral("上次核查：合格\n")), qPrintable(verificationLine()));
    QVERIFY(verificationLine().contains(QStringLiteral("B-760")));
    QVERIFY(!verificationLine().contains(QStringLiteral("需要核查")));
    QVERIFY(prompts.messages.isEmpty());

    // The run is over: live readings go to the Measurement again.
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("label_live"))->isVisible());
    // After the run, a live reading again lands in the current Measurement, one more than held.
    sim.command("live 555");
    QTRY_COMPARE(window->store().current()->readings.size(), held + 1);
}

void TestWindowVerification::typedRunRemoveFailedWriteAndCancel()
{
    // Two blocks are written, then the second is retired by rewriting the file, so the run dialog
    // must list only B-530.
    writeBlocks({block(QStringLiteral("B-530"), 530), block(QStringLiteral("B-old"), 760)});
    {
        // A retired block is not offered.
        QList<TestBlock> blocks = *verification::readBlocks(path("testblocks.json"));
        blocks[1].retired = true;
        writeBlocks(blocks);
    }
    start();
    VerificationRunDialog* dialog = openRun();
    QVERIFY(dialog);
    auto* blocks = child<QComboBox>(dialog, "runBlock");
    // One entry only: the retired block is filtered out of the run dialog.
    QCOMPARE(blocks->count(), 1);
    QVERIFY(blocks->itemText(0).contains(QStringLiteral("530 HLD")));
    // Not connected: typing is the way.
    QVERIFY(child<QLabel>(dialog, "runVerdict")->text().contains(QStringLiteral("输入读数")));
    child<QPushButton>(dialog, "startRunButton")->click();
    // The window's status knows a run is open while the dialog's session lives.
    QVERIFY(window->verificationStatus().runOpen());

    auto* typed = child<QLineEdit>(dialog, "typedReading");
    // Each value is typed and confirmed with Return. 590 is the wrong one, and it is removed
    // below.
    for (const char* value : {"531", "529", "590", "530"}) {
        QTest::keyClicks(typed, QLatin1String(value));
        QTest::keyClick(typed, Qt::Key_Return);
    }
    auto* list = child<QListWidget>(dialog, "runReadings");
    QCOMPARE(list->count(), 4);
    QVERIFY(list->item(2)->text().contains(QStringLiteral("（输入）")));
    // Five readings make a run, so four show "4 / 5".
    QCOMPARE(child<QLabel>(dialog, "runCount")->text(), QStringLiteral("4 / 5"));
    // Too few impacts: not judged, not finished.
    QCOMPARE(child<QLabel>(dialog, "runVerdict")->text(), QStringLiteral("还需 1 次冲击"));
    QVERIFY(!child<QPushButton>(dialog, "finishRunButton")->isEnabled());
    // Already at four readings the error is shown as exceeding ("超出"). The mean of 531, 529, 590
    // and 530 is 545, so the error is 15 HL against ±10.
    QVERIFY(child<QLabel>(dialog, "runError")->text().contains(QStringLiteral("超出")));

    // The wrong one removed.
    list->setCurrentRow(2);
    // Removes the selected row, index 2, which holds 590.
    child<QPushButton>(dialog, "removeReadingButton")->click();
    QCOMPARE(list->count(), 3);
    // Added with the button instead of Return, covering the second way in.
    for (const char* value : {"532", "528"}) {
        typed->setText(QLatin1String(value));
        child<QPushButton>(dialog, "addTypedButton")->click();
    }
    QCOMPARE(child<QLabel>(dialog, "runCount")->text(), QStringLiteral("5 / 5"));
    // Readings 531, 529, 530, 532 and 528 have mean 530, error 0.0 within ±10. Their spread, 532 -
    // 528 = 4.0, is within 10.
    QCOMPARE(child<QLabel>(dialog, "runError")->text(), QStringLiteral("0.0 HL（允许 ±10.0）符合"));
    QCOMPARE(child<QLabel>(dialog, "runRepeatability")->text(), QStringLiteral("4.0 HL（允许 10.0）符合"));
    QCOMPARE(child<QLabel>(dialog, "runVerdict")->text(), QStringLiteral("合格"));

    // A log that cannot be written: said, and the run stays open.
    QVERIFY(QDir(workDir->path()).mkdir(QStringLiteral("verification.log")));
    child<QPushButton>(dialog, "finishRunButton")->click();
    // One message saying the check is still in progress ("核查仍在进行"). Session, open-run state and
    // all five readings survive the failed write.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("核查仍在进行")));
    QVERIFY(dialog->session());
    QVERIFY(window->verificationStatus().runOpen());
    QCOMPARE(list->count(), 5);

    // Cancel asks first; No keeps the run.
    prompts.answers.enqueue(false);
    // Cancelling a run that holds readings asks first. The queued No keeps the dialog and its
    // session.
    child<QPushButton>(dialog, "cancelRunButton")->click();
    QCOMPARE(prompts.questions.size(), 1);
    // The question names the five readings that would be lost.
    QVERIFY(prompts.questions.first().contains(QStringLiteral("5 个读数")));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->session());

    // With the directory gone the log can be written, so the same run now finishes.
    QVERIFY(QDir(workDir->path()).rmdir(QStringLiteral("verification.log")));
    child<QPushButton>(dialog, "finishRunButton")->click();
    QTRY_VERIFY(!window->findChild<VerificationRunDialog*>());
    QVERIFY(!window->verificationStatus().runOpen());
    const QList<Run> log = verification::readLog(path("verification.log"));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().readings.size(), 5);
    // Reading order is kept in the log: index 2 is 530 and index 4 is 528, both typed.
    QVERIFY(log.first().readings.at(4).typed);
    QCOMPARE(log.first().readings.at(2).value, 530.0);
    // Typed without a connection, so no instrument is recorded.
    QCOMPARE(log.first().instrument, QString());

    // A run cancelled with readings, answered Yes: nothing logged.
    dialog = openRun();
    // A second run with one typed reading, closed through the window frame with Yes queued.
    child<QPushButton>(dialog, "startRunButton")->click();
    child<QLineEdit>(dialog, "typedReading")->setText(QStringLiteral("530"));
    child<QPushButton>(dialog, "addTypedButton")->click();
    prompts.answers.enqueue(true);
    // Closing the dialog goes through the same ask as the cancel button: a second question,
    // nothing new in the log, no run open.
    dialog->close();
    QTRY_VERIFY(!window->findChild<VerificationRunDialog*>());
    QCOMPARE(prompts.questions.size(), 2);
    QCOMPARE(verification::readLog(path("verification.log")).size(), 1);
    QVERIFY(!window->verificationStatus().runOpen());
}

void TestWindowVerification::expiredBlockRefused()
{
    // Yesterday's date makes the block expired for any run today.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    writeBlocks({block(QStringLiteral("B-exp"), 760, 1, yesterday)});
    start();
    VerificationRunDialog* dialog = openRun();
    QVERIFY(dialog);
    const QString refusal = child<QLabel>(dialog, "runRefusal")->text();
    // The refusal names the expiry date in ISO form and the word for expired ("过期").
    QVERIFY2(refusal.contains(yesterday.toString(Qt::ISODate)) && refusal.contains(QStringLiteral("过期")),
             qPrintable(refusal));
    auto* startButton = child<QPushButton>(dialog, "startRunButton");
    QVERIFY(!startButton->isEnabled());
    // Clicking a disabled button does nothing, so no session, no open run and no live readings
    // taken by the check.
    startButton->click();
    QVERIFY(!dialog->session());
    QVERIFY(!window->verificationStatus().runOpen());
    QVERIFY(!window->instrument().liveReadingsTaken());
    dialog->close();
}

// The run dialog is the window's child like the instrument and the status it
// tells when the run ends: the run ends first.
void TestWindowVerification::windowGoesDuringARun()
{
    writeBlocks({block(QStringLiteral("B-760"))});
    start();
    VerificationRunDialog* dialog = openRun();
    child<QPushButton>(dialog, "startRunButton")->click();
    child<QLineEdit>(dialog, "typedReading")->setText(QStringLiteral("760"));
    child<QPushButton>(dialog, "addTypedButton")->click();
    // QPointer because resetting the window destroys the instrument with it.
    QPointer<Instrument> instrument = &window->instrument();
    // The spy counts the instrument handing its live readings back or away.
    QSignalSpy given(instrument.data(), &Instrument::liveTakerChanged);
    // Destroying the window with a run open ends the run before the instrument goes. That is one
    // liveTakerChanged, no question asked and nothing logged.
    window.reset();
    QCOMPARE(given.count(), 1);
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(verification::readLog(path("verification.log")).isEmpty());
}

void TestWindowVerification::overdueAtItsEdge_data()
{
    QTest::addColumn<bool>("passed");
    // With 0 no laboratory.json is written, so the default 24 h applies.
    QTest::addColumn<double>("maxAgeHours");  // 0: the default file-less 24 h
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("due");

    QTest::newRow("passed, just made") << true << 0.0 << qint64(0) << false;
    // Exactly at the limit the check is still not due: only age beyond the limit makes it due.
    QTest::newRow("passed, exactly 24 h") << true << 0.0 << qint64(24 * 3600) << false;
    // One second past 24 h: due.
    QTest::newRow("passed, 24 h and a second") << true << 0.0 << qint64(24 * 3600 + 1) << true;
    QTest::newRow("passed, 2 h allowed, exactly") << true << 2.0 << qint64(2 * 3600) << false;
    QTest::newRow("passed, 2 h allowed, a second over") << true << 2.0 << qint64(2 * 3600 + 1) << true;
    // A failing last run is due at once, whatever its age.
    QTest::newRow("failed, just made") << false << 0.0 << qint64(0) << true;
}

void TestWindowVerification::overdueAtItsEdge()
{
    QFETCH(bool, passed);
    QFETCH(double, maxAgeHours);
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, due);

    // Only rows with their own limit write laboratory.json, here 2 h.
    if (maxAgeHours > 0) {
        LaboratorySettings settings;
        settings.verificationMaxAgeHours = maxAgeHours;
        QVERIFY(writeLaboratorySettings(path("laboratory.json"), settings));
    }
    const TestBlock b = block(QStringLiteral("B-760"));
    // A passing run has five readings near 760. The failing one has three readings near 780, 20 HL
    // off.
    writeLog({run(b, kT0, passed ? QVector<double>{760, 761, 759, 760, 760} : QVector<double>{780, 781, 779})});
    // The clock starts a minute before the run, so the first status line can be checked before any
    // age has accrued.
    QDateTime now = kT0.addSecs(-60);
    start();
    // The lambda captures now by reference, so every later assignment to now moves the status
    // clock.
    window->verificationStatus().setClock([&now] { return now; });
    QVERIFY(verificationLine().startsWith(passed ? QStringLiteral("上次核查：合格\n")
                                                 : QStringLiteral("上次核查：不合格\n")));
    QVERIFY(verificationLine().contains(QStringLiteral("05-04\u00a008:00 B-760")));
    // As time passes: the minute's tick looks at the clock again.
    now = kT0.addSecs(ageSeconds);
    // Fires the status timer's timeout directly instead of waiting a minute. The status rereads
    // the clock and redraws the line.
    QMetaObject::invokeMethod(window->findChild<QTimer*>(QStringLiteral("verificationTick")), "timeout");
    // The due wording and the red style (#c62828) appear together, and only when due.
    QCOMPARE(verificationLine().contains(QStringLiteral("需要核查")), due);
    const QString style = window->findChild<QLabel*>(QStringLiteral("label_verification"))->styleSheet();
    QCOMPARE(style.contains(QStringLiteral("#c62828")), due);
    // A passing run that aged out names its limit: "已超过 24 小时", or 2 with laboratory.json.
    if (due && passed)
        QVERIFY(verificationLine().contains(QStringLiteral("已超过 %1 小时").arg(maxAgeHours > 0 ? maxAgeHours : 24)));
}

void TestWindowVerification::transferMarksTheLastPassingRun()
{
    const TestBlock b1 = block(QStringLiteral("B1"));
    const TestBlock b2 = block(QStringLiteral("B2"));
    const TestBlock b3 = block(QStringLiteral("B3"));
    // Good runs have mean 760, error 0. Bad runs have mean 790, error 30, so they fail.
    const QVector<double> good{760, 760, 761, 759, 760};
    const QVector<double> bad{790, 791, 789, 790, 790};
    // Logged out of order: the time decides, not the line.
    writeLog({run(b3, kT0.addSecs(2 * 3600), good), run(b1, kT0, good), run(b2, kT0.addSecs(3600), bad),
              run(b2, kT0.addSecs(3 * 3600), bad)});
    start();

    // Two live readings, the first at the given time, which is when the Measurement starts for
    // marking.
    auto measurement = [](const QString& name, const QDateTime& first) {
        Measurement m;
        m.name = name;
        m.time = first;
        m.readings = {liveReading(760, first), liveReading(761, first.addSecs(60))};
        return m;
    };
    Archive transferred;
    transferred.name = QStringLiteral("T");
    // First readings fall before any run, at B1's own time, after B2 failed at 09:00, and after B2
    // failed again at 11:00.
    transferred.measurements = {measurement(QStringLiteral("before any"), kT0.addSecs(-60)),
                                measurement(QStringLiteral("at B1"), kT0),
                                measurement(QStringLiteral("after failing B2"), kT0.addSecs(90 * 60)),
                                measurement(QStringLiteral("after B3, failing later"), kT0.addSecs(4 * 3600))};
    const int before = window->store().archiveCount();
    // The transfer adds one Archive, and each of its records is marked as it arrives.
    window->instrument().takeArchive(transferred);
    QCOMPARE(window->store().archiveCount(), before + 1);
    const int a = before;
    // The mark is the last passing run at or before the first reading. Nothing comes before 08:00.
    // At 08:00 it is B1 itself. At 09:30 B2's failure is skipped for B1. At 12:00 it is B3 at
    // 10:00, skipping B2 at 11:00.
    const QString expected[] = {QString(), QStringLiteral("2026-05-04 08:00 B1"), QStringLiteral("2026-05-04 08:00 B1"),
                                QStringLiteral("2026-05-04 10:00 B3")};
    for (int m = 0; m < 4; ++m) {
        QCOMPARE(window->store().record(a, m).verification, expected[m]);
        // Transferred records get no overdue mark in any of the four cases.
        QCOMPARE(window->store().record(a, m).verificationOverdue, QString());
    }
    // Marks are no steps: an edit of the record and its undo leave them.
    TestRecord edited = window->store().record(a, 2);
    edited.notes = QStringLiteral("n");
    window->edits().setRecord(a, 2, edited);
    QVERIFY(window->edits().undo());
    QCOMPARE(window->store().record(a, 2).notes, QString());
    QCOMPARE(window->store().record(a, 2).verification, expected[2]);
    // The transfer's own undo and redo bring them back with the Archive.
    QVERIFY(window->edits().undo());
    QCOMPARE(window->store().archiveCount(), before);
    // Redo brings the Archive back with its marks, e.g. B3 on record 3.
    QVERIFY(window->edits().redo());
    QCOMPARE(window->store().record(a, 3).verification, expected[3]);
}

void TestWindowVerification::liveReadingsMarkedWhileOverdue()
{
    const TestBlock b = block(QStringLiteral("B1"));
    // A pass at 08:00, then a fail at 09:00 on the same block.
    writeLog({run(b, kT0, {760, 760, 760, 760, 760}), run(b, kT0.addSecs(3600), {700, 700, 700, 700, 700})});
    start();
    QDateTime now = kT0.addSecs(30 * 60);
    window->verificationStatus().setClock([&now] { return now; });
    // The later failing run makes the check due.
    QVERIFY(window->verificationStatus().overdue());
    const int a = window->currentArchiveIndex();
    const int m = window->currentMeasurementIndex();
    // Feeds a reading through the window's live-data slot as the instrument would. The reading
    // goes to the current Measurement.
    auto live = [&](const QDateTime& time) {
        QVERIFY(QMetaObject::invokeMethod(window.get(), "handleUpdateLiveData",
                                          Q_ARG(MeasureData_T, liveReading(760, time))));
    };
    // The clock and the readings are both at 10:00. The first reading is at 10:00:00 and the
    // second five seconds later.
    now = kT0.addSecs(2 * 3600);
    live(kT0.addSecs(2 * 3600));
    live(kT0.addSecs(2 * 3600 + 5));
    TestRecord record = window->store().record(a, m);
    // The verification mark skips the 09:00 fail and names the 08:00 pass.
    QCOMPARE(record.verification, QStringLiteral("2026-05-04 08:00 B1"));
    // The overdue mark keeps the first overdue reading's time, 10:00:00, not 10:00:05.
    QCOMPARE(record.verificationOverdue, QStringLiteral("2026-05-04 10:00:00"));

    // A new Measurement, a passing check in time: no overdue mark, and the
    // verification is the new run.
    writeLog({run(b, kT0.addSecs(3 * 3600), {760, 760, 760, 760, 760})});
    // reload() rereads the log for the new 11:00 pass. tick() at 11:01 then clears the due state.
    window->verificationStatus().reload();
    now = kT0.addSecs(3 * 3600 + 60);
    window->verificationStatus().tick();
    QVERIFY(!window->verificationStatus().overdue());
    Archive fresh;
    fresh.name = QStringLiteral("F");
    fresh.measurements = {Measurement()};
    // A fresh Archive made current, so the next live reading marks its first record.
    const int f = window->edits().addArchive(fresh, QStringLiteral("add"), true);
    window->store().setCurrent(f, 0);
    // The user's edit comes before the marks; its undo takes back the edit only.
    TestRecord edited;
    edited.notes = QStringLiteral("n");
    // The edit comes before the reading, so the mark written by the reading is not part of this
    // undo step.
    window->edits().setRecord(f, 0, edited);
    // The first reading at 11:01 marks the 11:00 pass and no overdue time.
    live(now);
    QCOMPARE(window->store().record(f, 0).verification, QStringLiteral("2026-05-04 11:00 B1"));
    QVERIFY(window->edits().undo());
    QCOMPARE(window->store().record(f, 0).notes, QString());
    // Undoing the notes edit leaves both marks as the reading set them.
    QCOMPARE(window->store().record(f, 0).verification, QStringLiteral("2026-05-04 11:00 B1"));
    QCOMPARE(window->store().record(f, 0).verificationOverdue, QString());
    // A verification already named (a record file's) is never overwritten.
    Archive named;
    named.name = QStringLiteral("N");
    named.measurements = {Measurement()};
    const int n = window->edits().addArchive(named, QStringLiteral("add"), true);
    TestRecord given;
    given.verification = QStringLiteral("2026-05-01 07:00 B0");
    // Set directly on the store, as a record file would, with no edit step.
    window->store().setRecord(n, 0, given);
    window->store().setCurrent(n, 0);
    live(now);
    // A verification already named is never overwritten by a live reading.
    QCOMPARE(window->store().record(n, 0).verification, given.verification);
    // Back to the fresh record for the overdue case.
    window->store().setCurrent(f, 0);
    // Overdue later in the same Measurement: its first such reading's time, kept.
    now = now.addSecs(25 * 3600);
    // 25 h after 11:01 the 11:00 pass is over 24 h old, so the tick makes the check due.
    window->verificationStatus().tick();
    live(now);
    live(now.addSecs(9));
    // Two readings nine seconds apart. The overdue mark is the first one's time, and the
    // verification mark stays 11:00 B1.
    QCOMPARE(window->store().record(f, 0).verificationOverdue, now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(window->store().record(f, 0).verification, QStringLiteral("2026-05-04 11:00 B1"));
}

// Live readings after a passing check, then after the check fell due: the
// laboratory report exported from the window names the check and the
// overdue readings.
void TestWindowVerification::laboratoryReportNamesTheVerification()
{
    // Laboratory template with a prefix, written before start() so the window exports with it.
    LaboratorySettings laboratory;
    laboratory.reportTemplate = ReportTemplate::Laboratory;
    laboratory.reportPrefix = QStringLiteral("V");
    QVERIFY(writeLaboratorySettings(path("laboratory.json"), laboratory));
    const TestBlock b = block(QStringLiteral("B-760-17"));
    // One passing run at 08:00. Nothing else is logged, so age alone decides due.
    writeLog({run(b, kT0, {760, 760, 760, 760, 760})});
    start();
    // A minute later the check is in time, and the first reading is marked with the 08:00 pass.
    QDateTime now = kT0.addSecs(60);
    window->verificationStatus().setClock([&now] { return now; });
    window->verificationStatus().tick();
    auto live = [&](const QDateTime& time) {
        QVERIFY(QMetaObject::invokeMethod(window.get(), "handleUpdateLiveData",
                                          Q_ARG(MeasureData_T, liveReading(560, time))));
    };
    live(now);
    // 25 h after the run the check has fallen due. The next reading gets an overdue mark at this
    // time.
    now = kT0.addSecs(25 * 3600);
    window->verificationStatus().tick();
    live(now);

    // Stub opener returning true, so exporting does not launch an outside viewer.
    window->setDesktopOpener([](const QUrl&) { return true; });
    window->exportPdfFile();
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.lastMessageText()));
    // Exports go to the configured data folder. Exactly one PDF is expected there.
    const QStringList pdfs = QDir(workDir->filePath(QStringLiteral("data"))).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(pdfs.size(), 1);
    // simplified() collapses line breaks and runs of spaces in the extracted text, so phrases can
    // be matched as single strings.
    const QString text = pdfText(workDir->filePath(QStringLiteral("data/") + pdfs.first())).simplified();
    // The report names the check's time to the minute and its block. The overdue phrase gives the
    // first overdue reading to the second.
    const QString verified = QStringLiteral("Instrument verified %1 on block B-760-17: pass")
                                 .arg(kT0.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    QVERIFY2(text.contains(verified), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("verification was overdue (from %1)")
                               .arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))),
             qPrintable(text));
}

void TestWindowVerification::blocksDialogRoundTrip()
{
    writeBlocks({block(QStringLiteral("B-530"), 530)});
    start();
    // Opens the blocks dialog from its menu action.
    window->findChild<QAction*>(QStringLiteral("action_test_blocks"))->trigger();
    auto* dialog = window->findChild<TestBlocksDialog*>();
    QVERIFY(dialog);
    auto* table = child<QTableWidget>(dialog, "blocksTable");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("530 HLD"));
    // Column 4 shows the default tolerances for a 530 HLD block, marked as the default ("默认").
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("±10 / 10 HL（默认）"));

    // Added with its own tolerances.
    auto fill = [](QWidget* form, const QString& id, double certified, int device) {
        // The device combo is indexed from 0, so device 5 is index 4. The table shows it as HLG.
        child<QLineEdit>(form, "blockId")->setText(id);
        child<QDoubleSpinBox>(form, "blockCertified")->setValue(certified);
        child<QComboBox>(form, "blockDevice")->setCurrentIndex(device - 1);
    };
    // The form is modal. The helper runs the filling callback while it is open and returns whether
    // that happened.
    QVERIFY(WindowFixture::withModalDialog([&] { child<QPushButton>(dialog, "addBlockButton")->click(); },
                                           [&](QWidget* form) {
                                               fill(form, QStringLiteral("B-G-570"), 570, 5);
                                               child<QCheckBox>(form, "blockOwnTolerance")->setChecked(true);
                                               child<QDoubleSpinBox>(form, "blockToleranceError")->setValue(8);
                                               child<QDoubleSpinBox>(form, "blockToleranceRepeatability")->setValue(7);
                                               child<QPushButton>(form, "blockOk")->click();
                                           }));
    std::optional<QList<TestBlock>> onDisk = verification::readBlocks(path("testblocks.json"));
    QVERIFY(onDisk);
    QCOMPARE(onDisk->size(), 2);
    QCOMPARE(onDisk->at(1).device, quint8(5));
    QCOMPARE(onDisk->at(1).certified, 570.0);
    // Own tolerances stored as Tolerance{8, 7}, shown as "±8 / 7 HL（本试块）".
    QVERIFY(onDisk->at(1).tolerance == (verification::Tolerance{8, 7}));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("570 HLG"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("±8 / 7 HL（本试块）"));

    // A duplicate: said, the form stays with what was typed; then cancelled.
    QString kept;
    // Adding an identifier that already exists is refused. A message names B-530, and the form
    // stays open with the typed text until cancelled.
    QVERIFY(WindowFixture::withModalDialog([&] { child<QPushButton>(dialog, "addBlockButton")->click(); },
                                           [&](QWidget* form) {
                                               fill(form, QStringLiteral("B-530"), 531, 1);
                                               child<QPushButton>(form, "blockOk")->click();
                                               QVERIFY(form->isVisible());
                                               kept = child<QLineEdit>(form, "blockId")->text();
                                               child<QPushButton>(form, "blockCancel")->click();
                                           }));
    QCOMPARE(kept, QStringLiteral("B-530"));
    // The single message so far is the duplicate's. The later failed write makes it two.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("B-530")));
    QCOMPARE(verification::readBlocks(path("testblocks.json"))->size(), 2);

    // Edited: the identifier stays, the tolerances go back to the defaults.
    table->selectRow(1);
    QVERIFY(WindowFixture::withModalDialog([&] { child<QPushButton>(dialog, "editBlockButton")->click(); },
                                           [&](QWidget* form) {
                                               // Editing keeps the identifier read-only.
                                               QVERIFY(child<QLineEdit>(form, "blockId")->isReadOnly());
                                               // Unchecking own tolerance clears the stored
                                               // tolerance, so the block falls back to the
                                               // defaults.
                                               child<QCheckBox>(form, "blockOwnTolerance")->setChecked(false);
                                               child<QDoubleSpinBox>(form, "blockUncertainty")->setValue(4.5);
                                               child<QPushButton>(form, "blockOk")->click();
                                           }));
    onDisk = verification::readBlocks(path("testblocks.json"));
    QVERIFY(!onDisk->at(1).tolerance);
    QCOMPARE(onDisk->at(1).uncertainty, 4.5);
    QCOMPARE(onDisk->at(1).id, QStringLiteral("B-G-570"));

    // Retired: kept in the file, not offered for a run; then in use again.
    table->selectRow(0);
    // One button toggles retire and restore. Its text follows the selected row.
    auto* retire = child<QPushButton>(dialog, "retireBlockButton");
    QCOMPARE(retire->text(), QStringLiteral("退役"));
    retire->click();
    // A retired block stays in the file with the retired flag. The table shows it as retired
    // ("已退役").
    QVERIFY(verification::readBlocks(path("testblocks.json"))->at(0).retired);
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("已退役"));
    QCOMPARE(retire->text(), QStringLiteral("恢复使用"));
    dialog->close();
    VerificationRunDialog* runDialog = openRun();
    // The run dialog offers only the block still in use.
    QCOMPARE(runDialog->blocks().size(), 1);
    QCOMPARE(runDialog->blocks().first().id, QStringLiteral("B-G-570"));
    runDialog->close();
    // The closed dialog may be deleted later, so the test waits until no run dialog remains.
    QTRY_VERIFY(!window->findChild<VerificationRunDialog*>());

    window->findChild<QAction*>(QStringLiteral("action_test_blocks"))->trigger();
    // Waits until only the new blocks dialog remains, so findChild below cannot return the old one
    // being deleted.
    QTRY_COMPARE(window->findChildren<TestBlocksDialog*>().size(), 1);
    dialog = window->findChild<TestBlocksDialog*>();
    child<QTableWidget>(dialog, "blocksTable")->selectRow(0);
    child<QPushButton>(dialog, "retireBlockButton")->click();
    QVERIFY(!verification::readBlocks(path("testblocks.json"))->at(0).retired);

    // A write that fails: said, and the list stays as the file is.
    QFile::remove(path("testblocks.json"));
    // A directory in place of testblocks.json makes saving fail.
    QVERIFY(QDir(workDir->path()).mkdir(QStringLiteral("testblocks.json")));
    child<QPushButton>(dialog, "retireBlockButton")->click();
    // The failure is reported as a second message, saying the block was not saved ("试块没有保存").
    QCOMPARE(prompts.messages.size(), 2);
    QVERIFY(prompts.messages.last().text.contains(QStringLiteral("试块没有保存")));
    // The row still shows in use ("在用"), matching the file as last read rather than the toggle
    // that failed.
    QCOMPARE(child<QTableWidget>(dialog, "blocksTable")->item(0, 5)->text(), QStringLiteral("在用"));
    dialog->close();
}

void TestWindowVerification::damagedBlocksFileKept()
{
    // JSON cut off in the middle of a field, so it cannot be parsed.
    const QByteArray damaged = "{\"blocks\": [{\"id\": \"B1\", \"certif";
    {
        QFile file(path("testblocks.json"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
    }
    start();
    window->findChild<QAction*>(QStringLiteral("action_test_blocks"))->trigger();
    auto* dialog = window->findChild<TestBlocksDialog*>();
    QVERIFY(dialog);
    // One message says the file is damaged ("已损坏"). Adding is disabled so nothing can overwrite
    // it.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("已损坏")));
    QVERIFY(!child<QPushButton>(dialog, "addBlockButton")->isEnabled());
    dialog->close();
    QFile file(path("testblocks.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damaged bytes are left exactly as written.
    QCOMPARE(file.readAll(), damaged);
    // The run dialog offers nothing and says why, without a box.
    VerificationRunDialog* runDialog = openRun();
    // The run dialog explains in its refusal label. The message count stays at 1, so no second box
    // appears.
    QVERIFY(child<QLabel>(runDialog, "runRefusal")->text().contains(QStringLiteral("已损坏")));
    QVERIFY(!child<QPushButton>(runDialog, "startRunButton")->isEnabled());
    QCOMPARE(prompts.messages.size(), 1);
    runDialog->close();
}

void TestWindowVerification::logDialogFilterAndChart()
{
    const TestBlock b1 = block(QStringLiteral("B1"));
    TestBlock b2 = block(QStringLiteral("B2"), 530);
    writeLog({run(b1, kT0, {760, 762, 761, 760, 762}), run(b2, kT0.addSecs(600), {530, 531, 529, 530, 530}),
              run(b1, kT0.addSecs(3600), {770, 771, 769, 770, 770}, false)});
    // A last line cut short by a writer that stopped.
    {
        QFile file(path("verification.log"));
        // A truncated last line appended after three complete runs.
        QVERIFY(file.open(QIODevice::Append) && file.write("{\"time\": \"2026-05") > 0);
    }
    start();
    window->findChild<QAction*>(QStringLiteral("action_verification_log"))->trigger();
    auto* dialog = window->findChild<VerificationLogDialog*>();
    QVERIFY(dialog);
    QVERIFY(prompts.messages.isEmpty());
    // The incomplete line is counted in the status label, not shown as a message box.
    QVERIFY(child<QLabel>(dialog, "logStatus")->text().contains(QStringLiteral("1 行不完整")));
    auto* table = child<QTableWidget>(dialog, "logTable");
    // Three complete runs are listed. The cut-off line is not a row.
    QCOMPARE(table->rowCount(), 3);
    // The newest first; the chart follows the chosen row's block.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("B1"));
    // Row 0 is the newest, B1 at 09:00, with mean 770 and error 10 against ±6, so it fails. It was
    // live, unlike the oldest row, which was typed.
    QCOMPARE(table->item(0, 10)->text(), QStringLiteral("不合格"));
    QCOMPARE(table->item(0, 9)->text(), QStringLiteral("实时"));
    QCOMPARE(table->item(2, 9)->text(), QStringLiteral("输入"));
    // Tolerance column for the 760 block on device 1, shown as ±6.0 / 6.0.
    QCOMPARE(table->item(0, 8)->text(), QStringLiteral("±6.0 / 6.0"));
    // With no filter the chart follows row 0's block.
    QCOMPARE(dialog->chartBlock(), QStringLiteral("B1"));

    auto* filter = child<QComboBox>(dialog, "logBlockFilter");
    // The filter has three entries for a log naming two blocks.
    QCOMPARE(filter->count(), 3);
    filter->setCurrentIndex(filter->findText(QStringLiteral("B2")));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("B2"));
    QCOMPARE(dialog->chartBlock(), QStringLiteral("B2"));

    filter->setCurrentIndex(filter->findText(QStringLiteral("B1")));
    // Filtering to B1 leaves its two runs in the table and the chart.
    QCOMPARE(table->rowCount(), 2);
    auto* chart = child<QChartView>(dialog, "errorChart")->chart();
    QLineSeries* errors = nullptr;
    QAreaSeries* band = nullptr;
    // Series are found by object name, not by position in the chart.
    for (QAbstractSeries* s : chart->series()) {
        if (s->objectName() == QLatin1String("errorSeries"))
            errors = qobject_cast<QLineSeries*>(s);
        if (s->objectName() == QLatin1String("toleranceBand"))
            band = qobject_cast<QAreaSeries*>(s);
    }
    QVERIFY(errors && band);
    const QVector<QPointF> points = errors->pointsVector();
    QCOMPARE(points.size(), 2);
    // Points are (time in ms since epoch, error). The 08:00 run's mean is (760+762+761+760+762)/5
    // = 761, so its error is 1. The 09:00 run's mean is 770, so its error is 10.
    QCOMPARE(points.at(0), QPointF(kT0.toMSecsSinceEpoch(), 1.0));
    QCOMPARE(points.at(1), QPointF(kT0.addSecs(3600).toMSecsSinceEpoch(), 10.0));
    // The tolerance band spans ±6 at each run's time.
    QCOMPARE(
        band->upperSeries()->pointsVector(),
        (QVector<QPointF>{{qreal(kT0.toMSecsSinceEpoch()), 6}, {qreal(kT0.addSecs(3600).toMSecsSinceEpoch()), 6}}));
    QCOMPARE(
        band->lowerSeries()->pointsVector(),
        (QVector<QPointF>{{qreal(kT0.toMSecsSinceEpoch()), -6}, {qreal(kT0.addSecs(3600).toMSecsSinceEpoch()), -6}}));
    // The error axis holds every point on round ticks, few enough that no
    // label is elided: -15 … 15 by 5 for an error of 10.
    auto* axis = qobject_cast<QValueAxis*>(errors->attachedAxes().value(1));
    QVERIFY(axis);
    // The largest error is 10, so the edge is 15 and the step 5. Ticks -15, -10, -5, 0, 5, 10 and
    // 15 make 7.
    QCOMPARE(axis->min(), -15.0);
    QCOMPARE(axis->max(), 15.0);
    QCOMPARE(axis->tickCount(), 7);
    dialog->close();
}

void TestWindowVerification::errorAxisTicks_data()
{
    // Each row gives the largest absolute error (reach) and the axis edge and tick step errorAxis
    // must choose.
    QTest::addColumn<double>("reach");
    QTest::addColumn<double>("edge");
    QTest::addColumn<double>("step");
    QTest::newRow("nothing") << 0.0 << 1.0 << 1.0;
    QTest::newRow("2 HL") << 2.0 << 3.0 << 1.0;
    QTest::newRow("the D tolerance") << 6.0 << 10.0 << 5.0;
    QTest::newRow("12 HL") << 12.0 << 15.0 << 5.0;
    QTest::newRow("25 HL") << 25.0 << 30.0 << 10.0;
    QTest::newRow("far out") << 130.0 << 200.0 << 100.0;
}

// Every error inside on round ticks, never more than seven of them.
void TestWindowVerification::errorAxisTicks()
{
    QFETCH(double, reach);
    QFETCH(double, edge);
    QFETCH(double, step);
    // errorAxis picks a symmetric edge and step from the reach alone.
    const ErrorAxis axis = errorAxis(reach);
    QCOMPARE(axis.edge, edge);
    QCOMPARE(axis.step, step);
    // Room of at least a fifth beyond the reach. For 25 the edge 30 is exactly 25 × 1.2. For 130,
    // 200 exceeds 156.
    QVERIFY(axis.edge >= reach * 1.2);
    // Ticks run from -edge to edge, so their count is 2·edge/step + 1. For 15 by 5 that is 7, and
    // for 200 by 100 it is 5.
    QVERIFY(2 * axis.edge / axis.step + 1 <= 7);
}

// Creates the application and runs each private slot with init() and cleanup() around it.
QTEST_MAIN(TestWindowVerification)
#include "tst_windowverification.moc"
