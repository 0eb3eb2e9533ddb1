// "laboratory.json": the laboratory's facts and rules round trip, a damaged
// file is never used nor written over, and report numbers are issued once
// each, in sequence, even by two writers at once.
#include "LaboratorySettings.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// All tests share one temporary folder and one file path. init clears the file before each test
// function and each data row, so every test starts with no file.
class TestLaboratorySettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); QFile::remove(path()); }
    void missingFileGivesDefaults();
    void roundTrip();
    void damagedFileIsNeitherUsedNorWrittenOver_data();
    void damagedFileIsNeitherUsedNorWrittenOver();
    void reportNumberForm_data();
    void reportNumberForm();
    void numbersCountUpAndSurviveSettingsSaves();
    void twoWritersNeverShareANumber();

private:
    // Lives as long as the test object, so every test function shares this folder.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("laboratory.json")); }
};

void TestLaboratorySettings::missingFileGivesDefaults()
{
    // A missing file is not an error. The read succeeds and gives the defaults checked below.
    const std::optional<LaboratorySettings> read = readLaboratorySettings(path());
    QVERIFY(read);
    QCOMPARE(read->reportTemplate, ReportTemplate::Standard);
    QCOMPARE(read->conformity, ConformityBasis::Mean);
    QCOMPARE(read->verificationImpacts, 5);
    QCOMPARE(read->verificationMaxAgeHours, 24.0);
    QCOMPARE(read->lastReportSequence, 0);
}

void TestLaboratorySettings::roundTrip()
{
    // Every field is set away from its default: non-ASCII text, an embedded newline, a fractional
    // guard band and non-default enums. A field that did not round trip would make the comparison
    // fail.
    LaboratorySettings s;
    s.name = QStringLiteral("苏州检测中心 Lab");
    s.address = QStringLiteral("17 Forge Road\nSuzhou");
    s.accreditation = QStringLiteral("CNAS L1234");
    s.reportPrefix = QStringLiteral("BTL");
    s.signatory = QStringLiteral("Dr. Lin Qiao");
    s.guardBand = 2.5;
    s.conformity = ConformityBasis::EveryReading;
    s.reportTemplate = ReportTemplate::Laboratory;
    s.lastReportSequence = 41;
    s.verificationImpacts = 10;
    s.verificationMaxAgeHours = 8;
    QString error;
    QVERIFY2(writeLaboratorySettings(path(), s, &error), qPrintable(error));
    const std::optional<LaboratorySettings> read = readLaboratorySettings(path(), &error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(*read == s);
}

void TestLaboratorySettings::damagedFileIsNeitherUsedNorWrittenOver_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Rows cover broken syntax, the wrong top-level type, the wrong field type, unknown enum
    // spellings, out-of-range numbers and a version above the supported one.
    QTest::newRow("not JSON") << QByteArray("{\"name\": \"Lab");
    QTest::newRow("an array") << QByteArray("[1, 2]");
    QTest::newRow("a name that is a number") << QByteArray("{\"name\": 7}");
    QTest::newRow("unknown template") << QByteArray("{\"template\": \"fancy\"}");
    QTest::newRow("unknown basis") << QByteArray("{\"conformity\": \"median\"}");
    QTest::newRow("negative sequence") << QByteArray("{\"last_report_sequence\": -3}");
    QTest::newRow("no impacts") << QByteArray("{\"verification_impacts\": 0}");
    QTest::newRow("a newer version") << QByteArray("{\"version\": 99, \"name\": \"Lab\"}");
}

void TestLaboratorySettings::damagedFileIsNeitherUsedNorWrittenOver()
{
    QFETCH(QByteArray, bytes);
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString error;
    QVERIFY(!readLaboratorySettings(path(), &error));
    // The message must name the file, so a user knows which file to repair.
    QVERIFY2(error.contains(QStringLiteral("laboratory.json")), qPrintable(error));
    // Issuing a number must refuse too. The byte comparison then shows neither call rewrote the
    // damaged file.
    QVERIFY(!issueReportNumber(path(), QDate(2026, 12, 14), &error));
    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
}

