// The histogram in full: one stacked bar per reading across a category axis, extended in place or built anew.
#include "ChartCommon.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace chartcommon {

namespace {

// The colour of bar set `set`, 0 to 2 in ChartBand's order, so that findHistogram can recognise
// sets built by buildHistogramAnew.
QColor histogramColour(int set)
{
    const QColor colours[3] = {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow};
    return colours[set];
}

// Category labels counting from `first` to `last` inclusive: first 4 and last 6 give "4", "5",
// "6".
QStringList categoriesFrom(int first, int last)
{
    QStringList categories;
    categories.reserve(last - first + 1);
    for (int i = first; i <= last; ++i)
        categories << QString::number(i);
    return categories;
}

// The three bar sets of a histogram built here into `chart`, with its
// category axis, or nulls when the chart holds anything else.
struct HistogramParts {
    QBarSet* sets[3] = {};
    QBarCategoryAxis* across = nullptr;
    QValueAxis* up = nullptr;
};

bool findHistogram(const QChart* chart, HistogramParts* parts)
{
    const QList<QAbstractSeries*> series = chart->series();
    // Only a chart with exactly one series that is a stacked bar series with three sets and two
    // axes qualifies; on false, `parts` may be partly filled and must not be used.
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

}  // namespace

// Appends only the bars after those already drawn, keeping the chart's items; false tells the
// caller to call buildHistogramAnew instead.
bool extendHistogram(QChart* chart, const HistogramBars& bars, bool largeFonts)
{
    HistogramParts parts;
    if (!findHistogram(chart, &parts) || !axesHaveFonts(chart, largeFonts))
        return false;
    const QVector<double>* values[3] = {&bars.normal, &bars.high, &bars.low};
    const int shown = parts.sets[0]->count();
    const int total = bars.normal.size();
    // Zero drawn bars, fewer readings than drawn, more than kMaxExtension new ones, or categories
    // out of step with the bars all need a rebuild.
    if (shown == 0 || shown > total || total - shown > kMaxExtension || parts.across->count() != shown)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (parts.sets[i]->count() != shown)
            return false;
        // Every drawn bar is compared, so a change to any earlier reading falls back to a rebuild.
        for (int k = 0; k < shown; ++k)
            if (parts.sets[i]->at(k) != values[i]->at(k))
                return false;
    }
    if (total > shown) {
        for (int i = 0; i < 3; ++i)
            parts.sets[i]->append(values[i]->mid(shown).toList());
        // With 10 bars shown and 13 readings, this appends the categories "11" to "13".
        parts.across->append(categoriesFrom(shown + 1, total));
    }
    // Runs even with nothing appended, since the vertical axis can change on its own.
    setValueTicks(parts.up, bars.up);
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
    // The axes come from the bar series just added, so they must be made after addSeries.
    chart->createDefaultAxes();
    hideLegend(chart);
    finishAxes(chart, bars.up, largeFonts);
}

}  // namespace chartcommon
