// The analysis page's histogram. Qt Charts' bar series stand on categories,
// not on a value axis, so the bars are one area series drawn around all of
// them: its white outline goes down to the base line at every edge, which
// separates the bars as the other histogram's white bar borders do. The
// edges are the ends of a category axis' categories, which puts a label and
// a grid line on each edge and nowhere else, whatever the axis' range.
#include "DistributionChart.h"

#include "ChartBuilder.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// Points of the curve across the horizontal axis.
constexpr int kCurvePoints = 161;
const QColor kCurveColour{0x40, 0x40, 0x40};
const QColor kMeanColour{0x2e, 0x9e, 0x4f};
constexpr int kChartMargin = 4;
// The room Qt Charts keeps on either side of an axis label.
constexpr double kAxisLabelPadding = 5;

QLineSeries* makeLine(const QString& objectName, const QString& name, const QPen& pen)
{
    auto* line = new QLineSeries;
    line->setObjectName(objectName);
    line->setName(name);
    line->setPen(pen);
    return line;
}

// A series told its points anew redraws even when they are the same: a live
// reading leaves most of them as they are.
void replacePoints(QLineSeries* series, const QVector<QPointF>& points)
{
    if (series->pointsVector() != points)
        series->replace(points);
}

// The top of the vertical axis and its tick step: a step of 1, 2 or 5 times
// a power of ten (at least 1: counts are whole), at most 6 steps, the top a
// whole number of steps above `largest` with a little room.
std::pair<double, double> countsAxis(double largest)
{
    const double wanted = std::max(1.0, largest * 1.08);
    double step = 1;
    for (double power = 1;; power *= 10) {
        for (double factor : {1.0, 2.0, 5.0}) {
            step = power * factor;
            if (std::ceil(wanted / step) <= 6)
                return {step * std::ceil(wanted / step), step};
        }
    }
}

}  // namespace

DistributionChart::DistributionChart(QChartView* view) : m_view(view)
{
    QChart* chart = view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    // The page shares its room with the table: the chart takes all of the
    // view, and the legend's texts are short and a little smaller than the
    // axes', so that its entries fit on one line.
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.9);
    chart->legend()->setFont(legendFont);
    chart->legend()->show();

    m_outline = new QLineSeries(chart);
    m_bars = new QAreaSeries(m_outline);
    m_bars->setObjectName(QStringLiteral("distributionBars"));
    m_bars->setName(tr("频数"));
    m_bars->setBrush(chartcolors::kNormal);
    m_bars->setPen(QPen(Qt::white, 1));
    m_curve = makeLine(QStringLiteral("distributionCurve"), tr("正态拟合"), QPen(kCurveColour, 2));
    m_mean = makeLine(QStringLiteral("distributionMean"), tr("均值"), QPen(kMeanColour, 2, Qt::DashLine));
    // Both limits in one colour and under one legend entry: which is which
    // shows by where they stand, and the legend keeps room for its texts.
    const QPen limitPen(chartcolors::kHigh, 2, Qt::DashLine);
    m_upper = makeLine(QStringLiteral("distributionUpper"), tr("限值"), limitPen);
    m_lower = makeLine(QStringLiteral("distributionLower"), tr("限值"), limitPen);

    m_edges = new QCategoryAxis;
    m_edges->setObjectName(QStringLiteral("distributionEdges"));
    m_edges->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_counts = new QValueAxis;
    m_counts->setObjectName(QStringLiteral("distributionCounts"));
    m_counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_edges, Qt::AlignBottom);
    chart->addAxis(m_counts, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(m_bars), static_cast<QAbstractSeries*>(m_curve),
                                    static_cast<QAbstractSeries*>(m_mean), static_cast<QAbstractSeries*>(m_upper),
                                    static_cast<QAbstractSeries*>(m_lower)}) {
        chart->addSeries(series);
        series->attachAxis(m_edges);
        series->attachAxis(m_counts);
    }
    clear();
    m_plotAreaWatch = QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { placeEdgeLabels(); });
}

