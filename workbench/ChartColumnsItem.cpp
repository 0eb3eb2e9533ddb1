// The pixel-column drawing of a chart of many readings.
#include "ChartColumnsItem.h"

#include "ChartBuilder.h"
#include "ChartDecimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// Above the plot's background, grid and axis lines, as the chart library
// draws its series.
constexpr qreal kSeriesZ = 4;

}  // namespace

ChartColumnsItem::ChartColumnsItem(Kind kind, const ReadingBuckets* buckets, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      kind_(kind),
      buckets_(buckets)
{
    setZValue(kSeriesZ);
}

void ChartColumnsItem::setPlotArea(const QRectF& plotArea)
{
    if (plotArea == plotArea_)
        return;
    prepareGeometryChange();
    plotArea_ = plotArea;
}

void ChartColumnsItem::setAxisMax(double axisMax)
{
    axisMax_ = axisMax;
    update();
}

QRectF ChartColumnsItem::boundingRect() const
{
    return plotArea_;
}

void ChartColumnsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (plotArea_.isEmpty() || !(axisMax_ > 0))
        return;
    painter->save();
    painter->setClipRect(plotArea_);
    if (kind_ == Bars)
        paintBars(painter);
    else
        paintTrace(painter);
    painter->restore();
}

double ChartColumnsItem::yOf(double value) const
{
    return plotArea_.bottom() - value / axisMax_ * plotArea_.height();
}

// Per column, a bar from 0 to the top of each band present: the high band
// first, then the normal and the low one over it, so that where the bands
// lie at different heights (as their limits make them) each shows.
void ChartColumnsItem::paintBars(QPainter* painter) const
{
    const QVector<BarColumn> columns = barColumns(*buckets_, plotArea_.left(), plotArea_.width());
    const double base = yOf(0);
    const ChartBand order[3] = {ChartBandHigh, ChartBandNormal, ChartBandLow};
    const QColor colours[3] = {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow};
    painter->setPen(Qt::NoPen);
    QVector<QRectF> rects;
    rects.reserve(columns.size());
    for (ChartBand band : order) {
        rects.clear();
        for (const BarColumn& column : columns)
            if (column.bands & (1u << band))
                rects.append(
                    QRectF(QPointF(column.x, yOf(column.top[band])), QPointF(column.x + 1, base)).normalized());
        painter->setBrush(colours[band]);
        painter->drawRects(rects);
    }
}

// The area under the line up to each column's highest point, then the line
// through each column from where it enters, over its lowest and highest
// point, to where it leaves.
void ChartColumnsItem::paintTrace(QPainter* painter) const
{
    const QVector<TraceColumn> columns = traceColumns(*buckets_, plotArea_.left(), plotArea_.width());
    if (columns.isEmpty())
        return;
    QPainterPath area;
    QPainterPath line;
    area.moveTo(columns.first().x + 0.5, plotArea_.bottom());
    for (const TraceColumn& column : columns) {
        const double x = column.x + 0.5;
        area.lineTo(x, yOf(column.max));
        if (line.elementCount() == 0)
            line.moveTo(x, yOf(column.first));
        else
            line.lineTo(x, yOf(column.first));
        line.lineTo(x, yOf(column.min));
        line.lineTo(x, yOf(column.max));
        line.lineTo(x, yOf(column.last));
    }
    area.lineTo(columns.last().x + 0.5, plotArea_.bottom());
    area.closeSubpath();

    painter->setPen(Qt::NoPen);
    painter->setBrush(chartAreaBrush());
    painter->drawPath(area);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(chartcolors::kLine, 3));
    painter->drawPath(line);
}
