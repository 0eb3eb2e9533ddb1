// Pins down the histogram and the line chart: bars per limit band, points,
// the vertical axis' range, colours and report fonts, as a chart view shows
// them, drawn in full and, beyond the readings a plot shows one by one,
// decimated per pixel column; and the window's chart pages, page buttons and
// report pictures.
#include "ChartBuilder.h"
#include "DistributionChart.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "ReportExport.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>

using namespace QtCharts;

Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {

// "500,n/a,650": a number is a numeric reading, anything else one that is not.
Measurement measurementOf(const QString& readings, double lower, double upper)
{
    Measurement m;
    m.lowerLimit = lower;
    m.upperLimit = upper;
    for (const QString& text : readings.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        MeasureData_T r;
        bool number = false;
        r.value = text.toFloat(&number);
        r.isNumber = number;
        if (!number) {
            r.value = 0;
            r.text = text;
        }
        m.readings.append(r);
    }
    return m;
}

QList<qreal> valuesOf(const QBarSet* set)
{
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

QValueAxis* verticalAxis(QChart* chart)
{
    const auto axes = chart->axes(Qt::Vertical);
    return axes.size() == 1 ? qobject_cast<QValueAxis*>(axes.first()) : nullptr;
}

// Whether some pixel of `image` is `colour` (within a small tolerance for
// antialiased edges).
bool hasColour(const QImage& image, const QColor& colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qAbs(qRed(line[x]) - colour.red()) <= 2 && qAbs(qGreen(line[x]) - colour.green()) <= 2 &&
                qAbs(qBlue(line[x]) - colour.blue()) <= 2)
                return true;
    }
    return false;
}

// What a chart shows, as text: its series with their values, colours and
// pens, and its axes with their ranges, categories and fonts.
QStringList describe(const QChart* chart)
{
    QStringList lines{QStringLiteral("legend %1").arg(chart->legend()->isVisible())};
    const auto penText = [](const QPen& pen) {
        return QStringLiteral("%1/%2/%3").arg(pen.color().name(QColor::HexArgb)).arg(pen.widthF()).arg(pen.style());
    };
    for (QAbstractSeries* series : chart->series()) {
        QString line = QLatin1String(series->metaObject()->className());
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                QStringList values;
                for (qreal v : valuesOf(set))
                    values << QString::number(v);
                line += QStringLiteral(" [%1 %2: %3]")
                            .arg(set->label(), set->color().name(), values.join(QLatin1Char(',')));
            }
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            line += QStringLiteral(" pen %1 brush %2").arg(penText(area->pen())).arg(area->brush().style());
            if (const QGradient* gradient = area->brush().gradient())
                for (const QGradientStop& stop : gradient->stops())
                    line += QStringLiteral(" %1:%2").arg(stop.first).arg(stop.second.name(QColor::HexArgb));
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            line += QStringLiteral(" pen %1").arg(penText(xy->pen()));
            if (auto* scatter = qobject_cast<QScatterSeries*>(series))
                line += QStringLiteral(" marker %1").arg(scatter->markerSize());
            for (const QPointF& p : xy->pointsVector())
                line += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
        }
        lines << line;
    }
    for (QAbstractAxis* axis : chart->axes()) {
        QString line = QStringLiteral("%1 %2 visible %3 font %4")
                           .arg(QLatin1String(axis->metaObject()->className()))
                           .arg(axis->orientation())
                           .arg(axis->isVisible())
                           .arg(axis->labelsFont().toString());
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            line += QStringLiteral(" %1..%2 %3").arg(value->min()).arg(value->max()).arg(value->labelFormat());
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            line += QStringLiteral(" %1..%2 %3")
                        .arg(categories->min(), categories->max(), categories->categories().join(QLatin1Char(',')));
        lines << line;
    }
    return lines;
}

// The view's chart as it paints at `size`, laid out first.
QImage rendered(QChartView& view, QSize size = QSize(480, 320))
{
    view.resize(size);
    view.chart()->resize(size);
    view.setSceneRect(QRectF(QPointF(0, 0), size));
    view.chart()->layout()->activate();
    return view.grab().toImage();
}

void build(int chart, const Measurement& m, QChartView* view, bool largeFonts)
{
    if (chart == 0)
        buildHistogram(m, view, largeFonts);
    else
        buildLineChart(m, view, largeFonts);
}

}  // namespace

namespace {

// ---- Charts of many readings ----

// n readings cycling through the three bands of limits 480/620, with the
// largest, 700, at reading `top` (counting from 1).
Measurement manyReadings(int n, int top = -1)
{
    Measurement m;
    m.lowerLimit = 480;
    m.upperLimit = 620;
    m.readings.reserve(n);
    for (int k = 1; k <= n; ++k) {
        MeasureData_T r;
        r.value = k == top ? 700.0f : 450.0f + float((k * 7919) % 211);
        m.readings.append(r);
    }
    return m;
}

QChartView* sizedView(QChartView& view, QSize size)
{
    view.resize(size);
    return &view;
}

// The band colour of a pixel: 0 normal, 1 high, 2 low, -1 none; the nearest
// band colour within `tolerance` per channel.
int bandAt(const QImage& image, int x, int y, int tolerance = 2)
{
    const QColor colours[3] = {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow};
    const QRgb p = image.pixel(x, y);
    int nearest = -1;
    int nearestDistance = tolerance + 1;
    for (int b = 0; b < 3; ++b) {
        const int distance = std::max({qAbs(qRed(p) - colours[b].red()), qAbs(qGreen(p) - colours[b].green()),
                                       qAbs(qBlue(p) - colours[b].blue())});
        if (distance < nearestDistance) {
            nearest = b;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Pixels of the plot area that differ clearly between two pictures, and the
// pixels that either picture has drawn on (not the plot's background).
struct PlotDifference {
    int differing = 0;
    int drawn = 0;
};

PlotDifference plotDifference(const QImage& a, const QImage& b, const QRect& plot)
{
    PlotDifference d;
    const QRgb background = a.pixel(plot.left() + 1, plot.top() + 1);
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p != background || q != background)
                ++d.drawn;
            if (qAbs(qRed(p) - qRed(q)) > 48 || qAbs(qGreen(p) - qGreen(q)) > 48 || qAbs(qBlue(p) - qBlue(q)) > 48)
                ++d.differing;
        }
    return d;
}

// The labels the chart's horizontal axis shows, left to right: the texts
// drawn below the plot, with the horizontal centre of each.
QList<QPair<double, QString>> labelsAcross(const QChart* chart, double* widest = nullptr)
{
    QList<QPair<double, QString>> labels;
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QRectF box = text->sceneBoundingRect();
        if (box.top() < plot.bottom())
            continue;
        labels << qMakePair(box.center().x(), text->toPlainText());
        if (widest)
            *widest = std::max(*widest, box.width());
    }
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The labels the chart's vertical axis shows, bottom to top: the texts left
// of the plot.
QStringList labelsUp(const QChart* chart)
{
    QList<QPair<double, QString>> labels;
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QRectF box = text->sceneBoundingRect();
        if (box.right() > plot.left() || box.bottom() > plot.bottom() + box.height())
            continue;
        labels << qMakePair(-box.center().y(), text->toPlainText());
    }
    std::sort(labels.begin(), labels.end());
    QStringList texts;
    for (const auto& label : labels)
        texts << label.second;
    return texts;
}

QStringList textsOf(const QList<QPair<double, QString>>& labels)
{
    QStringList texts;
    for (const auto& label : labels)
        texts << label.second;
    return texts;
}

// What is wrong with the ticks across a line chart of n readings as its
// view shows them (empty when nothing): the labels must be the multiples of
// one whole interval (1, 2 or 5 times a power of ten) from 1 to n, every one
// of them, at most kMaxAxisLabels, each under its value on the axis.
QString tickProblem(const QChart* chart, int n)
{
    double widest = 0;
    const QList<QPair<double, QString>> labels = labelsAcross(chart, &widest);
    const QString shown = textsOf(labels).join(QLatin1Char(' '));
    const auto problem = [&](const QString& what) { return QStringLiteral("%1: \"%2\"").arg(what, shown); };
    if (labels.isEmpty() || labels.size() > kMaxAxisLabels)
        return problem(QStringLiteral("%1 labels").arg(labels.size()));
    // Two labels when the plot is wide for them.
    if (n >= 2 && labels.size() < 2 && chart->plotArea().width() > 8 * widest)
        return problem(QStringLiteral("one label for %1 readings").arg(n));
    QList<int> values;
    for (const auto& label : labels) {
        bool whole = false;
        values << label.second.toInt(&whole);
        if (!whole || values.last() < 1 || values.last() > std::max(n, 1))
            return problem(QStringLiteral("not a reading's number"));
    }
    for (int i = 1; i < values.size(); ++i)
        if (values.at(i) <= values.at(i - 1))
            return problem(QStringLiteral("not increasing"));
    const int interval = values.size() > 1 ? values.at(1) - values.at(0) : values.at(0);
    int power = interval;
    while (power % 10 == 0)
        power /= 10;
    if (power != 1 && power != 2 && power != 5)
        return problem(QStringLiteral("interval %1").arg(interval));
    QList<int> multiples;
    for (int v = interval; v <= std::max(n, 1); v += interval)
        multiples << v;
    if (values != multiples)
        return problem(QStringLiteral("not the multiples of %1").arg(interval));
    const auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (!axis)
        return problem(QStringLiteral("no value axis across"));
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (int i = 0; i < values.size(); ++i) {
        const double x = plot.left() + (values.at(i) - axis->min()) / (axis->max() - axis->min()) * plot.width();
        if (qAbs(labels.at(i).first - x) > 2)
            return problem(
                QStringLiteral("%1 at %2, its value at %3").arg(values.at(i)).arg(labels.at(i).first).arg(x));
    }
    return QString();
}

// A rectangle of the chart's scene (the view's own pixels) in the pixels of
// a picture grabbed from the view: on a scaled screen the picture has its
// device pixel ratio more of them each way.
QRectF inPixels(const QRectF& rect, const QImage& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio);
}

