// What both charts are built from in Qt Charts: fonts, axes, legend, the area's fill, a chart out of its scene.
#include "ChartCommon.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLegend>
#include <QLinearGradient>
#include <QPointer>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace chartcommon {

QFont reportFont()
{
    return QFont(QStringLiteral("Consolas"), 36, QFont::Black, false);
}

bool axesHaveFonts(const QChart* chart, bool largeFonts)
{
    const QFont font = reportFont();
    for (const QAbstractAxis* axis : chart->axes())
        if ((axis->labelsFont() == font) != largeFonts)
            return false;
    return true;
}

void setValueTicks(QValueAxis* axis, const ValueAxisTicks& ticks)
{
    // Fixed ticks from the axis' minimum: with the range a whole number of
    // steps from 0, every tick lands on a multiple of the step.
    // Set only what differs: a live reading mostly leaves the axis as it is.
    const QString format = QStringLiteral("%.%1f").arg(ticks.decimals);
    if (axis->tickType() != QValueAxis::TicksFixed)
        axis->setTickType(QValueAxis::TicksFixed);
    if (axis->min() != 0.0 || axis->max() != ticks.max)
        axis->setRange(0.0, ticks.max);
    if (axis->tickCount() != ticks.tickCount())
        axis->setTickCount(ticks.tickCount());
    if (axis->labelFormat() != format)
        axis->setLabelFormat(format);
}

void finishAxes(QChart* chart, const ValueAxisTicks& up, bool largeFonts)
{
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            setValueTicks(values, up);
    if (!largeFonts)
        return;
    const QFont font = reportFont();
    for (QAbstractAxis* axis : chart->axes())
        axis->setLabelsFont(font);
}

bool setWholeTicks(QValueAxis* axis, int n, double plotWidth)
{
    const double labelWidth = QFontMetricsF(axis->labelsFont()).horizontalAdvance(QString::number(std::max(n, 1)));
    const double interval = wholeTickInterval(n, plotWidth, labelWidth);
    if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickAnchor() == 0 && axis->tickInterval() == interval)
        return false;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(interval);
    return true;
}

void setLineAxisRange(QValueAxis* axis, int n)
{
    const AxisRange range = lineAxisRange(n);
    axis->setRange(range.min, range.max);
}

void hideLegend(QChart* chart)
{
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->hide();
}

OutOfScene::OutOfScene(QChart* chart) : chart_(chart), scene_(chart->scene())
{
    if (!scene_)
        return;
    // What the event loop would do next for the scene (polish the items
    // added last time, process their updates) is done now, so that
    // taking the items out does not search for each in those lists.
    QCoreApplication::sendPostedEvents(scene_, QEvent::MetaCall);
    scene_->removeItem(chart_);
}

OutOfScene::~OutOfScene()
{
    if (scene_)
        scene_->addItem(chart_);
}

void removeAxes(QChart* chart)
{
    QList<QPointer<QGraphicsObject>> items;
    for (QGraphicsItem* item : chart->childItems())
        if (QGraphicsObject* object = item->toGraphicsObject())
            items << object;
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    for (const QPointer<QGraphicsObject>& object : items)
        if (object)
            QCoreApplication::sendPostedEvents(object, QEvent::DeferredDelete);
}

}  // namespace chartcommon

QBrush chartAreaBrush()
{
    QLinearGradient gradient(QPointF(0, 1), QPointF(0, 0));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, chartcolors::kAreaBottom);
    gradient.setColorAt(1.0, chartcolors::kAreaTop);
    return QBrush(gradient);
}
