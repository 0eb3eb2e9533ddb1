// Pins down how much of a damaged data file is kept: bytes after the last
// Archive and flag bytes other than 0/1 cost nothing, damage inside an
// Archive keeps everything around it and is reported by place, damage at the
// outer level keeps nothing; and that strict reads (no report asked) still
// refuse every damaged file.
#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "ArchiveFixtures.h"

#include <QBuffer>
#include <QDataStream>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Four bytes, most significant first: the form of every count and length in the file.
QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Qt_5_12 fixes how QString, QDateTime and double are written, so the bytes built here match what
// the reader expects.
QByteArray stream(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_12);
    write(s);
    return bytes;
}

// The length prefix counts only the bytes after it.
QByteArray block(const QByteArray& bytes)
{
    return u32(quint32(bytes.size())) + bytes;
}

// The count of entries, then each entry as a length-prefixed block; the Archive, Measurement and
// reading lists all use this framing.
QByteArray blocks(const QList<QByteArray>& list)
{
    QByteArray out = u32(quint32(list.size()));
    for (const QByteArray& b : list)
        out += block(b);
    return out;
}

// Every name-and-time pair and reading uses this fixed local time, so the built bytes are the same
// on every run.
const QDateTime kTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::LocalTime);

QByteArray readingBlob(float value)
{
    MeasureData_T r;
    r.value = value;
    r.time = kTime;
    // The text is the number itself, so each reading blob ends in a text whose bytes a row can
    // cut.
    r.text = QString::number(double(value));
    return readingToBytes(r);
}

QByteArray pictureBytes()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    samplePicture().save(&buffer, "PNG");
    // A four-byte 1 before the PNG data marks a picture; Measurements without one carry a
    // four-byte 0 instead.
    return u32(1) + png;
}

QByteArray settings(double upper, double lower)
{
    // Five single bytes, then the upper and lower limits as doubles.
    return QByteArray::fromHex("0102030405") + stream([&](QDataStream& s) { s << upper << lower; });
}

QByteArray measurementBlob(const QString& name, const QByteArray& picture, const QList<QByteArray>& readings,
                           const QByteArray& tail)
{
    // A Measurement's blob in order: name, time, picture marker and data, reading list, settings.
    return stream([&](QDataStream& s) { s << name << kTime; }) + picture + blocks(readings) + tail;
}

QByteArray archiveBlob(const QString& name, const QByteArray& measurements)
{
    return stream([&](QDataStream& s) { s << name << kTime; }) + measurements;
}

// The pieces of one small store, each of which a case may damage before the
// file is put together:
//   甲: 一 (picture; 500, 520, 510; limits 400..600), 二 (1, 2; limits 100..200)
//   乙: 三 (7; limits 0..10)
struct Pieces {
    // Each member is one piece a row may change before file() puts the store together; m1() and
    // archive1() build from these members so that a change takes effect.
    QByteArray picture = pictureBytes();
    QList<QByteArray> readings1{readingBlob(500), readingBlob(520), readingBlob(510)};
    QByteArray m1Tail = settings(600, 400);
    QByteArray m2Tail = settings(200, 100);
    QByteArray archive1Name = stream([](QDataStream& s) { s << QStringLiteral("甲"); });
    // Changes to the lists' framing.
    std::function<QByteArray(const QByteArray& m1, const QByteArray& m2)> archive1List = [](const QByteArray& m1,
                                                                                            const QByteArray& m2) {
        // By default a proper two-entry list; rows replace this to give a wrong count or length.
        return blocks({m1, m2});
    };
    std::function<QByteArray(const QList<QByteArray>&)> readingList1 = blocks;

    QByteArray m1() const
    {
        return stream([](QDataStream& s) { s << QStringLiteral("一") << kTime; }) + picture + readingList1(readings1) +
               m1Tail;
    }
    QByteArray m2() const
    {
        return measurementBlob(QStringLiteral("二"), u32(0), {readingBlob(1), readingBlob(2)}, m2Tail);
    }
    QByteArray archive1() const
    {
        // The name goes in as ready-made bytes, so a row can put in one that is not a valid
        // string.
        return archive1Name + stream([](QDataStream& s) { s << kTime; }) + archive1List(m1(), m2());
    }
    QByteArray archive2() const
    {
        return archiveBlob(QStringLiteral("乙"),
                           blocks({measurementBlob(QStringLiteral("三"), u32(0), {readingBlob(7)}, settings(10, 0))}));
    }
    // The top level: the Archive count, then each Archive as a block.
    QByteArray file() const { return blocks({archive1(), archive2()}); }
};