// Whether two pictures show the same colours, whatever their alpha.
bool sameColours(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

}  // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    void chartData_data();
    void chartData();
    void valueAxisTicks_data();
    void valueAxisTicks();
    void roundTicksUp_data();
    void roundTicksUp();
    void lineEndsShowWhole_data();
    void lineEndsShowWhole();
    void edgeLabelStep_data();
    void edgeLabelStep();
    void histogramView();
    void lineChartView();
    void rebuildingReplacesTheContent();
    void reportFonts();
    void buildingOverAChartEndsAsBuildingAnew_data();
    void buildingOverAChartEndsAsBuildingAnew();
    void lineChartTicks_data();
    void lineChartTicks();
    void lineChartTicksAtAnyWidth();
    void reportLineChartTicks_data();
    void reportLineChartTicks();

    void windowViews();
    void pageButtonsBuildTheirChart();
    void reportPictures();
    void liveReadingsReachTheChartShown();
    void noCurrentMeasurementEmptiesCharts();
    void chartPagesFollowBurstsAndSwitches();
    void reportPicturesShowOnlyTheirMeasurement();

    void decimatedDrawingAtTheThreshold_data();
    void decimatedDrawingAtTheThreshold();
    void extendingEqualsBuildingAnew_data();
    void extendingEqualsBuildingAnew();
    void manyReadingsShowInTheirColours_data();
    void manyReadingsShowInTheirColours();
    void limitChangeRecolours();
    void drawingFollowsTheViewsSize();
    void reportPicturesOfManyReadings();

private:
    void addLiveReading(MainWindow& window, float value, bool isNumber = true);
};

void TestCharts::chartData_data()
{
    QTest::addColumn<QString>("readings");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QList<qreal>>("normal");
    QTest::addColumn<QList<qreal>>("high");
    QTest::addColumn<QList<qreal>>("low");
    QTest::addColumn<double>("axisMax");

    // The vertical axis covers the readings and the limits set, on round
    // ticks (valueAxisTicks below).
    using L = QList<qreal>;
    QTest::newRow("500, n/a, 650 with limits 400/600")
        << "500,n/a,650" << 400.0 << 600.0 << L{500, 0} << L{0, 650} << L{0, 0} << 700.0;
    QTest::newRow("no numeric readings: the limits") << "n/a,---" << 400.0 << 600.0 << L{} << L{} << L{} << 700.0;
    QTest::newRow("no readings") << "" << 0.0 << 0.0 << L{} << L{} << L{} << 30.0;
    QTest::newRow("limits are in the outer bands")
        << "400,500,600" << 400.0 << 600.0 << L{0, 500, 0} << L{0, 0, 600} << L{400, 0, 0} << 700.0;
    QTest::newRow("default limits 0/0: positive is high")
        << "500,0.5" << 0.0 << 0.0 << L{0, 0} << L{500, 0.5} << L{0, 0} << 600.0;
    QTest::newRow("all negative: axis still 0..30")
        << "-5,-12.5" << 0.0 << 0.0 << L{0, 0} << L{0, 0} << L{-5, -12.5} << 30.0;
    QTest::newRow("an upper limit far above the readings")
        << "100000000" << 0.0 << 1e9 << L{100000000} << L{0} << L{0} << 1.2e9;
}

void TestCharts::chartData()
{
    QFETCH(QString, readings);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QList<qreal>, normal);
    QFETCH(QList<qreal>, high);
    QFETCH(QList<qreal>, low);
    QFETCH(double, axisMax);
    const Measurement m = measurementOf(readings, lower, upper);

    const HistogramBars bars = histogramBars(m);
    QCOMPARE(bars.normal.toList(), normal);
    QCOMPARE(bars.high.toList(), high);
    QCOMPARE(bars.low.toList(), low);
    QCOMPARE(bars.up.max, axisMax);

    const LinePoints line = linePoints(m);
    QCOMPARE(line.up, bars.up);
    QCOMPARE(line.points.size(), normal.size());
    for (int k = 0; k < line.points.size(); ++k) {
        QCOMPARE(line.points.at(k).x(), qreal(k + 1));
        QCOMPARE(line.points.at(k).y(), normal.at(k) + high.at(k) + low.at(k));
    }
}

void TestCharts::valueAxisTicks_data()
{
    // The highest value to show -> the axis' top, its step (1, 2 or 5 times
    // a power of ten, at most kMaxValueSteps of them) and the labels'
    // decimals. The top stays a little above the highest value.
    QTest::addColumn<double>("highest");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::newRow("866.4: not 224.1, 448.3, ...") << 866.4 << 1000.0 << 200.0 << 0;
    QTest::newRow("224.1") << 224.1 << 250.0 << 50.0 << 0;
    QTest::newRow("650") << 650.0 << 700.0 << 100.0 << 0;
    QTest::newRow("700 on a tick: room above") << 700.0 << 800.0 << 100.0 << 0;
    QTest::newRow("100") << 100.0 << 120.0 << 20.0 << 0;
    QTest::newRow("96") << 96.0 << 100.0 << 20.0 << 0;
    QTest::newRow("8") << 8.0 << 10.0 << 2.0 << 0;
    QTest::newRow("1") << 1.0 << 1.2 << 0.2 << 1;
    QTest::newRow("0.05") << 0.05 << 0.06 << 0.01 << 2;
    QTest::newRow("1e9") << 1e9 << 1.2e9 << 2e8 << 0;
    QTest::newRow("nothing: 0 .. 30") << 0.0 << 30.0 << 10.0 << 0;
    QTest::newRow("below 0: 0 .. 30") << -12.5 << 30.0 << 10.0 << 0;
    QTest::newRow("not a number") << qQNaN() << 30.0 << 10.0 << 0;
    QTest::newRow("infinite") << qInf() << 30.0 << 10.0 << 0;
}