DistributionChart::~DistributionChart()
{
    QObject::disconnect(m_plotAreaWatch);
}

void DistributionChart::setMarkerVisible(QAbstractSeries* series, bool visible)
{
    QLegend* legend = m_view->chart()->legend();
    for (QLegendMarker* marker : legend->markers(series)) {
        if (marker->isVisible() != visible) {
            marker->setVisible(visible);
            // The legend does not lay itself out again for a marker shown
            // or hidden. Laying it out lays out the whole chart, axis labels
            // and all, which costs more than the rest of a refresh: a marker
            // is set once per refresh, to what it ends as.
            legend->layout()->invalidate();
        }
    }
}

int edgeLabelStep(int bins, double spacing, double plotWidth, double labelWidth, double gap)
{
    for (int step = 1; step <= bins; ++step) {
        const int labels = bins / step + 1;
        if (spacing * step >= labelWidth + gap && plotWidth / (labels + 1) - 2 * kAxisLabelPadding >= labelWidth + 1)
            return step;
    }
    return bins + 1;
}

void DistributionChart::keepRoomForEdgeLabels()
{
    // The first edge, always labelled, stands half a bin inside the plot,
    // its label centred on it: the chart's left margin holds the half that
    // reaches past the plot, so that it is not cut at the chart's edge. (On
    // the right the last label is left out where it would be cut: a margin
    // there too would take the legend's room.)
    const QFontMetricsF metrics(m_edges->labelsFont());
    const double half = metrics.horizontalAdvance(QString::number(m_shownEdges.first(), 'f', m_shownDecimals)) / 2;
    const int left = std::max(kChartMargin, int(std::ceil(half)) + 1);
    QChart* chart = m_view->chart();
    const QMargins margins(left, kChartMargin, kChartMargin, kChartMargin);
    if (chart->margins() != margins)
        chart->setMargins(margins);
}

void DistributionChart::placeEdgeLabels()
{
    const double across = m_edges->max() - m_edges->min();
    if (m_shownEdges.isEmpty() || !(across > 0))
        return;
    const QFontMetricsF metrics(m_edges->labelsFont());
    double widest = 0;
    QStringList texts;
    for (double edge : m_shownEdges) {
        texts << QString::number(edge, 'f', m_shownDecimals);
        widest = std::max(widest, metrics.horizontalAdvance(texts.last()));
    }
    const double plotWidth = m_view->chart()->plotArea().width();
    const int bins = m_shownEdges.size() - 1;
    const int step = plotWidth > 0 ? edgeLabelStep(bins, plotWidth * m_binWidth / across, plotWidth, widest,
                                                   metrics.horizontalAdvance(QLatin1Char('0')))
                                   : 1;
    // A label centred on its edge may reach past the plot by half its
    // width: into the chart's margin, but not past the chart's edge, where
    // it would be cut (the last edge, half a bin inside the plot).
    const QRectF plot = m_view->chart()->plotArea();
    const double leftRoom = plot.left() - 1;
    const double rightRoom = m_view->chart()->size().width() - plot.right() - 1;
    QVector<int> labelled;
    for (int i = 0; i <= bins; i += step) {
        const double x = plotWidth * (m_shownEdges.at(i) - m_edges->min()) / across;
        const double half = metrics.horizontalAdvance(texts.at(i)) / 2;
        if (plotWidth <= 0 || (x - half >= -leftRoom && x + half <= plotWidth + rightRoom))
            labelled << i;
    }
    // Never none: the first multiple stays when the plot is not laid out
    // for the current margins yet (the layout to come places them again).
    if (labelled.isEmpty())
        labelled << 0;
    QStringList labels;
    for (int i : labelled)
        labels << texts.at(i);
    if (labels == m_edges->categoriesLabels())
        return;
    for (const QString& label : m_edges->categoriesLabels())
        m_edges->remove(label);
    m_edges->setStartValue(m_edges->min());
    for (int i : labelled)
        m_edges->append(texts.at(i), m_shownEdges.at(i));
}