// "甲[一*:500,520~,510<400..600>|二:1,2<100..200>]乙[…]": names, a '*' for a
// picture, the values ('~' after a dashed one, '?' for a reading that is not
// a number) and the limits.
QString shape(const QList<Archive>& archives)
{
    QString out;
    for (const Archive& a : archives) {
        QStringList measurements;
        for (const Measurement& m : a.measurements) {
            QStringList values;
            for (const MeasureData_T& r : m.readings)
                values << (r.isNumber ? QString::number(double(r.value)) : QStringLiteral("?")) +
                              (r.isDashed ? QStringLiteral("~") : QString());
            measurements << QStringLiteral("%1%2:%3<%4..%5>")
                                .arg(m.name, m.picture.isNull() ? QString() : QStringLiteral("*"),
                                     values.join(QLatin1Char(',')))
                                .arg(m.lowerLimit)
                                .arg(m.upperLimit);
        }
        out += QStringLiteral("%1[%2]").arg(a.name, measurements.join(QLatin1Char('|')));
    }
    return out;
}

// "1/2/-": Archive, Measurement, reading of each damage entry, 1-based.
QStringList places(const ReadReport& report)
{
    QStringList out;
    // Indices are 0-based with −1 for no Measurement or reading, shown as "-".
    const auto n = [](int i) { return i < 0 ? QStringLiteral("-") : QString::number(i + 1); };
    for (const ReadDamage& d : report.damage)
        out << n(d.archive) + QLatin1Char('/') + n(d.measurement) + QLatin1Char('/') + n(d.reading);
    return out;
}

// The store exactly as shape() prints it when nothing is lost.
const QString kWhole = QStringLiteral("甲[一*:500,520,510<400..600>|二:1,2<100..200>]乙[三:7<0..10>]");

}  // namespace

class TestDamagedFile : public QObject
{
    Q_OBJECT

private slots:
    void piecesMakeTheStore();
    void tolerantRead_data();
    void tolerantRead();
    void everyCutInsideAnArchiveKeepsTheRest();
    void outerDamageKeepsNothing_data();
    void outerDamageKeepsNothing();
    void summaryNamesThePlaces();
    void summaryRunsStopAtMeasurements_data();
    void summaryRunsStopAtMeasurements();
    void openingFromDisk();
};

void TestDamagedFile::piecesMakeTheStore()
{
    QString error;
    ReadReport report;
    const auto read = archivesFromBytes(Pieces().file(), &error, &report);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(shape(*read), kWhole);
    QVERIFY(!report.isDamaged());
    // With no bytes after the last Archive, none are reported as ignored.
    QCOMPARE(report.ignoredTrailingBytes, qint64(0));
}