void TestCharts::valueAxisTicks()
{
    QFETCH(double, highest);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(int, decimals);
    const ValueAxisTicks ticks = ::valueAxisTicks(highest);
    QCOMPARE(ticks.max, max);
    QCOMPARE(ticks.step, step);
    QCOMPARE(ticks.decimals, decimals);
    QCOMPARE(ticks.tickCount(), int(std::lround(max / step)) + 1);
    QVERIFY(ticks.tickCount() - 1 <= kMaxValueSteps);
}

void TestCharts::roundTicksUp_data()
{
    QTest::addColumn<int>("chart");  // 0 histogram, 1 line chart
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QStringList>("labels");
    const QStringList toThousand{"0", "200", "400", "600", "800", "1000"};
    for (int chart : {0, 1}) {
        const char* kind = chart == 0 ? "histogram" : "line chart";
        QTest::addRow("%s, full", kind) << chart << 12 << 600.0 << toThousand;
        QTest::addRow("%s, decimated", kind) << chart << 5000 << 600.0 << toThousand;
        QTest::addRow("%s, upper limit 1250", kind)
            << chart << 12 << 1250.0 << QStringList{"0", "200", "400", "600", "800", "1000", "1200", "1400"};
    }
}

void TestCharts::roundTicksUp()
{
    // The labels the vertical axis draws, read from the view: round numbers
    // from 0 over the largest reading (866.4) and the upper limit, drawn in
    // full or decimated.
    QFETCH(int, chart);
    QFETCH(int, n);
    QFETCH(double, upper);
    QFETCH(QStringList, labels);
    Measurement m = manyReadings(n);
    m.upperLimit = upper;
    m.readings[n / 2].value = 866.4f;
    QChartView view;
    build(chart, m, sizedView(view, QSize(580, 282)), false);
    chartPicture(&view);
    QCOMPARE(chartDrawing(&view), n > 100 ? ChartDrawing::Decimated : ChartDrawing::Full);
    QCOMPARE(labelsUp(view.chart()), labels);
}

void TestCharts::lineEndsShowWhole_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 2, 5, 40})
        QTest::addRow("%d", n) << n;
}

void TestCharts::lineEndsShowWhole()
{
    // The first and the last point's marker (6 pixels and a pen of 3) lie
    // inside the plot, not cut in half at its edges.
    QFETCH(int, n);
    QChartView view;
    build(1, manyReadings(n), sizedView(view, QSize(580, 282)), false);
    chartPicture(&view);
    auto* points = qobject_cast<QScatterSeries*>(view.chart()->series().value(2));
    QVERIFY(points);
    const QRectF plot = view.chart()->plotArea();
    const double reach = points->markerSize() / 2 + points->pen().widthF() / 2;
    for (const QPointF& point : {points->at(0), points->at(points->count() - 1)}) {
        const QPointF at = view.chart()->mapToPosition(point, points);
        QVERIFY2(at.x() - reach >= plot.left() && at.x() + reach <= plot.right(),
                 qPrintable(QStringLiteral("point %1 at %2 in %3 .. %4")
                                .arg(point.x())
                                .arg(at.x())
                                .arg(plot.left())
                                .arg(plot.right())));
    }
}

void TestCharts::edgeLabelStep_data()
{
    // The analysis chart's labels, 40 pixels wide with a gap of 8, on edges
    // `spacing` pixels apart: labelled edges at least 48 pixels apart, and
    // each label within its share of the plot (width / (labels + 1) less 10).
    QTest::addColumn<int>("bins");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<int>("step");
    QTest::newRow("room for every edge") << 5 << 60.0 << 400.0 << 1;
    QTest::newRow("every other edge") << 10 << 30.0 << 400.0 << 2;
    QTest::newRow("just apart enough") << 10 << 24.0 << 400.0 << 2;
    QTest::newRow("a hair too close for every other") << 10 << 23.9 << 400.0 << 3;
    // 17 edges 30 apart: every other is far enough apart (60), but 9
    // labels on 300 pixels get 300 / 10 - 10 = 20 each, 5 labels 40: every
    // 5th (50 each); on 306 pixels 5 labels get 41, every 4th.
    QTest::newRow("the share decides") << 16 << 30.0 << 300.0 << 5;
    QTest::newRow("the share decides, a little wider") << 16 << 30.0 << 306.0 << 4;
    QTest::newRow("limits far: edges crowded") << 16 << 1.5 << 400.0 << 17;
    QTest::newRow("one bin") << 1 << 0.5 << 400.0 << 2;
}

void TestCharts::edgeLabelStep()
{
    QFETCH(int, bins);
    QFETCH(double, spacing);
    QFETCH(double, plotWidth);
    QFETCH(int, step);
    QCOMPARE(::edgeLabelStep(bins, spacing, plotWidth, 40, 8), step);
}

void TestCharts::histogramView()
{
    QChartView view;
    buildHistogram(measurementOf("500,n/a,650", 400, 600), &view, false);
    QChart* chart = view.chart();
    QCOMPARE(chart->series().size(), 1);
    auto* series = qobject_cast<QStackedBarSeries*>(chart->series().first());
    QVERIFY(series);
    const QList<QBarSet*> sets = series->barSets();
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets[0]->label(), QStringLiteral("nomal"));
    QCOMPARE(sets[1]->label(), QStringLiteral("hi"));
    QCOMPARE(sets[2]->label(), QStringLiteral("low"));
    QCOMPARE(valuesOf(sets[0]), (QList<qreal>{500, 0}));
    QCOMPARE(valuesOf(sets[1]), (QList<qreal>{0, 650}));
    QCOMPARE(valuesOf(sets[2]), (QList<qreal>{0, 0}));
    QCOMPARE(sets[0]->color(), QColor("#ff6a14"));
    QCOMPARE(sets[1]->color(), QColor("#fc4715"));
    QCOMPARE(sets[2]->color(), QColor("#1473e6"));

    QValueAxis* y = verticalAxis(chart);
    QVERIFY(y);
    QCOMPARE(y->min(), 0.0);
    QCOMPARE(y->max(), 700.0);
    QCOMPARE(y->tickCount(), 8);
    const auto across = chart->axes(Qt::Horizontal);
    QCOMPARE(across.size(), 1);
    auto* x = qobject_cast<QBarCategoryAxis*>(across.first());
    QVERIFY(x);
    QCOMPARE(x->categories(), (QStringList{"1", "2"}));
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(chart->animationOptions(), QChart::NoAnimation);

    buildHistogram(measurementOf("n/a", 0, 0), &view, false);
    QCOMPARE(chart->series().size(), 1);
    for (QBarSet* set : qobject_cast<QStackedBarSeries*>(chart->series().first())->barSets())
        QCOMPARE(set->count(), 0);
    QVERIFY(verticalAxis(chart));
    QCOMPARE(verticalAxis(chart)->min(), 0.0);
    QCOMPARE(verticalAxis(chart)->max(), 30.0);
}

