// Building the JSON view of the store.
#include "ArchiveJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

QJsonValue text(const QString& s)
{
    return s.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

QJsonValue time(const QDateTime& dt)
{
    if (!dt.isValid())
        return QJsonValue::Null;
    return dt.toLocalTime().toString(Qt::ISODateWithMs);
}

// The double whose shortest decimal form is the float's shortest form.
QJsonValue number(float v)
{
    if (!std::isfinite(v))
        return QJsonValue::Null;  // JSON has no NaN or infinity
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, v);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

QJsonObject readingJson(const MeasureData_T& r)
{
    return QJsonObject{
        {QStringLiteral("value"), number(r.value)},
        {QStringLiteral("time"), time(r.time)},
        {QStringLiteral("isNumber"), r.isNumber},
        {QStringLiteral("isDashed"), r.isDashed},
        {QStringLiteral("unit"), int(r.unit)},
        {QStringLiteral("text"), text(r.text)},
    };
}

QJsonObject measurementJson(Measurement m)
{
    m.computeStatistics();
    QJsonArray readings;
    for (const MeasureData_T& r : qAsConst(m.readings))
        readings.append(readingJson(r));
    QJsonValue picture = QJsonValue::Null;
    if (!m.picture.isNull())
        picture = QJsonObject{{QStringLiteral("width"), m.picture.width()},
                              {QStringLiteral("height"), m.picture.height()}};
    return QJsonObject{
        {QStringLiteral("name"), text(m.name)},
        {QStringLiteral("time"), time(m.time)},
        {QStringLiteral("picture"), picture},
        {QStringLiteral("material"), int(m.material)},
        {QStringLiteral("scale"), int(m.scale)},
        {QStringLiteral("impactDevice"), int(m.impactDevice)},
        {QStringLiteral("impactDirection"), int(m.impactDirection)},
        {QStringLiteral("unit"), int(m.unit)},
        {QStringLiteral("upperLimit"), m.upperLimit},
        {QStringLiteral("lowerLimit"), m.lowerLimit},
        {QStringLiteral("statistics"),
         QJsonObject{
             {QStringLiteral("readingCount"), m.readingCount},
             {QStringLiteral("maxValue"), number(m.maxValue)},
             {QStringLiteral("minValue"), number(m.minValue)},
             {QStringLiteral("meanValue"), number(m.meanValue)},
             {QStringLiteral("sDev"), number(m.sDev)},
         }},
        {QStringLiteral("readings"), readings},
    };
}

}  // namespace

QByteArray archivesToJson(const QList<Archive>& archives)
{
    QJsonArray list;
    for (const Archive& a : archives) {
        QJsonArray measurements;
        for (const Measurement& m : a.measurements)
            measurements.append(measurementJson(m));
        list.append(QJsonObject{
            {QStringLiteral("name"), text(a.name)},
            {QStringLiteral("createTime"), time(a.createTime)},
            {QStringLiteral("measurements"), measurements},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("archives"), list}}).toJson(QJsonDocument::Indented);
}
