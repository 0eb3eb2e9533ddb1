// Writing the JSON view of the store. Written directly rather than through
// QJsonDocument, which sorts keys: the view keeps the documented key order and
// puts each reading on one line, so it reads top-down and greps well.
#include "ArchiveJson.h"

#include "MeasurementAnalysis.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

namespace {

class JsonWriter
{
public:
    QByteArray& out() { return m_out; }

    void raw(const char* text) { m_out.append(text); }
    void key(const char* name) { m_out.append('"').append(name).append("\": "); }
    void text(const QString& s)
    {
        if (s.isNull()) {
            raw("null");
            return;
        }
        m_out.append('"');
        for (const char c : s.toUtf8()) {
            switch (c) {
            case '"': raw("\\\""); break;
            case '\\': raw("\\\\"); break;
            case '\n': raw("\\n"); break;
            case '\r': raw("\\r"); break;
            case '\t': raw("\\t"); break;
            default:
                if (uchar(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(uchar(c)));
                    raw(escaped);
                } else {
                    m_out.append(c);
                }
            }
        }
        m_out.append('"');
    }
    // Local time with milliseconds; null for a null or invalid date-time.
    void time(const QDateTime& dt)
    {
        if (!dt.isValid())
            raw("null");
        else
            text(dt.toLocalTime().toString(Qt::ISODateWithMs));
    }
    // A reading's time. A local clock time that the zone skips (the hour
    // lost when daylight saving starts) is no valid QDateTime, but it is what
    // the instrument's clock showed: printed as it is.
    void time(const ReadingTime& t)
    {
        if (t.timeSpec() == Qt::LocalTime && t.date().isValid() && t.time().isValid())
            text(QDateTime(t.date(), t.time(), Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        else
            time(t.toDateTime());
    }
    // The fewest digits that read back to the same value; JSON has no NaN or
    // infinity, so those are null.
    template<typename Real>
    void number(Real v)
    {
        if (!std::isfinite(v)) {
            raw("null");
            return;
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        m_out.append(buffer, int(result.ptr - buffer));
    }
    // A figure computed from the readings (a mean, a deviation, a ratio):
    // 15 significant digits, all a double holds for certain, so the last
    // bits of the arithmetic (456.20000000000005) are not shown as digits.
    void computed(double v)
    {
        if (!std::isfinite(v)) {
            raw("null");
            return;
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
        m_out.append(buffer, int(result.ptr - buffer));
    }
    void integer(qint64 v) { m_out.append(QByteArray::number(v)); }
    // A figure that may be undefined: null then.
    template<typename T>
    void figure(const std::optional<T>& v)
    {
        if (!v)
            raw("null");
        else if constexpr (std::is_integral_v<T>)
            integer(*v);
        else
            number(*v);
    }
    void computed(const std::optional<double>& v)
    {
        if (v)
            computed(*v);
        else
            raw("null");
    }
    void boolean(bool v) { raw(v ? "true" : "false"); }

private:
    QByteArray m_out;
};

// Line break and indentation for nesting depth `depth` (two spaces a level).
QByteArray newline(int depth)
{
    return '\n' + QByteArray(2 * depth, ' ');
}

// An object whose members each start a line at `depth`, or, with depth -1,
// an object on one line. Writes the separator and key of each member.
class ObjectWriter
{
public:
    ObjectWriter(JsonWriter& w, int depth) : m_w(w), m_depth(depth) {}
    JsonWriter& member(const char* name)
    {
        m_w.raw(m_first ? "{" : m_depth < 0 ? ", " : ",");
        if (m_depth >= 0)
            m_w.out().append(newline(m_depth));
        m_w.key(name);
        m_first = false;
        return m_w;
    }
    void close()
    {
        if (m_depth >= 0)
            m_w.out().append(newline(m_depth - 1));
        m_w.raw("}");
    }

private:
    JsonWriter& m_w;
    int m_depth;
    bool m_first = true;
};

// An array with one element a line at `depth`.
template<typename List, typename Write>
void writeArray(JsonWriter& w, const List& list, int depth, Write&& write)
{
    w.raw("[");
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            w.raw(",");
        w.out().append(newline(depth));
        write(w, list.at(i));
    }
    if (!list.isEmpty())
        w.out().append(newline(depth - 1));
    w.raw("]");
}

void writeReading(JsonWriter& w, const MeasureData_T& r)
{
    ObjectWriter o(w, -1);
    o.member("value").number(r.value);
    o.member("time").time(r.time);
    o.member("isNumber").boolean(r.isNumber);
    o.member("isDashed").boolean(r.isDashed);
    o.member("unit").integer(r.unit);
    o.member("text").text(r.text);
    o.close();
}

void writeAnalysis(JsonWriter& w, const MeasurementAnalysis& a)
{
    ObjectWriter o(w, -1);
    o.member("n").integer(a.n);
    o.member("total").integer(a.total);
    o.member("max").figure(a.max);
    o.member("min").figure(a.min);
    o.member("mean").computed(a.mean);
    o.member("sd").computed(a.sd);
    o.member("range").figure(a.range);
    o.member("cv").computed(a.cv);
    o.member("cp").computed(a.cp);
    o.member("cpk").computed(a.cpk);
    o.member("cpu").computed(a.cpu);
    o.member("cpl").computed(a.cpl);
    o.member("below").figure(a.below);
    o.member("above").figure(a.above);
    o.member("within").figure(a.within);
    JsonWriter& outliers = o.member("outliers");
    if (a.outliers) {
        outliers.raw("[");
        for (int i = 0; i < a.outliers->size(); ++i) {
            if (i > 0)
                outliers.raw(", ");
            outliers.integer(a.outliers->at(i));
        }
        outliers.raw("]");
    } else {
        outliers.raw("null");
    }
    o.member("mixedUnits").boolean(a.mixedUnits);
    o.close();
}

void writeRecord(JsonWriter& w, const TestRecord& record)
{
    ObjectWriter o(w, -1);
    const QStringList keys = testRecordKeys();
    const QStringList values = testRecordValues(record);
    for (int i = 0; i < keys.size(); ++i)
        o.member(keys.at(i).toLatin1().constData()).text(values.at(i));
    o.close();
}

void writeMeasurement(JsonWriter& w, const Measurement& measurement, const TestRecord& record)
{
    Measurement m = measurement;
    m.computeStatistics();
    ObjectWriter o(w, 5);
    o.member("name").text(m.name);
    o.member("time").time(m.time);
    if (m.picture.isNull()) {
        o.member("picture").raw("null");
    } else {
        ObjectWriter picture(o.member("picture"), -1);
        picture.member("width").integer(m.picture.width());
        picture.member("height").integer(m.picture.height());
        picture.close();
    }
    o.member("material").integer(m.material);
    o.member("scale").integer(m.scale);
    o.member("impactDevice").integer(m.impactDevice);
    o.member("impactDirection").integer(m.impactDirection);
    o.member("unit").integer(m.unit);
    o.member("upperLimit").number(m.upperLimit);
    o.member("lowerLimit").number(m.lowerLimit);
    ObjectWriter stats(o.member("statistics"), -1);
    stats.member("readingCount").integer(m.readingCount);
    stats.member("maxValue").number(m.maxValue);
    stats.member("minValue").number(m.minValue);
    stats.member("meanValue").number(m.meanValue);
    stats.member("sDev").number(m.sDev);
    stats.close();
    writeAnalysis(o.member("analysis"), analyseMeasurement(m));
    writeRecord(o.member("record"), record);
    writeArray(o.member("readings"), m.readings, 6, writeReading);
    o.close();
}

}  // namespace

QByteArray archivesToJson(const QList<Archive>& archives, const StoreRecords& records)
{
    JsonWriter w;
    ObjectWriter store(w, 1);
    int a = 0;
    writeArray(store.member("archives"), archives, 2, [&](JsonWriter& out, const Archive& archive) {
        ObjectWriter o(out, 3);
        o.member("name").text(archive.name);
        o.member("createTime").time(archive.createTime);
        int m = 0;
        writeArray(o.member("measurements"), archive.measurements, 4,
                   [&](JsonWriter& item, const Measurement& measurement) {
                       writeMeasurement(item, measurement, recordAt(records, a, m++));
                   });
        o.close();
        ++a;
    });
    store.close();
    w.raw("\n");
    return w.out();
}