void DistributionChart::clear()
{
    for (QLineSeries* line : {m_outline, m_curve, m_mean, m_upper, m_lower})
        line->clear();
    for (QAbstractSeries* series : m_view->chart()->series())
        setMarkerVisible(series, false);
    m_binWidth = 0;
    m_shownEdges.clear();
    for (const QString& label : m_edges->categoriesLabels())
        m_edges->remove(label);
    m_edges->setRange(0, 1);
    m_counts->setRange(0, 1);
    m_counts->setTickCount(2);
    // Nothing to show: no bare axes from 0 to 1 either.
    m_edges->setVisible(false);
    m_counts->setVisible(false);
}

void DistributionChart::showLine(QLineSeries* line, std::optional<double> x, double top, bool inLegend)
{
    replacePoints(line, x ? QVector<QPointF>{{*x, 0}, {*x, top}} : QVector<QPointF>());
    setMarkerVisible(line, inLegend);
}

void DistributionChart::show(const ReadingHistogram& h, std::optional<double> mean, double lowerLimit,
                             double upperLimit)
{
    if (h.bins() == 0) {
        clear();
        return;
    }
    const std::optional<double> lower = lowerLimit > 0 ? std::optional<double>(lowerLimit) : std::nullopt;
    const std::optional<double> upper = upperLimit > 0 ? std::optional<double>(upperLimit) : std::nullopt;

    double left = h.edges.first();
    double right = h.edges.last();
    for (const std::optional<double>& x : {lower, upper, mean}) {
        if (x) {
            left = std::min(left, *x);
            right = std::max(right, *x);
        }
    }
    left -= h.width / 2;
    right += h.width / 2;

    QVector<QPointF> outline;
    outline.reserve(4 * h.bins());
    int largest = 0;
    for (int i = 0; i < h.bins(); ++i) {
        const double count = h.counts.at(i);
        outline << QPointF(h.edges.at(i), 0) << QPointF(h.edges.at(i), count) << QPointF(h.edges.at(i + 1), count)
                << QPointF(h.edges.at(i + 1), 0);
        largest = std::max(largest, h.counts.at(i));
    }
    replacePoints(m_outline, outline);

    QVector<QPointF> curve;
    if (h.fit) {
        curve.reserve(kCurvePoints);
        for (int i = 0; i < kCurvePoints; ++i) {
            const double x = left + (right - left) * i / (kCurvePoints - 1);
            curve << QPointF(x, h.fittedCount(x));
        }
    }
    replacePoints(m_curve, curve);

    const auto [top, step] = countsAxis(std::max(double(largest), h.fittedPeak()));
    if (m_counts->max() != top) {
        m_counts->setRange(0, top);
        m_counts->setTickCount(int(std::lround(top / step)) + 1);
    }
    showLine(m_mean, mean, top, mean.has_value());
    showLine(m_upper, upper, top, upper.has_value());
    showLine(m_lower, lower, top, lower && !upper);

    // A live reading mostly leaves the edges as they are; the axis' labels
    // are made anew (and the chart laid out again) only when they change.
    if (h.edges != m_shownEdges || h.decimals != m_shownDecimals || left != m_edges->min() || right != m_edges->max()) {
        for (const QString& label : m_edges->categoriesLabels())
            m_edges->remove(label);
        m_edges->setRange(left, right);
        m_shownEdges = h.edges;
        m_shownDecimals = h.decimals;
        m_binWidth = h.width;
        keepRoomForEdgeLabels();
        placeEdgeLabels();
    }
    m_edges->setVisible(true);
    m_counts->setVisible(true);

    setMarkerVisible(m_bars, true);
    setMarkerVisible(m_curve, h.fit.has_value());
}
