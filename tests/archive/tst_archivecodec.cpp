// Pins down the byte forms of readings, Measurements, Archives and the data
// file: the exact bytes, agreement with QDataStream's own operators, lossless
// round trips (local times across daylight-saving changes included), and
// strict, bounded rejection of cut, damaged or hostile input (what a tolerant
// read keeps of it is tst_damagedfile's).
#include "ArchiveCodec.h"
#include "ArchiveFixtures.h"

#include <QBuffer>
#include <QDataStream>
#include <QPixmap>
#include <QTimeZone>
#include <QtEndian>
#include <QtTest>

#include <ctime>

namespace {

QByteArray hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray qtStream(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_12);
    write(s);
    return bytes;
}

// A measurement blob with the given picture bytes (flag included) and no readings.
QByteArray measurementWithPicture(const QByteArray& pictureBytes)
{
    return qtStream([&](QDataStream& s) { s << QString() << QDateTime(); }) + pictureBytes + u32(0) +
           QByteArray(5, '\0') + QByteArray(16, '\0');
}

// Name, date-time and an empty list: the least an archive blob can hold.
constexpr int kMinArchiveBytes = 4 + 13 + 4;

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Sets the C library's zone for the life of the object, then puts back what
// was there. Qt 5 converts local times through the C library.
class ScopedZone
{
public:
    explicit ScopedZone(const char* tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Central European rules as a POSIX string, so no zone database is needed:
// on 2024-03-31 02:00 becomes 03:00, on 2024-10-27 03:00 becomes 02:00.
constexpr const char* kBerlinRules = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

class TestArchiveCodec : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void encodingMatchesQtOperators();
    void qtWrittenFileOpens_data();
    void qtWrittenFileOpens();
    void roundTrip();
    void readingTimesOfEveryKind_data();
    void readingTimesOfEveryKind();
    void localTimesMatchPlainConstruction_data();
    void localTimesMatchPlainConstruction();
    void repeatedTextsStayApart();
    void blobsRoundTripAlone();
    void everyTruncationFails();
    void damagedInputFails_data();
    void damagedInputFails();
    void errorNamesThePlace();
    void picturesShareOneAllowance();
};

void TestArchiveCodec::workedExample()
{
    MeasureData_T r;
    r.value = 1.5f;
    r.time = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
    r.isNumber = true;
    r.isDashed = false;
    r.unit = 1;
    r.text = QStringLiteral("");
    const QByteArray expected =
        hex("3F F8 00 00 00 00 00 00  00 00 00 00 00 25 8A 98  00 A8 88 8E  00"
            "01  00  01  00 00 00 00");
    QCOMPARE(expected.size(), 28);
    QCOMPARE(readingToBytes(r), expected);

    Measurement m;
    m.readings = {r};
    const QByteArray blob = measurementToBytes(m);
    QVERIFY(blob.contains(hex("00 00 00 01  00 00 00 1C") + expected));
}

void TestArchiveCodec::encodingMatchesQtOperators()
{
    const QList<Archive> store = richStore();
    QCOMPARE(archivesToBytes(store), qtStreamDataFile(store));
}

void TestArchiveCodec::qtWrittenFileOpens_data()
{
    QTest::addColumn<bool>("asPixmap");
    QTest::newRow("picture via QImage") << false;
    QTest::newRow("picture via QPixmap") << true;
}

void TestArchiveCodec::qtWrittenFileOpens()
{
    QFETCH(bool, asPixmap);
    const QList<Archive> store = richStore();
    QString error;
    const auto opened = archivesFromBytes(qtStreamDataFile(store, asPixmap), &error);
    QVERIFY2(opened, qPrintable(error));
    compareStores(*opened, store);
}

void TestArchiveCodec::roundTrip()
{
    const QList<Archive> store = richStore();
    QString error;
    const auto back = archivesFromBytes(archivesToBytes(store), &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(error.isEmpty());
    compareStores(*back, store);
}

void TestArchiveCodec::readingTimesOfEveryKind_data()
{
    QTest::addColumn<QDateTime>("time");
    const QDate date(2023, 7, 14);
    const QTime time(9, 8, 7, 654);
    QTest::newRow("local") << QDateTime(date, time, Qt::LocalTime);
    QTest::newRow("null") << QDateTime();
    QTest::newRow("local date, no time") << QDateTime(date, QTime(), Qt::LocalTime);
    QTest::newRow("local time, no date") << QDateTime(QDate(), time, Qt::LocalTime);
    QTest::newRow("UTC") << QDateTime(date, time, Qt::UTC);
    QTest::newRow("offset +05:30") << QDateTime(date, time, Qt::OffsetFromUTC, 19800);
    QTest::newRow("zone") << QDateTime(date, time, QTimeZone("Asia/Tokyo"));
}

void TestArchiveCodec::readingTimesOfEveryKind()
{
    // A reading's time is written as Qt writes the QDateTime, comes back as
    // the same date-time, and is written again to the same bytes.
    QFETCH(QDateTime, time);
    MeasureData_T r;
    r.time = time;
    const QByteArray bytes = readingToBytes(r);

    QByteArray qtBytes;
    QDataStream s(&qtBytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_12);
    s << time;
    QCOMPARE(bytes.mid(8, qtBytes.size()), qtBytes);

    QString error;
    const auto decoded = readingFromBytes(bytes, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(readingToBytes(*decoded), bytes);
    const QDateTime back = decoded->time;
    QCOMPARE(back.date(), time.date());
    QCOMPARE(back.time(), time.time());
    QCOMPARE(back.timeSpec(), time.timeSpec());
    QCOMPARE(back.isValid(), time.isValid());
    QCOMPARE(back, time);
    QVERIFY(decoded->time == time && time == decoded->time && decoded->time == r.time);
    if (time.isValid()) {
        QCOMPARE(back.offsetFromUtc(), time.offsetFromUtc());
        QCOMPARE(back.timeZone(), time.timeZone());
        QVERIFY(decoded->time != time.addMSecs(1));
    }
}

void TestArchiveCodec::localTimesMatchPlainConstruction_data()
{
    QTest::addColumn<QStringList>("times");  // "yyyy-MM-dd hh:mm:ss.zzz", local

    QTest::newRow("spring forward") << QStringList{
        "2024-03-31 01:59:59.999", "2024-03-31 02:00:00.000", "2024-03-31 02:30:00.000", "2024-03-31 02:30:00.000",
        "2024-03-31 02:59:59.999", "2024-03-31 03:00:00.000", "2024-03-31 02:30:00.000", "2024-03-31 03:30:00.000"};
    QTest::newRow("fall back") << QStringList{
        "2024-10-27 01:59:59.999", "2024-10-27 02:00:00.000", "2024-10-27 02:30:00.000", "2024-10-27 02:30:00.000",
        "2024-10-27 02:59:59.999", "2024-10-27 03:00:00.000", "2024-10-27 02:30:00.000", "2024-10-27 02:30:00.000",
        "2024-10-27 01:59:00.000", "2024-10-27 02:30:00.000"};
    QTest::newRow("missing hour, then the repeated one") << QStringList{
        "2024-03-31 02:30:00.000", "2024-03-31 02:30:00.000", "2024-10-27 02:30:00.000", "2024-10-27 02:30:00.000",
        "2024-10-27 03:30:00.000", "2024-10-27 02:30:00.000", "2024-03-31 03:30:00.000"};
    // Live readings every 90 s through both changes, each twice as a stored
    // record's readings share their time.
    QStringList live;
    for (const char* day : {"2024-03-31", "2024-10-27"}) {
        const QDateTime from = QDateTime::fromString(QString::fromLatin1(day) + " 00:30:00.000",
                                                     QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        for (int k = 0; k < 160; ++k) {
            const QString t = QStringLiteral("%1 %2").arg(QString::fromLatin1(day),
                                                          from.time().addSecs(90 * k).toString("hh:mm:ss.zzz"));
            live << t << t;
        }
    }
    QTest::newRow("live readings through both changes") << live;
}

void TestArchiveCodec::localTimesMatchPlainConstruction()
{
    // A decoded reading keeps its local date and time as written and builds
    // the QDateTime when asked. That must give what QDateTime's own
    // constructor gives for every reading, including times in the missing
    // hour (invalid); in the hour that occurs twice the moment is ambiguous
    // (the C library keeps the offset it found last as its first guess), so
    // there only the clock, the kind and the validity are compared. Encoding
    // the decoded Measurement again gives back the same bytes.
    QFETCH(QStringList, times);
    const ScopedZone zone(kBerlinRules);
    const auto parse = [](const QString& t) {
        return std::make_pair(QDate::fromString(t.left(10), Qt::ISODate),
                              QTime::fromString(t.mid(11), QStringLiteral("hh:mm:ss.zzz")));
    };
    const auto repeatedHour = [](const QDate& date, const QTime& time) {
        return date == QDate(2024, 10, 27) && time >= QTime(2, 0) && time < QTime(3, 0);
    };

    Measurement m;
    m.time = QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime);
    for (const QString& t : times) {
        const auto [date, time] = parse(t);
        QVERIFY2(date.isValid() && time.isValid(), qPrintable(t));
        MeasureData_T r;
        r.time = QDateTime(date, time, Qt::LocalTime);
        m.readings.append(r);
    }
    const QByteArray blob = measurementToBytes(m);
    const auto decoded = measurementFromBytes(blob);
    QVERIFY(decoded);
    QCOMPARE(measurementToBytes(*decoded), blob);

    bool sawDaylight = false, sawStandard = false;
    for (int i = 0; i < times.size(); ++i) {
        const auto [date, time] = parse(times.at(i));
        const QByteArray at = times.at(i).toLatin1() + " (reading " + QByteArray::number(i + 1) + ")";
        const ReadingTime& held = decoded->readings.at(i).time;
        QVERIFY2(held.date() == date && held.time() == time, at.constData());
        QVERIFY2(held.timeSpec() == Qt::LocalTime, at.constData());
        const QDateTime got = held;
        const QDateTime want(date, time, Qt::LocalTime);
        QVERIFY2(got.date() == want.date() && got.time() == want.time(), at.constData());
        QVERIFY2(got.timeSpec() == Qt::LocalTime, at.constData());
        QVERIFY2(got.isValid() == want.isValid(), at.constData());
        if (repeatedHour(date, time))
            continue;
        QVERIFY2(got.isDaylightTime() == want.isDaylightTime(), at.constData());
        QVERIFY2(got.offsetFromUtc() == want.offsetFromUtc(), at.constData());
        QVERIFY2(got.toMSecsSinceEpoch() == want.toMSecsSinceEpoch(), at.constData());
        sawDaylight |= want.isValid() && want.isDaylightTime();
        sawStandard |= want.isValid() && !want.isDaylightTime();
    }
    // The zone took effect: every row crosses a change.
    QVERIFY(sawDaylight && sawStandard);
}

void TestArchiveCodec::repeatedTextsStayApart()
{
    // The decoder shares a short text with an equal one decoded lately. Many
    // texts that repeat, of every short length, some equal in their first and
    // last eight bytes, besides long, empty, null and non-ASCII ones: each
    // reading must get back exactly its own.
    Measurement m;
    for (int i = 0; i < 4000; ++i) {
        MeasureData_T r;
        switch (i % 6) {
        case 0: r.text = QString::number(i % 900); break;
        case 1:
            r.text = QStringLiteral("abcd%1wxyz").arg(i % 500, 4, 10, QLatin1Char('0'));  // 24 bytes
            break;
        case 2:
            r.text = QString(1 + i % 24, QChar(0x4E00 + i % 37));  // up to 48 bytes
            break;
        case 3: r.text = QStringLiteral("------"); break;
        case 4: r.text = QString::number(i % 7) + QString(i % 15, QLatin1Char('.')); break;
        default: r.text = i % 12 == 5 ? QString() : QStringLiteral(""); break;
        }
        m.readings.append(r);
    }
    const auto back = measurementFromBytes(measurementToBytes(m));
    QVERIFY(back);
    QCOMPARE(back->readings.size(), m.readings.size());
    for (int i = 0; i < m.readings.size(); ++i) {
        const QString& got = back->readings.at(i).text;
        const QString& want = m.readings.at(i).text;
        QVERIFY2(got == want && got.isNull() == want.isNull(), qPrintable(QString::number(i)));
    }
}

void TestArchiveCodec::blobsRoundTripAlone()
{
    const Archive archive = richStore().first();
    const auto a = archiveFromBytes(archiveToBytes(archive));
    QVERIFY(a);
    compareStores({*a}, {archive});

    const Measurement& m = archive.measurements.first();
    const auto mb = measurementFromBytes(measurementToBytes(m));
    QVERIFY(mb);
    QCOMPARE(mb->readings.size(), m.readings.size());
    QCOMPARE(mb->picture.size(), m.picture.size());

    const MeasureData_T& dashed = m.readings.at(m.readings.size() - 2);
    const auto r = readingFromBytes(readingToBytes(dashed));
    QVERIFY(r);
    QCOMPARE(r->isNumber, false);
    QCOMPARE(r->isDashed, true);
    QCOMPARE(r->text, QStringLiteral("------"));
    QCOMPARE(r->marked, false);
}

void TestArchiveCodec::everyTruncationFails()
{
    Archive a;
    a.name = QStringLiteral("档");
    Measurement m;
    m.picture = samplePicture();
    m.readings.append(MeasureData_T());
    m.readings.last().text = QStringLiteral("512");
    a.measurements = {m};
    const QByteArray file = archivesToBytes({a});
    QVERIFY(archivesFromBytes(file));
    for (int n = 0; n < file.size(); ++n) {
        QString error;
        const auto got = archivesFromBytes(file.left(n), &error);
        QVERIFY2(!got, qPrintable(QString::number(n)));
        QVERIFY2(!error.isEmpty(), qPrintable(QString::number(n)));
    }
}

void TestArchiveCodec::damagedInputFails_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray goodArchive = archiveToBytes(Archive());
    const auto file = [](const QByteArray& archiveBlob) { return u32(1) + u32(archiveBlob.size()) + archiveBlob; };
    const auto archiveOf = [](const QByteArray& measurementBlob) {
        return qtStream([](QDataStream& s) { s << QString() << QDateTime(); }) + u32(1) + u32(measurementBlob.size()) +
               measurementBlob;
    };
    const auto readingsOf = [&](const QByteArray& readingList) {
        const QByteArray m = qtStream([](QDataStream& s) { s << QString() << QDateTime() << qint32(0); }) +
                             readingList + QByteArray(5, '\0') + QByteArray(16, '\0');
        return file(archiveOf(m));
    };
    const QByteArray goodReading = readingToBytes(MeasureData_T());

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("negative archive count") << u32(0xFFFFFFFF);
    QTest::newRow("archive count past the end") << u32(0x7FFFFFFF) + u32(goodArchive.size()) + goodArchive;
    QTest::newRow("archive length past the end") << u32(1) + u32(0xFFFFFFF0) + goodArchive;
    QTest::newRow("bytes after an archive's fields") << file(goodArchive + QByteArray(3, '\0'));
    QTest::newRow("null archive blob") << u32(1) + u32(0xFFFFFFFF) + QByteArray(kMinArchiveBytes, '\0');
    QTest::newRow("measurement count past the end")
        << file(qtStream([](QDataStream& s) { s << QString() << QDateTime(); }) + u32(0xFFFFFFFF));
    QTest::newRow("string length past the end") << file(u32(0x7FFFFFFE) + QByteArray(40, 'x'));
    QTest::newRow("odd string length") << file(u32(3) + QByteArray(3, 'x') + goodArchive.mid(4));
    QTest::newRow("reading count past the end") << readingsOf(u32(0x40000000) + u32(goodReading.size()) + goodReading);
    QTest::newRow("reading length past the end") << readingsOf(u32(1) + u32(0x7FFFFFFF) + goodReading);
    QTest::newRow("reading length longer than its fields")
        << readingsOf(u32(1) + u32(goodReading.size() + 1) + goodReading);
    QTest::newRow("reading cut short") << readingsOf(u32(1) + u32(goodReading.size() - 4) +
                                                     goodReading.left(goodReading.size() - 4));
    // Bytes after the last Archive and flag bytes other than 0/1 are read
    // as QDataStream reads them (tst_damagedfile).
    QByteArray badTime = goodReading;
    qToBigEndian(quint32(86400000), badTime.data() + 16);
    QTest::newRow("time past midnight") << readingsOf(u32(1) + u32(badTime.size()) + badTime);
    QByteArray badSpec = goodReading;
    badSpec[20] = 7;
    QTest::newRow("unknown time kind") << readingsOf(u32(1) + u32(badSpec.size()) + badSpec);
    QByteArray badDate = goodReading;
    qToBigEndian(qint64(1) << 62, badDate.data() + 8);
    QTest::newRow("date out of range") << readingsOf(u32(1) + u32(badDate.size()) + badDate);

    // Qt reads a zone it does not know as an invalid QTimeZone, which its own
    // writer cannot write back: opening it must fail, not crash a later save.
    MeasureData_T zoned;
    zoned.time = QDateTime(QDate(2023, 7, 14), QTime(9, 8, 7), QTimeZone("Asia/Tokyo"));
    QByteArray unknownZone = readingToBytes(zoned);
    const auto utf16 = [](const QString& text) { return qtStream([&](QDataStream& s) { s << text; }).mid(4); };
    const int zoneId = unknownZone.indexOf(utf16(QStringLiteral("Asia/Tokyo")));
    QVERIFY(zoneId > 0);
    unknownZone.replace(zoneId, 20, utf16(QStringLiteral("Asia/Nowhe")));
    QTest::newRow("unknown time zone") << readingsOf(u32(1) + u32(unknownZone.size()) + unknownZone);

    QTest::newRow("picture flag 2") << file(archiveOf(measurementWithPicture(u32(2))));
    QTest::newRow("picture that is not PNG")
        << file(archiveOf(measurementWithPicture(u32(1) + QByteArray("GIF89a") + QByteArray(40, '\0'))));
    const QByteArray png = pngOf(samplePicture());
    QTest::newRow("picture cut before IEND")
        << file(archiveOf(measurementWithPicture(u32(1) + png.left(png.size() - 12))));
    QByteArray corruptPixels = png;
    const int idat = corruptPixels.indexOf("IDAT");
    for (int i = idat + 4; i < idat + 20; ++i)
        corruptPixels[i] = char(0xA5);
    QTest::newRow("picture whose pixels do not decode")
        << file(archiveOf(measurementWithPicture(u32(1) + corruptPixels)));
    QByteArray huge = png;
    qToBigEndian(quint32(60000), huge.data() + 16);  // IHDR width
    qToBigEndian(quint32(60000), huge.data() + 20);  // IHDR height
    QTest::newRow("picture claiming a huge size") << file(archiveOf(measurementWithPicture(u32(1) + huge)));
    QByteArray lying = png;
    qToBigEndian(quint32(4000), lying.data() + 16);
    qToBigEndian(quint32(3000), lying.data() + 20);
    QTest::newRow("picture claiming more pixels than its data holds")
        << file(archiveOf(measurementWithPicture(u32(1) + lying)));
}

void TestArchiveCodec::damagedInputFails()
{
    QFETCH(QByteArray, file);
    QString error;
    const auto got = archivesFromBytes(file, &error);
    QVERIFY(!got);
    QVERIFY(!error.isEmpty());
}

void TestArchiveCodec::errorNamesThePlace()
{
    // The second reading of the first Measurement of the second Archive is
    // one byte short: its text's length field is cut.
    MeasureData_T r;
    r.time = QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::LocalTime);
    QList<Archive> store = richStore();
    store[1].measurements[0].readings = {r, r};
    QByteArray bytes = archivesToBytes(store);
    const QByteArray reading = readingToBytes(r);
    const int second = bytes.lastIndexOf(reading);
    qToBigEndian(quint32(reading.size() - 1), bytes.data() + second - 4);
    QString error;
    QVERIFY(!archivesFromBytes(bytes, &error));
    QVERIFY2(error.contains(QStringLiteral("档案 2 / 测量 1 / 读数 2")), qPrintable(error));
    const int textLength = second + reading.size() - 4;
    QVERIFY2(error.contains(QStringLiteral("第 %1 字节").arg(textLength)), qPrintable(error));
}

void TestArchiveCodec::picturesShareOneAllowance()
{
    // A 1-bit picture of 8192 x 8192 is a few kilobytes as PNG; the reader
    // counts it at 4 bytes a pixel, 256 MiB, the most one picture may take.
    QImage big(8192, 8192, QImage::Format_Mono);
    big.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    big.fill(0);
    Measurement m;
    m.picture = big;
    Archive a;
    a.measurements = {m};
    QString error;
    const auto one = archivesFromBytes(archivesToBytes({a}), &error);
    QVERIFY2(one, qPrintable(error));
    QCOMPARE(one->first().measurements.first().picture.size(), big.size());

    a.measurements = {m, m};
    QVERIFY(!archivesFromBytes(archivesToBytes({a}), &error));
    QVERIFY2(error.contains(QStringLiteral("测量 2")) && error.contains(QStringLiteral("图片总量")), qPrintable(error));
}

QTEST_MAIN(TestArchiveCodec)
#include "tst_archivecodec.moc"
