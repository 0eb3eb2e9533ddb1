// Pins down `tesmara --dump FILE`: a data file written by Qt's own stream
// operators comes out as the documented JSON on standard output, with each
// Measurement's analysis beside its statistics; missing files
// and files damaged at their outer level give one line on standard error and
// a non-zero exit; a file damaged inside an Archive gives what could be read,
// the damaged places on standard error and exit 1.
#include "ArchiveFixtures.h"

#include "ArchiveFile.h"
#include "RecordFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one run of the binary; exitCode stays -1 when the process does not finish or does not
// exit normally, so a comparison against 0 or 1 fails instead of passing on empty output.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the binary found under QH_BIN_DIR and waits up to 60 seconds for it. On a timeout or
// crash it returns the default Run with exit code -1 and nothing read. Standard output and
// standard error are read separately, so each test can check one stream without the other.
Run tesmara(const QStringList& arguments, const QString& timeZone = QString())
{
    QProcess p;
    // isNull rather than isEmpty: a null string keeps the inherited environment, while any
    // non-null string, even an empty one, is put into TZ.
    if (!timeZone.isNull()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), timeZone);
        p.setProcessEnvironment(env);
    }
    p.start(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara"), arguments);
    Run run;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

// HL readings of these values between the limits.
Measurement measurement(const QList<float>& values, double lower = 0, double upper = 0)
{
    // Both limits default to 0; dumpsTheAnalysis shows that a Measurement with both limits at 0
    // gets null capability figures and null below/above/within counts.
    Measurement m;
    m.lowerLimit = lower;
    m.upperLimit = upper;
    for (float v : values) {
        MeasureData_T r;
        r.value = v;
        r.unit = 1;
        m.readings.append(r);
    }
    return m;
}

// The first Archive's Measurement `index` in a dump.
QJsonObject measurementOf(const QByteArray& dump, int index)
{
    // Each step of the chain gives an empty value when a key or index is missing, so a malformed
    // dump ends in an empty object and the caller's comparisons fail rather than crash.
    return QJsonDocument::fromJson(dump)
        .object()
        .value("archives")[0]
        .toObject()
        .value("measurements")[index]
        .toObject();
}

// Formats a time the way the dump prints createTime: local time with milliseconds and no zone
// suffix. Expectations that depend on the machine's zone are built with this.
QString localText(const QDateTime& dt)
{
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

class TestDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dumpsTheStore();
    void dumpsTheAnalysis();
    void figuresWithoutFloatNoise();
    void clockTimeInTheSkippedHour_data();
    void clockTimeInTheSkippedHour();
    void failures_data();
    void failures();
    void damagedInside_data();
    void damagedInside();
    void helpListsDump();
    void dumpsEachRecord();

private:
    // `tesmara --dump` of a file holding this Archive, with TZ set if given.
    Run dumpOf(const Archive& archive, const QString& timeZone = QString());

    // Holds the fixture and every file the tests write; m_files numbers the files that dumpOf
    // writes, so no two calls share a path.
    QTemporaryDir m_dir;
    QString m_fixture;
    int m_files = 0;
};

// A failed save returns the default Run with exit code -1, so the caller's check for exit code 0
// fails.
Run TestDump::dumpOf(const Archive& archive, const QString& timeZone)
{
    const QString path = m_dir.filePath(QStringLiteral("archive %1.dat").arg(++m_files));
    if (!saveArchiveFile(path, {archive}))
        return Run();
    return tesmara({QStringLiteral("--dump"), path}, timeZone);
}

// A failed check here skips every test, so a missing binary shows up once and not as a failure in
// each test. The fixture written here is read again by dumpsTheStore, failures_data and
// damagedInside_data. The file is closed when f goes out of scope at the end of this function.
void TestDump::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara")).isExecutable());
    m_fixture = m_dir.filePath(QStringLiteral("fixture.dat"));
    QFile f(m_fixture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(qtStreamDataFile(richStore()));
}

void TestDump::dumpsTheStore()
{
    const Run run = tesmara({QStringLiteral("--dump"), m_fixture});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &parseError);
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));
    const QList<Archive> store = richStore();
    const QJsonArray archives = doc.object().value("archives").toArray();
    // richStore holds two Archives: the first with two Measurements, the second with one whose
    // name is null.
    QCOMPARE(archives.size(), 2);

    // The documented key order, and one reading per line.
    const QString text = QString::fromUtf8(run.out);
    // QJsonObject keeps its keys sorted, so the documented key order can only be checked by
    // position in the raw text.
    const int name = text.indexOf(QLatin1String("\"name\""));
    QVERIFY(name < text.indexOf(QLatin1String("\"createTime\"")));
    QVERIFY(text.indexOf(QLatin1String("\"createTime\"")) < text.indexOf(QLatin1String("\"measurements\"")));
    // Pins both the indentation and the rule that each reading sits alone on one line in the
    // documented key order.
    QVERIFY(
        text.contains(QStringLiteral("\n            {\"value\": 100.5, \"time\": \"2024-01-02T03:04:05.006\", "
                                     "\"isNumber\": true, \"isDashed\": false, \"unit\": 0, \"text\": \"100.5\"},\n")));

    const QJsonObject a = archives[0].toObject();
    QCOMPARE(a.value("name").toString(), store[0].name);
    QCOMPARE(a.value("createTime").toString(), QStringLiteral("2024-01-02T03:04:05.006"));
    const QJsonArray measurements = a.value("measurements").toArray();
    QCOMPARE(measurements.size(), 2);

    const QJsonObject m = measurements[0].toObject();
    QCOMPARE(m.value("name").toString(), QStringLiteral("钢板测试 №1"));
    QCOMPARE(m.value("picture").toObject(), (QJsonObject{{"width", 7}, {"height", 5}}));
    QCOMPARE(m.value("material").toInt(), 9);
    QCOMPARE(m.value("scale").toInt(), 1);
    QCOMPARE(m.value("impactDevice").toInt(), 6);
    QCOMPARE(m.value("impactDirection").toInt(), 5);
    QCOMPARE(m.value("unit").toInt(), 5);
    QCOMPARE(m.value("upperLimit").toDouble(), 651.25);
    QCOMPARE(m.value("lowerLimit").toDouble(), 140.5);
    const QJsonObject stats = m.value("statistics").toObject();
    QCOMPARE(stats.value("readingCount").toInt(), 11);
    QCOMPARE(stats.value("maxValue").toDouble(), 107.5);
    QCOMPARE(stats.value("minValue").toDouble(), 1.1);  // the float written by its shortest digits
    QVERIFY(stats.value("sDev").toDouble() > 0);

    const QJsonArray readings = m.value("readings").toArray();
    QCOMPARE(readings.size(), 11);
    QCOMPARE(readings[0].toObject(), (QJsonObject{{"value", 100.5},
                                                  {"time", "2024-01-02T03:04:05.006"},
                                                  {"isNumber", true},
                                                  {"isDashed", false},
                                                  {"unit", 0},
                                                  {"text", "100.5"}}));
    // A reading with unit 7 among readings of unit 0 is what makes mixedUnits true in the analysis
    // below.
    QCOMPARE(readings[7].toObject().value("unit").toInt(), 7);
    QCOMPARE(readings[8].toObject().value("text").toString(), store[0].measurements[0].readings[8].text);
    QCOMPARE(readings[9].toObject().value("isDashed").toBool(), true);
    QCOMPARE(readings[9].toObject().value("isNumber").toBool(), false);
    QCOMPARE(readings[9].toObject().value("text").toString(), QStringLiteral("------"));
    // A null time and null text come out as JSON null and not as empty strings.
    QVERIFY(readings[10].toObject().value("time").isNull());
    QVERIFY(readings[10].toObject().value("text").isNull());
    QCOMPARE(readings[10].toObject().value("value").toDouble(), 1.1);

    // HL to σb readings: mixed units, so no capability and no outlier test;
    // every reading at or below the lower limit 140.5.
    const QJsonObject analysis = m.value("analysis").toObject();
    // total counts all 11 readings, while only 9 of them enter n and the figures below.
    QCOMPARE(analysis.value("n").toInt(), 9);
    QCOMPARE(analysis.value("total").toInt(), 11);
    QCOMPARE(analysis.value("min").toDouble(), 1.1);
    QCOMPARE(analysis.value("max").toDouble(), 107.5);
    QCOMPARE(analysis.value("mixedUnits").toBool(), true);
    for (const char* key : {"cp", "cpk", "cpu", "cpl", "outliers"})
        QVERIFY2(analysis.value(key).isNull(), key);
    QCOMPARE(analysis.value("below").toInt(), 9);
    QCOMPARE(analysis.value("above").toInt(), 0);
    QCOMPARE(analysis.value("within").toInt(), 0);
    // Positions in the text again, since the parsed object loses the order statistics, analysis,
    // readings.
    QVERIFY(text.indexOf(QLatin1String("\"statistics\"")) < text.indexOf(QLatin1String("\"analysis\"")));
    QVERIFY(text.indexOf(QLatin1String("\"analysis\"")) < text.indexOf(QLatin1String("\"readings\"")));

    const QJsonObject empty = measurements[1].toObject();
    // An empty name is dumped as "", while the null name further down is dumped as null; the dump
    // keeps the two apart.
    QCOMPARE(empty.value("name"), QJsonValue(QString("")));
    QVERIFY(empty.value("picture").isNull());
    QCOMPARE(empty.value("statistics").toObject().value("readingCount").toInt(), 0);
    QVERIFY(empty.value("readings").toArray().isEmpty());

    const QJsonObject b = archives[1].toObject();
    QVERIFY(b.value("name").isNull());
    // The second Archive's createTime depends on the zone of the machine running the test, so it
    // is compared through localText.
    QCOMPARE(b.value("createTime").toString(), localText(store[1].createTime));
    const QJsonObject nullName = b.value("measurements").toArray()[0].toObject();
    QVERIFY(nullName.value("name").isNull());
    QVERIFY(nullName.value("time").isNull());
    // A material code outside the vocabulary's lists is printed as the raw number.
    QCOMPARE(nullName.value("material").toInt(), 255);
    // No readings: nothing to say but the counts against the upper limit 2700
    // (the lower limit -0 is not set).
    QCOMPARE(nullName.value("analysis").toObject(), (QJsonObject{{"n", 0},
                                                                 {"total", 0},
                                                                 {"max", QJsonValue()},
                                                                 {"min", QJsonValue()},
                                                                 {"mean", QJsonValue()},
                                                                 {"sd", QJsonValue()},
                                                                 {"range", QJsonValue()},
                                                                 {"cv", QJsonValue()},
                                                                 {"cp", QJsonValue()},
                                                                 {"cpk", QJsonValue()},
                                                                 {"cpu", QJsonValue()},
                                                                 {"cpl", QJsonValue()},
                                                                 {"below", QJsonValue()},
                                                                 {"above", 0},
                                                                 {"within", 0},
                                                                 {"outliers", QJsonArray()},
                                                                 {"mixedUnits", false}}));
}