void TestCharts::lineChartView()
{
    QChartView view;
    buildLineChart(measurementOf("500,n/a,650", 400, 600), &view, false);
    QChart* chart = view.chart();
    QCOMPARE(chart->series().size(), 3);
    auto* area = qobject_cast<QAreaSeries*>(chart->series().at(0));
    auto* line = qobject_cast<QLineSeries*>(chart->series().at(1));
    auto* points = qobject_cast<QScatterSeries*>(chart->series().at(2));
    QVERIFY(area && line && points);
    QVERIFY(!qobject_cast<QScatterSeries*>(line));
    QCOMPARE(area->upperSeries(), line);
    QVERIFY(!area->lowerSeries());
    const QVector<QPointF> expected{{1, 500}, {2, 650}};
    QCOMPARE(line->pointsVector(), expected);
    QCOMPARE(points->pointsVector(), expected);

    QCOMPARE(line->pen().color(), QColor("#f3a841"));
    QCOMPARE(line->pen().widthF(), 3.0);
    QCOMPARE(points->pen().color(), QColor("#fb7f1e"));
    QCOMPARE(points->pen().widthF(), 3.0);
    QCOMPARE(points->markerSize(), 6.0);
    const QGradient* gradient = area->brush().gradient();
    QVERIFY(gradient);
    QCOMPARE(gradient->type(), QGradient::LinearGradient);
    QCOMPARE(gradient->coordinateMode(), QGradient::ObjectBoundingMode);
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    QCOMPARE(linear->start(), QPointF(0, 1));
    QCOMPARE(linear->finalStop(), QPointF(0, 0));
    QCOMPARE(gradient->stops(),
             (QGradientStops{{0.0, QColor(255, 255, 255, 150)}, {1.0, QColor(0xff, 0xe4, 0xd3, 150)}}));

    QValueAxis* y = verticalAxis(chart);
    QVERIFY(y);
    QCOMPARE(y->min(), 0.0);
    QCOMPARE(y->max(), 700.0);
    const auto across = chart->axes(Qt::Horizontal);
    QCOMPARE(across.size(), 1);
    auto* x = qobject_cast<QValueAxis*>(across.first());
    QVERIFY(x && x->isVisible());
    QCOMPARE(x->labelFormat(), QStringLiteral("%d"));
    QVERIFY(!chart->legend()->isVisible());

    buildLineChart(measurementOf("-3,n/a", 0, 0), &view, false);
    QCOMPARE(qobject_cast<QLineSeries*>(chart->series().at(1))->pointsVector(), (QVector<QPointF>{{1, -3}}));
    QCOMPARE(verticalAxis(chart)->max(), 30.0);
}

void TestCharts::rebuildingReplacesTheContent()
{
    // The view's chart is reused: each build leaves exactly its own series
    // and one pair of axes, whatever was there before.
    QChartView view;
    QChart* chart = view.chart();
    for (int round = 0; round < 3; ++round) {
        buildLineChart(measurementOf("1,2,3", 0, 0), &view, false);
        QCOMPARE(view.chart(), chart);
        QCOMPARE(chart->series().size(), 3);
        QCOMPARE(chart->axes().size(), 2);
        buildHistogram(measurementOf("1,2", 0, 0), &view, false);
        QCOMPARE(chart->series().size(), 1);
        QCOMPARE(chart->axes().size(), 2);
    }
    buildHistogram(Measurement(), nullptr, true);  // a null view does nothing
    buildLineChart(Measurement(), nullptr, true);
}

void TestCharts::reportFonts()
{
    QChartView view;
    for (int chartKind = 0; chartKind < 2; ++chartKind) {
        for (bool large : {false, true}) {
            if (chartKind == 0)
                buildHistogram(measurementOf("500", 0, 0), &view, large);
            else
                buildLineChart(measurementOf("500", 0, 0), &view, large);
            const auto axes = view.chart()->axes();
            QCOMPARE(axes.size(), 2);
            for (QAbstractAxis* axis : axes) {
                const QFont font = axis->labelsFont();
                QCOMPARE(font.family() == QLatin1String("Consolas"), large);
                if (large) {
                    QCOMPARE(font.pointSize(), 36);
                    QCOMPARE(font.weight(), 87);
                    QVERIFY(!font.italic());
                }
            }
        }
    }
}

void TestCharts::buildingOverAChartEndsAsBuildingAnew_data()
{
    QTest::addColumn<int>("chart");  // 0 histogram, 1 line chart
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("upperBefore");
    QTest::addColumn<bool>("largeBefore");
    QTest::addColumn<QString>("after");
    QTest::addColumn<double>("upperAfter");
    QTest::addColumn<bool>("largeAfter");
    // Whether the chart keeps its series (extended in place) or is built
    // anew; the result must be the same either way.
    QTest::addColumn<bool>("kept");

    const struct {
        const char* name;
        const char* before;
        double upperBefore;
        bool largeBefore;
        const char* after;
        double upperAfter;
        bool largeAfter;
        bool keptHistogram;
        bool keptLine;
    } cases[] = {
        {"one more reading", "500,650,480", 600, false, "500,650,480,700", 600, false, true, true},
        {"the same readings", "500,650,480", 600, false, "500,650,480", 600, false, true, true},
        {"the same readings, report fonts", "500,650,480", 600, true, "500,650,480", 600, true, true, true},
        {"a reading that is not a number", "500,650,480", 600, false, "500,650,480,n/a", 600, false, true, true},
        {"several readings and a new top", "500,650", 600, false, "500,650,480,n/a,590,910,420", 600, false, true,
         true},
        {"an earlier reading changed", "500,650,480", 600, false, "500,655,480,700", 600, false, false, false},
        {"a reading deleted", "500,650,480", 600, false, "500,480", 600, false, false, false},
        {"other limits", "500,650,480", 600, false, "500,650,480", 490, false, false, true},
        {"report fonts, then the window's", "500,650", 600, true, "500,650,700", 600, false, false, false},
        {"the window's fonts, then the report's", "500,650", 600, false, "500,650,700", 600, true, false, false},
        {"from one reading", "500", 600, false, "500,650", 600, false, true, true},
        {"from none", "", 600, false, "500,650", 600, false, false, false},
        {"to none", "500,650", 600, false, "", 600, false, false, false},
    };
    for (int chart = 0; chart < 2; ++chart)
        for (const auto& c : cases)
            QTest::addRow("%s: %s", chart == 0 ? "histogram" : "line chart", c.name)
                << chart << QString::fromLatin1(c.before) << c.upperBefore << c.largeBefore
                << QString::fromLatin1(c.after) << c.upperAfter << c.largeAfter
                << (chart == 0 ? c.keptHistogram : c.keptLine);
}

void TestCharts::buildingOverAChartEndsAsBuildingAnew()
{
    QFETCH(int, chart);
    QFETCH(QString, before);
    QFETCH(double, upperBefore);
    QFETCH(bool, largeBefore);
    QFETCH(QString, after);
    QFETCH(double, upperAfter);
    QFETCH(bool, largeAfter);
    QFETCH(bool, kept);

    QChartView reused;
    build(chart, measurementOf(before, 400, upperBefore), &reused, largeBefore);
    const QImage first = rendered(reused);  // painted once, as the window would
    QVERIFY(!first.isNull());
    const QList<QAbstractSeries*> seriesBefore = reused.chart()->series();
    build(chart, measurementOf(after, 400, upperAfter), &reused, largeAfter);

    QChartView fresh;
    build(chart, measurementOf(after, 400, upperAfter), &fresh, largeAfter);
    QCOMPARE(describe(reused.chart()), describe(fresh.chart()));
    QCOMPARE(reused.chart()->series() == seriesBefore, kept);
    const QImage shown = rendered(reused);
    QVERIFY(shown == rendered(fresh));
}

void TestCharts::lineChartTicks_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("largeFonts");
    const struct {
        const char* name;
        QSize size;
        bool largeFonts;
    } views[] = {
        {"window", QSize(580, 282), false},
        {"narrow window", QSize(260, 200), false},
        {"report", QSize(1365, 1024), true},
    };
    for (int n : {1, 2, 3, 5, 6, 10, 11, 40, 101, 1000, 20000, 123457})
        for (const auto& view : views)
            QTest::addRow("%d, %s", n, view.name) << n << view.size << view.largeFonts;
}

