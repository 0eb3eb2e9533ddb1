// Draws a histogram or a line of many readings into the plot area of a
// chart, one device pixel column at a time (see ChartDecimation.h), so that
// what it costs is bounded by the plot's size on the screen.
#pragma once

#include <QGraphicsItem>
#include <QRectF>

class ReadingBuckets;

class ChartColumnsItem : public QGraphicsItem
{
public:
    enum Kind { Bars, Trace };

    // Draws `buckets` (kept by the caller, alive as long as this item) as
    // `kind` over a vertical axis from 0 to `axisMax`, inside the plot area
    // `plotArea` of the chart `parent` (in its coordinates).
    ChartColumnsItem(Kind kind, const ReadingBuckets* buckets, QGraphicsItem* parent);

    void setPlotArea(const QRectF& plotArea);
    // The vertical axis runs 0 .. axisMax now. When the buckets change, the
    // caller asks for a paint (update()).
    void setAxisMax(double axisMax);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Paint over `plot`, in the painter's coordinates, whose pixel columns
    // are `ratio` wide in the item's.
    void paintIn(QPainter* painter, const QRectF& plot, double ratio) const;
    double yOf(const QRectF& plot, double value) const;
    void paintBars(QPainter* painter, const QRectF& plot) const;
    void paintTrace(QPainter* painter, const QRectF& plot, double ratio) const;

    Kind kind_;
    const ReadingBuckets* buckets_;
    QRectF plotArea_;
    double axisMax_ = 30;
};
