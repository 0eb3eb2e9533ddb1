// Pins down the histogram and the line chart: bars per limit band, points,
// the vertical axis' range, colours and report fonts, as a chart view shows
// them; and the window's chart pages, page buttons and report pictures.
#include "ChartBuilder.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "ScriptedPrompts.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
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

}  // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    void chartData_data();
    void chartData();
    void histogramView();
    void lineChartView();
    void rebuildingReplacesTheContent();
    void reportFonts();

    void windowViews();
    void pageButtonsBuildTheirChart();
    void reportPictures();
    void liveReadingsReachTheChartShown();
    void noCurrentMeasurementOnlySwitchesThePage();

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

    using L = QList<qreal>;
    QTest::newRow("500, n/a, 650 with limits 400/600")
        << "500,n/a,650" << 400.0 << 600.0 << L{500, 0} << L{0, 650} << L{0, 0} << 680.0;
    QTest::newRow("no numeric readings") << "n/a,---" << 400.0 << 600.0 << L{} << L{} << L{} << 30.0;
    QTest::newRow("no readings") << "" << 0.0 << 0.0 << L{} << L{} << L{} << 30.0;
    QTest::newRow("limits are in the outer bands")
        << "400,500,600" << 400.0 << 600.0 << L{0, 500, 0} << L{0, 0, 600} << L{400, 0, 0} << 630.0;
    QTest::newRow("default limits 0/0: positive is high")
        << "500,0.5" << 0.0 << 0.0 << L{0, 0} << L{500, 0.5} << L{0, 0} << 530.0;
    QTest::newRow("all negative: axis still 0..30")
        << "-5,-12.5" << 0.0 << 0.0 << L{0, 0} << L{0, 0} << L{-5, -12.5} << 30.0;
    // 100000000 + 30 in single precision is 100000032.
    QTest::newRow("axis top in single precision")
        << "100000000" << 0.0 << 1e9 << L{100000000} << L{0} << L{0} << 100000032.0;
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
    QCOMPARE(bars.axisMax, axisMax);

    const LinePoints line = linePoints(m);
    QCOMPARE(line.axisMax, axisMax);
    QCOMPARE(line.points.size(), normal.size());
    for (int k = 0; k < line.points.size(); ++k) {
        QCOMPARE(line.points.at(k).x(), qreal(k + 1));
        QCOMPARE(line.points.at(k).y(), normal.at(k) + high.at(k) + low.at(k));
    }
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
    QCOMPARE(y->max(), 680.0);
    const auto across = chart->axes(Qt::Horizontal);
    QCOMPARE(across.size(), 1);
    auto* x = qobject_cast<QBarCategoryAxis*>(across.first());
    QVERIFY(x);
    QCOMPARE(x->categories(), (QStringList{"1", "2"}));
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(chart->animationOptions(), QChart::NoAnimation);

    buildHistogram(measurementOf("n/a", 400, 600), &view, false);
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
    QCOMPARE(y->max(), 680.0);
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
    QCOMPARE(verticalAxis(histogram->chart())->max(), 680.0);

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
    QCOMPARE(verticalAxis(histogram->chart())->max(), 730.0);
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

    const QImage histogram = window.reportChartImage(1);
    QCOMPARE(histogram.size(), QSize(1365, 1024));
    QVERIFY(hasColour(histogram, QColor("#fc4715")));  // the "hi" bars
    const QImage line = window.reportChartImage(2);
    QCOMPARE(line.size(), QSize(1365, 1024));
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
    auto* bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(valuesOf(bars->barSets().at(1)), (QList<qreal>{500, 520}));
    QCOMPARE(verticalAxis(histogram->chart())->max(), 550.0);
    // The line chart's page is not shown: it waits for its button.
    QVERIFY(line->chart()->series().isEmpty());

    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_linechart_clicked"));
    addLiveReading(window, 0, false);
    addLiveReading(window, 480);
    auto* points = qobject_cast<QLineSeries*>(line->chart()->series().value(1));
    QVERIFY(points);
    QCOMPARE(points->pointsVector(), (QVector<QPointF>{{1, 500}, {2, 520}, {3, 480}}));
}

void TestCharts::noCurrentMeasurementOnlySwitchesThePage()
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

    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_linechart_clicked"));
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(line->chart()->series().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_histogram_clicked"));
    QCOMPARE(tabs->currentIndex(), 1);
    auto* bars = qobject_cast<QStackedBarSeries*>(histogram->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(valuesOf(bars->barSets().at(1)), (QList<qreal>{500}));
    QVERIFY(window.reportChartImage(1).isNull());
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
