// Chart data of a Measurement and the two chart builders.
//
// Qt Charts draws one graphics item per bar of each bar set and per scatter
// marker, so at thousands of readings what a build costs is decided by how
// those items come and go. Three rules keep it low (bench/charts):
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
//   buildLineChart).
#include "ChartBuilder.h"

#include "Marking.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPen>
#include <QPointer>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace {

// Beyond this many new readings a chart is built anew rather than extended:
// adding markers to a chart in its scene costs time that grows with the
// markers already there, once per marker added.
constexpr int kMaxExtension = 1000;

// The largest numeric value, starting from 0.
float largestValue(const Measurement& measurement)
{
    float largest = 0;
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber && r.value > largest)
            largest = r.value;
    return largest;
}

QFont reportFont()
{
    return QFont(QStringLiteral("Consolas"), 36, QFont::Black, false);
}

// Whether the chart's axes carry the fonts a build with `largeFonts` gives
// them: the report's font on every axis, or on none.
bool axesHaveFonts(const QChart* chart, bool largeFonts)
{
    const QFont font = reportFont();
    for (const QAbstractAxis* axis : chart->axes())
        if ((axis->labelsFont() == font) != largeFonts)
            return false;
    return true;
}

// Vertical axis 0 .. axisMax, and the report's fonts on both axes.
void finishAxes(QChart* chart, double axisMax, bool largeFonts)
{
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        axis->setRange(0.0, axisMax);
    if (!largeFonts)
        return;
    const QFont font = reportFont();
    for (QAbstractAxis* axis : chart->axes())
        axis->setLabelsFont(font);
}

void hideLegend(QChart* chart)
{
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->hide();
}

// The one axis of `chart` in `orientation`, if it is a T.
template<typename T>
T* onlyAxis(const QChart* chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart->axes(orientation);
    return axes.size() == 1 ? qobject_cast<T*>(axes.first()) : nullptr;
}

// Takes the chart out of its scene for the lifetime of this object (see the
// top of the file) and puts it back, with its view, afterwards.
class OutOfScene
{
public:
    explicit OutOfScene(QChart* chart) : chart_(chart), scene_(chart->scene())
    {
        if (!scene_)
            return;
        // What the event loop would do next for the scene (polish the items
        // added last time, process their updates) is done now, so that
        // taking the items out does not search for each in those lists.
        QCoreApplication::sendPostedEvents(scene_, QEvent::MetaCall);
        scene_->removeItem(chart_);
    }
    ~OutOfScene()
    {
        if (scene_)
            scene_->addItem(chart_);
    }
    OutOfScene(const OutOfScene&) = delete;
    OutOfScene& operator=(const OutOfScene&) = delete;

private:
    QChart* chart_;
    QGraphicsScene* scene_;
};

// Removes and deletes the chart's axes. The chart hands the graphics of a
// removed axis (labels, lines, grid) to the event loop to delete, and they
// are drawn until then: a picture taken at once, as the report's are, would
// show the old axes' labels over the new ones. They are deleted here.
void removeAxes(QChart* chart)
{
    QList<QPointer<QGraphicsObject>> items;
    for (QGraphicsItem* item : chart->childItems())
        if (QGraphicsObject* object = item->toGraphicsObject())
            items << object;
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    for (const QPointer<QGraphicsObject>& object : items)
        if (object)
            QCoreApplication::sendPostedEvents(object, QEvent::DeferredDelete);
}

// ---- Histogram ----

QColor histogramColour(int set)
{
    const QColor colours[3] = {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow};
    return colours[set];
}

QStringList categoriesFrom(int first, int last)
{
    QStringList categories;
    categories.reserve(last - first + 1);
    for (int i = first; i <= last; ++i)
        categories << QString::number(i);
    return categories;
}

// The three bar sets of a histogram this file built into `chart`, with its
// category axis, or nulls when the chart holds anything else.
struct HistogramParts {
    QBarSet* sets[3] = {};
    QBarCategoryAxis* across = nullptr;
    QValueAxis* up = nullptr;
};

bool findHistogram(const QChart* chart, HistogramParts* parts)
{
    const QList<QAbstractSeries*> series = chart->series();
    auto* bars = series.size() == 1 ? qobject_cast<QStackedBarSeries*>(series.first()) : nullptr;
    if (!bars || bars->count() != 3 || chart->axes().size() != 2)
        return false;
    for (int i = 0; i < 3; ++i) {
        QBarSet* set = bars->barSets().at(i);
        if (set->label() != QLatin1String(kHistogramSetNames[i]) || set->color() != histogramColour(i))
            return false;
        parts->sets[i] = set;
    }
    parts->across = onlyAxis<QBarCategoryAxis>(chart, Qt::Horizontal);
    parts->up = onlyAxis<QValueAxis>(chart, Qt::Vertical);
    return parts->across && parts->up;
}

