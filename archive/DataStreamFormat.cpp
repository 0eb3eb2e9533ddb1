// The QDataStream version 18 encodings of the data file, written and read by
// hand so that reading is bounded by the input and fast on large files.
#include "DataStreamFormat.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QImageWriter>
#include <QObject>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace archive_detail {

namespace {

constexpr qint64 kNullJulianDay = std::numeric_limits<qint64>::min();
constexpr quint32 kMsecsPerDay = 86400000u;

// A picture is a PNG file with no length in front of it: its end is found by
// walking its chunks. Before Qt decodes it, the header's dimensions are held
// against what the bytes present can produce, so a few bytes claiming a huge
// image cannot make the reader allocate it.
constexpr quint32 kMaxPictureSide = 1u << 20;
constexpr quint64 kMaxPictureBytes = 256ull << 20;  // decoded, as Qt holds it
constexpr quint64 kMaxDeflateRatio = 1032;          // deflate's best case
// All pictures of one input together: one largest picture, plus a multiple of
// the input that no real file of screen pictures and photos comes near.
constexpr quint64 kPictureBytesPerInputByte = 64;

struct PngHeader {
    quint32 width = 0;
    quint32 height = 0;
    int bitsPerPixel = 0;  // as stored in the file
    bool deep = false;     // 16 bits per channel: Qt decodes to 8 bytes a pixel
};

// Bits per stored pixel for a colour type and bit depth, 0 when PNG does not
// allow the pair.
int pngBitsPerPixel(int colourType, int depth)
{
    switch (colourType) {
    case 0:  // grey
        return (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16) ? depth : 0;
    case 3:  // palette
        return (depth == 1 || depth == 2 || depth == 4 || depth == 8) ? depth : 0;
    case 2:  // RGB
        return (depth == 8 || depth == 16) ? 3 * depth : 0;
    case 4:  // grey and alpha
        return (depth == 8 || depth == 16) ? 2 * depth : 0;
    case 6:  // RGBA
        return (depth == 8 || depth == 16) ? 4 * depth : 0;
    default: return 0;
    }
}

// `bytes` (even, not 0) of UTF-16 big-endian as a string.
QString decodeUtf16(const char* p, quint32 bytes)
{
    QString s(int(bytes / 2), Qt::Uninitialized);
    qFromBigEndian<quint16>(p, bytes / 2, s.data());
    return s;
}

}  // namespace

// ---- writing ----------------------------------------------------------------

void DataWriter::writeI32(qint32 v)
{
    writeU32(quint32(v));
}

void DataWriter::writeU32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    m_out.append(b, 4);
}

void DataWriter::writeI64(qint64 v)
{
    char b[8];
    qToBigEndian(v, b);
    m_out.append(b, 8);
}

void DataWriter::writeDouble(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeI64(qint64(bits));
}

void DataWriter::writeString(const QString& s)
{
    if (s.isNull()) {
        writeU32(kNullLength);
        return;
    }
    const int units = s.size();
    writeU32(quint32(units) * 2);
    const int at = m_out.size();
    m_out.resize(at + 2 * units);
    qToBigEndian<quint16>(s.utf16(), units, m_out.data() + at);
}

void DataWriter::writeDateAndTime(const QDate& date, const QTime& time, Qt::TimeSpec timeSpec)
{
    writeI64(date.toJulianDay());
    writeU32(time.isValid() ? quint32(time.msecsSinceStartOfDay()) : kNullLength);
    writeU8(quint8(timeSpec));
}

void DataWriter::writeDateTime(const QDateTime& dt)
{
    // Date and time as the date-time's own clock shows them, then its timeSpec,
    // exactly as QDataStream does from version Qt_5_2 on.
    const Qt::TimeSpec timeSpec = dt.timeSpec();
    writeDateAndTime(dt.date(), dt.time(), timeSpec);
    if (timeSpec == Qt::OffsetFromUTC) {
        writeI32(dt.offsetFromUtc());
    } else if (timeSpec == Qt::TimeZone) {
        QByteArray zone;
        QDataStream stream(&zone, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_12);
        stream << dt.timeZone();
        m_out.append(zone);
    }
}

void DataWriter::writeReadingTime(const ReadingTime& t)
{
    if (t.timeSpec() == Qt::LocalTime)
        writeDateAndTime(t.date(), t.time(), Qt::LocalTime);
    else
        writeDateTime(t.toDateTime());
}

void DataWriter::writePicture(const QImage& picture)
{
    if (picture.isNull()) {
        writeI32(0);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        // Only a picture the PNG writer cannot take gets here; the Measurement
        // is still saved, without its picture.
        qWarning("archive: picture %dx%d not written: %s", picture.width(), picture.height(),
                 qPrintable(writer.errorString()));
        writeI32(0);
        return;
    }
    writeI32(1);
    m_out.append(png);
}