// Figures worked by hand, on one line in the documented key order.
void TestDump::dumpsTheAnalysis()
{
    // Worked figures for the first Measurement: cp = (560 - 500) / (6 × 20) = 0.5, cpu = (560 -
    // 520) / 60 ≈ 0.667, cpl = (520 - 500) / 60 ≈ 0.333, cpk is the smaller of the two, cv = 20 /
    // 520 × 100 ≈ 3.846. The two readings of 500 count as below, and the other three as within.
    Archive a;
    // Mean 520, sd sqrt(1600 / 4) = 20; 500 equals the lower limit.
    a.measurements.append(measurement({500, 500, 520, 540, 540}, 500, 560));
    // 600 rejected by Grubbs' test (G 2.843 > 2.2900); the minimum is the
    // float 497.3, written as such.
    a.measurements.append(measurement({497.3f, 499, 600, 500, 501, 502, 498, 499, 500, 501}, 0, 0));
    const Run run = dumpOf(a);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("\n          \"analysis\": {\"n\": 5, \"total\": 5, \"max\": 540, \"min\": 500, "
                              "\"mean\": 520, \"sd\": 20, \"range\": 40, \"cv\": 3.84615384615385, \"cp\": 0.5, "
                              "\"cpk\": 0.333333333333333, \"cpu\": 0.666666666666667, \"cpl\": 0.333333333333333, "
                              "\"below\": 2, \"above\": 0, \"within\": 3, \"outliers\": [], \"mixedUnits\": false},\n"),
             run.out.constData());
    // The raw float 497.3f has a longer decimal expansion; this pins the shortest form.
    QVERIFY2(run.out.contains("\"min\": 497.3, "), run.out.constData());
    const QJsonObject second = measurementOf(run.out, 1).value("analysis").toObject();
    // 600 is the third reading, and the outlier list gives 3, so positions count from 1. n stays
    // 10, because the rejected reading is not removed from the figures.
    QCOMPARE(second.value("outliers").toArray(), QJsonArray{3});
    QCOMPARE(second.value("n").toInt(), 10);
    // Mean is 5097.3 / 10 = 509.73. The tolerance covers 497.3 being held as a float.
    QVERIFY(qAbs(second.value("mean").toDouble() - 509.73) < 1e-5);
    QVERIFY(qAbs(second.value("sd").toDouble() - 31.75) < 1e-5);
    // Both limits are 0 here, so every limit-based figure is null and not zero.
    for (const char* key : {"cp", "cpk", "cpu", "cpl", "below", "above", "within"})
        QVERIFY2(second.value(key).isNull(), key);
}

