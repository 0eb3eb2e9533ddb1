// The CSV table of all readings. Written one Measurement at a time through
// QSaveFile, so a large store costs little memory and a failed export leaves
// nothing under the target's name.
#include "CsvExport.h"

#include "HardnessVocabulary.h"
#include "MeasurementAnalysis.h"

#include <QDir>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

const char kHeader[] =
    "archive,measurement,index,time,value,text,unit,notation,converted_from,material,scale,impact_device,"
    "impact_direction,material_code,scale_code,impact_device_code,impact_direction_code,unit_code,upper_limit,"
    "lower_limit,band,outlier";

constexpr quint8 kLeebUnit = 1;  // HL

// The shortest digits that read back to the same value, in fixed-point form
// (412.3, 0.0001, 1200); empty for a value that is not finite.
template<typename Real>
QByteArray fixedPoint(Real v)
{
    if (!std::isfinite(v))
        return {};
    // The longest: a double's 309 integer digits, or its 324 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (result.ec != std::errc())
        return {};
    return QByteArray(buffer, int(result.ptr - buffer));
}

QByteArray offsetText(int offset)
{
    const int minutes = std::abs(offset) / 60;
    QByteArray text(1, offset < 0 ? '-' : '+');
    text += QByteArray::number(minutes / 60).rightJustified(2, '0');
    text += ':';
    text += QByteArray::number(minutes % 60).rightJustified(2, '0');
    return text;
}

// The offset in force just before a local clock time that the zone skips:
// the last valid local time before it, found an hour at a time (a zone has
// skipped as much as a whole day).
std::optional<int> offsetBeforeGap(const QDate& date, const QTime& time)
{
    const QDateTime clock(date, time, Qt::UTC);
    for (int hours = 1; hours <= 48; ++hours) {
        const QDateTime earlier = clock.addSecs(-3600 * hours);
        const QDateTime local(earlier.date(), earlier.time(), Qt::LocalTime);
        if (local.isValid())
            return local.offsetFromUtc();
    }
    return std::nullopt;
}

// ISO 8601 to the second. A local time gets the offset this machine's zone has
// at that moment, UTC gets "Z", an offset or a named zone its own offset. A
// local time in the hour the zone skips when daylight saving starts keeps the
// clock time the instrument showed, with the offset in force before the gap.
QByteArray isoTime(const ReadingTime& time)
{
    if (time.isNull())
        return {};
    const QDateTime dt = time.toDateTime();
    if (!dt.isValid()) {
        if (time.timeSpec() != Qt::LocalTime || !time.date().isValid() || !time.time().isValid())
            return {};
        const std::optional<int> offset = offsetBeforeGap(time.date(), time.time());
        if (!offset)
            return {};
        const QDateTime clock(time.date(), time.time(), Qt::UTC);
        return clock.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + offsetText(*offset);
    }
    const QByteArray text = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    if (dt.timeSpec() == Qt::UTC)
        return text + 'Z';
    return text + offsetText(dt.offsetFromUtc());
}

// A text a spreadsheet would take for a formula (=, +, -, @, or a tab or
// carriage return before one) gets a leading apostrophe, so that opening the
// file runs nothing; the spreadsheet shows the text after it.
// Dashes alone, the instrument's text for no reading, are no formula and stay.
QByteArray guardedText(const QByteArray& utf8)
{
    if (utf8.isEmpty() || utf8.count('-') == utf8.size())
        return utf8;
    switch (utf8.at(0)) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return '\'' + utf8;
    default: return utf8;
    }
}

const char* bandText(std::optional<LimitBand> band)
{
    if (!band)
        return "";
    switch (*band) {
    case LimitBand::Low: return "low";
    case LimitBand::High: return "high";
    case LimitBand::Normal: break;
    }
    return "normal";
}

// One CSV record: fields separated by commas, quoted (with quotes doubled)
// when they hold a comma, a quote or a line break, ended by CRLF.
class Record
{
public:
    explicit Record(QByteArray& out) : m_out(out) {}
    Record& field(const QByteArray& utf8)
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
        const bool quoted = utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
        if (!quoted) {
            m_out += utf8;
            return *this;
        }
        m_out += '"';
        for (const char c : utf8) {
            if (c == '"')
                m_out += '"';
            m_out += c;
        }
        m_out += '"';
        return *this;
    }
    Record& field(const QString& text) { return field(text.toUtf8()); }
    Record& field(int number) { return field(QByteArray::number(number)); }
    void end() { m_out += "\r\n"; }