void TestDamagedFile::tolerantRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("damaged");
    QTest::addColumn<bool>("strictReads");  // whether a read without a report gives the same

    // Bytes after the last Archive are ignored by both kinds of read, even when they look like a
    // count.
    QTest::newRow("trailing byte") << Pieces().file() + QByteArray(1, '\0') << kWhole << QStringList() << true;
    QTest::newRow("trailing garbage") << Pieces().file() + QByteArray("\xff\xff\xff\xff rest of a longer file")
                                      << kWhole << QStringList() << true;
    {
        Pieces p;
        // Flag bytes other than 0 and 1 read as true, so reading 2 becomes dashed and nothing is
        // reported.
        p.readings1[1][21] = 2;  // isNumber
        p.readings1[1][22] = 2;  // isDashed
        QTest::newRow("flag bytes 2 read as true")
            << p.file() << QString(kWhole).replace("520", "520~") << QStringList() << true;
    }
    {
        Pieces p;
        // Only reading 2 is lost: its block length still tells where reading 3 starts, so every
        // other reading is kept.
        p.readings1[1].chop(4);  // the text's last characters are missing
        QTest::newRow("cut reading blob")
            << p.file() << QString(kWhole).replace("500,520,510", "500,510") << QStringList{"1/1/2"} << false;
    }
    {
        Pieces p;
        // Reading 1 fails on its time and reading 3 on the cut, leaving only 520 in Measurement 1
        // and two damage entries in reading order.
        p.readings1[0][20] = 9;  // an unknown kind of time
        p.readings1[2].chop(30);
        QTest::newRow("two damaged readings")
            << p.file() << QString(kWhole).replace("500,520,510", "520") << QStringList{"1/1/1", "1/1/3"} << false;
    }
    {
        Pieces p;
        // Extra bytes after the fields: the reading is kept with its value but still reported.
        p.readings1[2] += QByteArray(3, 'x');
        QTest::newRow("reading blob longer than its fields") << p.file() << kWhole << QStringList{"1/1/3"} << false;
    }
    {
        Pieces p;
        // Only the lower limit falls back to 0; the readings and the upper limit stay.
        p.m2Tail.chop(8);  // the lower limit is cut
        QTest::newRow("cut measurement blob")
            << p.file() << QString(kWhole).replace("<100..200>", "<0..200>") << QStringList{"1/2/-"} << false;
    }
    {
        Pieces p;
        p.archive1List = [](const QByteArray& m1, const QByteArray& m2) {
            // The second Measurement's length claims one byte more than its Archive holds, so it
            // is dropped whole, while Measurement 1 and the second Archive stay.
            return u32(2) + block(m1) + u32(quint32(m2.size() + 1)) + m2;
        };
        QTest::newRow("measurement length past its archive")
            << p.file() << QStringLiteral("甲[一*:500,520,510<400..600>]乙[三:7<0..10>]") << QStringList{"1/2/-"}
            << false;
    }
    {
        Pieces p;
        const int idat = p.picture.indexOf("IDAT");
        // Overwrites eight bytes right after the IDAT chunk tag, inside the compressed image data,
        // so the PNG does not decode; only the picture is lost.
        for (int i = idat + 4; i < idat + 12; ++i)
            p.picture[i] = char(0xA5);
        QTest::newRow("picture that does not decode")
            << p.file() << QString(kWhole).replace("一*", "一") << QStringList{"1/1/-"} << false;
    }
    {
        Pieces p;
        // The count says 1000 but only two blocks follow; both Measurements are kept and the wrong
        // count is reported at Archive level.
        p.archive1List = [](const QByteArray& m1, const QByteArray& m2) { return u32(1000) + block(m1) + block(m2); };
        QTest::newRow("measurement count too large") << p.file() << kWhole << QStringList{"1/-/-"} << false;
    }
    {
        Pieces p;
        // The settings after the readings are then taken for a fourth
        // reading's length, which is past the end: they are lost.
        p.readingList1 = [](const QList<QByteArray>& readings) {
            QByteArray out = u32(1000);
            for (const QByteArray& r : readings)
                out += block(r);
            return out;
        };
        QTest::newRow("reading count too large")
            << p.file() << QString(kWhole).replace("<400..600>", "<0..0>") << QStringList{"1/1/-", "1/1/4"} << false;
    }
    {
        Pieces p;
        // QDataStream writes a QString as a byte length and UTF-16 data, so a length of 3 cannot
        // be a string; the first Archive comes back with its default name and no Measurements, the
        // second whole.
        p.archive1Name = u32(3) + "abc";
        QTest::newRow("archive name of odd length")
            << p.file() << QStringLiteral("新建档案[]乙[三:7<0..10>]") << QStringList{"1/-/-"} << false;
    }
}