void TestCharts::lineChartTicks()
{
    // The points stay at 1, 2, ... n; the labels across are whole numbers,
    // never repeated or skipped unevenly, drawn in full or decimated, built
    // at once or grown reading by reading.
    QFETCH(int, n);
    QFETCH(QSize, size);
    QFETCH(bool, largeFonts);
    const Measurement m = manyReadings(n);
    QChartView view;
    build(1, m, sizedView(view, size), largeFonts);
    chartPicture(&view);
    QVERIFY2(tickProblem(view.chart(), n).isEmpty(), qPrintable(tickProblem(view.chart(), n)));
    auto* across = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(across);
    // Half a reading's step beyond the first and the last point.
    QCOMPARE(across->min(), 0.5);
    QCOMPARE(across->max(), std::max(n, 1) + 0.5);
    if (chartDrawing(&view) == ChartDrawing::Full) {
        const QVector<QPointF> points = qobject_cast<QLineSeries*>(view.chart()->series().value(1))->pointsVector();
        QCOMPARE(points.size(), n);
        for (int k = 0; k < n; ++k)
            QCOMPARE(points.at(k).x(), double(k + 1));
    }
    if (size.width() == 580 && n <= kMaxAxisLabels)
        QCOMPARE(textsOf(labelsAcross(view.chart())).size(), n);  // every point labelled

    QChartView grown;
    for (int count = std::max(1, n - 3); count <= n; ++count) {
        Measurement first = m;
        first.readings.resize(count);
        build(1, first, sizedView(grown, size), largeFonts);
        chartPicture(&grown);
    }
    QCOMPARE(textsOf(labelsAcross(grown.chart())), textsOf(labelsAcross(view.chart())));
}

void TestCharts::lineChartTicksAtAnyWidth()
{
    // Views from narrow to wide, in the window's fonts and the report's
    // (twice as wide): no label elided, missing or repeated, at least one.
    for (int width = 200; width <= 700; width += 35)
        for (int n : {4, 9, 10, 15, 19, 30, 80, 250, 3000})
            for (bool large : {false, true}) {
                QChartView view;
                build(1, manyReadings(n), sizedView(view, QSize(large ? 2 * width : width, 250)), large);
                chartPicture(&view);
                const QString problem = tickProblem(view.chart(), n);
                QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1 readings, %2 wide%3: %4")
                                                           .arg(n)
                                                           .arg(view.width())
                                                           .arg(large ? QStringLiteral(", report fonts") : QString())
                                                           .arg(problem)));
            }
}

void TestCharts::reportLineChartTicks_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 3, 6, 40, 20000})
        QTest::addRow("%d", n) << n;
}

void TestCharts::reportLineChartTicks()
{
    // The report's line chart, from the window and from the command line:
    // its labels read from the chart the picture was grabbed from, which
    // the picture shows.
    QFETCH(int, n);
    Archive archive;
    archive.name = QStringLiteral("a");
    archive.measurements = {manyReadings(n)};
    WindowFixture f;
    f.start();
    f.load({archive});
    f.select(0, 0);
    const QImage fromWindow = f.window->reportChartImage(2);
    auto* windowView = f.child<QChartView>("reportLineChartView");
    QVERIFY(windowView);
    const QString problem = tickProblem(windowView->chart(), n);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QStringList windowLabels = textsOf(labelsAcross(windowView->chart()));
    f.stop();

    QChartView commandLineView;
    const QImage fromCommandLine = reportChartPicture(commandLineView, archive.measurements.first(), false);
    QCOMPARE(textsOf(labelsAcross(commandLineView.chart())), windowLabels);
    QVERIFY(sameColours(fromWindow, fromCommandLine));
    AppConfig config;
    config.chartsChoice = 2;
    QVERIFY(sameColours(reportChartImages(archive.measurements.first(), config).lineChart, fromCommandLine));
}

void TestCharts::addLiveReading(MainWindow& window, float value, bool isNumber)
{
    MeasureData_T r;
    r.value = value;
    r.isNumber = isNumber;
    if (!isNumber)
        r.text = QStringLiteral("---");
    QVERIFY(QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, r)));
}

void TestCharts::windowViews()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    QDir::setCurrent(previous);

    auto* tab2 = window.findChild<QWidget*>(QStringLiteral("tab_2"));
    auto* tab3 = window.findChild<QWidget*>(QStringLiteral("tab_3"));
    auto* histogram = window.findChild<QChartView*>(QStringLiteral("histogramView"));
    auto* line = window.findChild<QChartView*>(QStringLiteral("lineChartView"));
    QVERIFY(histogram && line && tab2 && tab3);
    QVERIFY(tab2->isAncestorOf(histogram));
    QVERIFY(tab3->isAncestorOf(line));
    QVERIFY(tab2->layout()->indexOf(histogram) >= 0);
    QVERIFY(tab3->layout()->indexOf(line) >= 0);
    QCOMPARE(histogram->accessibleName(), QStringLiteral("直方图"));
    QCOMPARE(line->accessibleName(), QStringLiteral("折线图"));
    QVERIFY(!histogram->accessibleDescription().isEmpty() && !line->accessibleDescription().isEmpty());
    for (QChartView* view : {histogram, line}) {
        QCOMPARE(view->chart()->animationOptions(), QChart::NoAnimation);
        QVERIFY(view->renderHints() & QPainter::Antialiasing);
    }

    for (const char* name : {"reportHistogramView", "reportLineChartView"}) {
        auto* view = window.findChild<QChartView*>(QLatin1String(name));
        QVERIFY2(view, name);
        QCOMPARE(view->parentWidget(), &window);
        QVERIFY(view->isHidden());
        QCOMPARE(view->size(), QSize(1365, 1024));
        QCOMPARE(view->chart()->animationOptions(), QChart::NoAnimation);
    }
}

