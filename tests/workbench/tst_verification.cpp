// Pins down test-block verification without a window: runs judged against
// the acceptance rules (inside, on each edge, error or repeatability out,
// expired block, another unit or device), the default tolerances, the log
// appended and never rewritten (a writer killed halfway leaves every earlier
// line as it was and the last line whole or left out), the overdue rule at
// its edge, and the command line on the same files.
#include "Verification.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace verification;

namespace {

// A block certified at 760 for device code D. It has an expiry date and no tolerance of its own,
// so the defaults apply, and its id B-760-17 is used in the log and command-line tests as well.
TestBlock block760()
{
    TestBlock b;
    b.id = QStringLiteral("B-760-17");
    b.certified = 760;
    b.device = deviceCode(QStringLiteral("D"));
    b.expires = QDate(2027, 6, 30);
    return b;
}

// Turns values into readings in the same order: unit 1, the given device code (0 by default) and
// the fourth field false.
QVector<RunReading> hl(const QVector<double>& values, quint8 device = 0)
{
    QVector<RunReading> readings;
    for (double v : values)
        readings.append({v, 1, device, false});
    return readings;
}

// Builds a run for the log. Its result is computed by evaluate() on the run's own date, so pass or
// fail follows from the readings and the time given.
Run runOn(const TestBlock& block, const QVector<double>& values, const QDateTime& time)
{
    Run run;
    run.time = time;
    run.operatorName = QStringLiteral("tester");
    run.block = block;
    run.readings = hl(values);
    run.result = evaluate(block, run.readings, time.date());
    return run;
}

// Path of a built program in the folder named by the QH_BIN_DIR environment variable.
QString binary(const char* name)
{
    return QString::fromLocal8Bit(qgetenv("QH_BIN_DIR")) + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace

class TestVerification : public QObject
{
    Q_OBJECT

private slots:
    void runsAgainstTheRules_data();
    void runsAgainstTheRules();
    void defaultTolerances_data();
    void defaultTolerances();
    void blocksFile();
    void logIsAppendedOnly();
    void aWriterKilledHalfwayLosesNothingEarlier();
    void overdueAtItsEdge();
    void commandLine();
};

void TestVerification::runsAgainstTheRules_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("device");  // of the readings; 0 unknown
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("errorPasses");
    QTest::addColumn<bool>("repeatabilityPasses");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");  // a word of the reason, if any

    // A date before the block's expiry, so every row except the two expiry rows is judged against
    // a valid block.
    const QDate today(2026, 12, 14);
    using V = QVector<double>;
    // D near 760: error ±6, repeatability 6.
    QTest::newRow("inside") << V{758, 760, 762, 761, 759} << 1 << 1 << today << true << true << true << "";
    // A mean of 766 gives an error of +6, exactly at the limit, and it still passes.
    QTest::newRow("error on the upper edge") << V{766, 766, 766} << 1 << 0 << today << true << true << true << "";
    // A mean of 754 gives an error of −6, the lower limit, which passes.
    QTest::newRow("error on the lower edge") << V{753.5, 754.5} << 1 << 0 << today << true << true << true << "";
    // The spread 763 − 757 = 6 equals the repeatability limit and passes, with a mean of 760.
    QTest::newRow("repeatability on the edge") << V{757, 763, 760} << 1 << 0 << today << true << true << true << "";
    // A mean of 767 gives an error of +7, outside ±6. Repeatability passes with a spread of 0, but
    // the run fails.
    QTest::newRow("error out") << V{767, 767, 767} << 1 << 0 << today << false << true << false << "";
    // A mean of 753.9 gives an error of −6.1, just below the lower limit.
    QTest::newRow("error out below") << V{753.9, 753.9} << 1 << 0 << today << false << true << false << "";
    // A spread of 763 − 756.9 = 6.1 is beyond 6, while the mean of about 759.97 is well inside the
    // error limit.
    QTest::newRow("repeatability out") << V{756.9, 763, 760} << 1 << 0 << today << true << false << false << "";
    // One day after expiry, both rules pass but the run fails, and the reasons carry the block's
    // expiry date.
    QTest::newRow("expired block") << V{760, 760} << 1 << 0 << QDate(2027, 7, 1) << true << true << false
                                   << "2027-06-30";
    // On its expiry day the block still counts as valid.
    QTest::newRow("on its expiry day") << V{760, 760} << 1 << 0 << QDate(2027, 6, 30) << true << true << true << "";
    // Readings in unit 2 pass both rules but fail the run, with a reason containing HL.
    QTest::newRow("another unit") << V{760, 760} << 2 << 0 << today << true << true << false << "HL";
    // Readings from device code 5 fail against this block with a reason containing G. Device 0 in
    // the other rows is accepted.
    QTest::newRow("another device") << V{760, 760} << 1 << 5 << today << true << true << false << "G";
    // With no readings, both rules fail and a reason is given. The mean check below is skipped for
    // this row.
    QTest::newRow("no readings") << V{} << 1 << 0 << today << false << false << false << "没有读数";
}

void TestVerification::runsAgainstTheRules()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, unit);
    QFETCH(int, device);
    QFETCH(QDate, today);
    QFETCH(bool, errorPasses);
    QFETCH(bool, repeatabilityPasses);
    QFETCH(bool, passed);
    QFETCH(QString, reason);

    QVector<RunReading> readings = hl(values, quint8(device));
    for (RunReading& r : readings)
        r.unit = quint8(unit);
    const RunResult result = evaluate(block760(), readings, today);
    QCOMPARE(result.errorPasses, errorPasses);
    QCOMPARE(result.repeatabilityPasses, repeatabilityPasses);
    QCOMPARE(result.passed, passed);
    // Every row reports the default tolerance for D at 760, even when the run fails for unit,
    // device or expiry.
    QCOMPARE(result.tolerance, (Tolerance{6, 6}));
    if (reason.isEmpty())
        QVERIFY2(result.reasons.isEmpty(), qPrintable(result.reasons.join(QLatin1Char('|'))));
    else
        QVERIFY2(result.reasons.join(QLatin1Char('|')).contains(reason), qPrintable(result.reasons.join('|')));
    if (!values.isEmpty()) {
        // The mean is the plain average of the values, and the error is the mean minus the
        // certified 760. For example, 758, 760, 762, 761 and 759 sum to 3800, giving a mean of 760
        // and an error of 0.
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
        QCOMPARE(result.mean, mean);
        QCOMPARE(result.error, mean - 760);
    }
}