void TestDamagedFile::tolerantRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, kept);
    QFETCH(QStringList, damaged);
    QFETCH(bool, strictReads);

    QString error;
    ReadReport report;
    // With a report asked, damage inside an Archive is reported and reading goes on.
    const auto read = archivesFromBytes(file, &error, &report);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(shape(*read), kept);
    QCOMPARE(places(report), damaged);
    QCOMPARE(report.isDamaged(), !damaged.isEmpty());
    for (const ReadDamage& d : report.damage) {
        QVERIFY(!d.reason.isEmpty());
        // Each damage entry must point inside the file, past its first byte.
        QVERIFY2(d.offset > 0 && d.offset < file.size(), qPrintable(d.text()));
    }
    // What was read saves and reads back as it is.
    const auto again = archivesFromBytes(archivesToBytes(*read));
    QVERIFY(again);
    QCOMPARE(shape(*again), kept);

    // Without a report, the same bytes either give the same store, for damage that costs nothing,
    // or fail with an error.
    const auto strict = archivesFromBytes(file, &error);
    QCOMPARE(bool(strict), strictReads);
    if (strict)
        QCOMPARE(shape(*strict), kept);
    else
        QVERIFY(!error.isEmpty());
}

void TestDamagedFile::everyCutInsideAnArchiveKeepsTheRest()
{
    // The first Archive's blob cut after every one of its bytes, its length
    // in the file saying so: the outer level is whole, so both Archives are
    // always there, the second one whole, and the cut is reported.
    const Pieces p;
    const QByteArray archive1 = p.archive1();
    const QByteArray archive2 = p.archive2();
    // n = 0 gives an empty blob for the first Archive; every n, that one included, must still
    // yield two Archives.
    for (int n = 0; n < archive1.size(); ++n) {
        // The block length is n itself, so only the first Archive's inner data is cut; the outer
        // count and lengths stay right.
        const QByteArray file = blocks({archive1.left(n), archive2});
        QString error;
        ReadReport report;
        const auto read = archivesFromBytes(file, &error, &report);
        const QByteArray at = "cut after byte " + QByteArray::number(n);
        QVERIFY2(read, at.constData());
        QCOMPARE(read->size(), 2);
        QCOMPARE(shape({read->at(1)}), QStringLiteral("乙[三:7<0..10>]"));
        QVERIFY2(report.isDamaged(), at.constData());
        // The last damage entry belongs to the cut Archive, index 0.
        QVERIFY2(report.damage.last().archive == 0, at.constData());
        // A read without a report refuses every one of these files.
        QVERIFY(!archivesFromBytes(file));
    }
}

void TestDamagedFile::outerDamageKeepsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = Pieces().file();
    const Pieces p;
    // Three bytes short, the second Archive's length runs past the end of the file, which is
    // damage at the outer level.
    QTest::newRow("file cut in the last archive") << whole.left(whole.size() - 3);
    // The leading count of 2 becomes 3, so a third Archive is looked for past the end.
    QTest::newRow("archive count past the end") << u32(3) + whole.mid(4);
    QTest::newRow("archive length past the end")
        << u32(2) + block(p.archive1()) + u32(quint32(p.archive2().size() + 1)) + p.archive2();
    // With only the top bit set, the count is negative when read as a signed 32-bit number.
    QTest::newRow("negative archive count") << u32(0x80000000u) + whole.mid(4);
    QTest::newRow("empty file") << QByteArray();
}

void TestDamagedFile::outerDamageKeepsNothing()
{
    QFETCH(QByteArray, file);
    QString error;
    ReadReport report;
    // A failed read must leave the report as given, so the preset 99 stays.
    report.ignoredTrailingBytes = 99;  // left as it was
    QVERIFY(!archivesFromBytes(file, &error, &report));
    QVERIFY(!error.isEmpty());
    QCOMPARE(report.ignoredTrailingBytes, qint64(99));
}

