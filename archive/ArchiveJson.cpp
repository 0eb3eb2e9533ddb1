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

void writeReading(JsonWriter& w, const MeasureData_T& r)
{
    w.raw("{");
    w.key("value");
    w.number(r.value);
    w.raw(", ");
    w.key("time");
    w.time(r.time);
    w.raw(", ");
    w.key("isNumber");
    w.boolean(r.isNumber);
    w.raw(", ");
    w.key("isDashed");
    w.boolean(r.isDashed);
    w.raw(", ");
    w.key("unit");
    w.integer(r.unit);
    w.raw(", ");
    w.key("text");
    w.text(r.text);
    w.raw("}");
}

void writeMeasurement(JsonWriter& w, Measurement m)
{
    m.computeStatistics();
    const char* in = "\n          ";
    w.raw("{");
    w.raw(in);
    w.key("name");
    w.text(m.name);
    w.raw(",");
    w.raw(in);
    w.key("time");
    w.time(m.time);
    w.raw(",");
    w.raw(in);
    w.key("picture");
    if (m.picture.isNull()) {
        w.raw("null");
    } else {
        w.raw("{");
        w.key("width");
        w.integer(m.picture.width());
        w.raw(", ");
        w.key("height");
        w.integer(m.picture.height());
        w.raw("}");
    }
    const std::pair<const char*, quint8> codes[] = {
        {"material", m.material}, {"scale", m.scale},           {"impactDevice", m.impactDevice},
        {"impactDirection", m.impactDirection},                  {"unit", m.unit},
    };
    for (const auto& [name, code] : codes) {
        w.raw(",");
        w.raw(in);
        w.key(name);
        w.integer(code);
    }
    w.raw(",");
    w.raw(in);
    w.key("upperLimit");
    w.number(m.upperLimit);
    w.raw(",");
    w.raw(in);
    w.key("lowerLimit");
    w.number(m.lowerLimit);
    w.raw(",");
    w.raw(in);
    w.key("statistics");
    w.raw("{");
    w.key("readingCount");
    w.integer(m.readingCount);
    const std::pair<const char*, float> stats[] = {
        {"maxValue", m.maxValue}, {"minValue", m.minValue}, {"meanValue", m.meanValue}, {"sDev", m.sDev}};
    for (const auto& [name, value] : stats) {
        w.raw(", ");
        w.key(name);
        w.number(value);
    }
    w.raw("},");
    w.raw(in);
    w.key("readings");
    w.raw("[");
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
        w.raw(i == 0 ? "\n    {\n      " : ",\n    {\n      ");
        w.key("name");
        w.text(a.name);
        w.raw(",\n      ");
        w.key("createTime");
        w.time(a.createTime);
        w.raw(",\n      ");
        w.key("measurements");
        w.raw("[");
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
