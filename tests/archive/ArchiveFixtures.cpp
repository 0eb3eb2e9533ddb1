// Sample stores, comparison and the Qt-operator writer for the archive tests.
#include "ArchiveFixtures.h"

#include <QDataStream>
#include <QPixmap>
#include <QTest>

namespace {

// Gives the fixtures Qt::LocalTime date-times, so the comparison's separate kind check compares
// like with like.
QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Any mark set here is lost in a file, so compareReading expects false after the round trip.
MeasureData_T reading(float value, const QDateTime& time, bool isNumber, bool isDashed, quint8 unit,
                      const QString& text, bool marked = false)
{
    MeasureData_T r;
    r.value = value;
    r.time = time;
    r.isNumber = isNumber;
    r.isDashed = isDashed;
    r.unit = unit;
    r.text = text;
    r.marked = marked;
    return r;
}

// Writes each piece at Qt_5_12 into its own array. Nested pieces therefore reach their parent as
// length-prefixed byte arrays, and the output does not depend on Qt's default stream version.
template<typename Write>
QByteArray stream(Write&& write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_12);
    write(s);
    return bytes;
}

}  // namespace

QImage samplePicture()
{
    // Channel values stay below 256, so none wraps. The last pixel, at (6,4), is qRgb(180, 160,
    // 58), and distinct (x, y) give distinct red and green pairs.
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(30 * x, 40 * y, 5 * x + 7 * y));
    return image;
}

QList<Archive> richStore()
{
    const QDateTime t1 = local(2024, 1, 2, 3, 4, 5, 6);
    // One millisecond before a new year, so milliseconds and the year boundary must survive the
    // trip.
    const QDateTime t2 = local(2023, 12, 31, 23, 59, 59, 999);

    Measurement first;
    first.name = QStringLiteral("钢板测试 №1");
    first.time = t1;
    first.picture = samplePicture();
    first.material = 9;
    first.scale = 1;
    first.impactDevice = 6;
    first.impactDirection = 5;
    first.unit = 5;
    first.upperLimit = 651.25;
    first.lowerLimit = 140.5;
    // Eight numeric readings, one per unit; unit 3, for example, has value 103.5, text "103.5",
    // time t1 + 3 s and is marked, as every odd unit is.
    for (quint8 unit = 0; unit <= 7; ++unit)
        first.readings.append(
            reading(100.5f + unit, t1.addSecs(unit), true, false, unit, QString::number(100.5 + unit), unit % 2 == 1));
    // A text holding a quote, a backslash, a tab and a control character.
    first.readings.append(reading(0, t2, false, false, 1, QStringLiteral("E \"OV\\ER\"\t\x01")));
    first.readings.append(reading(0, t2, false, true, 1, QStringLiteral("------"), true));
    first.readings.append(reading(1.1f, QDateTime(), true, false, 0, QString()));  // null time and text
    // Fills the statistics, which a file does not keep; compareMeasurement expects them back at
    // zero.
    first.computeStatistics();

    Measurement empty;
    // Empty but not null, unlike nullName's name, so the isNull checks tell the two apart.
    empty.name = QString(QLatin1String(""));
    empty.time = t2;

    Measurement nullName;
    nullName.name = QString();
    nullName.time = QDateTime();
    // qtStreamDataFile writes this through qint8, so it becomes the single byte FF.
    nullName.material = 255;
    nullName.unit = 7;
    nullName.upperLimit = 2700;
    nullName.lowerLimit = -0.0;

    Archive a;
    a.name = QStringLiteral("从设备上传2024-01-02");
    a.createTime = t1;
    a.measurements = {first, empty};

    Archive b;
    b.name = QString();
    // The only UTC time in the store, giving the kind check a non-local case.
    b.createTime = QDateTime(QDate(2022, 6, 30), QTime(12, 0), Qt::UTC);
    b.measurements = {nullName};

    return {a, b};
}

static void compareReading(const MeasureData_T& got, const MeasureData_T& want)
{
    // QDateTime equality compares moments and QString equality treats null and empty alike, so the
    // kind and the nullness are checked separately below.
    QCOMPARE(got.value, want.value);
    QCOMPARE(got.time, want.time);
    QCOMPARE(got.time.timeSpec(), want.time.timeSpec());
    QCOMPARE(got.isNumber, want.isNumber);
    QCOMPARE(got.isDashed, want.isDashed);
    QCOMPARE(got.unit, want.unit);
    QCOMPARE(got.text, want.text);
    QCOMPARE(got.text.isNull(), want.text.isNull());
    QCOMPARE(got.marked, false);
}

