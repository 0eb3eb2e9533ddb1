// A view's chart kept, its drawing decided and built, and its picture taken: the entry points of ChartBuilder.h.
//
// Qt Charts draws one graphics item per bar of each bar set and per scatter
// marker, and its category axis one label per bar. Beyond the readings a
// plot can show one by one (kMinPixelsPerReading), a chart is therefore
// drawn decimated: no series, two value axes and a ChartColumnsItem that
// draws buckets of readings (ChartDecimation.h) per pixel column; a live
// reading changes the last bucket, and a paint costs what the plot's size
// costs. A ChartKeeper, a child of the chart, keeps the numeric readings it
// shows (values and bands), decides the drawing and builds the chart; the
// full drawings are built by HistogramChart.cpp and LineChart.cpp.
#include "ChartBuilder.h"

#include "ChartColumnsItem.h"
#include "ChartCommon.h"
#include "ChartDecimation.h"
#include "Marking.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QPointer>
#include <QValueAxis>

#include <cstring>
#include <utility>

using namespace QtCharts;
using namespace chartcommon;

namespace {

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
        for (const MeasureData_T& r : measurement.readings) {
            if (!r.isNumber)
                continue;
            const unsigned char band = chartBand(limitBand(measurement, r.value));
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
        valueTicks_ = chartValueAxis(measurement);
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
            bars.up = valueTicks_;
            for (int k = 0; k < values_.size(); ++k)
                appendBar(bars, double(values_.at(k)), ChartBand(bands_.at(k)));
            if (!extendHistogram(chart_, bars, largeFonts_))
                buildHistogramAnew(chart_, bars, largeFonts_);
        } else {
            LinePoints line;
            line.up = valueTicks_;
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
        finishAxes(chart_, valueTicks_, largeFonts_);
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
        setValueTicks(up_, valueTicks_);
        item_->setPlotArea(chart_->plotArea());
        item_->setAxisMax(valueTicks_.max);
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
    ValueAxisTicks valueTicks_;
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
