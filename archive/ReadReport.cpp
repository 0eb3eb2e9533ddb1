// Texts of the damage a tolerant read met.
#include "ReadReport.h"

#include <QObject>

namespace {

// With no name (empty, or null because the damage came before the name was read), only the place
// is shown. Otherwise the name follows the place in quotes.
QString named(const QString& place, const QString& name)
{
    if (name.isEmpty())
        return place;
    return QObject::tr("%1“%2”").arg(place, name);
}

// "档案 2“a” / 测量 1“b”" down to the Measurement (or the Archive).
QString container(const ReadDamage& d)
{
    QString text = named(QObject::tr("档案 %1").arg(d.archive + 1), d.archiveName);
    // A measurement of -1 means the damage lies in the Archive's own fields, so the path ends at
    // the Archive.
    if (d.measurement >= 0)
        text += QLatin1String(" / ") + named(QObject::tr("测量 %1").arg(d.measurement + 1), d.measurementName);
    return text;
}

QString at(const ReadDamage& d)
{
    return QObject::tr("第 %1 字节：%2").arg(d.offset).arg(d.reason);
}

}  // namespace

QString ReadDamage::text() const
{
    QString place = container(*this);
    // A reading of -1 means the damage is in the enclosing item's own fields, and the path stops
    // there.
    if (reading >= 0)
        place += QLatin1String(" / ") + QObject::tr("读数 %1").arg(reading + 1);
    return place + QStringLiteral("，") + at(*this);
}

QStringList ReadReport::summaryLines() const
{
    QStringList lines;
    for (int i = 0; i < damage.size(); ++i) {
        const ReadDamage& d = damage.at(i);
        if (d.reading < 0) {
            lines.append(d.text());
            continue;
        }
        // A run of damaged readings of one Measurement.
        int n = 1;
        // Only consecutive entries for the same Archive and Measurement join a run. Because damage
        // is kept in file order, a damaged reading of another Measurement, or damage in item
        // fields, ends the run.
        while (i + n < damage.size() && damage.at(i + n).reading >= 0 && damage.at(i + n).archive == d.archive &&
               damage.at(i + n).measurement == d.measurement)
            ++n;
        if (n == 1) {
            lines.append(d.text());
        } else {
            // A grouped line shows the offset and reason of the run's first reading only.
            lines.append(QObject::tr("%1：%2 个读数已损坏，第一个是读数 %3，%4")
                             .arg(container(d))
                             .arg(n)
                             .arg(d.reading + 1)
                             .arg(at(d)));
        }
        // This skips the rest of the run. With a run of 3 starting at i = 2, i becomes 4, and the
        // loop's ++i moves on to entry 5.
        i += n - 1;
    }
    return lines;
}