void TestCharts::pageButtonsBuildTheirChart()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    QDir::setCurrent(previous);

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget_data"));
    auto* histogram = window.findChild<QChartView*>(QStringLiteral("histogramView"));
    auto* line = window.findChild<QChartView*>(QStringLiteral("lineChartView"));
    auto* dataButton = window.findChild<NavButton*>(QStringLiteral("pushButton_data"));
    auto* histogramButton = window.findChild<NavButton*>(QStringLiteral("pushButton_histogram"));
    auto* lineButton = window.findChild<NavButton*>(QStringLiteral("pushButton_linechart"));
    QVERIFY(tabs && histogram && line && dataButton && histogramButton && lineButton);

    // The default Measurement has the limits 0/0: positive readings are high.
    addLiveReading(window, 500);
    addLiveReading(window, 0, false);
    addLiveReading(window, 650);
    QVERIFY(histogram->chart()->series().isEmpty());  // not built before its page is shown

    QTest::mouseClick(histogramButton, Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(histogramButton->isChecked() && !dataButton->isChecked() && !lineButton->isChecked());
    auto* bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(valuesOf(bars->barSets().at(1)), (QList<qreal>{500, 650}));
    QCOMPARE(valuesOf(bars->barSets().at(0)), (QList<qreal>{0, 0}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 700.0);

    QTest::mouseClick(lineButton, Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(lineButton->isChecked() && !histogramButton->isChecked());
    auto* points = qobject_cast<QLineSeries*>(line->chart()->series().value(1));
    QVERIFY(points);
    QCOMPARE(points->pointsVector(), (QVector<QPointF>{{1, 500}, {2, 650}}));

    // A reading added while another page is shown is in the chart when its
    // button shows it again.
    QTest::mouseClick(dataButton, Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(dataButton->isChecked() && !lineButton->isChecked());
    addLiveReading(window, 700);
    QTest::mouseClick(histogramButton, Qt::LeftButton);
    bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
    QCOMPARE(valuesOf(bars->barSets().at(1)), (QList<qreal>{500, 650, 700}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 800.0);
}

void TestCharts::reportPictures()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    QDir::setCurrent(previous);
    addLiveReading(window, 500);
    addLiveReading(window, 650);

    // 1365 x 1024 in device-independent pixels, with as many more pixels as
    // the screen's device pixel ratio gives.
    const auto logical = [](const QImage& image) { return (QSizeF(image.size()) / image.devicePixelRatio()).toSize(); };
    const QImage histogram = window.reportChartImage(1);
    QCOMPARE(logical(histogram), QSize(1365, 1024));
    QVERIFY(hasColour(histogram, QColor("#fc4715")));  // the "hi" bars
    const QImage line = window.reportChartImage(2);
    QCOMPARE(logical(line), QSize(1365, 1024));
    QVERIFY(hasColour(line, QColor("#f3a841")) || hasColour(line, QColor("#fb7f1e")));
    QVERIFY(!hasColour(line, QColor("#fc4715")));
    // The axes are laid out and labelled before the picture is taken: the
    // labels are the dark pixels left of the plot.
    for (const QImage& image : {histogram, line}) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 10; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }
    QVERIFY(window.reportChartImage(0).isNull());
    QVERIFY(window.reportChartImage(3).isNull());

    // The report's views use the large fonts; the window's keep their own.
    auto* reportView = window.findChild<QChartView*>(QStringLiteral("reportHistogramView"));
    QCOMPARE(reportView->chart()->axes(Qt::Vertical).first()->labelsFont().pointSize(), 36);
    QVERIFY(reportView->isHidden());
}

void TestCharts::liveReadingsReachTheChartShown()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    QDir::setCurrent(previous);
    auto* histogram = window.findChild<QChartView*>(QStringLiteral("histogramView"));
    auto* line = window.findChild<QChartView*>(QStringLiteral("lineChartView"));

    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_histogram_clicked"));
    addLiveReading(window, 500);
    addLiveReading(window, 520);
    QCoreApplication::processEvents();  // the chart follows before the next paint
    auto* bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(valuesOf(bars->barSets().at(1)), (QList<qreal>{500, 520}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 600.0);
    // The line chart's page is not shown: it waits for its button.
    QVERIFY(line->chart()->series().isEmpty());

    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_linechart_clicked"));
    addLiveReading(window, 0, false);
    addLiveReading(window, 480);
    QCoreApplication::processEvents();
    auto* points = qobject_cast<QLineSeries*>(line->chart()->series().value(1));
    QVERIFY(points);
    QCOMPARE(points->pointsVector(), (QVector<QPointF>{{1, 500}, {2, 520}, {3, 480}}));
}

void TestCharts::noCurrentMeasurementEmptiesCharts()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    QDir::setCurrent(previous);
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget_data"));
    auto* histogram = window.findChild<QChartView*>(QStringLiteral("histogramView"));
    auto* line = window.findChild<QChartView*>(QStringLiteral("lineChartView"));
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));

    addLiveReading(window, 500);
    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_histogram_clicked"));
    // Selecting the Archive leaves no current Measurement.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(window.currentMeasurementIndex(), -1);

    // The histogram shown is emptied at once: it shows no Measurement
    // rather than the one that is no longer current.
    QCoreApplication::processEvents();
    QVERIFY(histogram->chart()->series().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_linechart_clicked"));
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(line->chart()->series().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_histogram_clicked"));
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(histogram->chart()->series().isEmpty());
    QVERIFY(histogram->chart()->axes().isEmpty());
    QVERIFY(window.reportChartImage(1).isNull());
}

void TestCharts::chartPagesFollowBurstsAndSwitches()
{
    WindowFixture f;
    f.start();
    Measurement one;
    one.name = QStringLiteral("one");
    one.lowerLimit = 450;
    one.upperLimit = 600;
    for (float v : {500.0f, 520.0f, 700.0f})
        one.readings.append(numberReading(v));
    Measurement two;
    two.name = QStringLiteral("two");
    two.lowerLimit = 400;
    two.upperLimit = 600;
    for (float v : {610.0f, 300.0f})
        two.readings.append(numberReading(v));
    Archive archive;
    archive.name = QStringLiteral("a");
    archive.measurements = {one, two};
    f.load({archive});
    f.select(0, 0);

    auto* histogram = f.child<QChartView>("histogramView");
    auto* line = f.child<QChartView>("lineChartView");
    auto* histogramButton = f.child<NavButton>("pushButton_histogram");
    auto* lineButton = f.child<NavButton>("pushButton_linechart");
    auto* position = f.child<QLabel>("label_test_time");
    QVERIFY(histogram && line && histogramButton && lineButton && position);
    // What each chart page shows is what the chart of the current Measurement
    // built into an empty view shows.
    const auto expected = [&](int chart) {
        QChartView view;
        const Archive& a = f.window->archiveStore().at(f.window->currentArchiveIndex());
        build(chart, a.measurements.at(f.window->currentMeasurementIndex()), &view, false);
        return describe(view.chart());
    };
    const auto hiBars = [&] {
        auto* bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
        return bars ? valuesOf(bars->barSets().at(1)) : QList<qreal>{-1};
    };

    QTest::mouseClick(histogramButton, Qt::LeftButton);
    QCOMPARE(hiBars(), (QList<qreal>{0, 0, 700}));
    QCOMPARE(describe(histogram->chart()), expected(0));

    // A burst of readings, as the frames of one chunk bring them: the table
    // follows each at once, the chart all of them before the next paint.
    for (float v : {610.0f, 450.0f, 980.0f})
        addLiveReading(*f.window, v);
    addLiveReading(*f.window, 0, false);
    QCOMPARE(position->text(), QStringLiteral("-/7"));
    QCoreApplication::processEvents();
    QCOMPARE(hiBars(), (QList<qreal>{0, 0, 700, 610, 0, 980}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 1200.0);
    QCOMPARE(describe(histogram->chart()), expected(0));
    QVERIFY(hasColour(histogram->grab().toImage(), chartcolors::kHigh));

    // Back and forth between the pages, with a reading while the line chart
    // is shown.
    QTest::mouseClick(lineButton, Qt::LeftButton);
    QCOMPARE(describe(line->chart()), expected(1));
    addLiveReading(*f.window, 530);
    QCoreApplication::processEvents();
    QCOMPARE(qobject_cast<QLineSeries*>(line->chart()->series().value(1))->pointsVector().last(), QPointF(7, 530));
    QCOMPARE(describe(line->chart()), expected(1));
    QTest::mouseClick(histogramButton, Qt::LeftButton);
    QCOMPARE(hiBars(), (QList<qreal>{0, 0, 700, 610, 0, 980, 0}));
    QCOMPARE(describe(histogram->chart()), expected(0));
    QTest::mouseClick(lineButton, Qt::LeftButton);
    QCOMPARE(describe(line->chart()), expected(1));

    // Another Measurement, then the first again.
    f.select(0, 1);
    QCoreApplication::processEvents();
    QCOMPARE(qobject_cast<QLineSeries*>(line->chart()->series().value(1))->pointsVector(),
             (QVector<QPointF>{{1, 610}, {2, 300}}));
    QCOMPARE(describe(line->chart()), expected(1));
    QTest::mouseClick(histogramButton, Qt::LeftButton);
    QCOMPARE(hiBars(), (QList<qreal>{610, 0}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 700.0);
    f.select(0, 0);
    QCoreApplication::processEvents();
    QCOMPARE(hiBars(), (QList<qreal>{0, 0, 700, 610, 0, 980, 0}));
    QCOMPARE(describe(histogram->chart()), expected(0));
    f.stop();
}

void TestCharts::reportPicturesShowOnlyTheirMeasurement()
{
    // The report's views are reused from one export to the next: a picture
    // must show its own Measurement's axes only, exactly as the picture of a
    // window that never showed another one.
    Archive archive;
    archive.name = QStringLiteral("a");
    archive.measurements = {measurementOf("500,650,480,700", 450, 600), measurementOf("61,38,95", 40, 90)};
    const auto pictures = [&](const QList<int>& selections) {
        WindowFixture f;
        f.start();
        f.load({archive});
        QList<QImage> images;
        for (int m : selections) {
            f.select(0, m);
            images << f.window->reportChartImage(1) << f.window->reportChartImage(2);
        }
        f.stop();
        return images;
    };
    const QList<QImage> inTurn = pictures({0, 1, 0});
    const QList<QImage> secondOnly = pictures({1});
    QCOMPARE(inTurn.size(), 6);
    QVERIFY(inTurn.at(2) == secondOnly.at(0));
    QVERIFY(inTurn.at(3) == secondOnly.at(1));
    QVERIFY(inTurn.at(4) == inTurn.at(0));
    QVERIFY(inTurn.at(5) == inTurn.at(1));
}

void TestCharts::decimatedDrawingAtTheThreshold_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("largeFonts");
    for (int chart = 0; chart < 2; ++chart) {
        const char* name = chart == 0 ? "histogram" : "line chart";
        QTest::addRow("%s, window", name) << chart << QSize(580, 282) << false;
        QTest::addRow("%s, report", name) << chart << QSize(1365, 1024) << true;
    }
}

void TestCharts::decimatedDrawingAtTheThreshold()
{
    QFETCH(int, chart);
    QFETCH(QSize, size);
    QFETCH(bool, largeFonts);
    // The most readings this size draws in full (the histogram's category
    // axis leaves a plot whose width depends a little on their number).
    QChartView probe;
    build(chart, manyReadings(10), sizedView(probe, size), largeFonts);
    chartPicture(&probe);
    int n = int(probe.chart()->plotArea().width()) / kMinPixelsPerReading;
    QChartView full;
    const auto drawnFull = [&](int count) {
        build(chart, manyReadings(count, count / 3), sizedView(full, size), largeFonts);
        chartPicture(&full);
        return chartDrawing(&full) == ChartDrawing::Full;
    };
    while (drawnFull(n + 1))
        ++n;
    while (!drawnFull(n))
        --n;
    const QImage fullPicture = chartPicture(&full);
    // About 4 pixels per reading (the plot's last few pixels are the
    // horizontal axis' to keep), and the same decision in a view of its own.
    const double perReading = full.chart()->plotArea().width() / n;
    QVERIFY2(perReading > 0.9 * kMinPixelsPerReading && perReading < 1.05 * kMinPixelsPerReading,
             qPrintable(QString::number(perReading)));
    for (int count : {n, n + 1}) {
        QChartView own;
        build(chart, manyReadings(count), sizedView(own, size), largeFonts);
        chartPicture(&own);
        QCOMPARE(chartDrawing(&own), count == n ? ChartDrawing::Full : ChartDrawing::Decimated);
    }

    QChartView decimated;
    setChartDrawing(&decimated, ChartDrawing::Decimated);
    build(chart, manyReadings(n, n / 3), sizedView(decimated, size), largeFonts);
    const QImage decimatedPicture = chartPicture(&decimated);
    QCOMPARE(chartDrawing(&decimated), ChartDrawing::Decimated);
    QVERIFY(decimated.chart()->series().isEmpty());

    // Read back in the pictures' own pixels, the device's: at a device pixel
    // ratio of 2 each of the plot's pixels is 2 x 2 of them, and the
    // decimated drawing draws each device pixel column.
    const qreal ratio = fullPicture.devicePixelRatio();
    QCOMPARE(decimatedPicture.devicePixelRatio(), ratio);
    if (chart == 1) {
        // The same value axes, so the same plot: the line without its
        // markers over the same area.
        QCOMPARE(decimated.chart()->plotArea().toAlignedRect(), full.chart()->plotArea().toAlignedRect());
        const QRect plot = inPixels(full.chart()->plotArea(), fullPicture).toAlignedRect();
        const PlotDifference d = plotDifference(fullPicture, decimatedPicture, plot);
        QVERIFY(d.drawn > plot.width() * 4 * ratio);
        QVERIFY2(d.differing * 10 < d.drawn, qPrintable(QStringLiteral("%1 of %2").arg(d.differing).arg(d.drawn)));
        return;
    }
    // The histogram's value axis leaves a plot a little narrower than the
    // category axis: each reading's bar, found at its place in either plot,
    // has the same colour and height. (The full chart's bars, 2 pixels wide,
    // are partly their outline's colour.)
    const auto barOf = [&](const QImage& image, const QRectF& plotArea, int k, int tolerance) {
        const QRectF plot = inPixels(plotArea, image);
        const int x = int(plot.left() + (k - 0.5) * plot.width() / n);
        const int base = int(plot.bottom()) - 2;
        const int band = bandAt(image, x, base, tolerance);
        int y = base;
        while (band >= 0 && y > plot.top() && bandAt(image, x, y - 1, tolerance) == band)
            --y;
        return qMakePair(band, y);
    };
    int faded = 0;
    for (int k = 1; k <= n; ++k) {
        const auto inFull = barOf(fullPicture, full.chart()->plotArea(), k, 40);
        const auto inDecimated = barOf(decimatedPicture, decimated.chart()->plotArea(), k, 2);
        if (inFull.first < 0) {
            ++faded;  // its outline covers most of the full chart's bar here
            continue;
        }
        QVERIFY2(inFull.first == inDecimated.first && qAbs(inFull.second - inDecimated.second) <= 2 * ratio,
                 qPrintable(QStringLiteral("reading %1: band %2 top %3, decimated band %4 top %5")
                                .arg(k)
                                .arg(inFull.first)
                                .arg(inFull.second)
                                .arg(inDecimated.first)
                                .arg(inDecimated.second)));
    }
    QVERIFY2(faded * 4 < n, qPrintable(QString::number(faded)));
}

void TestCharts::extendingEqualsBuildingAnew_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (int chart = 0; chart < 2; ++chart) {
        const char* name = chart == 0 ? "histogram" : "line chart";
        QTest::addRow("%s: past the threshold", name) << chart << 100 << 300;
        QTest::addRow("%s: past 4096 readings", name) << chart << 4090 << 4100;
        QTest::addRow("%s: at 20,000", name) << chart << 19990 << 20000;
    }
}

void TestCharts::extendingEqualsBuildingAnew()
{
    // Live readings, one at a time, each drawn as the window draws it: the
    // last picture is the one of the same readings built anew.
    QFETCH(int, chart);
    QFETCH(int, from);
    QFETCH(int, to);
    const Measurement all = manyReadings(to, to - 3);
    const auto firstReadings = [&](int n) {
        Measurement m = all;
        m.readings = all.readings.mid(0, n);
        return m;
    };
    const QSize size(580, 282);
    QChartView extended;
    for (int n = from; n <= to; ++n) {
        build(chart, firstReadings(n), sizedView(extended, size), false);
        chartPicture(&extended);
    }
    QChartView fresh;
    build(chart, all, sizedView(fresh, size), false);
    const QImage freshPicture = chartPicture(&fresh);
    QCOMPARE(chartDrawing(&extended), ChartDrawing::Decimated);
    QCOMPARE(chartDrawing(&fresh), ChartDrawing::Decimated);
    QVERIFY(chartPicture(&extended) == freshPicture);
    QCOMPARE(describe(extended.chart()), describe(fresh.chart()));
}

void TestCharts::manyReadingsShowInTheirColours_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("largeFonts");
    QTest::newRow("300, window") << 300 << QSize(580, 282) << false;
    // The report's plot is some 1250 pixels wide: past the threshold at 400.
    QTest::newRow("400, report") << 400 << QSize(1365, 1024) << true;
    QTest::newRow("20,000, window") << 20000 << QSize(580, 282) << false;
    QTest::newRow("20,000, report") << 20000 << QSize(1365, 1024) << true;
}