private:
    QByteArray& m_out;
    bool m_first = true;
};

// The fields every reading of a Measurement shares.
struct MeasurementFields {
    QByteArray material, scale, impactDevice, impactDirection, leebScale, upper, lower;
};

MeasurementFields measurementFields(const Measurement& m)
{
    MeasurementFields f;
    f.material = HardnessVocabulary::englishMaterialText(m.material, m.unit).toUtf8();
    f.scale = HardnessVocabulary::englishScaleText(m.scale).toUtf8();
    f.impactDevice = HardnessVocabulary::englishImpactDeviceText(m.impactDevice).toUtf8();
    f.impactDirection = HardnessVocabulary::englishDirectionText(m.impactDirection).toUtf8();
    f.leebScale = HardnessVocabulary::leebScale(m.impactDevice).toUtf8();
    if (hasUpperLimit(m))
        f.upper = fixedPoint(m.upperLimit);
    if (hasLowerLimit(m))
        f.lower = fixedPoint(m.lowerLimit);
    return f;
}

void appendMeasurement(QByteArray& out, const QByteArray& archiveName, const Measurement& m, const TestRecord& record)
{
    const QByteArray name = guardedText(m.name.toUtf8());
    QVector<QByteArray> recordFields;
    for (const QString& value : testRecordValues(record))
        recordFields.append(guardedText(value.toUtf8()));
    const MeasurementFields f = measurementFields(m);
    QVector<bool> outlier(m.readings.size(), false);
    const MeasurementAnalysis analysis = analyseMeasurement(m);
    if (analysis.outliers)
        for (int number : *analysis.outliers)
            outlier[number - 1] = true;

    for (int i = 0; i < m.readings.size(); ++i) {
        const MeasureData_T& r = m.readings.at(i);
        const bool numeric = r.isNumber && std::isfinite(r.value);
        const QByteArray value = numeric ? fixedPoint(r.value) : QByteArray();
        const QByteArray unit = HardnessVocabulary::unitText(r.unit).toUtf8();
        QByteArray notation;
        if (numeric) {
            const QByteArray shownUnit = r.unit == kLeebUnit && !f.leebScale.isEmpty() ? f.leebScale : unit;
            notation = shownUnit.isEmpty() ? value : value + ' ' + shownUnit;
        }
        const bool converted = !unit.isEmpty() && r.unit != kLeebUnit;

        Record row(out);
        row.field(archiveName).field(name).field(i + 1).field(isoTime(r.time)).field(value);
        // The instrument pads its texts to a fixed width (" 866.6").
        row.field(guardedText(r.text.trimmed().toUtf8()));
        row.field(unit).field(notation).field(converted ? f.leebScale : QByteArray());
        row.field(f.material).field(f.scale).field(f.impactDevice).field(f.impactDirection);
        row.field(m.material).field(m.scale).field(m.impactDevice).field(m.impactDirection).field(r.unit);
        row.field(f.upper).field(f.lower);
        row.field(QByteArray(numeric ? bandText(specificationBand(m, double(r.value))) : ""));
        row.field(QByteArray(outlier.at(i) ? "1" : ""));
        for (const QByteArray& field : recordFields)
            row.field(field);
        row.end();
    }
}

}  // namespace

bool exportCsv(const QList<Archive>& archives, const QString& fileName, QString* error, const StoreRecords& records)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    QSaveFile file(fileName);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        if (error)
            *error = QObject::tr("无法保存 CSV 文件 %1：%2").arg(shownName, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QByteArray chunk("\xEF\xBB\xBF");  // UTF-8 byte-order mark
    chunk += kHeader;
    // The test record's columns come after the reading's, so readers of
    // those keep their column numbers.
    for (const QString& key : testRecordKeys())
        chunk += ',' + key.toUtf8();
    chunk += "\r\n";
    auto flush = [&] {
        const bool written = file.write(chunk) == chunk.size();
        chunk.clear();
        return written;
    };
    for (int a = 0; a < archives.size(); ++a) {
        const Archive& archive = archives.at(a);
        const QByteArray archiveName = guardedText(archive.name.toUtf8());
        for (int m = 0; m < archive.measurements.size(); ++m) {
            appendMeasurement(chunk, archiveName, archive.measurements.at(m), recordAt(records, a, m));
            if (!flush())
                return fail(file.errorString());
        }
    }
    if (!flush())
        return fail(file.errorString());
    if (!file.commit())
        return fail(QObject::tr("写入文件失败，请检查磁盘空间和权限（%1）").arg(file.errorString()));
    return true;
}
