// The pieces the chart files build the histogram and the line chart from; internal to the charts.
//
// Full drawing, at most a few hundred readings, costs what its items cost.
// Three rules keep it low (bench/charts):
// - A chart that already shows the same kind of chart, with the same fonts,
//   for readings that the new ones only extend (the same Measurement again,
//   or one more live reading) is extended in place: only the new bars,
//   points and categories are made, and nothing at all when nothing changed.
// - A chart built anew is taken out of its scene while its series change.
//   In a scene, every marker added to the scatter series' item group makes
//   the group check all its earlier markers, and every item removed is
//   searched for in the scene's lists of items not yet polished or indexed:
//   both quadratic in the number of items. Out of the scene both are linear.
// - The area under the line is filled without an outline (see
//   buildLineChartAnew).
#pragma once

#ifndef QH_CHARTS_INTERNAL
#error "ChartCommon.h is internal to the charts library: use ChartBuilder.h"
#endif

#include "ChartBuilder.h"
#include "ChartDecimation.h"
#include "Marking.h"

#include <QChart>
#include <QFont>
#include <QList>

class QGraphicsScene;
namespace QtCharts {
class QValueAxis;
}

namespace chartcommon {

// Beyond this many new readings a chart is built anew rather than extended:
// adding markers to a chart in its scene costs time that grows with the
// markers already there, once per marker added.
constexpr int kMaxExtension = 1000;

// ---- Plain data ----

// One bar of `value` in the set of `band`, 0 in the other two.
void appendBar(HistogramBars& bars, double value, ChartBand band);
ChartBand chartBand(LimitBand band);

// ---- Fonts, axes, legend ----

// The report's axis labels: "Consolas" 36 pt black.
QFont reportFont();
// Whether the chart's axes carry the fonts a build with `largeFonts` gives
// them: the report's font on every axis, or on none.
bool axesHaveFonts(const QtCharts::QChart* chart, bool largeFonts);
// Round ticks on the vertical axis.
void setValueTicks(QtCharts::QValueAxis* axis, const ValueAxisTicks& ticks);
// Round ticks on the vertical axis, and the report's fonts on both axes.
void finishAxes(QtCharts::QChart* chart, const ValueAxisTicks& up, bool largeFonts);
// Whole-number ticks on `axis` across n readings on a plot `plotWidth`
// pixels wide, for the axis' labels font; true when they changed.
bool setWholeTicks(QtCharts::QValueAxis* axis, int n, double plotWidth);
void setLineAxisRange(QtCharts::QValueAxis* axis, int n);
void hideLegend(QtCharts::QChart* chart);

// The one axis of `chart` in `orientation`, if it is a T.
template<typename T>
T* onlyAxis(const QtCharts::QChart* chart, Qt::Orientation orientation)
{
    const QList<QtCharts::QAbstractAxis*> axes = chart->axes(orientation);
    return axes.size() == 1 ? qobject_cast<T*>(axes.first()) : nullptr;
}

// Takes the chart out of its scene for the lifetime of this object (see the
// top of this file) and puts it back, with its view, afterwards.
class OutOfScene
{
public:
    explicit OutOfScene(QtCharts::QChart* chart);
    ~OutOfScene();
    OutOfScene(const OutOfScene&) = delete;
    OutOfScene& operator=(const OutOfScene&) = delete;

private:
    QtCharts::QChart* chart_;
    QGraphicsScene* scene_;
};

// Removes and deletes the chart's axes. The chart hands the graphics of a
// removed axis (labels, lines, grid) to the event loop to delete, and they
// are drawn until then: a picture taken at once, as the report's are, would
// show the old axes' labels over the new ones. They are deleted here.
void removeAxes(QtCharts::QChart* chart);

// ---- The full drawings ----

// Extends the histogram in `chart` to `bars` when it shows a prefix of them
// (see the top of this file); false when it must be built anew.
bool extendHistogram(QtCharts::QChart* chart, const HistogramBars& bars, bool largeFonts);
void buildHistogramAnew(QtCharts::QChart* chart, const HistogramBars& bars, bool largeFonts);

// The same for the line chart; plotWidth chooses the ticks across.
bool extendLineChart(QtCharts::QChart* chart, const LinePoints& line, bool largeFonts, double plotWidth);
void buildLineChartAnew(QtCharts::QChart* chart, const LinePoints& line, bool largeFonts, double plotWidth);

}  // namespace chartcommon