void TestDamagedFile::summaryNamesThePlaces()
{
    Pieces p;
    p.readings1[1].chop(4);
    p.readings1[2].chop(4);
    p.m2Tail.chop(1);
    const QByteArray file = p.file();
    ReadReport report;
    QVERIFY(archivesFromBytes(file, nullptr, &report));
    // Two cut readings in Measurement 1 and settings one byte short in Measurement 2 give three
    // entries.
    QCOMPARE(report.damage.size(), 3);

    // The cut reading's text is longer than what is left of its blob: the
    // damage is at the text's length field, after 24 bytes of fields.
    const int second = file.indexOf(p.readings1[1]);
    QCOMPARE(report.damage.at(0).offset, qint64(second + 24));
    QCOMPARE(report.damage.at(0).archiveName, QStringLiteral("甲"));
    QCOMPARE(report.damage.at(0).measurementName, QStringLiteral("一"));

    // Measurement 1's two readings share one line with their count, the first one's number and its
    // offset; Measurement 2's cut gets a line of its own.
    const QStringList lines = report.summaryLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(
        lines.at(0).startsWith(
            QStringLiteral("档案 1“甲” / 测量 1“一”：2 个读数已损坏，第一个是读数 2，第 %1 字节：").arg(second + 24)),
        qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("档案 1“甲” / 测量 2“二”，第 ")), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("数据提前结束")), qPrintable(lines.at(1)));
}

void TestDamagedFile::summaryRunsStopAtMeasurements_data()
{
    // Damaged readings in the order the reader meets them, as archive,
    // measurement, reading (0-based); the lines' beginnings.
    QTest::addColumn<QList<QVector<int>>>("damaged");
    QTest::addColumn<QStringList>("lines");
    // Readings 2 and 3 of Measurement 1, then readings 1 and 2 of Measurement 2: one line for each
    // Measurement, numbered from 1.
    QTest::newRow("the last two of one, the first two of the next")
        << QList<QVector<int>>{{0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {0, 1, 1}}
        << QStringList{QStringLiteral("档案 1 / 测量 1：2 个读数已损坏，第一个是读数 2，"),
                       QStringLiteral("档案 1 / 测量 2：2 个读数已损坏，第一个是读数 1，")};
    // A lone damaged reading is named by its full place rather than by a count.
    QTest::newRow("a run, then one reading of the next")
        << QList<QVector<int>>{{0, 2, 4}, {0, 2, 5}, {0, 3, 0}}
        << QStringList{QStringLiteral("档案 1 / 测量 3：2 个读数已损坏，第一个是读数 5，"),
                       QStringLiteral("档案 1 / 测量 4 / 读数 1，")};
    // The run breaks when the Archive changes, even though the Measurement index stays 0.
    QTest::newRow("the same Measurement number in the next Archive")
        << QList<QVector<int>>{{0, 0, 7}, {0, 0, 8}, {1, 0, 0}, {1, 0, 1}}
        << QStringList{QStringLiteral("档案 1 / 测量 1：2 个读数已损坏，第一个是读数 8，"),
                       QStringLiteral("档案 2 / 测量 1：2 个读数已损坏，第一个是读数 1，")};
}

// A run of damaged readings that crosses from one Measurement into the next
// is told as one line for each, so that the second is named too.
void TestDamagedFile::summaryRunsStopAtMeasurements()
{
    QFETCH(QList<QVector<int>>, damaged);
    QFETCH(QStringList, lines);
    ReadReport report;
    // Offset and reason are the same for every entry; the lines are checked only by their
    // beginnings.
    for (const QVector<int>& place : damaged) {
        ReadDamage d;
        d.archive = place.at(0);
        d.measurement = place.at(1);
        d.reading = place.at(2);
        d.offset = 100;
        d.reason = QStringLiteral("cut");
        report.damage.append(d);
    }
    const QStringList got = report.summaryLines();
    QCOMPARE(got.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(got.at(i).startsWith(lines.at(i)), qPrintable(got.at(i)));
}

void TestDamagedFile::openingFromDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.dat"));
    Pieces p;
    p.readings1[1].chop(4);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(p.file());
    }
    QString error;
    ReadReport report;
    // Opened with a report, the damaged reading is skipped and the rest returned.
    const auto read = openArchiveFile(path, &error, &report);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(shape(*read), QString(kWhole).replace("500,520,510", "500,510"));
    QCOMPARE(places(report), QStringList{"1/1/2"});

    // Without a report the same file is refused, and the message names the path and the damaged
    // reading's place.
    QVERIFY(!openArchiveFile(path, &error));
    QVERIFY2(error.contains(path) && error.contains(QStringLiteral("档案 1 / 测量 1 / 读数 2")), qPrintable(error));
}

QTEST_MAIN(TestDamagedFile)
#include "tst_damagedfile.moc"
