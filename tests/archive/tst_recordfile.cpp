// Pins down the record file beside a data file: records saved and read back
// at their Measurements, the data file's bytes the same with and without
// records, no record file without records (and an old one removed), a record
// file that does not fit the data file matched by fingerprint with what
// finds no Measurement named and given to none, and a damaged record file
// that gives no record and one message while the data still opens.
#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "RecordFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

TestRecord record(const QString& sample, TestStandard standard = TestStandard::AstmA956)
{
    TestRecord r;
    r.sampleId = sample;
    r.description = QStringLiteral("轴 shaft, \"quoted\"\nline 2");
    r.customer = QStringLiteral("Nolvar Steel");
    r.order = QStringLiteral("J-17");
    r.place = QStringLiteral("on site");
    r.position = sample + QStringLiteral(" pos");
    r.operatorName = QStringLiteral("Li");
    r.surface = QStringLiteral("ground");
    r.standard = standard;
    r.deviations = QStringLiteral("none");
    r.limitsSource = QStringLiteral("DWG-4 rev B");
    r.notes = QStringLiteral("Batch7 shaft");
    return r;
}

Measurement measurement(const QString& name, int readings, float from)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    for (int i = 0; i < readings; ++i) {
        MeasureData_T r;
        r.value = from + float(i);
        r.unit = 1;
        r.text = QString::number(r.value);
        r.time = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(i);
        m.readings.append(r);
    }
    return m;
}

// Three Measurements alike in name and time: "新建测量" with 2 readings
// each, told apart only by their readings, and two empty ones alike in
// everything.
QList<Archive> store()
{
    Archive a;
    a.name = QStringLiteral("A");
    a.measurements = {measurement(QStringLiteral("新建测量"), 2, 400), measurement(QStringLiteral("新建测量"), 2, 500),
                      measurement(QStringLiteral("新建测量"), 2, 600)};
    Archive b;
    b.name = QStringLiteral("B");
    b.measurements = {measurement(QStringLiteral("e"), 0, 0), measurement(QStringLiteral("e"), 0, 0)};
    a.createTime = b.createTime = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
    return {a, b};
}

StoreRecords records()
{
    return {{record(QStringLiteral("S1")), TestRecord(), record(QStringLiteral("S3"), TestStandard::GbT17394_1)},
            {record(QStringLiteral("E1"), TestStandard::None), record(QStringLiteral("E2"))}};
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Opens `path` as the window does: the data, then its records.
OpenedRecords open(const QString& path, QList<Archive>* archives = nullptr, bool keepCopy = false)
{
    QByteArray sha;
    QString error;
    const std::optional<QList<Archive>> read = openArchiveFile(path, &error, nullptr, &sha);
    if (!read)
        qWarning() << error;
    if (archives)
        *archives = read.value_or(QList<Archive>());
    return openRecordFile(path, read.value_or(QList<Archive>()), sha, keepCopy);
}

QStringList samples(const StoreRecords& got)
{
    QStringList list;
    for (const QList<TestRecord>& archive : got) {
        QStringList ids;
        for (const TestRecord& r : archive)
            ids << r.sampleId;
        list << ids.join(QLatin1Char(','));
    }
    return list;
}

}  // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }
    void valuesRoundTrip();
    void roundTripThroughTheFiles();
    void dataFileBytesStayTheSame();
    void noRecordsNoRecordFile();
    void mismatchedRecordFile_data();
    void mismatchedRecordFile();
    void damagedRecordFile_data();
    void damagedRecordFile();

private:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

void TestRecordFile::valuesRoundTrip()
{
    for (TestStandard s :
         {TestStandard::None, TestStandard::Iso16859_1, TestStandard::AstmA956, TestStandard::GbT17394_1}) {
        const TestRecord r = record(QStringLiteral("x"), s);
        QCOMPARE(testRecordFromValues(testRecordValues(r)).value_or(TestRecord()), r);
        QCOMPARE(testStandardFromName(testStandardName(s)).value_or(TestStandard::None), s);
    }
    QCOMPARE(testRecordKeys().size(), testRecordLabels().size());
    QCOMPARE(testRecordKeys().at(kTestRecordStandardIndex), QStringLiteral("standard"));
    QVERIFY(!testStandardFromName(QStringLiteral("DIN 50156")));
    QVERIFY(TestRecord().isEmpty());
    TestRecord notes;
    notes.notes = QStringLiteral("n");
    QVERIFY(!notes.isEmpty());
    TestRecord standard;
    standard.standard = TestStandard::Iso16859_1;
    QVERIFY(!standard.isEmpty());
}

void TestRecordFile::roundTripThroughTheFiles()
{
    const QString file = path("r.dat");
    QString error;
    QVERIFY2(saveDataFile(file, store(), records(), &error), qPrintable(error));
    QVERIFY(QFile::exists(recordFilePath(file)));
    const QJsonObject root = QJsonDocument::fromJson(bytesOf(recordFilePath(file))).object();
    QCOMPARE(root.value("version").toInt(), 1);
    QCOMPARE(root.value("records").toArray().size(), 4);  // the empty one is left out
    QCOMPARE(root.value("sha256").toString().size(), 64);

    QList<Archive> read;
    const OpenedRecords opened = open(file, &read);
    QVERIFY2(opened.problem.isEmpty(), qPrintable(opened.problem));
    compareStores(read, store());
    QCOMPARE(opened.records, records());
}

