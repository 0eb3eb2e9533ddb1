// Chart data of a Measurement and the two chart builders.
#include "ChartBuilder.h"

#include "Marking.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPen>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace {

// The largest numeric value, starting from 0.
float largestValue(const Measurement& measurement)
{
    float largest = 0;
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber && r.value > largest)
            largest = r.value;
    return largest;
}

// Vertical axis 0 .. axisMax, and the report's fonts on both axes.
void finishAxes(QChart* chart, double axisMax, bool largeFonts)
{
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        axis->setRange(0.0, axisMax);
    if (!largeFonts)
        return;
    const QFont font(QStringLiteral("Consolas"), 36, QFont::Black, false);
    for (QAbstractAxis* axis : chart->axes())
        axis->setLabelsFont(font);
}

void prepare(QChart* chart)
{
    chart->removeAllSeries();
    chart->setAnimationOptions(QChart::NoAnimation);
}

void hideLegend(QChart* chart)
{
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->hide();
}

}  // namespace

double chartAxisMax(const Measurement& measurement)
{
    return double(largestValue(measurement) + 30.0f);
}

HistogramBars histogramBars(const Measurement& measurement)
{
    HistogramBars bars;
    bars.axisMax = chartAxisMax(measurement);
    for (const MeasureData_T& r : measurement.readings) {
        if (!r.isNumber)
            continue;
        const double v = double(r.value);
        const LimitBand band = limitBand(measurement, r.value);
        bars.normal.append(band == LimitBand::Normal ? v : 0.0);
        bars.high.append(band == LimitBand::High ? v : 0.0);
        bars.low.append(band == LimitBand::Low ? v : 0.0);
    }
    return bars;
}

LinePoints linePoints(const Measurement& measurement)
{
    LinePoints line;
    line.axisMax = chartAxisMax(measurement);
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber)
            line.points.append(QPointF(line.points.size() + 1, double(r.value)));
    return line;
}

void buildHistogram(Measurement measurement, QChartView* view, bool largeFonts)
{
    if (!view)
        return;
    QChart* chart = view->chart();
    prepare(chart);
    const HistogramBars bars = histogramBars(measurement);

    const QVector<double>* values[3] = {&bars.normal, &bars.high, &bars.low};
    const QColor colours[3] = {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow};
    auto* series = new QStackedBarSeries;
    for (int i = 0; i < 3; ++i) {
        auto* set = new QBarSet(QLatin1String(kHistogramSetNames[i]));
        set->append(values[i]->toList());  // all at once: one change signal, not one per bar
        set->setColor(colours[i]);
        series->append(set);
    }
    chart->addSeries(series);
    chart->createDefaultAxes();
    hideLegend(chart);
    finishAxes(chart, bars.axisMax, largeFonts);
}

void buildLineChart(Measurement measurement, QChartView* view, bool largeFonts)
{
    if (!view)
        return;
    QChart* chart = view->chart();
    prepare(chart);
    const LinePoints line = linePoints(measurement);

    auto* upper = new QLineSeries;
    upper->replace(line.points);
    upper->setPen(QPen(chartcolors::kLine, 3));

    auto* area = new QAreaSeries(upper);
    QLinearGradient gradient(QPointF(0, 1), QPointF(0, 0));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, chartcolors::kAreaBottom);
    gradient.setColorAt(1.0, chartcolors::kAreaTop);
    area->setBrush(gradient);

    auto* points = new QScatterSeries;
    points->replace(line.points);
    points->setMarkerSize(6);
    points->setPen(QPen(chartcolors::kPoint, 3));

    hideLegend(chart);
    chart->addSeries(area);
    chart->addSeries(upper);
    chart->addSeries(points);
    chart->createDefaultAxes();
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        axis->setVisible(true);
        if (auto* valueAxis = qobject_cast<QValueAxis*>(axis))
            valueAxis->setLabelFormat(QStringLiteral("%d"));
    }
    finishAxes(chart, line.axisMax, largeFonts);
}
