// Pins down the CSV table of all readings as a laboratory system reads it:
// written by `tesmara --export-csv` in a fixed time zone and in one with
// daylight saving, read back with Python's csv module (utf-8-sig); every
// field of every reading of a fixture with Chinese names, a comma, a quote and
// a line break in names, readings that are not numbers and times of every
// kind; the byte-order mark and CRLF line ends; and that a CSV which cannot
// be written says so and leaves nothing behind.
#include "ArchiveFile.h"
#include "CsvExport.h"
#include "ReportTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

const QStringList kHeader = QStringLiteral(
                                "archive,measurement,index,time,value,text,unit,notation,converted_from,material,scale,"
                                "impact_device,impact_direction,material_code,scale_code,impact_device_code,"
                                "impact_direction_code,unit_code,upper_limit,lower_limit,band,outlier")
                                .split(QLatin1Char(','));
// The test record's columns, after today's.
const QStringList kRecordColumns =
    QStringLiteral(
        "sample_id,description,customer,order,place,position,operator,surface,standard,deviations,"
        "limits_source,notes,verification,verification_overdue")
        .split(QLatin1Char(','));

// The records of fixture()'s first Measurement and of "plain"; a formula's
// start is guarded as in names.
StoreRecords fixtureRecords()
{
    TestRecord first;
    first.sampleId = QStringLiteral("=HYPERLINK(1)");
    first.description = QStringLiteral("轴, \"shaft\"\nline 2");
    first.operatorName = QStringLiteral("Li");
    first.standard = TestStandard::GbT17394_1;
    first.notes = QStringLiteral("Batch7 shaft");
    TestRecord plain;
    plain.limitsSource = QStringLiteral("-5%");
    plain.standard = TestStandard::AstmA956;
    return {{first, TestRecord()}, {plain}};
}

MeasureData_T reading(float value, quint8 unit, const QDateTime& time, bool isNumber = true,
                      const QString& text = QString())
{
    MeasureData_T r;
    r.value = value;
    r.unit = unit;
    r.time = time;
    r.isNumber = isNumber;
    r.isDashed = !isNumber;
    r.text = text.isNull() ? QString::number(double(value)) : text;
    return r;
}

QDateTime local(int year, int month, int day, int h, int m, int s)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s));
}

// Three Measurements in two Archives: settings of every kind, limits and
// none, mixed units, a Grubbs outlier, an unknown impact device.
QList<Archive> fixture()
{
    Measurement first;
    first.name = QStringLiteral("轴承座\n第二行");
    first.material = 1;
    first.unit = 1;
    first.scale = 1;
    first.impactDevice = 1;
    first.impactDirection = 3;
    first.lowerLimit = 400;
    first.upperLimit = 600;
    // The local times are 09:30:04 in winter and 12:00:00 in summer.
    first.readings = {
        reading(412.3f, 1, local(2026, 12, 1, 9, 30, 4)),
        reading(42.5f, 2, local(2026, 7, 1, 12, 0, 0)),
        reading(0, 1, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 999), Qt::UTC), false, QStringLiteral("--")),
        reading(600, 1, QDateTime(QDate(2026, 3, 1), QTime(15, 30, 0), Qt::OffsetFromUTC, 19800)),
        reading(1200, 7, QDateTime(QDate(2026, 3, 1), QTime(1, 2, 3), Qt::OffsetFromUTC, -3600)),
        reading(0, 1, QDateTime(), false, QStringLiteral("E,\"01\""))};

    Measurement second;
    second.name = QStringLiteral("第二个");
    second.impactDevice = 4;  // D15
    second.impactDirection = 5;
    second.unit = 1;
    second.readings = {reading(500, 1, QDateTime()), reading(500, 1, QDateTime()), reading(520, 1, QDateTime())};

    Measurement third;
    third.name = QStringLiteral("plain");
    third.unit = 7;
    third.material = 2;  // a strength material
    third.lowerLimit = 500;
    third.readings = {reading(10000000, 1, QDateTime()), reading(0.00001f, 0, QDateTime()),
                      reading(std::numeric_limits<float>::quiet_NaN(), 1, QDateTime(), true, QStringLiteral("nan"))};

    Archive a;
    a.name = QStringLiteral("车间 A, \"北\"");
    a.measurements = {first, second};
    Archive b;
    b.name = QStringLiteral("新建档案");
    b.measurements = {third, Measurement()};  // one without readings: no row
    return {a, b};
}

}  // namespace