void TestRecordFile::dataFileBytesStayTheSame()
{
    QVERIFY(saveArchiveFile(path("plain.dat"), store()));
    QVERIFY(saveDataFile(path("with.dat"), store(), records()));
    QVERIFY(saveDataFile(path("without.dat"), store(), {}));
    const QByteArray plain = bytesOf(path("plain.dat"));
    QVERIFY(!plain.isEmpty());
    QCOMPARE(bytesOf(path("with.dat")), plain);
    QCOMPARE(bytesOf(path("without.dat")), plain);
    QCOMPARE(plain, archivesToBytes(store()));
}

void TestRecordFile::noRecordsNoRecordFile()
{
    const QString file = path("n.dat");
    QVERIFY(saveDataFile(file, store(), {{TestRecord(), TestRecord()}}));
    QVERIFY(!QFile::exists(recordFilePath(file)));
    // Records removed since the last save: the old record file goes, or
    // the next open would give them back.
    QVERIFY(saveDataFile(file, store(), records()));
    QVERIFY(QFile::exists(recordFilePath(file)));
    QVERIFY(saveDataFile(file, store(), {}));
    QVERIFY(!QFile::exists(recordFilePath(file)));
    QCOMPARE(open(file).records, (StoreRecords{{{}, {}, {}}, {{}, {}}}));
    // The data file alone leaves a record file beside it alone.
    QVERIFY(saveDataFile(file, store(), records()));
    QVERIFY(saveArchiveFile(file, store()));
    QVERIFY(QFile::exists(recordFilePath(file)));
}

void TestRecordFile::mismatchedRecordFile_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("want");
    QTest::addColumn<int>("unmatched");
    // 0: the first Measurement removed; 1: A's Measurements in reverse
    // order; 2: a reading of the third changed; 3: B's two alike Measurements
    // swapped into a new Archive in front.
    QTest::newRow("one removed") << 0 << QStringList{",S3", "E1,E2"} << 1;
    QTest::newRow("reordered") << 1 << QStringList{"S3,,S1", "E1,E2"} << 0;
    QTest::newRow("readings changed") << 2 << QStringList{"S1,,", "E1,E2"} << 1;
    QTest::newRow("alike ones moved") << 3 << QStringList{"", "S1,,S3", ","} << 2;
}

void TestRecordFile::mismatchedRecordFile()
{
    QFETCH(int, change);
    QFETCH(QStringList, want);
    QFETCH(int, unmatched);
    const QString file = path("m.dat");
    QVERIFY(saveDataFile(file, store(), records()));
    const QByteArray sidecar = bytesOf(recordFilePath(file));
    // Another program changes the data file; the record file stays.
    QList<Archive> changed = store();
    if (change == 0)
        changed[0].measurements.removeFirst();
    else if (change == 1)
        std::reverse(changed[0].measurements.begin(), changed[0].measurements.end());
    else if (change == 2)
        changed[0].measurements[2].readings[0].value = 1;
    else
        changed.prepend(Archive());
    QVERIFY(saveArchiveFile(file, changed));
    QCOMPARE(bytesOf(recordFilePath(file)), sidecar);

    const OpenedRecords opened = open(file, nullptr, true);
    QCOMPARE(samples(opened.records), want);
    if (unmatched == 0) {
        QVERIFY2(opened.problem.isEmpty(), qPrintable(opened.problem));
        return;
    }
    // Said once, naming each record left out, and kept in a copy.
    QCOMPARE(opened.problem.count(QStringLiteral("档案 ")), unmatched);
    const QRegularExpression copy(QStringLiteral("“([^”]*record-[^”]*\\.json)”"));
    const QRegularExpressionMatch match = copy.match(opened.problem);
    QVERIFY2(match.hasMatch(), qPrintable(opened.problem));
    QCOMPARE(bytesOf(match.captured(1)), sidecar);
}

void TestRecordFile::damagedRecordFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = [] {
        QTemporaryDir d;
        const QString f = d.filePath(QStringLiteral("g.dat"));
        saveDataFile(f, store(), records());
        return bytesOf(recordFilePath(f));
    }();
    QVERIFY(!good.isEmpty());
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an array") << QByteArray("[1, 2]");
    QTest::newRow("a later version") << QByteArray(good).replace("\"version\": 1", "\"version\": 7");
    QTest::newRow("an unknown standard") << QByteArray(good).replace("ASTM A956", "ASTM E18");
    QTest::newRow("a field not text") << QByteArray(good).replace("\"Li\"", "42");
}

void TestRecordFile::damagedRecordFile()
{
    QFETCH(QByteArray, bytes);
    const QString file = path("d.dat");
    QVERIFY(saveDataFile(file, store(), records()));
    write(recordFilePath(file), bytes);
    QList<Archive> read;
    const OpenedRecords opened = open(file, &read, true);
    compareStores(read, store());
    QCOMPARE(samples(opened.records), (QStringList{",,", ","}));
    QVERIFY(opened.problem.contains(QStringLiteral("无法读取")));
    // Nothing lost: the copy holds the damaged file's bytes.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("“([^”]*record-[^”]*\\.json)”")).match(opened.problem);
    QVERIFY2(match.hasMatch(), qPrintable(opened.problem));
    QCOMPARE(bytesOf(match.captured(1)), bytes);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
