// The info texts of Archives and Measurements. Their labels are translated in
// the generic QObject context, like the vocabulary they show.
#include "ItemInfoText.h"

#include "HardnessVocabulary.h"

#include <QObject>
#include <QStringList>

namespace {

// A 24-hour clock with seconds, shared by both texts.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The label and the value are separated by one tab.
QString line(const QString& label, const QString& value)
{
    return label + QLatin1Char('\t') + value;
}

}  // namespace

// Two lines joined by newlines, with no trailing newline.
QString archiveInfoText(const Archive& archive)
{
    return QStringList{line(QObject::tr("档案名称"), archive.name),
                       line(QObject::tr("创建时间"), archive.createTime.toString(kTimeFormat))}
        .join(QLatin1Char('\n'));
}

// The labels carry trailing spaces inside the translated text, which pads them to the width of the
// longest one. The limits use 6 significant digits, so 1234567 shows as 1.23457e+06.
QString measurementInfoText(const Measurement& measurement)
{
    const HardnessVocabulary vocabulary;
    return QStringList{
        line(QObject::tr("测量名称   "), measurement.name),
        line(QObject::tr("测量时间   "), measurement.time.toString(kTimeFormat)),
        line(QObject::tr("数据数量   "), QString::number(measurement.readings.size())),
        line(QObject::tr("硬度/强度制"), vocabulary.scaleText(measurement.scale)),
        line(QObject::tr("测量材料   "), vocabulary.materialText(measurement.material, measurement.unit)),
        line(QObject::tr("测量单位   "), HardnessVocabulary::unitText(measurement.unit)),
        line(QObject::tr("冲击装置   "), vocabulary.impactDeviceText(measurement.impactDevice)),
        line(QObject::tr("冲击方向   "), vocabulary.directionText(measurement.impactDirection)),
        line(QObject::tr("上限阈值   "), QString::number(measurement.upperLimit, 'g', 6)),
        line(QObject::tr("下限阈值   "), QString::number(measurement.lowerLimit, 'g', 6)),
    }
        .join(QLatin1Char('\n'));
}