void TestVerification::defaultTolerances_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<double>("certified");
    QTest::addColumn<double>("tolerance");
    // For D the default is 10 up to 640 and 6 from 650, so the step lies between those two values.
    // The other codes here get 12, and a lower-case "c" must be accepted as a device name.
    QTest::newRow("D 760") << "D" << 760.0 << 6.0;
    QTest::newRow("DC 770") << "DC" << 770.0 << 6.0;
    QTest::newRow("D 530") << "D" << 530.0 << 10.0;
    QTest::newRow("D nearer 530") << "D" << 640.0 << 10.0;
    QTest::newRow("D nearer 760") << "D" << 650.0 << 6.0;
    QTest::newRow("DL") << "DL" << 760.0 << 12.0;
    QTest::newRow("D+15") << "D+15" << 760.0 << 12.0;
    QTest::newRow("G") << "G" << 570.0 << 12.0;
    QTest::newRow("C") << "c" << 800.0 << 12.0;
}

void TestVerification::defaultTolerances()
{
    QFETCH(QString, device);
    QFETCH(double, certified);
    QFETCH(double, tolerance);
    const quint8 code = deviceCode(device);
    // deviceCode gives 0 for a name it does not know, which would make the row meaningless.
    QVERIFY(code != 0);
    QCOMPARE(defaultTolerance(code, certified), (Tolerance{tolerance, tolerance}));
    // A block's own tolerances are used instead, and said with the result.
    TestBlock b = block760();
    // The error limit is 3 and the repeatability limit is 2. Two readings of 763 give an error of
    // +3 and a spread of 0 and pass, while 763.5 gives an error of +3.5 and fails.
    b.tolerance = Tolerance{3, 2};
    QCOMPARE(evaluate(b, hl({763, 763}), QDate(2026, 1, 1)).passed, true);
    QCOMPARE(evaluate(b, hl({763.5, 763.5}), QDate(2026, 1, 1)).passed, false);
    // The spread of 2.5 fails here; what is checked is that the block's own tolerance is reported
    // with the result.
    QCOMPARE(evaluate(b, hl({760, 762.5}), QDate(2026, 1, 1)).tolerance, (Tolerance{3, 2}));
}