int DataWriter::beginBlock()
{
    const int at = m_out.size();
    m_out.append(4, '\0');
    return at;
}

void DataWriter::endBlock(int lengthPosition)
{
    const quint32 length = quint32(m_out.size() - lengthPosition - 4);
    qToBigEndian(length, m_out.data() + lengthPosition);
}

// ---- reading ----------------------------------------------------------------

DecodeContext::DecodeContext(qint64 inputSize)
    : pictureBudget(kMaxPictureBytes + kPictureBytesPerInputByte * quint64(inputSize))
{
}

void DataReader::fail(const QString& reason) const
{
    failAt(offset(), reason);
}

void DataReader::failAt(qint64 offset, const QString& reason) const
{
    throw DecodeFailure{offset, reason, {}};
}

void DataReader::failShort(qint64 needed) const
{
    fail(QObject::tr("数据提前结束（需要 %1 字节，只剩 %2 字节）").arg(needed).arg(remaining()));
}

void DataReader::failLength(qint64 at, quint32 length) const
{
    failAt(at, QObject::tr("长度 %1 超出剩余的 %2 字节").arg(length).arg(remaining()));
}

const char* DataReader::takeStringBytes(quint32* bytes)
{
    const qint64 at = offset();
    *bytes = readU32();
    if (*bytes == kNullLength)
        return nullptr;
    if (*bytes % 2 != 0)
        failAt(at, QObject::tr("字符串长度 %1 不是偶数").arg(*bytes));
    if (*bytes > remaining())
        failLength(at, *bytes);
    return take(*bytes);
}

QString DataReader::stringOf(const char* p, quint32 bytes) const
{
    if (!p)
        return QString();
    if (bytes == 0)
        return m_context->emptyText;
    return decodeUtf16(p, bytes);
}

QString DataReader::readString()
{
    quint32 bytes;
    const char* p = takeStringBytes(&bytes);
    return stringOf(p, bytes);
}

QString DataReader::readRepeatedString()
{
    quint32 bytes;
    const char* p = takeStringBytes(&bytes);
    if (!p || bytes == 0 || bytes > DecodeContext::kSharedTextBytes)
        return stringOf(p, bytes);

    auto& table = m_context->recentTexts;
    if (table.empty())
        table.resize(size_t(2) << DecodeContext::kRecentTextSetBits);
    // Two places per set; the set comes from the length and the first and
    // last eight bytes (overlapping, or zero-padded for shorter texts).
    quint64 head = 0, tail = 0;
    std::memcpy(&head, p, std::min<quint32>(bytes, 8));
    if (bytes > 8)
        std::memcpy(&tail, p + bytes - 8, 8);
    const quint64 mix = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ bytes) * 0xC2B2AE3D27D4EB4Full;
    DecodeContext::RecentText* set = &table[2 * (mix >> (64 - DecodeContext::kRecentTextSetBits))];
    for (int place = 0; place < 2; ++place) {
        if (set[place].bytes == bytes && std::memcmp(set[place].encoded, p, bytes) == 0)
            return set[place].text;
    }
    // The new text takes the first place, the one there moves to the second.
    const QString text = decodeUtf16(p, bytes);
    set[1] = set[0];
    set[0].bytes = bytes;
    std::memcpy(set[0].encoded, p, bytes);
    set[0].text = text;
    return text;
}

ReadingTime DataReader::readReadingTime()
{
    const qint64 at = offset();
    const qint64 jd = readI64();
    const quint32 msecs = readU32();
    const qint8 timeSpec = qint8(readU8());
    qint32 utcOffset = 0;
    if (timeSpec == Qt::OffsetFromUTC)
        utcOffset = readI32();
    else if (timeSpec != Qt::LocalTime && timeSpec != Qt::UTC && timeSpec != Qt::TimeZone)
        failAt(at + 12, QObject::tr("无效的时间类型 %1").arg(timeSpec));

    auto& cache = m_context->lastTime;
    if (timeSpec != Qt::TimeZone && cache.timeSpec == timeSpec && cache.jd == jd && cache.msecs == msecs &&
        cache.offset == utcOffset)
        return cache.value;

    QDate date;
    if (jd != kNullJulianDay) {
        date = QDate::fromJulianDay(jd);
        if (!date.isValid())
            failAt(at, QObject::tr("无效的日期 %1").arg(jd));
    }
    QTime time;
    if (msecs != kNullLength) {
        if (msecs >= kMsecsPerDay)
            failAt(at + 8, QObject::tr("无效的时间 %1").arg(msecs));
        time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    }

    ReadingTime value;
    switch (timeSpec) {
    case Qt::LocalTime: value = ReadingTime::local(date, time); break;
    case Qt::OffsetFromUTC: value = QDateTime(date, time, Qt::OffsetFromUTC, utcOffset); break;
    case Qt::TimeZone: {
        // A zone is rare here (this program writes local times); Qt's own
        // reader takes it, over the bytes left, and says how far it read.
        const QByteArray rest = QByteArray::fromRawData(m_pos, int(remaining()));
        QDataStream stream(rest);
        stream.setVersion(QDataStream::Qt_5_12);
        QTimeZone zone;
        stream >> zone;
        if (stream.status() != QDataStream::Ok)
            fail(QObject::tr("无法读取时区"));
        // A zone this system does not know (or a made-up offset) leaves Qt an
        // invalid QTimeZone, whose date-time is invalid and which Qt's writer
        // cannot write back (it dereferences the missing zone).
        if (!zone.isValid()) {
            QDataStream idStream(rest);
            idStream.setVersion(QDataStream::Qt_5_12);
            QString id;
            idStream >> id;
            fail(QObject::tr("未知的时区 \"%1\"").arg(id.left(64)));
        }
        take(stream.device()->pos());
        return QDateTime(date, time, zone);
    }
    default: value = QDateTime(date, time, Qt::UTC); break;
    }
    cache.jd = jd;
    cache.msecs = msecs;
    cache.timeSpec = timeSpec;
    cache.offset = utcOffset;
    cache.value = value;
    return value;
}

