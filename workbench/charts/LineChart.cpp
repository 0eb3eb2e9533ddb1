// The line chart in full: line, points with markers and shaded area, extended in place or built anew.
#include "ChartCommon.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace chartcommon {

namespace {

struct LineParts {
    QAreaSeries* area = nullptr;
    QLineSeries* line = nullptr;
    QScatterSeries* points = nullptr;
    QValueAxis* across = nullptr;
    QValueAxis* up = nullptr;
};

// The series and axes of a line chart built here into `chart`; false when
// the chart holds anything else.
bool findLineChart(const QChart* chart, LineParts* parts)
{
    const QList<QAbstractSeries*> series = chart->series();
    if (series.size() != 3 || chart->axes().size() != 2)
        return false;
    parts->area = qobject_cast<QAreaSeries*>(series.at(0));
    parts->line = qobject_cast<QLineSeries*>(series.at(1));
    parts->points = qobject_cast<QScatterSeries*>(series.at(2));
    parts->across = onlyAxis<QValueAxis>(chart, Qt::Horizontal);
    parts->up = onlyAxis<QValueAxis>(chart, Qt::Vertical);
    return parts->area && parts->line && parts->points && parts->across && parts->up &&
           !qobject_cast<QScatterSeries*>(parts->line) && parts->area->upperSeries() == parts->line &&
           !parts->area->lowerSeries() && parts->area->pen().style() == Qt::NoPen &&
           parts->line->pen() == QPen(chartcolors::kLine, 3) && parts->points->pen() == QPen(chartcolors::kPoint, 3) &&
           parts->points->markerSize() == 6 && parts->across->labelFormat() == QLatin1String("%d");
}

}  // namespace

bool extendLineChart(QChart* chart, const LinePoints& line, bool largeFonts, double plotWidth)
{
    LineParts parts;
    if (!findLineChart(chart, &parts) || !axesHaveFonts(chart, largeFonts))
        return false;
    const int shown = parts.line->count();
    const int total = line.points.size();
    if (shown < 1 || shown > total || total - shown > kMaxExtension || parts.points->count() != shown)
        return false;
    const QVector<QPointF> drawn = parts.line->pointsVector();
    for (int k = 0; k < shown; ++k)
        if (drawn.at(k) != line.points.at(k) || parts.points->at(k) != line.points.at(k))
            return false;
    if (total > shown) {
        const QList<QPointF> added = line.points.mid(shown).toList();
        parts.line->append(added);
        parts.points->append(added);
        setLineAxisRange(parts.across, total);
        setWholeTicks(parts.across, total, plotWidth);
    }
    setValueTicks(parts.up, line.up);
    return true;
}

void buildLineChartAnew(QChart* chart, const LinePoints& line, bool largeFonts, double plotWidth)
{
    removeAxes(chart);
    OutOfScene outOfScene(chart);
    chart->removeAllSeries();
    chart->setAnimationOptions(QChart::NoAnimation);

    auto* upper = new QLineSeries;
    upper->replace(line.points);
    upper->setPen(QPen(chartcolors::kLine, 3));

    auto* area = new QAreaSeries(upper);
    area->setBrush(chartAreaBrush());

    auto* points = new QScatterSeries;
    points->replace(line.points);
    points->setMarkerSize(6);
    points->setPen(QPen(chartcolors::kPoint, 3));

    hideLegend(chart);
    chart->addSeries(area);
    chart->addSeries(upper);
    chart->addSeries(points);
    // The theme outlines the area with a white pen 2 pixels wide. Along the
    // top it lies under the line, which is wider; what shows of it is a white
    // edge over the plot's left, right and bottom border. Stroking that
    // outline along thousands of points cost more than the rest of the chart
    // together, so the area has none and the plot's border shows whole, as
    // it does on the histogram.
    area->setPen(Qt::NoPen);
    chart->createDefaultAxes();
    finishAxes(chart, line.up, largeFonts);
    // The points' x values stay 1 .. n; only the ticks across are chosen.
    if (auto* across = onlyAxis<QValueAxis>(chart, Qt::Horizontal)) {
        across->setVisible(true);
        across->setLabelFormat(QStringLiteral("%d"));
        setLineAxisRange(across, line.points.size());
        setWholeTicks(across, line.points.size(), plotWidth);
    }
}

}  // namespace chartcommon
