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

// The vertical (value) axis of both charts: from 0 to `max` in ticks of
// `step`, labelled with `decimals` decimals. See valueAxisTicks.
struct ValueAxisTicks {
    double max = 30;
    double step = 10;
    int decimals = 0;
    int tickCount() const;  // the labels from 0 to max, both included
    bool operator==(const ValueAxisTicks& other) const
    {
        return max == other.max && step == other.step && decimals == other.decimals;
    }
};

// Round ticks for a value axis from 0 that must show `highest`: the step is
// 1, 2 or 5 times a power of ten, the smallest that reaches a little above
// `highest` (so that the top bar or point stands clear of the plot's top
// edge) in at most kMaxValueSteps steps; the top is a whole number of steps,
// and the labels have the step's decimals. Nothing to show (highest not
// above 0): 0 .. 30 in steps of 10.
constexpr int kMaxValueSteps = 8;
ValueAxisTicks valueAxisTicks(double highest);

// One stacked bar per numeric reading, in order (readings that are not
// numbers get no bar): its value sits in the set of its limit band and the
// other two sets hold 0 for it.
struct HistogramBars {
    QVector<double> normal;
    QVector<double> high;
    QVector<double> low;
    ValueAxisTicks up;  // the vertical axis
};

// The points (k, value) of the numeric readings, k = 1, 2, ... counting
// numeric readings only.
struct LinePoints {
    QVector<QPointF> points;
    ValueAxisTicks up;
};

// The vertical axis of both charts of a Measurement: valueAxisTicks of the
// largest numeric value and the limits that are set (above 0), so that the
// bars and points show against the scale their limits are on. Readings
// below 0 lie below the visible range.
ValueAxisTicks chartValueAxis(const Measurement& measurement);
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

// The line chart's horizontal axis: 0.5 .. n + 0.5, half a reading's step
// beyond the first and last points, so that their markers show whole (one
// reading, or none: 0.5 .. 1.5, the point in the middle over its tick).
struct AxisRange {
    double min = 0;
    double max = 0;
};
AxisRange lineAxisRange(int n);

// The interval of the ticks across a chart of n readings, its labels the
// multiples of the interval from 1 to n: the smallest of 1, 2, 5, 10, 20,
// 50, ... that gives at most kMaxAxisLabels labels and leaves each label
// room for `labelWidth` (the widest label's width), its padding and a gap,
// on a plot `plotWidth` pixels wide spanning n readings (lineAxisRange), or
// else the one that leaves a single label. A whole number, so no label
// repeats or skips unevenly; without a known width (0) the count alone
// decides.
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