// Readings that a float cannot hold exactly: the figures are those of the
// decimals shown, range rounded to their resolution, the others to 15
// significant digits, where the float's expansion (850.20001220703125) and
// double arithmetic's last bits would otherwise show.
void TestDump::figuresWithoutFloatNoise()
{
    Archive a;
    // Range 850.2 - 411.5 = 438.7 is rounded to one decimal, the resolution of the readings. The
    // mean 1971.4 / 3 is cut to 15 significant digits, which gives 657.133333333333.
    a.measurements.append(measurement({411.5f, 850.2f, 709.7f}));
    const Run run = dumpOf(a);
    QCOMPARE(run.exitCode, 0);
    // Mean 1971.4 / 3; sd and cv worked with Python's float over the decimals.
    QVERIFY2(run.out.contains("\"analysis\": {\"n\": 3, \"total\": 3, \"max\": 850.2, \"min\": 411.5, "
                              "\"mean\": 657.133333333333, \"sd\": 224.024247199568, \"range\": 438.7, "
                              "\"cv\": 34.0911403874762, "),
             run.out.constData());
}

void TestDump::clockTimeInTheSkippedHour_data()
{
    // Each row's date is the day its zone's rule starts daylight saving, so 02:30 local time does
    // not exist on that day.
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QDate>("date");
    // Both with the zone database and with a POSIX rule; 02:30 does not exist.
    QTest::newRow("Europe/Berlin") << "Europe/Berlin" << QDate(2026, 3, 29);
    QTest::newRow("POSIX rule") << "CET-1CEST,M3.5.0,M10.5.0/3" << QDate(2026, 3, 29);
    // A zone west of UTC checks the same rule under a negative offset.
    QTest::newRow("west of UTC") << "EST5EDT,M3.2.0,M11.1.0" << QDate(2026, 3, 8);
}