void TestVerification::blocksFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("testblocks.json"));
    // A file that does not exist yet reads as an empty list, not as an error.
    QCOMPARE(readBlocks(path)->size(), 0);  // none yet
    TestBlock g;
    g.id = QStringLiteral("G-1");
    g.certified = 570;
    g.device = deviceCode(QStringLiteral("G"));
    g.uncertainty = 4.5;
    g.expires = QDate(2028, 1, 31);
    g.tolerance = Tolerance{8, 7};
    QVERIFY(addBlock(path, block760()));
    QVERIFY(addBlock(path, g));
    QString error;
    // Adding a second block with an id already in the file is refused, and the error names that
    // id.
    QVERIFY(!addBlock(path, g, &error));
    QVERIFY(error.contains(QLatin1String("G-1")));
    const QList<TestBlock> read = *readBlocks(path);
    QCOMPARE(read.size(), 2);
    // Comparing the JSON forms checks that every field of the block survives writing and reading,
    // including uncertainty and tolerance.
    QCOMPARE(read.at(1).toJson(), g.toJson());
    // A block saved without a tolerance reads back without one.
    QVERIFY(!read.at(0).tolerance);

    // A damaged file is said, and nothing is added over it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"blocks\": [{\"id\": \"x\"");
    file.close();
    QVERIFY(!readBlocks(path, &error));
    QVERIFY(error.contains(path));
    QVERIFY(!addBlock(path, block760()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damaged bytes are still exactly as written, so the refused addBlock left the file
    // untouched.
    QCOMPARE(file.readAll(), QByteArray("{\"blocks\": [{\"id\": \"x\""));
}

void TestVerification::logIsAppendedOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("verification.log"));
    const QDateTime t(QDate(2026, 12, 14), QTime(8, 2));
    QVERIFY(appendRun(path, runOn(block760(), {760, 761, 759}, t)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    // The second run, with 770 and 771, has a mean of 770.5 and an error of +10.5, so it fails.
    QVERIFY(appendRun(path, runOn(block760(), {770, 771}, t.addSecs(60))));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray both = file.readAll();
    file.close();
    // The second append kept the first line byte for byte and added exactly one line.
    QVERIFY(both.startsWith(first));
    QCOMPARE(both.count('\n'), 2);
    const QList<Run> runs = readLog(path);
    QCOMPARE(runs.size(), 2);
    QVERIFY(runs.at(0).result.passed);
    QVERIFY(!runs.at(1).result.passed);
    // The identifier is the run's time to the minute followed by the block id.
    QCOMPARE(runs.at(0).identifier(), QStringLiteral("2026-12-14 08:02 B-760-17"));
    QCOMPARE(runs.at(1).readings.size(), 2);
    QCOMPARE(runs.at(1).result.tolerance, (Tolerance{6, 6}));

    // A line cut short by a writer that stopped: left out, and the next run
    // gets a line of its own.
    QVERIFY(file.open(QIODevice::Append));
    // A partial record with no newline, as a writer stopped mid-line would leave it.
    file.write("{\"time\": \"2026-12-14T09");
    file.close();
    int skipped = 0;
    QCOMPARE(readLog(path, &skipped).size(), 2);
    // The cut line is not returned, and it is counted in skipped.
    QCOMPARE(skipped, 1);
    QVERIFY(appendRun(path, runOn(block760(), {760}, t.addSecs(120))));
    // The next run still reads back, so appendRun starts a line of its own after the cut one. The
    // cut line stays the only skipped one.
    QCOMPARE(readLog(path, &skipped).size(), 3);
    QCOMPARE(skipped, 1);
}

void TestVerification::aWriterKilledHalfwayLosesNothingEarlier()
{
    // The command line's --verify is the writer; it is killed at a different
    // moment each time, and the log is read back after each.
    QTemporaryDir dir;
    QVERIFY(addBlock(dir.filePath(QStringLiteral("testblocks.json")), block760()));
    const QString log = dir.filePath(QStringLiteral("verification.log"));
    QByteArray before;
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.setWorkingDirectory(dir.path());
        writer.start(binary("tesmara"), {QStringLiteral("--verify"), QStringLiteral("B-760-17"), QStringLiteral("760"),
                                         QStringLiteral("761")});
        QVERIFY(writer.waitForStarted());
        // The rounds wait 0, 7, 14 … 77 ms before the kill, so the writer is stopped at a
        // different point each time.
        QTest::qWait(round * 7);
        writer.kill();
        writer.waitForFinished();
        QFile file(log);
        // A log that does not exist yet reads as empty, which happens when the writer was killed
        // before it wrote anything.
        const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Every earlier line byte for byte; the new one whole or not there.
        QVERIFY(now.startsWith(before));
        const QByteArray added = now.mid(before.size());
        // A round may add nothing or exactly one line ending in a newline. A partial line fails
        // here.
        QVERIFY2(added.isEmpty() || (added.endsWith('\n') && added.count('\n') == 1), added.constData());
        int skipped = 0;
        // Every line in the file parses and none is skipped.
        QCOMPARE(readLog(log, &skipped).size(), now.count('\n'));
        QCOMPARE(skipped, 0);
        before = now;
    }
}

