// The analysis page's chart: a Measurement's readings as a true histogram
// (ReadingHistogram) with the fitted normal curve scaled to the counts, and
// the limits and the mean as vertical lines.
#pragma once

#include "ReadingHistogram.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <optional>

namespace QtCharts {
class QAbstractSeries;
class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QValueAxis;
}  // namespace QtCharts

// Builds its series and axes into the view's chart once and afterwards only
// moves their points, so that a refresh costs the same at any number of
// readings. The series and axes carry object names (below) by which they can
// be found; their names are the legend's texts.
//
// - "distributionBars": an area series whose upper series runs around every
//   bar: (edge i, 0), (edge i, count i), (edge i+1, count i), (edge i+1, 0);
// - "distributionCurve": the fitted normal, n × width × density, across the
//   horizontal axis' range; empty without a fit;
// - "distributionMean", "distributionUpper", "distributionLower": vertical
//   lines from 0 to the top of the vertical axis, empty (and out of the
//   legend) when not shown; the two limits share one colour and one legend
//   entry;
// - "distributionEdges": the horizontal category axis, a label at every
//   k-th bin edge from the first (edgeLabelStep, chosen again when the plot
//   changes size), with the histogram's decimals; its range covers the bins
//   and the limits shown, half a bin wider on each side;
// - "distributionCounts": the vertical value axis from 0, whole numbers.
// Without readings both axes are hidden.
// Every how many bin edges the edges axis carries a label: the smallest step
// that leaves each label (labelWidth wide, the widest of them) room for its
// full text: neighbouring labelled edges, `spacing` × step pixels apart, at
// least labelWidth + gap apart, and each label no wider than the share of
// the plot's width Qt Charts gives it (the width over the labels + 1, less
// its padding on both sides), beyond which it would be elided. bins + 1 (the
// first edge alone) when no step does.
int edgeLabelStep(int bins, double spacing, double plotWidth, double labelWidth, double gap);

class DistributionChart
{
    Q_DECLARE_TR_FUNCTIONS(DistributionChart)

public:
    explicit DistributionChart(QtCharts::QChartView* view);
    ~DistributionChart();
    DistributionChart(const DistributionChart&) = delete;
    DistributionChart& operator=(const DistributionChart&) = delete;

    // Shows `histogram`; `mean` where it is to be drawn, limits when set
    // (above 0).
    void show(const ReadingHistogram& histogram, std::optional<double> mean, double lowerLimit, double upperLimit);
    // No readings: no bars, lines or labels.
    void clear();

private:
    void showLine(QtCharts::QLineSeries* line, std::optional<double> x, double top, bool inLegend);
    void setMarkerVisible(QtCharts::QAbstractSeries* series, bool visible);
    // Labels every k-th edge (edgeLabelStep) for the plot's width now.
    void placeEdgeLabels();
    void keepRoomForEdgeLabels();

    QtCharts::QChartView* m_view;
    QtCharts::QAreaSeries* m_bars = nullptr;
    QtCharts::QLineSeries* m_outline = nullptr;
    QtCharts::QLineSeries* m_curve = nullptr;
    QtCharts::QLineSeries* m_mean = nullptr;
    QtCharts::QLineSeries* m_upper = nullptr;
    QtCharts::QLineSeries* m_lower = nullptr;
    QtCharts::QCategoryAxis* m_edges = nullptr;
    QtCharts::QValueAxis* m_counts = nullptr;
    double m_binWidth = 0;
    QVector<double> m_shownEdges;  // what the edges axis shows
    int m_shownDecimals = 0;
    QMetaObject::Connection m_plotAreaWatch;
};