void TestCharts::manyReadingsShowInTheirColours()
{
    QFETCH(int, n);
    QFETCH(QSize, size);
    QFETCH(bool, largeFonts);
    const int top = n / 3;  // 700, high, the largest
    const Measurement m = manyReadings(n, top);

    QChartView histogram;
    build(0, m, sizedView(histogram, size), largeFonts);
    const QImage bars = chartPicture(&histogram);
    QCOMPARE(chartDrawing(&histogram), ChartDrawing::Decimated);
    // Read back per pixel column of the picture, the device's: on a scaled
    // screen each pixel of the plot is `ratio` of them wide and high, and
    // each holds what the full chart shows there.
    const qreal ratio = bars.devicePixelRatio();
    const QRectF plot = inPixels(histogram.chart()->plotArea(), bars);
    const auto yOf = [&](double value) { return plot.bottom() - value / 800.0 * plot.height(); };
    // Just above the plot's bottom, where every bar is: the bars' colours,
    // in every column or, where the bars (half a reading's share of the
    // axis wide) leave gaps of a pixel or more, in most.
    const bool covered = plot.width() / n < 2;
    int coloured = 0;
    const int base = int(plot.bottom()) - 2;
    for (int x = int(plot.left()) + 2; x < int(plot.right()) - 2; ++x)
        coloured += bandAt(bars, x, base) >= 0 ? 1 : 0;
    const int columns = int(plot.right()) - int(plot.left()) - 4;
    QVERIFY2(covered ? coloured == columns : coloured * 2 > columns, qPrintable(QString::number(coloured)));
    for (const QColor& colour : {chartcolors::kNormal, chartcolors::kHigh, chartcolors::kLow})
        QVERIFY(hasColour(bars, colour));
    // The largest reading's column: its band's colour up to its height, and
    // nothing above it.
    const int x = int(plot.left() + (top - 0.5) * plot.width() / n);
    const double y = yOf(700);
    QCOMPARE(bandAt(bars, x, int(std::ceil(y)) + 1), 1);
    QCOMPARE(bandAt(bars, x, int(std::floor(y)) - 2), -1);
    // On a screen of a whole ratio above 1, with more readings than columns,
    // the device columns of one of the view's pixels show different bars:
    // the drawing is as fine as the screen.
    if (ratio > 1 && ratio == std::round(ratio) && n > plot.width()) {
        const int step = int(ratio);
        const auto column = [&](int at) {
            QVector<QRgb> pixels;
            for (int row = int(plot.top()) + 2; row < int(plot.bottom()) - 2; ++row)
                pixels << bars.pixel(at, row);
            return pixels;
        };
        int pixels = 0;
        int finer = 0;
        for (int first = int(std::ceil(plot.left() / step)) * step + step; first + step < int(plot.right()) - step;
             first += step, ++pixels)
            for (int i = 1; i < step; ++i)
                if (column(first + i) != column(first)) {
                    ++finer;
                    break;
                }
        QVERIFY2(finer * 4 > pixels, qPrintable(QStringLiteral("%1 of %2").arg(finer).arg(pixels)));
    }

    QChartView line;
    build(1, m, sizedView(line, size), largeFonts);
    const QImage trace = chartPicture(&line);
    QCOMPARE(chartDrawing(&line), ChartDrawing::Decimated);
    QVERIFY(line.chart()->series().isEmpty());
    QCOMPARE(line.chart()->plotArea(), histogram.chart()->plotArea());
    const int lineX = int(plot.left() + (top - 1) * plot.width() / (n - 1));
    const QColor atTop = trace.pixelColor(lineX, int(std::round(y)));
    QVERIFY2(qAbs(atTop.red() - chartcolors::kLine.red()) <= 2 &&
                 qAbs(atTop.green() - chartcolors::kLine.green()) <= 2 &&
                 qAbs(atTop.blue() - chartcolors::kLine.blue()) <= 2,
             qPrintable(atTop.name()));
    QVERIFY(qGray(trace.pixel(lineX, int(std::floor(y - 4 * ratio)))) > 200);
    QVERIFY(!hasColour(trace, chartcolors::kPoint));  // no markers
}