DataReader::PictureBytes DataReader::takePicture()
{
    const qint64 at = offset();
    const qint32 flag = readI32();
    PictureBytes picture;
    if (flag == 0)
        return picture;
    // Qt reads an image after any other marker; negative ones are no marker
    // it ever wrote.
    if (flag < 0)
        failAt(at, QObject::tr("无效的图片标记 %1").arg(flag));

    // Walk the chunks up to IEND to find where the PNG ends.
    const qint64 start = offset();
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    const auto notPng = [&] { failAt(start, QObject::tr("图片不是完整的 PNG 文件")); };
    if (remaining() < 8 || std::memcmp(m_pos, kSignature, 8) != 0)
        notPng();
    const char* png = m_pos;
    qint64 length = 8;
    PngHeader header;
    quint64 compressed = 0;
    for (bool first = true;; first = false) {
        if (remaining() - length < 12)
            notPng();
        const quint32 dataLength = qFromBigEndian<quint32>(png + length);
        const char* type = png + length + 4;
        if (dataLength > 0x7FFFFFFFu || qint64(dataLength) > remaining() - length - 12)
            notPng();
        const char* data = type + 4;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || dataLength != 13)
                notPng();
            header.width = qFromBigEndian<quint32>(data);
            header.height = qFromBigEndian<quint32>(data + 4);
            const int depth = quint8(data[8]);
            header.bitsPerPixel = pngBitsPerPixel(quint8(data[9]), depth);
            header.deep = depth == 16;
            if (header.bitsPerPixel == 0)
                notPng();
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed += dataLength;
        }
        length += 12 + dataLength;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
    }
    take(length);
    picture.png = png;
    picture.length = length;
    picture.offset = start;
    picture.width = header.width;
    picture.height = header.height;
    picture.bitsPerPixel = header.bitsPerPixel;
    picture.deep = header.deep;
    picture.compressed = compressed;
    return picture;
}

QImage DataReader::decodePicture(const PictureBytes& picture)
{
    if (!picture.png)
        return QImage();
    const qint64 start = picture.offset;
    const quint64 w = picture.width, h = picture.height;
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        failAt(start, QObject::tr("图片尺寸 %1×%2 超出允许的大小").arg(w).arg(h));
    const quint64 decoded = w * h * (picture.deep ? 8 : 4);
    if (decoded > kMaxPictureBytes)
        failAt(start, QObject::tr("图片尺寸 %1×%2 超出允许的大小").arg(w).arg(h));
    if (decoded > m_context->pictureBudget)
        failAt(start, QObject::tr("图片总量超出允许的大小"));
    // Each row is a filter byte and the packed pixels, all inside the deflate
    // stream of the IDAT chunks.
    const quint64 raw = h * (1 + (w * quint64(picture.bitsPerPixel) + 7) / 8);
    if (raw > (picture.compressed + 1) * kMaxDeflateRatio)
        failAt(start, QObject::tr("图片尺寸 %1×%2 与其数据量不符").arg(w).arg(h));
    m_context->pictureBudget -= decoded;

    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.png), int(picture.length), "PNG"))
        failAt(start, QObject::tr("图片无法解码"));
    return image;
}

quint32 DataReader::readCount(qint64 minElementBytes)
{
    const qint64 at = offset();
    const quint32 count = readU32();
    if (qint64(count) * minElementBytes > remaining())
        failAt(at, QObject::tr("数量 %1 超出剩余的 %2 字节所能容纳的").arg(count).arg(remaining()));
    return count;
}

void DataReader::expectEnd()
{
    if (!atEnd())
        fail(QObject::tr("末尾有 %1 个多余字节").arg(remaining()));
}

}  // namespace archive_detail