void TestLaboratorySettings::reportNumberForm_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("sequence");
    QTest::addColumn<QString>("number");
    // Worked forms: the sequence is padded to four digits (7 becomes 0007), and the prefix is
    // trimmed. An empty prefix drops the leading hyphen, and sequences past 9999 are printed in
    // full.
    QTest::newRow("prefix") << "BTL" << qint64(7) << "BTL-20261214-0007";
    QTest::newRow("prefix with spaces") << " BTL " << qint64(7) << "BTL-20261214-0007";
    QTest::newRow("no prefix") << "" << qint64(42) << "20261214-0042";
    QTest::newRow("past four digits") << "R" << qint64(123456) << "R-20261214-123456";
}

void TestLaboratorySettings::reportNumberForm()
{
    QFETCH(QString, prefix);
    QFETCH(qint64, sequence);
    QFETCH(QString, number);
    QCOMPARE(reportNumber(prefix, QDate(2026, 12, 14), sequence), number);
}

// Each number is one more than the last, kept in the file; saving settings
// read before a number was issued never takes the sequence back.
void TestLaboratorySettings::numbersCountUpAndSurviveSettingsSaves()
{
    LaboratorySettings s;
    s.reportPrefix = QStringLiteral("BTL");
    QVERIFY(writeLaboratorySettings(path(), s));
    // This copy is taken while the sequence is still 0. After two numbers are issued it is stale,
    // and writing it back must not lower the stored sequence to 0.
    const LaboratorySettings readBefore = *readLaboratorySettings(path());
    QCOMPARE(issueReportNumber(path(), QDate(2026, 12, 14)).value_or(QString()), QStringLiteral("BTL-20261214-0001"));
    QCOMPARE(issueReportNumber(path(), QDate(2026, 12, 15)).value_or(QString()), QStringLiteral("BTL-20261215-0002"));
    LaboratorySettings edited = readBefore;
    edited.reportPrefix = QStringLiteral("LAB");
    QVERIFY(writeLaboratorySettings(path(), edited));
    QCOMPARE(readLaboratorySettings(path())->lastReportSequence, 2);
    // The edited prefix takes effect on the next number while the count continues from 2. The date
    // only changes the middle part.
    QCOMPARE(issueReportNumber(path(), QDate(2026, 12, 15)).value_or(QString()), QStringLiteral("LAB-20261215-0003"));
    // A missing file starts the sequence and is then there.
    QFile::remove(path());
    // After removal the sequence restarts at 1, and the default prefix is empty.
    QCOMPARE(issueReportNumber(path(), QDate(2026, 12, 16)).value_or(QString()), QStringLiteral("20261216-0001"));
    QVERIFY(QFile::exists(path()));
}

void TestLaboratorySettings::twoWritersNeverShareANumber()
{
    QVERIFY(writeLaboratorySettings(path(), LaboratorySettings()));
    // Two threads each issue 25 numbers on the same date, so uniqueness rests on the sequence
    // alone. Fifty distinct strings and a final sequence of 50 show that no issue was lost or
    // repeated.
    constexpr int kEach = 25;
    QStringList numbers[2];
    QThread* writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each thread appends only to its own list, so the lists need no lock. They are read only
        // after both threads are joined.
        writers[w] = QThread::create([this, &numbers, w] {
            for (int i = 0; i < kEach; ++i)
                numbers[w] << issueReportNumber(path(), QDate(2026, 12, 14)).value_or(QStringLiteral("failed"));
        });
        writers[w]->start();
    }
    for (QThread* t : writers) {
        // The wait is bounded at 60 seconds, and each thread is deleted only after it has
        // finished.
        QVERIFY(t->wait(60000));
        delete t;
    }
    const QStringList all = numbers[0] + numbers[1];
    QVERIFY(!all.contains(QStringLiteral("failed")));
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * kEach);
    QCOMPARE(readLaboratorySettings(path())->lastReportSequence, 2 * kEach);
}

QTEST_MAIN(TestLaboratorySettings)
#include "tst_laboratorysettings.moc"
