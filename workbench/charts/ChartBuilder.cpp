// Chart data of a Measurement and the two chart builders.
//
// Qt Charts draws one graphics item per bar of each bar set and per scatter
// marker, and its category axis one label per bar. Beyond the readings a
// plot can show one by one (kMinPixelsPerReading), a chart is therefore
// drawn decimated: no series, two value axes and a ChartColumnsItem that
// draws buckets of readings (ChartDecimation.h) per pixel column; a live
// reading changes the last bucket, and a paint costs what the plot's size
// costs. A ChartKeeper, a child of the chart, keeps the numeric readings it
// shows (values and bands), decides the drawing and builds the chart.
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
//   buildLineChart).
#include "ChartBuilder.h"

#include "ChartColumnsItem.h"
#include "ChartDecimation.h"
#include "Marking.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPen>
#include <QPointer>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <cmath>
#include <cstring>
#include <utility>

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

// Whole-number ticks on `axis` across n readings on a plot `plotWidth`
// pixels wide, for the axis' labels font; true when they changed.
bool setWholeTicks(QValueAxis* axis, int n, double plotWidth)
{
    const double labelWidth = QFontMetricsF(axis->labelsFont()).horizontalAdvance(QString::number(std::max(n, 1)));
    const double interval = wholeTickInterval(n, plotWidth, labelWidth);
    if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickAnchor() == 0 && axis->tickInterval() == interval)
        return false;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(interval);
    return true;
}

