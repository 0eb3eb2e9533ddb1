// Encoding and decoding of readings, Measurements, Archives and the data file,
// field by field in file order.
#include "ArchiveCodec.h"

#include "DataStreamFormat.h"

#include <QObject>
#include <QtGlobal>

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
template<typename F>
void within(Level level, quint32 index, F&& read)
{
    try {
        read();
    } catch (DecodeFailure& failure) {
        const QString n = QString::number(quint64(index) + 1);
        switch (level) {
        case Level::Archive: failure.where.prepend(QObject::tr("档案 %1").arg(n)); break;
        case Level::Measurement: failure.where.prepend(QObject::tr("测量 %1").arg(n)); break;
        case Level::Reading: failure.where.prepend(QObject::tr("读数 %1").arg(n)); break;
        }
        throw;
    }
}

// A tolerant read's record of where it is and what it met; strict reads have
// none, and any failure ends them.
class DamageLog
{
public:
    explicit DamageLog(ReadReport& report) : m_report(report) {}

    void enterArchive(int index)
    {
        m_archive = index;
        m_measurement = -1;
        m_archiveName = QString();
        m_measurementName = QString();
    }
    void enterMeasurement(int index)
    {
        m_measurement = index;
        m_measurementName = QString();
    }
    void setArchiveName(const QString& name) { m_archiveName = name.isNull() ? QStringLiteral("") : name; }
    void setMeasurementName(const QString& name) { m_measurementName = name.isNull() ? QStringLiteral("") : name; }
    void record(const DecodeFailure& failure, int reading = -1)
    {
        ReadDamage d;
        d.archive = m_archive;
        d.measurement = m_measurement;
        d.reading = reading;
        d.offset = failure.offset;
        d.reason = failure.reason;
        d.archiveName = m_archiveName;
        d.measurementName = m_measurementName;
        m_report.damage.append(d);
    }

private:
    ReadReport& m_report;
    int m_archive = -1;
    int m_measurement = -1;
    QString m_archiveName;
    QString m_measurementName;
};

// Runs one step of a read. Strict (no log): a failure goes on up. Tolerant: a
// failure is recorded and the step reports false, so the caller keeps what it
// has and stops where the bytes can no longer be trusted.
template<typename F>
bool step(DamageLog* log, F&& read, int reading = -1)
{
    if (!log) {
        read();
        return true;
    }
    try {
        read();
        return true;
    } catch (const DecodeFailure& failure) {
        log->record(failure, reading);
        return false;
    }
}

// The count in front of a list. Strict: a count the bytes left cannot hold
// fails. Tolerant: it is recorded and the list is read for as long as its
// bytes last (`capped`), since the elements behind a bad count may be fine.
struct ListCount {
    quint32 count = 0;
    bool capped = false;
};