void TestCharts::limitChangeRecolours()
{
    Measurement m = manyReadings(20000);
    QChartView view;
    build(0, m, sizedView(view, QSize(580, 282)), false);
    const QImage banded = chartPicture(&view);
    QCOMPARE(chartDrawing(&view), ChartDrawing::Decimated);
    QVERIFY(hasColour(banded, chartcolors::kNormal) && hasColour(banded, chartcolors::kHigh) &&
            hasColour(banded, chartcolors::kLow));

    m.lowerLimit = 0;
    m.upperLimit = 1000;
    build(0, m, &view, false);
    const QImage normal = chartPicture(&view);
    QVERIFY(hasColour(normal, chartcolors::kNormal));
    QVERIFY(!hasColour(normal, chartcolors::kHigh) && !hasColour(normal, chartcolors::kLow));

    m.upperLimit = 0;  // 0/0: every positive reading is high
    build(0, m, &view, false);
    const QImage high = chartPicture(&view);
    QVERIFY(hasColour(high, chartcolors::kHigh));
    QVERIFY(!hasColour(high, chartcolors::kNormal) && !hasColour(high, chartcolors::kLow));

    m.lowerLimit = 480;
    m.upperLimit = 620;
    build(0, m, &view, false);
    QVERIFY(chartPicture(&view) == banded);
}

void TestCharts::drawingFollowsTheViewsSize()
{
    // 200 readings: full in a wide view, decimated once it is narrowed, and
    // full again when it is widened.
    for (int chart = 0; chart < 2; ++chart) {
        QChartView view;
        view.resize(1200, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        build(chart, manyReadings(200), &view, false);
        QTRY_COMPARE(chartDrawing(&view), ChartDrawing::Full);
        QVERIFY(!view.chart()->series().isEmpty());
        view.resize(500, 300);
        QTRY_COMPARE(chartDrawing(&view), ChartDrawing::Decimated);
        QVERIFY(view.chart()->series().isEmpty());
        view.resize(1200, 300);
        QTRY_COMPARE(chartDrawing(&view), ChartDrawing::Full);
        QChartView fresh;
        build(chart, manyReadings(200), sizedView(fresh, view.size()), false);
        chartPicture(&fresh);
        QCOMPARE(describe(view.chart()), describe(fresh.chart()));
    }
}

void TestCharts::reportPicturesOfManyReadings()
{
    // The window's report pictures and the command line's are the same
    // decimated drawing.
    Archive archive;
    archive.name = QStringLiteral("a");
    archive.measurements = {manyReadings(20000, 5000)};
    WindowFixture f;
    f.start();
    f.load({archive});
    f.select(0, 0);
    const QImage histogram = f.window->reportChartImage(1);
    const QImage line = f.window->reportChartImage(2);
    const QRectF plot = f.child<QChartView>("reportHistogramView")->chart()->plotArea();
    f.stop();
    AppConfig config;
    config.chartsChoice = 3;
    const ReportCharts charts = reportChartImages(archive.measurements.first(), config);
    // 1365 x 1024 of the view, each of its pixels `ratio` of the picture's
    // each way on a scaled screen, and drawn at that size: the bars reach
    // the plot's four corners in the picture's pixels, not half of it.
    const qreal ratio = histogram.devicePixelRatio();
    QCOMPARE(histogram.size(), QSize(1365, 1024) * ratio);
    QCOMPARE(charts.histogram.devicePixelRatio(), ratio);
    const QRect inPicture = inPixels(plot, histogram).toAlignedRect();
    QVERIFY2(inPicture.right() > histogram.width() * 0.9, qPrintable(QString::number(inPicture.right())));
    for (int x : {inPicture.left() + 3, inPicture.right() - 3})
        QVERIFY2(bandAt(histogram, x, inPicture.bottom() - 3) >= 0 && bandAt(histogram, x, inPicture.top() + 3) < 0 &&
                     bandAt(histogram, x, int(inPicture.top() + inPicture.height() * 0.3)) >= 0,
                 qPrintable(QString::number(x)));
    // The window's picture is opaque, the command line's view a window of
    // its own: their colours are compared.
    QVERIFY(sameColours(histogram, charts.histogram));
    QVERIFY(sameColours(line, charts.lineChart));
    QVERIFY(hasColour(histogram, chartcolors::kLow) && hasColour(histogram, chartcolors::kHigh));
    QVERIFY(hasColour(line, chartcolors::kLine) && !hasColour(line, chartcolors::kPoint));
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
