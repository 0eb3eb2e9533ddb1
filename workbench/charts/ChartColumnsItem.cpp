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

// The columns are the device's pixel columns: on a scaled screen (a device
// pixel ratio of 2, or 1.5) the plot has that many more of them, and each
// holds what the full chart shows there in its own colour. Columns of the
// item's own coordinates would be 1.5 device pixels wide at a ratio of 1.5,
// their shared edges blended into colours no band has, and at a ratio of 2
// would show half the detail the screen can. So the painter draws in device
// pixels, over the plot mapped to them.
void ChartColumnsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (plotArea_.isEmpty() || !(axisMax_ > 0))
        return;
    painter->save();
    painter->setClipRect(plotArea_);
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0) {
        painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
        paintIn(painter, toDevice.mapRect(plotArea_), toDevice.m11());
    } else {
        paintIn(painter, plotArea_, 1);  // rotated or mirrored: in the item's own columns
    }
    painter->restore();
}

void ChartColumnsItem::paintIn(QPainter* painter, const QRectF& plot, double ratio) const
{
    if (kind_ == Bars)
        paintBars(painter, plot);
    else
        paintTrace(painter, plot, ratio);
}

double ChartColumnsItem::yOf(const QRectF& plot, double value) const
{
    return plot.bottom() - value / axisMax_ * plot.height();
}

// Per column, a bar from 0 to the top of each band present: the high band
// first, then the normal and the low one over it, so that where the bands
// lie at different heights (as their limits make them) each shows.
void ChartColumnsItem::paintBars(QPainter* painter, const QRectF& plot) const
{
    const QVector<BarColumn> columns = barColumns(*buckets_, plot.left(), plot.width());
    const double base = yOf(plot, 0);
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
                    QRectF(QPointF(column.x, yOf(plot, column.top[band])), QPointF(column.x + 1, base)).normalized());
        painter->setBrush(colours[band]);
        painter->drawRects(rects);
    }
}

// The area under the line up to each column's highest point, then the line:
// in each column from its lowest to its highest point, and from where it
// leaves one column to where it enters the next. Drawn as separate lines:
// stroked as one path of thousands of overlapping turns, a wide pen costs
// hundreds of milliseconds. The line is 3 pixels of the item wide, `ratio`
// device pixels each.
void ChartColumnsItem::paintTrace(QPainter* painter, const QRectF& plot, double ratio) const
{
    const QVector<TraceColumn> columns = traceColumns(*buckets_, plot.left(), plot.width());
    if (columns.isEmpty())
        return;
    QPolygonF area;
    area.reserve(columns.size() + 2);
    QVector<QLineF> lines;
    lines.reserve(2 * columns.size());
    area << QPointF(columns.first().x + 0.5, plot.bottom());
    for (int i = 0; i < columns.size(); ++i) {
        const TraceColumn& column = columns.at(i);
        const double x = column.x + 0.5;
        area << QPointF(x, yOf(plot, column.max));
        lines << QLineF(x, yOf(plot, column.min), x, yOf(plot, column.max));
        if (i + 1 < columns.size())
            lines << QLineF(x, yOf(plot, column.last), columns.at(i + 1).x + 0.5, yOf(plot, columns.at(i + 1).first));
    }
    area << QPointF(columns.last().x + 0.5, plot.bottom());

    painter->setPen(Qt::NoPen);
    painter->setBrush(chartAreaBrush());
    painter->drawPolygon(area);
    painter->setPen(QPen(chartcolors::kLine, 3 * ratio));
    painter->drawLines(lines);
}
