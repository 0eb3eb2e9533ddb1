// Encoding and decoding of readings, Measurements, Archives and the data file,
// field by field in file order.
#include "ArchiveCodec.h"

#include "DataStreamFormat.h"

#include <QObject>

using archive_detail::DataReader;
using archive_detail::DataWriter;
using archive_detail::DecodeContext;
using archive_detail::DecodeFailure;

namespace {

// Smallest encodings, each with the quint32 length that precedes it in its
// list: they bound how many elements the bytes left can really hold.
constexpr qint64 kMinReadingEntry = 4 + 8 + 13 + 1 + 1 + 1 + 4;
constexpr qint64 kMinMeasurementEntry = 4 + 4 + 13 + 4 + 4 + 5 + 16;
constexpr qint64 kMinArchiveEntry = 4 + 4 + 13 + 4;

// ---- writing ----------------------------------------------------------------

void writeReading(DataWriter& w, const MeasureData_T& r)
{
    w.writeDouble(double(r.value));
    w.writeReadingTime(r.time);
    w.writeBool(r.isNumber);
    w.writeBool(r.isDashed);
    w.writeU8(r.unit);
    w.writeString(r.text);
}

void writeMeasurement(DataWriter& w, const Measurement& m)
{
    w.writeString(m.name);
    w.writeDateTime(m.time);
    w.writePicture(m.picture);
    w.writeU32(quint32(m.readings.size()));
    for (const MeasureData_T& r : m.readings) {
        const int at = w.beginBlock();
        writeReading(w, r);
        w.endBlock(at);
    }
    w.writeU8(m.material);
    w.writeU8(m.scale);
    w.writeU8(m.impactDevice);
    w.writeU8(m.impactDirection);
    w.writeU8(m.unit);
    w.writeDouble(m.upperLimit);
    w.writeDouble(m.lowerLimit);
}

void writeArchive(DataWriter& w, const Archive& a)
{
    w.writeString(a.name);
    w.writeDateTime(a.createTime);
    w.writeU32(quint32(a.measurements.size()));
    for (const Measurement& m : a.measurements) {
        const int at = w.beginBlock();
        writeMeasurement(w, m);
        w.endBlock(at);
    }
}

// ---- reading ----------------------------------------------------------------

// Decoding starts each value from a default one, as the model defines it. The
// defaults read the clock (and the Measurement's the translator), which is
// slow enough to dominate a large file, so each decode copies one prototype.
struct Prototypes {
    MeasureData_T reading;
    Measurement measurement;
    Archive archive;
};

enum class Level { Archive, Measurement, Reading };

// Adds the element being read (its 0-based position in its list) to a failure
// on its way out; the text is only built when something failed.
template <typename F>
void within(Level level, quint32 index, F&& read)
{
    try {
        read();
    } catch (DecodeFailure& failure) {
        const QString n = QString::number(quint64(index) + 1);
        switch (level) {
        case Level::Archive:
            failure.where.prepend(QObject::tr("档案 %1").arg(n));
            break;
        case Level::Measurement:
            failure.where.prepend(QObject::tr("测量 %1").arg(n));
            break;
        case Level::Reading:
            failure.where.prepend(QObject::tr("读数 %1").arg(n));
            break;
        }
        throw;
    }
}

// Reads `count` byte arrays, each decoded by `read` into a copy of
// `prototype` appended to `list`.
template <typename List, typename Read>
void readList(DataReader& in, List& list, quint32 count, Level level, const typename List::value_type& prototype,
              Read&& read)
{
    list.reserve(int(count));  // bounded by the bytes left, see readCount
    for (quint32 i = 0; i < count; ++i) {
        within(level, i, [&] {
            DataReader blob = in.readBlock();
            list.append(prototype);
            read(blob, list.last());
            blob.expectEnd();
        });
    }
}

void readReading(DataReader& in, MeasureData_T& r)
{
    r.value = float(in.readDouble());
    r.time = in.readReadingTime();
    r.isNumber = in.readBool();
    r.isDashed = in.readBool();
    r.unit = in.readU8();
    r.text = in.readRepeatedString();
}

void readMeasurement(DataReader& in, Measurement& m, const Prototypes& proto)
{
    m.name = in.readString();
    m.time = in.readDateTime();
    m.picture = in.readPicture();
    readList(in, m.readings, in.readCount(kMinReadingEntry), Level::Reading, proto.reading, readReading);
    m.material = in.readU8();
    m.scale = in.readU8();
    m.impactDevice = in.readU8();
    m.impactDirection = in.readU8();
    m.unit = in.readU8();
    m.upperLimit = in.readDouble();
    m.lowerLimit = in.readDouble();
}

void readArchive(DataReader& in, Archive& a, const Prototypes& proto)
{
    a.name = in.readString();
    a.createTime = in.readDateTime();
    readList(in, a.measurements, in.readCount(kMinMeasurementEntry), Level::Measurement, proto.measurement,
             [&](DataReader& blob, Measurement& m) { readMeasurement(blob, m, proto); });
}

QList<Archive> readArchives(DataReader& in, const Prototypes& proto)
{
    const qint64 at = in.offset();
    const qint32 count = in.readI32();
    if (count < 0)
        in.failAt(at, QObject::tr("档案数量 %1 为负数").arg(count));
    // The count is read as a signed number but bounded like any list count.
    if (qint64(count) * kMinArchiveEntry > in.remaining())
        in.failAt(at, QObject::tr("数量 %1 超出剩余的 %2 字节所能容纳的").arg(count).arg(in.remaining()));
    QList<Archive> archives;
    readList(in, archives, quint32(count), Level::Archive, proto.archive,
             [&](DataReader& blob, Archive& a) { readArchive(blob, a, proto); });
    return archives;
}

QString describe(const DecodeFailure& failure)
{
    const QString at = QObject::tr("第 %1 字节：%2").arg(failure.offset).arg(failure.reason);
    if (failure.where.isEmpty())
        return at;
    return failure.where.join(QLatin1String(" / ")) + QStringLiteral("，") + at;
}

// Runs one decoder over the whole input; failures become the error text.
template <typename T, typename F>
std::optional<T> decode(const QByteArray& bytes, QString* error, F&& read)
{
    DecodeContext context(bytes.size());
    DataReader in(bytes.constData(), bytes.constData() + bytes.size(), 0, &context);
    try {
        return read(in);
    } catch (const DecodeFailure& failure) {
        const QString text = describe(failure);
        if (error)
            *error = text;
        return std::nullopt;
    }
}

}  // namespace