// A reading taken in the hour skipped when daylight saving starts keeps the
// clock time the instrument showed.
void TestDump::clockTimeInTheSkippedHour()
{
    QFETCH(QString, timeZone);
    QFETCH(QDate, date);
    Archive a;
    a.measurements.append(measurement({500}));
    // The reading is stored as local clock fields. The exact expected text T02:30:00.250 fails any
    // conversion that moves a nonexistent local time to a valid one.
    a.measurements[0].readings[0].time = ReadingTime::local(date, QTime(2, 30, 0, 250));
    const Run run = dumpOf(a, timeZone);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject reading = measurementOf(run.out, 0).value("readings")[0].toObject();
    QCOMPARE(reading.value("time").toString(), date.toString(Qt::ISODate) + QStringLiteral("T02:30:00.250"));
}

void TestDump::failures_data()
{
    // A null array means no file is written, so the "missing" row points at a path that does not
    // exist.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QFile f(m_fixture);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    QTest::newRow("missing") << QByteArray();
    // Cutting the last 3 bytes damages the file at its outer level, not inside an Archive.
    QTest::newRow("truncated") << good.left(good.size() - 3);
    QTest::newRow("not a data file") << QByteArray("{\"archives\": []}\n");
}

void TestDump::failures()
{
    QFETCH(QByteArray, content);
    // The data tag is part of the name, so each row gets its own file.
    const QString path = m_dir.filePath(QStringLiteral("bad %1.dat").arg(QTest::currentDataTag()));
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const Run run = tesmara({QStringLiteral("--dump"), path});
    // exitCode > 0 also rejects the -1 left by a timeout or crash.
    QVERIFY(run.exitCode > 0);
    QVERIFY(run.out.isEmpty());
    // Exactly one line ending in a newline, and it must name the file's path.
    QVERIFY2(run.err.count('\n') == 1, run.err.constData());
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(QString::fromUtf8(run.err).contains(path), run.err.constData());
}