class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyReading_data();
    void everyReading();
    void bytes();
    void guardedTrimmedAndSkippedHour_data();
    void guardedTrimmedAndSkippedHour();
    void noArchives();
    void failedWriteSaysSoAndKeepsNothing_data();
    void failedWriteSaysSoAndKeepsNothing();

private:
    // Runs tesmara --export-csv of `in` with TZ set; the file's path, or empty.
    QString exportIn(const QString& timeZone, const QString& in = QStringLiteral("in.dat"));

    QTemporaryDir dir;
};

void TestCsvExport::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(saveDataFile(dir.filePath(QStringLiteral("in.dat")), fixture(), fixtureRecords()));
}

QString TestCsvExport::exportIn(const QString& timeZone, const QString& in)
{
    QString tag = QString::fromUtf8(QTest::currentDataTag());
    tag.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString out = dir.filePath(QStringLiteral("out %1 %2.csv").arg(in, tag));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), timeZone);
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara"),
                  {QStringLiteral("--export-csv"), dir.filePath(in), out});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("tesmara failed: %s", process.readAllStandardError().constData());
        return QString();
    }
    if (!process.readAllStandardError().isEmpty() || !process.readAllStandardOutput().isEmpty())
        qWarning("tesmara printed something");
    return out;
}

void TestCsvExport::everyReading_data()
{
    QTest::addColumn<QString>("timeZone");  // POSIX TZ rules: no zone database needed
    QTest::addColumn<QString>("winter");
    QTest::addColumn<QString>("summer");
    QTest::newRow("fixed +08:00") << "CST-8"
                                  << "2026-12-01T09:30:04+08:00"
                                  << "2026-07-01T12:00:00+08:00";
    QTest::newRow("daylight saving") << "CET-1CEST,M3.5.0,M10.5.0/3"
                                     << "2026-12-01T09:30:04+01:00"
                                     << "2026-07-01T12:00:00+02:00";
    QTest::newRow("west of UTC") << "EST5EDT,M3.2.0,M11.1.0"
                                 << "2026-12-01T09:30:04-05:00"
                                 << "2026-07-01T12:00:00-04:00";
}

void TestCsvExport::everyReading()
{
    QFETCH(QString, timeZone);
    QFETCH(QString, winter);
    QFETCH(QString, summer);
    const QString file = exportIn(timeZone);
    QVERIFY(!file.isEmpty());
    const QList<QStringList> rows = csvRows(file);
    QCOMPARE(rows.size(), 13);
    QCOMPARE(rows.at(0), kHeader + kRecordColumns);

    const QString a = QStringLiteral("车间 A, \"北\"");
    const QString m1 = QStringLiteral("轴承座\n第二行");
    const QString m2 = QStringLiteral("第二个");
    const QString b = QStringLiteral("新建档案");
    // The settings columns a Measurement's readings share: material, scale,
    // impact_device, impact_direction and their four codes.
    const QString s1 = QStringLiteral("Steel and cast steel|Hardness|Type D probe|Horizontal|1|1|1|3");
    const QString s2 = QStringLiteral("||Type D15 probe|Up|0|0|4|5");
    const QString s3 = QStringLiteral("Chromium steel||||2|0|0|0");
    // Fields separated by "|", which no field holds.
    const auto row = [](const QStringList& parts) { return parts.join(QLatin1Char('|')).split(QLatin1Char('|')); };
    // clang-format off
    const QList<QStringList> want{
        // archive, measurement, index, time, value, text, unit, notation, converted_from,
        // settings, unit_code, upper_limit, lower_limit, band, outlier
        row({a, m1, "1", winter, "412.3", "412.3", "HL", "412.3 HLD", "", s1, "1", "600", "400", "normal", ""}),
        row({a, m1, "2", summer, "42.5", "42.5", "HRC", "42.5 HRC", "HLD", s1, "2", "600", "400", "low", ""}),
        row({a, m1, "3", "2026-03-01T10:00:00Z", "", "--", "HL", "", "", s1, "1", "600", "400", "", ""}),
        row({a, m1, "4", "2026-03-01T15:30:00+05:30", "600", "600", "HL", "600 HLD", "", s1, "1", "600", "400", "high", ""}),
        row({a, m1, "5", "2026-03-01T01:02:03-01:00", "1200", "1200", "σb", "1200 σb", "HLD", s1, "7", "600", "400", "high", ""}),
        row({a, m1, "6", "", "", "E,\"01\"", "HL", "", "", s1, "1", "600", "400", "", ""}),
        // No limits, no material or scale; 520 is Grubbs' outlier of three.
        row({a, m2, "1", "", "500", "500", "HL", "500 HLD+15", "", s2, "1", "", "", "", ""}),
        row({a, m2, "2", "", "500", "500", "HL", "500 HLD+15", "", s2, "1", "", "", "", ""}),
        row({a, m2, "3", "", "520", "520", "HL", "520 HLD+15", "", s2, "1", "", "", "", "1"}),
        // Unknown device: "HL" alone; no exponent in values; a reading without
        // unit; a number that is not finite.
        row({b, "plain", "1", "", "10000000", "1e+07", "HL", "10000000 HL", "", s3, "1", "", "500", "normal", ""}),
        row({b, "plain", "2", "", "0.00001", "1e-05", "", "0.00001", "", s3, "0", "", "500", "low", ""}),
        row({b, "plain", "3", "", "", "nan", "HL", "", "", s3, "1", "", "500", "", ""}),
    };
    // clang-format on
    // Each reading's row ends with its Measurement's record (from the
    // record file beside the data file).
    const QStringList first{"'=HYPERLINK(1)", "轴, \"shaft\"\nline 2", "", "", "", "", "Li", "", "GB/T 17394.1", "", "",
                            "Batch7 shaft", "", ""};
    const QStringList none = QVector<QString>(kRecordColumns.size()).toList();
    const QStringList plain{"", "", "", "", "", "", "", "", "ASTM A956", "", "'-5%", "", "", ""};
    for (int i = 0; i < want.size(); ++i) {
        const QStringList& got = rows.at(i + 1);
        QCOMPARE(got.size(), kHeader.size() + kRecordColumns.size());
        for (int c = 0; c < kHeader.size(); ++c)
            QVERIFY2(got.at(c) == want.at(i).at(c), qPrintable(QStringLiteral("row %1, %2: \"%3\", expected \"%4\"")
                                                                   .arg(i + 1)
                                                                   .arg(kHeader.at(c), got.at(c), want.at(i).at(c))));
        QCOMPARE(got.mid(kHeader.size()), i < 6 ? first : i < 9 ? none : plain);
    }
}