void setLineAxisRange(QValueAxis* axis, int n)
{
    const AxisRange range = lineAxisRange(n);
    axis->setRange(range.min, range.max);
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

void appendBar(HistogramBars& bars, double value, ChartBand band)
{
    bars.normal.append(band == ChartBandNormal ? value : 0.0);
    bars.high.append(band == ChartBandHigh ? value : 0.0);
    bars.low.append(band == ChartBandLow ? value : 0.0);
}

ChartBand chartBand(LimitBand band)
{
    switch (band) {
    case LimitBand::Low: return ChartBandLow;
    case LimitBand::High: return ChartBandHigh;
    case LimitBand::Normal: break;
    }
    return ChartBandNormal;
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
    parts.up->setRange(0.0, line.axisMax);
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
    finishAxes(chart, line.axisMax, largeFonts);
    // The points' x values stay 1 .. n; only the ticks across are chosen.
    if (auto* across = onlyAxis<QValueAxis>(chart, Qt::Horizontal)) {
        across->setVisible(true);
        across->setLabelFormat(QStringLiteral("%d"));
        setLineAxisRange(across, line.points.size());
        setWholeTicks(across, line.points.size(), plotWidth);
    }
}

// ---- Keeping, deciding and drawing a view's chart ----

enum class ChartKind { Histogram, Line };

// Values compare as their bits: the same reading is the same, even when it
// is not a number.
bool sameValue(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The width a drawing is decided on: from the plot's left edge to the
// chart's right margin. That is the plot's width but for the room the
// horizontal axis keeps for its last label, which differs between the
// category axis and the value axis: measured the same for both drawings,
// the decision does not depend on the drawing shown.
double decisionWidth(const QChart* chart)
{
    return chart->size().width() - chart->margins().right() - chart->plotArea().left();
}

class ChartKeeper : public QObject
{
public:
    explicit ChartKeeper(QChart* chart) : QObject(chart), chart_(chart)
    {
        setObjectName(QString::fromLatin1(kName));
        connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plotArea) {
            if (item_)
                item_->setPlotArea(plotArea);
            retick();
            // Decided once the layout that changed the plot is done.
            if (!redecisionPending_) {
                redecisionPending_ = true;
                QMetaObject::invokeMethod(
                    this, [this] { redecideAfterLayout(); }, Qt::QueuedConnection);
            }
        });
    }

    static ChartKeeper* of(const QChart* chart)
    {
        return dynamic_cast<ChartKeeper*>(
            chart->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }

    static ChartKeeper* make(QChart* chart)
    {
        ChartKeeper* keeper = of(chart);
        return keeper ? keeper : new ChartKeeper(chart);
    }

    // Shows `kind` of `measurement`. plotWidth: the plot's width in pixels
    // (decisionWidth()), as laid out for the chart's size or estimated.
    void show(ChartKind kind, const Measurement& measurement, bool largeFonts, double plotWidth)
    {
        bool extends = built_ && kind == kind_ && largeFonts == largeFonts_;
        const int before = values_.size();
        int n = 0;
        float largest = 0;
        for (const MeasureData_T& r : measurement.readings) {
            if (!r.isNumber)
                continue;
            const unsigned char band = chartBand(limitBand(measurement, r.value));
            if (r.value > largest)
                largest = r.value;
            if (n < before) {
                if (extends &&
                    (!sameValue(values_.at(n), r.value) || (kind == ChartKind::Histogram && bands_.at(n) != band)))
                    extends = false;
                values_[n] = r.value;
                bands_[n] = band;
            } else {
                values_.append(r.value);
                bands_.append(band);
            }
            ++n;
        }
        if (n < before) {
            extends = false;
            values_.resize(n);
            bands_.resize(n);
        }
        axisMax_ = double(largest + 30.0f);
        kind_ = kind;
        largeFonts_ = largeFonts;
        built_ = true;
        plotWidth_ = plotWidth;
        draw(decide(plotWidth), extends);
    }

    // Sets the ticks across for the plot as laid out now (before the first
    // layout, for the width the chart was built for).
    void retick()
    {
        auto* across = onlyAxis<QValueAxis>(chart_, Qt::Horizontal);
        if (!built_ || !across)
            return;
        const double width = chart_->plotArea().width();
        if (setWholeTicks(across, values_.size(), width > 0 ? width : plotWidth_))
            reticked_ = true;
    }

    // Whether the ticks changed since the last call: the axis lays out its
    // labels anew on the next layout. (Ticks changed while the chart lays
    // out, on its plot's new size, wait for the layout after.)
    bool takeReticked() { return std::exchange(reticked_, false); }

    // Decides again for the plot as laid out now; true when the chart was
    // built anew in the other drawing.
    bool redecide()
    {
        if (!built_)
            return false;
        const ChartDrawing wanted = decide(decisionWidth(chart_));
        if (wanted == drawing_)
            return false;
        draw(wanted, false);
        return true;
    }

    void setForced(ChartDrawing drawing)
    {
        forced_ = drawing;
        redecide();
    }

    ChartDrawing drawing() const { return built_ ? drawing_ : ChartDrawing::Full; }

private:
    static constexpr const char* kName = "chartKeeper";

    ChartDrawing decide(double plotWidth) const
    {
        if (forced_ != ChartDrawing::Automatic)
            return forced_;
        return double(values_.size()) * kMinPixelsPerReading <= plotWidth ? ChartDrawing::Full
                                                                          : ChartDrawing::Decimated;
    }

    // After a layout changed the plot: the drawing is decided again, but
    // switched at most once for one chart size and number of readings (the
    // two drawings' axes may leave plots of slightly different widths
    // around the threshold).
    void redecideAfterLayout()
    {
        redecisionPending_ = false;
        if (chart_->size() == switchedAtSize_ && values_.size() == switchedAtCount_)
            return;
        if (redecide()) {
            switchedAtSize_ = chart_->size();
            switchedAtCount_ = values_.size();
        }
    }

    void draw(ChartDrawing drawing, bool extends)
    {
        if (drawing == ChartDrawing::Full) {
            removeColumns();
            drawing_ = ChartDrawing::Full;
            drawFull();
            return;
        }
        if (!(extends && drawing_ == ChartDrawing::Decimated && holdsColumns()))
            startColumns();
        drawing_ = ChartDrawing::Decimated;
        // Nothing new (the same readings again): nothing to paint again.
        const bool added = buckets_.readings() < values_.size();
        for (int k = buckets_.readings(); k < values_.size(); ++k)
            buckets_.append(values_.at(k), ChartBand(bands_.at(k)));
        finishColumns();
        if (added)
            item_->update();
    }

    void drawFull()
    {
        if (kind_ == ChartKind::Histogram) {
            HistogramBars bars;
            bars.axisMax = axisMax_;
            for (int k = 0; k < values_.size(); ++k)
                appendBar(bars, double(values_.at(k)), ChartBand(bands_.at(k)));
            if (!extendHistogram(chart_, bars, largeFonts_))
                buildHistogramAnew(chart_, bars, largeFonts_);
        } else {
            LinePoints line;
            line.axisMax = axisMax_;
            line.points.reserve(values_.size());
            for (int k = 0; k < values_.size(); ++k)
                line.points.append(QPointF(k + 1, double(values_.at(k))));
            if (!extendLineChart(chart_, line, largeFonts_, plotWidth_))
                buildLineChartAnew(chart_, line, largeFonts_, plotWidth_);
            retick();  // for the plot as laid out, once it is
        }
    }

    // Whether the chart still holds the decimated drawing this keeper made.
    bool holdsColumns() const
    {
        return item_ && across_ && up_ && chart_->series().isEmpty() && chart_->axes().size() == 2 &&
               item_->parentItem() == chart_;
    }

    void removeColumns()
    {
        delete item_;
        item_ = nullptr;
        buckets_.clear();
    }

    // An empty decimated chart: no series, the two value axes, the item.
    void startColumns()
    {
        removeColumns();
        removeAxes(chart_);
        chart_->removeAllSeries();
        chart_->setAnimationOptions(QChart::NoAnimation);
        hideLegend(chart_);
        across_ = new QValueAxis;
        up_ = new QValueAxis;
        chart_->addAxis(across_, Qt::AlignBottom);
        chart_->addAxis(up_, Qt::AlignLeft);
        across_->setLabelFormat(QStringLiteral("%d"));
        finishAxes(chart_, axisMax_, largeFonts_);
        item_ = new ChartColumnsItem(kind_ == ChartKind::Histogram ? ChartColumnsItem::Bars : ChartColumnsItem::Trace,
                                     &buckets_, chart_);
        item_->setPlotArea(chart_->plotArea());
    }

    void finishColumns()
    {
        const int n = buckets_.readings();
        if (kind_ == ChartKind::Histogram)
            across_->setRange(0.5, n + 0.5);
        else
            setLineAxisRange(across_, n);
        retick();
        up_->setRange(0.0, axisMax_);
        item_->setPlotArea(chart_->plotArea());
        item_->setAxisMax(axisMax_);
    }

    QChart* chart_;
    ChartKind kind_ = ChartKind::Histogram;
    bool largeFonts_ = false;
    bool built_ = false;
    ChartDrawing drawing_ = ChartDrawing::Full;
    ChartDrawing forced_ = ChartDrawing::Automatic;
    // The numeric readings shown: value and ChartBand.
    QVector<float> values_;
    QVector<unsigned char> bands_;
    double axisMax_ = 30;
    double plotWidth_ = 0;
    ReadingBuckets buckets_;
    ChartColumnsItem* item_ = nullptr;
    QPointer<QValueAxis> across_;
    QPointer<QValueAxis> up_;
    bool redecisionPending_ = false;
    bool reticked_ = false;
    QSizeF switchedAtSize_;
    int switchedAtCount_ = -1;
};

// The same for deciding a build: as laid out when the chart has been laid
// out at its view's size, else a guess from the view's width (the layout
// that follows decides again).
double plotWidthFor(const QChartView* view)
{
    const QChart* chart = view->chart();
    if (chart->plotArea().width() > 0 && chart->size() == QSizeF(view->size()))
        return decisionWidth(chart);
    return view->width() * 0.85;
}

void build(ChartKind kind, const Measurement& measurement, QChartView* view, bool largeFonts)
{
    if (!view)
        return;
    ChartKeeper::make(view->chart())->show(kind, measurement, largeFonts, plotWidthFor(view));
}

void layOut(QChartView* view)
{
    view->chart()->resize(view->size());
    view->setSceneRect(QRectF(QPointF(0, 0), view->size()));
    view->chart()->layout()->activate();
}

}  // namespace