void TestVerification::overdueAtItsEdge()
{
    const QDateTime t(QDate(2026, 12, 14), QTime(8, 0));
    const Run passed = runOn(block760(), {760, 760}, t);
    const Run failed = runOn(block760(), {790, 790}, t);
    // With no run at all, isOverdue is true.
    QVERIFY(isOverdue(std::nullopt, t));
    // The limit is inclusive: exactly 24 hours after a passed run is not overdue, and one
    // millisecond more is.
    QVERIFY(!isOverdue(passed, t.addSecs(24 * 3600), 24));
    QVERIFY(isOverdue(passed, t.addMSecs(24 * 3600 * 1000LL + 1), 24));
    QVERIFY(!isOverdue(passed, t.addSecs(8 * 3600), 8));
    QVERIFY(isOverdue(passed, t.addSecs(8 * 3600 + 1), 8));
    // A failed run makes verification overdue at once, one minute later, even with 24 hours
    // allowed.
    QVERIFY(isOverdue(failed, t.addSecs(60), 24));
}

void TestVerification::commandLine()
{
    QTemporaryDir dir;
    // Runs the program in the temporary directory, so it uses testblocks.json and verification.log
    // there. The status is the exit code, or −1 if the process crashed or was killed, and the
    // lambda returns standard output.
    const auto run = [&](const QStringList& args, int* status = nullptr) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(binary("tesmara"), args);
        p.waitForFinished(30000);
        if (status)
            *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    };
    int status = -1;
    // With no blocks file yet, --blocks prints an empty JSON array and exits with 0.
    QCOMPARE(QJsonDocument::fromJson(run({"--blocks"}, &status)).array().size(), 0);
    QCOMPARE(status, 0);
    run({"--add-block", "B-760-17", "760", "D", "2027-06-30", "--uncertainty", "4"}, &status);
    QCOMPARE(status, 0);
    // The expiry date of G-1 is already past, which the expired case below relies on. Both of its
    // tolerances are given after --tolerance.
    run({"--add-block", "G-1", "570", "G", "2020-01-01", "--tolerance", "10", "8"}, &status);
    QCOMPARE(status, 0);
    // Each wrong call must exit with 2. In order they have: device letter Q, a date not written as
    // yyyy-MM-dd, a certified value that is not a number, a duplicate id, an unknown block, and a
    // reading that is not a number.
    for (const QStringList& wrong : {QStringList{"--add-block", "X", "760", "Q", "2027-06-30"},
                                     QStringList{"--add-block", "X", "760", "D", "30.06.2027"},
                                     QStringList{"--add-block", "X", "abc", "D", "2027-06-30"},
                                     QStringList{"--add-block", "B-760-17", "760", "D", "2027-06-30"},
                                     QStringList{"--verify", "nope", "760"}, QStringList{"--verify", "G-1", "5x"}}) {
        run(wrong, &status);
        QVERIFY2(status == 2, qPrintable(wrong.join(' ')));
    }
    const QJsonArray blocks = QJsonDocument::fromJson(run({"--blocks"})).array();
    QCOMPARE(blocks.size(), 2);
    // The second block's repeatability tolerance is the second number given after --tolerance, 8.
    QCOMPARE(blocks.at(1).toObject().value("tolerance").toObject().value("repeatability").toDouble(), 8.0);

    // The spread 763 − 757 = 6 is on the edge and passes, so the exit code is 0 and the output
    // shows repeatability 6.
    QJsonObject result = QJsonDocument::fromJson(run({"--verify", "B-760-17", "757", "763", "760"}, &status)).object();
    QCOMPARE(status, 0);
    QCOMPARE(result.value("passed").toBool(), true);
    QCOMPARE(result.value("repeatability").toDouble(), 6.0);
    result = QJsonDocument::fromJson(run({"--verify", "G-1", "570", "571"}, &status)).object();
    // A run that fails exits with 1 and still prints its result with reasons.
    QCOMPARE(status, 1);  // expired
    QVERIFY(!result.value("reasons").toArray().isEmpty());
    const QJsonArray log = QJsonDocument::fromJson(run({"--verification-log"}, &status)).array();
    QCOMPARE(status, 0);
    // Only the two --verify calls that ran are logged, the failed one included. The calls that
    // exited with 2 add nothing.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).toObject().value("block").toObject().value("id").toString(), QStringLiteral("B-760-17"));
}

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(TestVerification)
#include "tst_verification.moc"