ListCount readListCount(DataReader& in, qint64 minElementBytes, DamageLog* log)
{
    if (!log)
        return {in.readCount(minElementBytes), false};
    const qint64 at = in.offset();
    const quint32 count = in.readU32();
    if (qint64(count) * minElementBytes <= in.remaining())
        return {count, false};
    log->record(
        DecodeFailure{at, QObject::tr("数量 %1 超出剩余的 %2 字节所能容纳的").arg(count).arg(in.remaining()), {}});
    return {count, true};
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

// Tolerant: a reading is kept only when all its fields read (half a reading
// is no reading); one that does not is left out and the next one is read, as
// its blob's length says where that starts. Returns false when a blob's
// length cannot be trusted, which ends the list.
bool readReadings(DataReader& in, Measurement& m, const Prototypes& proto, DamageLog* log)
{
    ListCount list;
    if (!step(log, [&] { list = readListCount(in, kMinReadingEntry, log); }))
        return false;
    if (!list.capped)
        m.readings.reserve(int(list.count));  // bounded by the bytes left
    for (quint32 i = 0; i < list.count && !(list.capped && in.atEnd()); ++i) {
        if (!log) {
            within(Level::Reading, i, [&] {
                DataReader blob = in.readBlock();
                m.readings.append(proto.reading);
                readReading(blob, m.readings.last());
                blob.expectEnd();
            });
            continue;
        }
        DataReader blob(nullptr, nullptr, 0, nullptr);
        if (!step(
                log, [&] { blob = in.readBlock(); }, int(i)))
            return false;
        m.readings.append(proto.reading);
        if (!step(
                log, [&] { readReading(blob, m.readings.last()); }, int(i)))
            m.readings.removeLast();
        else
            step(
                log, [&] { blob.expectEnd(); }, int(i));  // kept: its fields all read
    }
    return true;
}

// Tolerant: the fields before the damage are kept, the others keep their
// defaults; a picture that is whole but does not decode is left out and the
// fields after it still read. Returns true when every field read.
bool readMeasurement(DataReader& in, Measurement& m, const Prototypes& proto, DamageLog* log)
{
    if (!step(log, [&] {
            m.name = in.readString();
            if (log)
                log->setMeasurementName(m.name);
            m.time = in.readDateTime();
        }))
        return false;
    DataReader::PictureBytes picture;
    if (!step(log, [&] { picture = in.takePicture(); }))
        return false;
    const bool pictureRead = step(log, [&] { m.picture = in.decodePicture(picture); });
    if (!readReadings(in, m, proto, log))
        return false;
    const bool settingsRead = step(log, [&] {
        m.material = in.readU8();
        m.scale = in.readU8();
        m.impactDevice = in.readU8();
        m.impactDirection = in.readU8();
        m.unit = in.readU8();
        m.upperLimit = in.readDouble();
        m.lowerLimit = in.readDouble();
    });
    return pictureRead && settingsRead;
}

// Tolerant: every Measurement reached is kept, each as far as it reads.
bool readArchive(DataReader& in, Archive& a, const Prototypes& proto, DamageLog* log)
{
    if (!step(log, [&] {
            a.name = in.readString();
            if (log)
                log->setArchiveName(a.name);
            a.createTime = in.readDateTime();
        }))
        return false;
    ListCount list;
    if (!step(log, [&] { list = readListCount(in, kMinMeasurementEntry, log); }))
        return false;
    if (!list.capped)
        a.measurements.reserve(int(list.count));
    bool whole = !list.capped;
    bool framed = true;  // false once a blob's length cannot be trusted
    for (quint32 i = 0; framed && i < list.count && !(list.capped && in.atEnd()); ++i) {
        within(Level::Measurement, i, [&] {
            if (log)
                log->enterMeasurement(int(i));
            DataReader blob(nullptr, nullptr, 0, nullptr);
            framed = step(log, [&] { blob = in.readBlock(); });
            if (!framed)
                return;
            a.measurements.append(proto.measurement);
            if (readMeasurement(blob, a.measurements.last(), proto, log))
                step(log, [&] { blob.expectEnd(); });
            else
                whole = false;
        });
    }
    whole = whole && framed;
    if (log)
        log->enterMeasurement(-1);
    return whole;
}

QList<Archive> readArchives(DataReader& in, const Prototypes& proto, DamageLog* log)
{
    const qint64 at = in.offset();
    const qint32 count = in.readI32();
    if (count < 0)
        in.failAt(at, QObject::tr("档案数量 %1 为负数").arg(count));
    // The count is read as a signed number but bounded like any list count.
    if (qint64(count) * kMinArchiveEntry > in.remaining())
        in.failAt(at, QObject::tr("数量 %1 超出剩余的 %2 字节所能容纳的").arg(count).arg(in.remaining()));
    QList<Archive> archives;
    archives.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        within(Level::Archive, quint32(i), [&] {
            DataReader blob = in.readBlock();  // the outer level: no tolerance
            archives.append(proto.archive);
            if (log)
                log->enterArchive(i);
            if (readArchive(blob, archives.last(), proto, log))
                step(log, [&] { blob.expectEnd(); });
        });
    }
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
template<typename T, typename F>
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
        readMeasurement(in, m, proto, nullptr);
        in.expectEnd();
        return m;
    });
}

std::optional<Archive> archiveFromBytes(const QByteArray& bytes, QString* error)
{
    return decode<Archive>(bytes, error, [](DataReader& in) {
        const Prototypes proto;
        Archive a = proto.archive;
        readArchive(in, a, proto, nullptr);
        in.expectEnd();
        return a;
    });
}

std::optional<QList<Archive>> archivesFromBytes(const QByteArray& bytes, QString* error, ReadReport* report)
{
    ReadReport found;
    std::optional<DamageLog> log;
    if (report)
        log.emplace(found);
    std::optional<QList<Archive>> archives = decode<QList<Archive>>(bytes, error, [&](DataReader& in) {
        const Prototypes proto;
        QList<Archive> read = readArchives(in, proto, log ? &*log : nullptr);
        // Left over from a longer file or padding: no Archive is in them.
        if (!in.atEnd()) {
            found.ignoredTrailingBytes = in.remaining();
            qDebug("archive: %lld bytes after the last Archive, at byte %lld, ignored", in.remaining(), in.offset());
        }
        return read;
    });
    if (report && archives)
        *report = found;
    return archives;
}
