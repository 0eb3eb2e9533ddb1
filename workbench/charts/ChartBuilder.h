// The histogram and the line chart of a Measurement's numeric readings: what
// they hold (bars, points, the vertical axis' range), as plain data, and the
// two builders that draw that data into a chart view, for the window's pages
// and for the report's hidden views alike.
#pragma once

#include "ArchiveModel.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QVector>

namespace QtCharts {
class QChartView;
}

// Colours of the charts.
namespace chartcolors {
inline const QColor kNormal{0xff, 0x6a, 0x14};        // bar within the limits
inline const QColor kHigh{0xfc, 0x47, 0x15};          // bar at or above the upper limit
inline const QColor kLow{0x14, 0x73, 0xe6};           // bar at or below the lower limit
inline const QColor kLine{0xf3, 0xa8, 0x41};          // line pen, width 3
inline const QColor kPoint{0xfb, 0x7f, 0x1e};         // point marker pen, width 3
inline const QColor kAreaBottom{255, 255, 255, 150};  // area gradient, bottom
inline const QColor kAreaTop{0xff, 0xe4, 0xd3, 150};  // area gradient, top
}  // namespace chartcolors

// The fill under the line: a vertical gradient over the filled shape, from
// kAreaBottom at its bottom to kAreaTop at its top.
QBrush chartAreaBrush();

// The names of the three bar sets, in the order they are stacked. "nomal" is
// the name the sets have always had.
inline const char* const kHistogramSetNames[3] = {"nomal", "hi", "low"};

// One stacked bar per numeric reading, in order (readings that are not
// numbers get no bar): its value sits in the set of its limit band and the
// other two sets hold 0 for it.
struct HistogramBars {
    QVector<double> normal;
    QVector<double> high;
    QVector<double> low;
    double axisMax = 30;  // the vertical axis runs 0 .. axisMax
};

// The points (k, value) of the numeric readings, k = 1, 2, ... counting
// numeric readings only.
struct LinePoints {
    QVector<QPointF> points;
    double axisMax = 30;
};

// The top of both charts' vertical axis: the largest numeric value, at least
// 0, plus 30, in single precision (a Measurement of negative readings only
// still gets 0 .. 30, its bars and points below the visible range).
double chartAxisMax(const Measurement& measurement);
HistogramBars histogramBars(const Measurement& measurement);
LinePoints linePoints(const Measurement& measurement);

// How a chart is drawn. Full: one bar or one point with its marker per
// reading, as series of the chart library. Decimated: per pixel column of
// the plot, what the full chart would show there, in full colour and
// without markers (ChartColumnsItem). Automatic: full while every reading
// has at least kMinPixelsPerReading pixels of the plot's width (measured to
// the chart's right margin, the same for both drawings), decimated beyond;
// decided at every build and again when the plot's size changes.
enum class ChartDrawing { Automatic, Full, Decimated };
constexpr int kMinPixelsPerReading = 4;

// Make the chart of `view` (reused) show the histogram or the line chart of
// `measurement`. largeFonts: the report's axis labels, "Consolas" 36 pt
// black; the window's views keep the chart's own fonts. A chart that shows
// the same kind of chart with the same fonts and drawing for readings that
// `measurement` only extends is extended in place (full: the new bars or
// points are added; decimated: the last bucket and the ones after it
// change); any other chart is built anew. Either way it ends the same. A
// null view does nothing.
//
// Full: the horizontal axis is a category axis 1, 2, ... (histogram) or a
// value axis over lineAxisRange(n) (line chart). Decimated: the histogram's
// is a value axis from 0.5 to n + 0.5; the line chart's stays. Every value
// axis across carries whole-number ticks (wholeTickInterval), set again
// whenever the plot changes size.
void buildHistogram(Measurement measurement, QtCharts::QChartView* view, bool largeFonts);
void buildLineChart(Measurement measurement, QtCharts::QChartView* view, bool largeFonts);

// The line chart's horizontal axis: 1 .. n, the points' x values. One
// reading (or none) gets 0.5 .. 1.5: its point in the middle, over its tick.
struct AxisRange {
    double min = 0;
    double max = 0;
};
AxisRange lineAxisRange(int n);

// The interval of the ticks across a chart of n readings, its labels the
// multiples of the interval from 1 to n: the smallest of 1, 2, 5, 10, 20,
// 50, ... that gives at most kMaxAxisLabels labels and leaves each label
// room for `labelWidth` (the widest label's width), its padding and a gap,
// on a plot
// `plotWidth` pixels wide spanning n - 1 readings, or else the one that
// leaves a single label. A whole number, so no label repeats or skips
// unevenly; without a known width (0) the count alone decides.
constexpr int kMaxAxisLabels = 10;
double wholeTickInterval(int n, double plotWidth, double labelWidth);

// Which drawing the charts built into `view` use from now on (Automatic
// unless set); the chart shown is redrawn accordingly.
void setChartDrawing(QtCharts::QChartView* view, ChartDrawing drawing);
// The drawing of the chart shown in `view` (Full when there is none).
ChartDrawing chartDrawing(const QtCharts::QChartView* view);

// The picture of the chart in `view` at the view's size, laid out and with
// its drawing decided for that size first (the view may be hidden).
QImage chartPicture(QtCharts::QChartView* view);
