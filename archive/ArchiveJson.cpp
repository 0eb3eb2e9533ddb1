// Writing the JSON view of the store. Written directly rather than through
// QJsonDocument, which sorts keys: the view keeps the documented key order and
// puts each reading on one line, so it reads top-down and greps well.
#include "ArchiveJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

class JsonWriter {
public:
    QByteArray& out() { return m_out; }

    void raw(const char* text) { m_out.append(text); }
    void key(const char* name)
    {
        m_out.append('"').append(name).append("\": ");
    }
    void text(const QString& s)
    {
        if (s.isNull()) {
            raw("null");
            return;
        }
        m_out.append('"');
        for (const char c : s.toUtf8()) {
            switch (c) {
            case '"':
                raw("\\\"");
                break;
            case '\\':
                raw("\\\\");
                break;
            case '\n':
                raw("\\n");
                break;
            case '\r':
                raw("\\r");
                break;
            case '\t':
                raw("\\t");
                break;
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
    // The fewest digits that read back to the same value; JSON has no NaN or
    // infinity, so those are null.
    template <typename Real>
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
    void integer(qint64 v) { m_out.append(QByteArray::number(v)); }
    void boolean(bool v) { raw(v ? "true" : "false"); }

private:
    QByteArray m_out;
};

// Opens an object and writes each member's separator, indentation and key;
// `indent` is empty for an object on one line.
class ObjectWriter {
public:
    ObjectWriter(JsonWriter& w, const char* indent) : m_w(w), m_indent(indent) {}
    JsonWriter& member(const char* name)
    {
        m_w.raw(m_first ? "{" : *m_indent ? "," : ", ");
        m_w.raw(m_indent);
        m_w.key(name);
        m_first = false;
        return m_w;
    }

private:
    JsonWriter& m_w;
    const char* m_indent;
    bool m_first = true;
};

void writeReading(JsonWriter& w, const MeasureData_T& r)
{
    ObjectWriter o(w, "");
    o.member("value").number(r.value);
    o.member("time").time(r.time);
    o.member("isNumber").boolean(r.isNumber);
    o.member("isDashed").boolean(r.isDashed);
    o.member("unit").integer(r.unit);
    o.member("text").text(r.text);
    w.raw("}");
}

void writeMeasurement(JsonWriter& w, Measurement m)
{
    m.computeStatistics();
    ObjectWriter o(w, "\n          ");
    o.member("name").text(m.name);
    o.member("time").time(m.time);
    if (m.picture.isNull()) {
        o.member("picture").raw("null");
    } else {
        ObjectWriter picture(o.member("picture"), "");
        picture.member("width").integer(m.picture.width());
        picture.member("height").integer(m.picture.height());
        w.raw("}");
    }
    o.member("material").integer(m.material);
    o.member("scale").integer(m.scale);
    o.member("impactDevice").integer(m.impactDevice);
    o.member("impactDirection").integer(m.impactDirection);
    o.member("unit").integer(m.unit);
    o.member("upperLimit").number(m.upperLimit);
    o.member("lowerLimit").number(m.lowerLimit);
    ObjectWriter stats(o.member("statistics"), "");
    stats.member("readingCount").integer(m.readingCount);
    stats.member("maxValue").number(m.maxValue);
    stats.member("minValue").number(m.minValue);
    stats.member("meanValue").number(m.meanValue);
    stats.member("sDev").number(m.sDev);
    w.raw("}");
    o.member("readings").raw("[");
    for (int i = 0; i < m.readings.size(); ++i) {
        w.raw(i == 0 ? "\n            " : ",\n            ");
        writeReading(w, m.readings.at(i));
    }
    w.raw(m.readings.isEmpty() ? "]" : "\n          ]");
    w.raw("\n        }");
}

}  // namespace

QByteArray archivesToJson(const QList<Archive>& archives)
{
    JsonWriter w;
    w.raw("{\n  \"archives\": [");
    for (int i = 0; i < archives.size(); ++i) {
        const Archive& a = archives.at(i);
        w.raw(i == 0 ? "\n    " : ",\n    ");
        ObjectWriter o(w, "\n      ");
        o.member("name").text(a.name);
        o.member("createTime").time(a.createTime);
        o.member("measurements").raw("[");
        for (int j = 0; j < a.measurements.size(); ++j) {
            w.raw(j == 0 ? "\n        " : ",\n        ");
            writeMeasurement(w, a.measurements.at(j));
        }
        w.raw(a.measurements.isEmpty() ? "]" : "\n      ]");
        w.raw("\n    }");
    }
    w.raw(archives.isEmpty() ? "]\n}\n" : "\n  ]\n}\n");
    return w.out();
}