QBrush chartAreaBrush()
{
    QLinearGradient gradient(QPointF(0, 1), QPointF(0, 0));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, chartcolors::kAreaBottom);
    gradient.setColorAt(1.0, chartcolors::kAreaTop);
    return QBrush(gradient);
}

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
        appendBar(bars, double(r.value), chartBand(limitBand(measurement, r.value)));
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
    build(ChartKind::Histogram, measurement, view, largeFonts);
}

void buildLineChart(Measurement measurement, QChartView* view, bool largeFonts)
{
    build(ChartKind::Line, measurement, view, largeFonts);
}

void setChartDrawing(QChartView* view, ChartDrawing drawing)
{
    if (view)
        ChartKeeper::make(view->chart())->setForced(drawing);
}

AxisRange lineAxisRange(int n)
{
    return n < 2 ? AxisRange{0.5, 1.5} : AxisRange{1.0, double(n)};
}

double wholeTickInterval(int n, double plotWidth, double labelWidth)
{
    // A quarter of a label's width between neighbouring labels, and the
    // chart's padding around each. The chart gives each label an equal share
    // of the axis' width (and elides a label wider than its share): that
    // share, and the distance between the ticks, must hold it.
    const double room = 1.25 * labelWidth + 6;
    const double perReading = plotWidth / std::max(n - 1, 1);
    for (double step = 1;; step *= 10)
        for (double factor : {1.0, 2.0, 5.0}) {
            const double interval = step * factor;
            const double labels = std::floor(std::max(n, 1) / interval);
            // A single label always fits.
            const bool fits = labels <= 1 || !(plotWidth > 0 && labelWidth > 0) ||
                              std::min(interval * perReading, plotWidth / labels) >= room;
            if (labels <= kMaxAxisLabels && fits)
                return interval;
        }
}

ChartDrawing chartDrawing(const QChartView* view)
{
    const ChartKeeper* keeper = view ? ChartKeeper::of(view->chart()) : nullptr;
    return keeper ? keeper->drawing() : ChartDrawing::Full;
}

QImage chartPicture(QChartView* view)
{
    // A hidden view has not laid out its chart for its size yet, and a chart
    // lays out its new axes on a posted layout request: both happen here, so
    // the picture is complete without running the event loop. The drawing
    // is then decided for this plot, before the picture is taken.
    layOut(view);
    if (ChartKeeper* keeper = ChartKeeper::of(view->chart())) {
        const bool redrawn = keeper->redecide();
        keeper->retick();
        if (keeper->takeReticked() || redrawn)
            layOut(view);
    }
    return view->grab().toImage();
}
