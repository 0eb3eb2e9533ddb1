// Deterministic records and pictures: the same seed gives the same bytes.
#include "SimContent.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

namespace sim {

namespace {

// Typical ranges of each unit, for readings that look like real ones.
struct UnitRange {
    double low;
    double high;
};
const UnitRange kUnitRanges[] = {{0, 0}, {300, 900}, {20, 68}, {60, 99}, {90, 900}, {140, 650}, {27, 99}, {700, 2700}};

// Texts the instrument shows instead of a number.
const char* const kNotNumbers[] = {"------", " Err  ", "--.-  "};

QByteArray numberText(double v)
{
    return field6(QByteArray::number(v, 'f', 1));
}

}  // namespace

QByteArray field6(const QByteArray& text)
{
    if (text.size() >= 6)
        return text.left(6);
    return QByteArray(6 - text.size(), ' ') + text;
}

QList<SimRecord> generateRecords(int count, int firstNumber, quint32 seed)
{
    QRandomGenerator rng(seed);
    QList<SimRecord> records;
    QDateTime time(QDate(2024, 3, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        SimRecord r;
        r.number = firstNumber + i;
        time = time.addSecs(60 * (5 + rng.bounded(600)));
        r.time = time;
        // Every seventh record is in the strength system (unit 7).
        const bool strength = i % 7 == 6;
        r.unit = strength ? 7 : quint8(1 + rng.bounded(6));
        r.material = quint8(1 + rng.bounded(strength ? 9 : 10));
        r.impactDevice = quint8(1 + rng.bounded(6));
        r.impactDirection = quint8(1 + rng.bounded(5));
        const UnitRange range = kUnitRanges[r.unit];
        const int readings = 3 + rng.bounded(8);
        for (int k = 0; k < readings; ++k) {
            if (rng.bounded(10) == 0)
                r.readings.append(kNotNumbers[rng.bounded(3)]);
            else
                r.readings.append(numberText(range.low + rng.bounded(range.high - range.low)));
        }
        r.upperLimit = numberText(range.high);
        r.lowerLimit = numberText(range.low);
        // Past the limits the instrument sends a field the workbench drops;
        // zero padding in it is not text.
        r.trailer = QByteArray("AV", 2) + QByteArray(4, '\0');
        records.append(r);
    }
    return records;
}

QByteArray makeBmp(int width, int height, quint32 seed)
{
    QRandomGenerator rng(seed);
    QImage image(width, height, QImage::Format_Indexed8);
    // A full 256-entry palette: with 16 colours or fewer the BMP writer
    // would store 4 bits per pixel.
    QVector<QRgb> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, (i * 7 + int(seed)) & 0xFF, 255 - i);
    image.setColorTable(palette);
    // Fixed resolution: the default depends on the screen of the process.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const int band = 1 + rng.bounded(8);
    const int offset = rng.bounded(256);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar((offset + x / band + y) & 0xFF);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return out;
}

QList<SimPicture> generatePictures(int count, int firstNumber, int step, quint32 seed)
{
    QList<SimPicture> pictures;
    for (int i = 0; i < count; ++i) {
        SimPicture p;
        p.number = firstNumber + i * step;
        p.bmp = makeBmp(160, 120, seed * 1000003u + quint32(p.number));
        pictures.append(p);
    }
    return pictures;
}

}  // namespace sim
