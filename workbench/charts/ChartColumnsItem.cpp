// The pixel-column drawing of a chart of many readings.
#include "ChartColumnsItem.h"

#include "ChartBuilder.h"
#include "ChartDecimation.h"

#include <QPainter>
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
    if (axisMax == axisMax_)
        return;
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

// The area under the line up to each column's highest point, then the line:
// in each column from its lowest to its highest point, and from where it
// leaves one column to where it enters the next. Drawn as separate lines:
// stroked as one path of thousands of overlapping turns, a wide pen costs
// hundreds of milliseconds.
void ChartColumnsItem::paintTrace(QPainter* painter) const
{
    const QVector<TraceColumn> columns = traceColumns(*buckets_, plotArea_.left(), plotArea_.width());
    if (columns.isEmpty())
        return;
    QPolygonF area;
    area.reserve(columns.size() + 2);
    QVector<QLineF> lines;
    lines.reserve(2 * columns.size());
    area << QPointF(columns.first().x + 0.5, plotArea_.bottom());
    for (int i = 0; i < columns.size(); ++i) {
        const TraceColumn& column = columns.at(i);
        const double x = column.x + 0.5;
        area << QPointF(x, yOf(column.max));
        lines << QLineF(x, yOf(column.min), x, yOf(column.max));
        if (i + 1 < columns.size())
            lines << QLineF(x, yOf(column.last), columns.at(i + 1).x + 0.5, yOf(columns.at(i + 1).first));
    }
    area << QPointF(columns.last().x + 0.5, plotArea_.bottom());

    painter->setPen(Qt::NoPen);
    painter->setBrush(chartAreaBrush());
    painter->drawPolygon(area);
    painter->setPen(QPen(chartcolors::kLine, 3));
    painter->drawLines(lines);
}