void TestCsvExport::guardedTrimmedAndSkippedHour_data()
{
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QDate>("date");     // when the zone skips 02:00 to 03:00
    QTest::addColumn<QString>("clock");  // what the time column says of 02:30
    QTest::newRow("Europe/Berlin") << "Europe/Berlin" << QDate(2026, 3, 29) << "2026-03-29T02:30:00+01:00";
    QTest::newRow("POSIX rule") << "CET-1CEST,M3.5.0,M10.5.0/3" << QDate(2026, 3, 29) << "2026-03-29T02:30:00+01:00";
    QTest::newRow("west of UTC") << "EST5EDT,M3.2.0,M11.1.0" << QDate(2026, 3, 8) << "2026-03-08T02:30:00-05:00";
}

// Names a spreadsheet would run as formulas are guarded by an apostrophe,
// numbers never; the instrument's padding leaves the text; a reading of unit
// 0 goes with the others (Grubbs' test still runs: 866.6, then 520 of the
// other four); a
// reading in the hour skipped when daylight saving starts keeps its clock.
void TestCsvExport::guardedTrimmedAndSkippedHour()
{
    QFETCH(QString, timeZone);
    QFETCH(QDate, date);
    QFETCH(QString, clock);
    Measurement m;
    m.name = QStringLiteral("=HYPERLINK(\"http://x\",\"click\")");
    m.unit = 1;
    m.impactDevice = 1;
    m.readings = {reading(866.6f, 1, QDateTime(), true, QStringLiteral(" 866.6")),
                  reading(500, 1, QDateTime()),
                  reading(500, 1, QDateTime()),
                  reading(520, 0, QDateTime()),
                  reading(0, 1, QDateTime(), false, QStringLiteral("@SUM(A1)")),
                  reading(0, 1, QDateTime(), false, QStringLiteral("-1+1")),
                  reading(0, 1, QDateTime(), false, QStringLiteral("\t=1")),
                  reading(500, 1, QDateTime())};
    m.readings[1].time = ReadingTime::local(date, QTime(2, 30, 0));
    m.readings[2].time = ReadingTime::local(date, QTime(1, 59, 59));
    m.readings[3].time = ReadingTime::local(date, QTime(3, 0, 0));
    Measurement second;
    second.name = QStringLiteral("\t@x");
    second.readings = {reading(412.3f, 1, QDateTime(), true, QStringLiteral("412.3 "))};
    Archive a;
    a.name = QStringLiteral("+cmd|calc");
    a.measurements = {m};
    Archive b;
    b.name = QStringLiteral("-2+3");
    b.measurements = {second};
    const QString in =
        QStringLiteral("guarded %1.dat").arg(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('_'));
    QVERIFY(saveArchiveFile(dir.filePath(in), {a, b}));

    const QString file = exportIn(timeZone, in);
    QVERIFY(!file.isEmpty());
    const QList<QStringList> rows = csvRows(file);
    QCOMPARE(rows.size(), 10);
    const QString summer =
        clock.endsWith(QLatin1String("+01:00")) ? QStringLiteral("+02:00") : QStringLiteral("-04:00");
    const QString day = date.toString(Qt::ISODate);
    const QString an = QStringLiteral("'+cmd|calc");
    const QString mn = QStringLiteral("'=HYPERLINK(\"http://x\",\"click\")");
    // archive, measurement, index, time, value, text, unit, unit_code, outlier
    const QList<QStringList> want{
        {an, mn, "1", "", "866.6", "866.6", "HL", "1", "1"},
        {an, mn, "2", clock, "500", "500", "HL", "1", ""},
        {an, mn, "3", day + "T01:59:59" + clock.right(6), "500", "500", "HL", "1", ""},
        {an, mn, "4", day + "T03:00:00" + summer, "520", "520", "", "0", "1"},
        {an, mn, "5", "", "", "'@SUM(A1)", "HL", "1", ""},
        {an, mn, "6", "", "", "'-1+1", "HL", "1", ""},
        {an, mn, "7", "", "", "'=1", "HL", "1", ""},
        {an, mn, "8", "", "500", "500", "HL", "1", ""},
        {"'-2+3", "'\t@x", "1", "", "412.3", "412.3", "HL", "1", ""},
    };
    const QStringList columns{"archive", "measurement", "index",     "time",   "value",
                              "text",    "unit",        "unit_code", "outlier"};
    for (int i = 0; i < want.size(); ++i) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString got = rows.at(i + 1).at(kHeader.indexOf(columns.at(c)));
            QVERIFY2(got == want.at(i).at(c), qPrintable(QStringLiteral("row %1, %2: \"%3\", expected \"%4\"")
                                                             .arg(i + 1)
                                                             .arg(columns.at(c), got, want.at(i).at(c))));
        }
    }
}

