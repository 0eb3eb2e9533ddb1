// The histogram and the line chart of a Measurement's numeric readings: what
// they hold (bars, points, the vertical axis' range), as plain data, and the
// two builders that draw that data into a chart view, for the window's pages
// and for the report's hidden views alike.
#pragma once

#include "ArchiveModel.h"

#include <QColor>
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

// Make the chart of `view` (reused) show the histogram or the line chart of
// `measurement`. largeFonts: the report's axis labels, "Consolas" 36 pt
// black; the window's views keep the chart's own fonts. A chart that shows
// the same kind of chart with the same fonts for readings that `measurement`
// only extends keeps its series and axes and gets the new bars or points
// added (nothing at all when there are none); any other chart has its series
// removed and is built anew. Either way it ends the same. A null view does
// nothing.
void buildHistogram(Measurement measurement, QtCharts::QChartView* view, bool largeFonts);
void buildLineChart(Measurement measurement, QtCharts::QChartView* view, bool largeFonts);