void TestDump::damagedInside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("errorSays");  // empty: nothing on standard error
    QTest::addColumn<bool>("firstPicture");
    QTest::addColumn<int>("firstReadings");
    QTest::addColumn<bool>("firstDashed");  // the first reading's isDashed
    QFile f(m_fixture);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();

    // One stray byte is reported on standard error, yet everything is still read and the exit code
    // stays 0.
    QTest::newRow("trailing byte") << good + QByteArray(1, '\0') << 0
                                   << QStringList{QStringLiteral("1 bytes after the last Archive ignored")} << true
                                   << 11 << false;
    // The first reading starts with its value 100.5; its isDashed flag
    // follows the value, the time and isNumber.
    QByteArray flag = good;
    const int first = flag.indexOf(QByteArray::fromHex("4059200000000000"));
    QVERIFY(first > 0);
    // The byte must already be zero, a false flag, before it is overwritten. A wrong offset then
    // fails here and not in a confusing way later.
    QCOMPARE(flag.at(first + 22), '\0');
    // A flag byte other than 0 or 1 is read as true with no complaint: exit 0, nothing on standard
    // error.
    flag[first + 22] = 2;
    QTest::newRow("flag byte 2") << flag << 0 << QStringList() << true << 11 << true;
    // libpng's own complaint must not add a line of its own.
    QByteArray badPicture = good;
    // Overwrites the 8 bytes after the chunk tag, so the picture's data no longer decodes while
    // the rest of the stream stays readable.
    const int idat = badPicture.indexOf("IDAT");
    for (int i = idat + 4; i < idat + 12; ++i)
        badPicture[i] = char(0xA5);
    // The message must name the Archive and the Measurement; the picture comes out as null, yet
    // all 11 readings are still dumped.
    QTest::newRow("picture that does not decode")
        << badPicture << 1
        << QStringList{QStringLiteral("damaged"),
                       QStringLiteral("档案 1“从设备上传2024-01-02” / 测量 1“钢板测试 №1”，第 "),
                       QStringLiteral("图片无法解码")}
        << false << 11 << false;
}