// What a spreadsheet program needs to see: the byte-order mark first, and
// CRLF after every record; the line break inside a quoted name stays as it is.
void TestCsvExport::bytes()
{
    const QString path = dir.filePath(QStringLiteral("bytes.csv"));
    QString error;
    QVERIFY2(exportCsv(fixture(), path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(
        bytes.startsWith("\xEF\xBB\xBF"
                         "archive,measurement,index,time,"));
    QVERIFY(bytes.endsWith(",,\r\n"));
    QCOMPARE(bytes.count("\r\n"), 13);
    // The only bare line feeds are the six inside the first Measurement's name.
    QCOMPARE(bytes.count('\n') - bytes.count("\r\n"), 6);
    QVERIFY(bytes.contains("\r\n\"车间 A, \"\"北\"\"\",\"轴承座\n第二行\",1,"));
    QVERIFY(bytes.contains(",\"E,\"\"01\"\"\",HL,"));
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadGroup);  // not a private temporary file's 0600
}

void TestCsvExport::noArchives()
{
    const QString path = dir.filePath(QStringLiteral("none.csv"));
    QVERIFY(exportCsv({}, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF") + (kHeader + kRecordColumns).join(QLatin1Char(',')).toLatin1() + "\r\n");
}

void TestCsvExport::failedWriteSaysSoAndKeepsNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("before");  // null: no file there
    const QString earlier = dir.filePath(QStringLiteral("earlier.csv"));
    QTest::newRow("folder missing") << dir.filePath(QStringLiteral("no/such/folder/r.csv")) << QByteArray();
    // Every write past 2 KiB fails, as on a full disk (see FileSizeLimit).
    QTest::newRow("disk full") << dir.filePath(QStringLiteral("full.csv")) << QByteArray();
    QTest::newRow("disk full, earlier file kept") << earlier << QByteArray("earlier");
}

void TestCsvExport::failedWriteSaysSoAndKeepsNothing()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, before);
    if (!before.isNull()) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
    }
    // Large enough to need more than one write.
    QList<Archive> archives = fixture();
    for (int i = 0; i < 100; ++i)
        archives.append(archives.first());
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QString error;
    bool written;
    {
        const FileSizeLimit limit(QTest::currentDataTag() == QLatin1String("folder missing") ? -1 : 2048);
        written = exportCsv(archives, target, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QCOMPARE(QFile::exists(target), !before.isNull());
    if (!before.isNull()) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    // No temporary file left beside the target either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