// Extends the histogram in `chart` to `bars` when it shows a prefix of them
// (see the top of the file); false when it must be built anew.
bool extendHistogram(QChart* chart, const HistogramBars& bars, bool largeFonts)
{
    HistogramParts parts;
    if (!findHistogram(chart, &parts) || !axesHaveFonts(chart, largeFonts))
        return false;
    const QVector<double>* values[3] = {&bars.normal, &bars.high, &bars.low};
    const int shown = parts.sets[0]->count();
    const int total = bars.normal.size();
    if (shown == 0 || shown > total || total - shown > kMaxExtension || parts.across->count() != shown)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (parts.sets[i]->count() != shown)
            return false;
        for (int k = 0; k < shown; ++k)
            if (parts.sets[i]->at(k) != values[i]->at(k))
                return false;
    }
    if (total > shown) {
        for (int i = 0; i < 3; ++i)
            parts.sets[i]->append(values[i]->mid(shown).toList());
        parts.across->append(categoriesFrom(shown + 1, total));
    }
    parts.up->setRange(0.0, bars.axisMax);
    return true;
}

void buildHistogramAnew(QChart* chart, const HistogramBars& bars, bool largeFonts)
{
    removeAxes(chart);
    OutOfScene outOfScene(chart);
    chart->removeAllSeries();
    chart->setAnimationOptions(QChart::NoAnimation);
    const QVector<double>* values[3] = {&bars.normal, &bars.high, &bars.low};
    auto* series = new QStackedBarSeries;
    for (int i = 0; i < 3; ++i) {
        auto* set = new QBarSet(QLatin1String(kHistogramSetNames[i]));
        set->append(values[i]->toList());  // all at once: one change signal, not one per bar
        set->setColor(histogramColour(i));
        series->append(set);
    }
    chart->addSeries(series);
    chart->createDefaultAxes();
    hideLegend(chart);
    finishAxes(chart, bars.axisMax, largeFonts);
}

// ---- Line chart ----

struct LineParts {
    QAreaSeries* area = nullptr;
    QLineSeries* line = nullptr;
    QScatterSeries* points = nullptr;
    QValueAxis* across = nullptr;
    QValueAxis* up = nullptr;
};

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

bool extendLineChart(QChart* chart, const LinePoints& line, bool largeFonts)
{
    LineParts parts;
    if (!findLineChart(chart, &parts) || !axesHaveFonts(chart, largeFonts))
        return false;
    const int shown = parts.line->count();
    const int total = line.points.size();
    // Below two points the horizontal axis' range is not simply 1 .. count.
    if (shown < 2 || shown > total || total - shown > kMaxExtension || parts.points->count() != shown)
        return false;
    const QVector<QPointF> drawn = parts.line->pointsVector();
    for (int k = 0; k < shown; ++k)
        if (drawn.at(k) != line.points.at(k) || parts.points->at(k) != line.points.at(k))
            return false;
    if (total > shown) {
        const QList<QPointF> added = line.points.mid(shown).toList();
        parts.line->append(added);
        parts.points->append(added);
        parts.across->setRange(1.0, double(total));
    }
    parts.up->setRange(0.0, line.axisMax);
    return true;
}

void buildLineChartAnew(QChart* chart, const LinePoints& line, bool largeFonts)
{
    removeAxes(chart);
    OutOfScene outOfScene(chart);
    chart->removeAllSeries();
    chart->setAnimationOptions(QChart::NoAnimation);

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
    // The theme outlines the area with a white pen 2 pixels wide. Along the
    // top it lies under the line, which is wider; what shows of it is a white
    // edge over the plot's left, right and bottom border. Stroking that
    // outline along thousands of points cost more than the rest of the chart
    // together, so the area has none and the plot's border shows whole, as
    // it does on the histogram.
    area->setPen(Qt::NoPen);
    chart->createDefaultAxes();
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        axis->setVisible(true);
        if (auto* valueAxis = qobject_cast<QValueAxis*>(axis))
            valueAxis->setLabelFormat(QStringLiteral("%d"));
    }
    finishAxes(chart, line.axisMax, largeFonts);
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
    const HistogramBars bars = histogramBars(measurement);
    if (!extendHistogram(view->chart(), bars, largeFonts))
        buildHistogramAnew(view->chart(), bars, largeFonts);
}

void buildLineChart(Measurement measurement, QChartView* view, bool largeFonts)
{
    if (!view)
        return;
    const LinePoints line = linePoints(measurement);
    if (!extendLineChart(view->chart(), line, largeFonts))
        buildLineChartAnew(view->chart(), line, largeFonts);
}