void TestDump::damagedInside()
{
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errorSays);
    QFETCH(bool, firstPicture);
    QFETCH(int, firstReadings);
    QFETCH(bool, firstDashed);
    const QString path = m_dir.filePath(QStringLiteral("damaged %1.dat").arg(QTest::currentDataTag()));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const Run run = tesmara({QStringLiteral("--dump"), path});
    QCOMPARE(run.exitCode, exitCode);
    const QString err = QString::fromUtf8(run.err);
    if (errorSays.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    for (const QString& part : errorSays)
        QVERIFY2(err.contains(part), qPrintable(err));
    // Every line must carry the program prefix. A line written directly by a library, such as
    // libpng, fails this check.
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(QLatin1String("tesmara: ")), qPrintable(line));
    // When the exit code is non-zero, standard error must also name the damaged file.
    if (exitCode != 0)
        QVERIFY2(err.contains(path), qPrintable(err));

    const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
    const QJsonArray archives = doc.value("archives").toArray();
    // Damage inside the first Archive must not stop the second from being read.
    QCOMPARE(archives.size(), 2);
    const QJsonObject first = archives[0].toObject().value("measurements").toArray()[0].toObject();
    QCOMPARE(first.value("picture").isNull(), !firstPicture);
    QCOMPARE(first.value("readings").toArray().size(), firstReadings);
    // The limits come after the picture in the stream, so this value shows that reading went on
    // past the undecodable picture.
    QCOMPARE(first.value("upperLimit").toDouble(), 651.25);  // read past the picture
    QCOMPARE(first.value("readings").toArray()[0].toObject().value("isDashed").toBool(), firstDashed);
}

void TestDump::helpListsDump()
{
    // Only checks that the option is listed; the wording of the help text is free.
    const Run run = tesmara({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("--dump <FILE>"), run.out.constData());
}

// Each Measurement's test record from the record file beside the data file,
// every field, between its analysis and its readings; a damaged record file
// is said on standard error, with exit 1, and the data still printed.
void TestDump::dumpsEachRecord()
{
    const QString path = m_dir.filePath(QStringLiteral("records.dat"));
    TestRecord record;
    record.sampleId = QStringLiteral("S-1");
    record.place = QStringLiteral("现场");
    record.standard = TestStandard::GbT17394_1;
    record.notes = QStringLiteral("line 1\nline 2");
    QList<Archive> store = richStore();
    // The record list below gives the second Measurement a filled record, so the first Archive
    // needs at least two Measurements.
    QVERIFY(store.first().measurements.size() >= 2);
    // The first Archive's first Measurement gets a default TestRecord and its second gets the
    // filled record.
    QVERIFY(saveDataFile(path, store, {{TestRecord(), record}}));
    Run run = tesmara({QStringLiteral("--dump"), path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonObject second = measurementOf(run.out, 1).value("record").toObject();
    // Every field is printed even when empty, so the key count must equal the full list from
    // testRecordKeys.
    QCOMPARE(second.keys().size(), testRecordKeys().size());
    QCOMPARE(second.value("sample_id").toString(), QStringLiteral("S-1"));
    QCOMPARE(second.value("place").toString(), QStringLiteral("现场"));
    QCOMPARE(second.value("standard").toString(), QStringLiteral("GB/T 17394.1"));
    QCOMPARE(second.value("notes").toString(), QStringLiteral("line 1\nline 2"));
    QCOMPARE(second.value("customer").toString(), QString());
    const QJsonObject first = measurementOf(run.out, 0).value("record").toObject();
    // A default record gives empty strings, including an unset standard, and not missing keys.
    QCOMPARE(first.value("sample_id").toString(), QString());
    QCOMPARE(first.value("standard").toString(), QString());
    const QString text = QString::fromUtf8(run.out);
    QVERIFY(text.indexOf(QLatin1String("\"analysis\"")) < text.indexOf(QLatin1String("\"record\"")));
    QVERIFY(text.indexOf(QLatin1String("\"record\"")) < text.indexOf(QLatin1String("\"readings\"")));

    // Overwrites the record file beside the data file with "{", which is not valid JSON.
    QFile damaged(recordFilePath(path));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{");
    damaged.close();
    run = tesmara({QStringLiteral("--dump"), path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(".record.json"), run.err.constData());
    // With the record file unreadable, the records fall back to empty while the Archives are still
    // dumped.
    QCOMPARE(measurementOf(run.out, 1).value("record").toObject().value("sample_id").toString(), QString());
    // Reading leaves the damaged file alone: no copy beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("records.dat.record-*")}), QStringList());
}

QTEST_GUILESS_MAIN(TestDump)
#include "tst_dump.moc"