QByteArray readingToBytes(const MeasureData_T& reading)
{
    QByteArray out;
    DataWriter w(out);
    writeReading(w, reading);
    return out;
}

QByteArray measurementToBytes(const Measurement& measurement)
{
    QByteArray out;
    out.reserve(64 + measurement.readings.size() * 48);
    DataWriter w(out);
    writeMeasurement(w, measurement);
    return out;
}

QByteArray archiveToBytes(const Archive& archive)
{
    QByteArray out;
    DataWriter w(out);
    writeArchive(w, archive);
    return out;
}

QByteArray archivesToBytes(const QList<Archive>& archives)
{
    QByteArray out;
    DataWriter w(out);
    w.writeI32(archives.size());
    for (const Archive& a : archives) {
        const int at = w.beginBlock();
        writeArchive(w, a);
        w.endBlock(at);
    }
    return out;
}

std::optional<MeasureData_T> readingFromBytes(const QByteArray& bytes, QString* error)
{
    return decode<MeasureData_T>(bytes, error, [](DataReader& in) {
        MeasureData_T r;
        readReading(in, r);
        in.expectEnd();
        return r;
    });
}

std::optional<Measurement> measurementFromBytes(const QByteArray& bytes, QString* error)
{
    return decode<Measurement>(bytes, error, [](DataReader& in) {
        const Prototypes proto;
        Measurement m = proto.measurement;
        readMeasurement(in, m, proto);
        in.expectEnd();
        return m;
    });
}

std::optional<Archive> archiveFromBytes(const QByteArray& bytes, QString* error)
{
    return decode<Archive>(bytes, error, [](DataReader& in) {
        const Prototypes proto;
        Archive a = proto.archive;
        readArchive(in, a, proto);
        in.expectEnd();
        return a;
    });
}

std::optional<QList<Archive>> archivesFromBytes(const QByteArray& bytes, QString* error)
{
    return decode<QList<Archive>>(bytes, error, [](DataReader& in) {
        const Prototypes proto;
        QList<Archive> archives = readArchives(in, proto);
        in.expectEnd();
        return archives;
    });
}