static void compareMeasurement(const Measurement& got, const Measurement& want)
{
    QCOMPARE(got.name, want.name);
    QCOMPARE(got.name.isNull(), want.name.isNull());
    QCOMPARE(got.time, want.time);
    // Pixels are compared as colours, so only size and colour have to survive, not the image
    // format.
    QCOMPARE(got.picture.isNull(), want.picture.isNull());
    if (!want.picture.isNull()) {
        QCOMPARE(got.picture.size(), want.picture.size());
        for (int y = 0; y < want.picture.height(); ++y)
            for (int x = 0; x < want.picture.width(); ++x)
                QCOMPARE(QColor(got.picture.pixel(x, y)), QColor(want.picture.pixel(x, y)));
    }
    QCOMPARE(got.material, want.material);
    QCOMPARE(got.scale, want.scale);
    QCOMPARE(got.impactDevice, want.impactDevice);
    QCOMPARE(got.impactDirection, want.impactDirection);
    QCOMPARE(got.unit, want.unit);
    QCOMPARE(got.upperLimit, want.upperLimit);
    QCOMPARE(got.lowerLimit, want.lowerLimit);
    QCOMPARE(got.readingCount, 0);
    QCOMPARE(got.maxValue, 0.0f);
    QCOMPARE(got.minValue, 0.0f);
    QCOMPARE(got.meanValue, 0.0f);
    QCOMPARE(got.sDev, 0.0f);
    QCOMPARE(got.readings.size(), want.readings.size());
    for (int i = 0; i < want.readings.size(); ++i) {
        compareReading(got.readings.at(i), want.readings.at(i));
        // QCOMPARE returns only from compareReading, so the failure is detected here to stop early
        // and name the reading.
        if (QTest::currentTestFailed()) {
            qWarning("reading %d differs", i);
            return;
        }
    }
}

void compareStores(const QList<Archive>& got, const QList<Archive>& want)
{
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const Archive& g = got.at(i);
        const Archive& w = want.at(i);
        QCOMPARE(g.name, w.name);
        QCOMPARE(g.name.isNull(), w.name.isNull());
        QCOMPARE(g.createTime, w.createTime);
        QCOMPARE(g.createTime.timeSpec(), w.createTime.timeSpec());
        QCOMPARE(g.measurements.size(), w.measurements.size());
        for (int j = 0; j < w.measurements.size(); ++j) {
            compareMeasurement(g.measurements.at(j), w.measurements.at(j));
            // Same early stop one level up, naming the Archive and Measurement.
            if (QTest::currentTestFailed()) {
                qWarning("archive %d, measurement %d differs", i, j);
                return;
            }
        }
    }
}

// Each reading becomes a blob, a Measurement's blob holds the list of its reading blobs, and an
// Archive's blob holds its Measurement blobs. The file is the list of Archive blobs.
QByteArray qtStreamDataFile(const QList<Archive>& archives, bool asPixmap)
{
    QList<QByteArray> archiveBlobs;
    for (const Archive& a : archives) {
        QList<QByteArray> measurementBlobs;
        for (const Measurement& m : a.measurements) {
            QList<QByteArray> readingBlobs;
            for (const MeasureData_T& r : m.readings)
                readingBlobs.append(stream([&](QDataStream& s) {
                    // The float value is widened to double and the unit goes as one signed byte.
                    s << double(r.value) << r.time << r.isNumber << r.isDashed << qint8(r.unit) << r.text;
                }));
            measurementBlobs.append(stream([&](QDataStream& s) {
                s << m.name << m.time;
                if (asPixmap)
                    s << (m.picture.isNull() ? QPixmap() : QPixmap::fromImage(m.picture));
                else
                    s << m.picture;
                // Five fields of one signed byte each, then the two limits at their own type.
                s << readingBlobs << qint8(m.material) << qint8(m.scale) << qint8(m.impactDevice)
                  << qint8(m.impactDirection) << qint8(m.unit) << m.upperLimit << m.lowerLimit;
            }));
        }
        archiveBlobs.append(stream([&](QDataStream& s) { s << a.name << a.createTime << measurementBlobs; }));
    }
    return stream([&](QDataStream& s) { s << archiveBlobs; });
}
