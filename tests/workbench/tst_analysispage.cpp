// Pins down the analysis page as the user sees it: its button and page, the
// figures of the current Measurement in its table ("--" where a figure is not
// defined), the histogram as its chart shows it (bins, edges on the axis, bar
// heights, the fitted curve's scale, the limit and mean lines), outliers named
// by reading number, mixed units said, and the page following live readings
// only while it is shown; at any number of readings and with limits far from
// them, the edges' labels drawn whole and apart, and every row of the table
// shown whole at the window's size, in both languages.
#include "MeasurementAnalysis.h"
#include "NavButton.h"
#include "ReadingHistogram.h"
#include "WindowFixture.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTranslator>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

#include <cmath>
#include <numeric>

using namespace QtCharts;
using Figures = QList<QPair<QString, QString>>;

namespace {

// What the analysis chart shows, read from its series and axes.
struct ShownHistogram {
    QStringList edgeLabels;   // the horizontal axis' labels, left to right
    QVector<double> edges;    // where they stand
    QVector<double> heights;  // one per bar, from the bars' outline
    QVector<QPointF> curve;
    std::optional<double> mean, upper, lower;  // x of the vertical lines
    double countsTop = 0;
    QStringList legend;  // the visible legend entries
};

std::optional<double> lineAt(const QLineSeries* line, double top)
{
    if (line->count() == 0)
        return std::nullopt;
    // A vertical line from the base to the top of the counts axis.
    if (line->count() != 2 || line->at(0).x() != line->at(1).x() || line->at(0).y() != 0 || line->at(1).y() != top)
        return std::nullopt;
    return line->at(0).x();
}

// Worked by hand: n 9, mean 562.222, sd 127.257; 900 (reading 10, after a
// text reading) is Grubbs' outlier (G 2.654 against 2.215 for 9), the other
// eight are not (1.56 against 2.126).
QList<MeasureData_T> oneOutlier()
{
    QList<MeasureData_T> readings;
    for (float v : {500, 510, 520, 530, 540, 510, 520, 530, 900})
        readings << numberReading(v);
    readings.insert(2, textReading(QStringLiteral("----")));
    return readings;
}

// n readings spread around 520 as a normal's are (the sum of four uniform
// numbers from a fixed seed), with `decimals` decimals.
QList<MeasureData_T> spreadReadings(int n, int decimals)
{
    quint32 state = 2024;
    const auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    const double scale = std::pow(10.0, decimals);
    QList<MeasureData_T> readings;
    readings.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double spread = uniform() + uniform() + uniform() + uniform() - 2;
        readings << numberReading(float(std::round((520 + 30 * spread) * scale) / scale));
    }
    return readings;
}

// The decimals a label is written with.
int decimalsOf(const QString& label)
{
    const int point = label.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : label.size() - point - 1;
}

bool near(double got, double want, double tolerance = 1e-6)
{
    return std::abs(got - want) <= tolerance * std::max(1.0, std::abs(want));
}

}  // namespace

class TestAnalysisPage : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void figuresOfTheCurrentMeasurement_data();
    void figuresOfTheCurrentMeasurement();
    void followsLiveReadingsWhileShown();
    void histogramOfTheCurrentMeasurement();
    void oneBinWithoutCurve_data();
    void oneBinWithoutCurve();
    void mixedUnitsSaid();
    void edgeLabelsReadWhole_data();
    void edgeLabelsReadWhole();
    void noReadingsNoAxes_data();
    void noReadingsNoAxes();
    void tableShowsEveryRow_data();
    void tableShowsEveryRow();

private:
    QTableWidget* table() const { return f.child<QTableWidget>("tableWidget_analysis"); }
    Figures shownFigures() const
    {
        Figures figures;
        for (int row = 0; row < table()->rowCount(); ++row)
            figures << qMakePair(table()->item(row, 0)->text(), table()->item(row, 1)->text());
        return figures;
    }
    ShownHistogram shownHistogram() const
    {
        ShownHistogram shown;
        QChart* chart = f.child<QChartView>("chartView_analysis")->chart();
        QCategoryAxis* edges = nullptr;
        QValueAxis* counts = nullptr;
        for (QAbstractAxis* axis : chart->axes()) {
            if (axis->objectName() == QLatin1String("distributionEdges"))
                edges = qobject_cast<QCategoryAxis*>(axis);
            if (axis->objectName() == QLatin1String("distributionCounts"))
                counts = qobject_cast<QValueAxis*>(axis);
        }
        if (!edges || !counts) {
            qWarning("the chart has not got its axes");
            return shown;
        }
        shown.countsTop = counts->max();
        shown.edgeLabels = edges->categoriesLabels();
        for (const QString& label : shown.edgeLabels)
            shown.edges << edges->endValue(label);
        QAreaSeries* bars = nullptr;
        for (QAbstractSeries* series : chart->series()) {
            if (series->objectName() == QLatin1String("distributionBars"))
                bars = qobject_cast<QAreaSeries*>(series);
            auto* line = qobject_cast<QLineSeries*>(series);
            if (series->objectName() == QLatin1String("distributionCurve"))
                shown.curve = line->pointsVector();
            else if (series->objectName() == QLatin1String("distributionMean"))
                shown.mean = lineAt(line, shown.countsTop);
            else if (series->objectName() == QLatin1String("distributionUpper"))
                shown.upper = lineAt(line, shown.countsTop);
            else if (series->objectName() == QLatin1String("distributionLower"))
                shown.lower = lineAt(line, shown.countsTop);
        }
        // Each bar is outlined (left, 0), (left, h), (right, h), (right, 0).
        const QVector<QPointF> outline = bars ? bars->upperSeries()->pointsVector() : QVector<QPointF>();
        for (int i = 0; i + 3 < outline.size(); i += 4)
            shown.heights << outline.at(i + 1).y();
        for (QLegendMarker* marker : chart->legend()->markers())
            if (marker->isVisible())
                shown.legend << marker->label();
        return shown;
    }
    // The page shown for one Measurement of these readings and limits.
    void showMeasurementOf(const QList<MeasureData_T>& readings, double lower, double upper)
    {
        Measurement m = measurementWith(QStringLiteral("m"), readings);
        m.upperLimit = upper;
        m.lowerLimit = lower;
        f.load({archiveWith(QStringLiteral("A"), {m})});
        f.select(0, 0);
        showPage();
    }
    QString note() const { return f.child<QLabel>("label_analysis_note")->text(); }
    void showPage() { QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_analysis_clicked")); }

    WindowFixture f;
};

void TestAnalysisPage::figuresOfTheCurrentMeasurement_data()
{
    QTest::addColumn<QList<MeasureData_T>>("readings");
    QTest::addColumn<Figures>("figures");

    // Readings and range in the readings' decimals, mean and deviation one
    // more, CV and the capability indices 2.
    QTest::newRow("limits 505 and 600, one outlier")
        << oneOutlier()
        << Figures{{"读数个数 n", "9"},  {"读数总数", "10"},  {"最大值", "900"},    {"最小值", "500"},
                   {"平均值", "562.2"},  {"标准差", "127.3"}, {"极差", "400"},      {"变异系数", "22.63%"},
                   {"Cp", "0.12"},       {"Cpk", "0.10"},     {"Cpu", "0.10"},      {"Cpl", "0.15"},
                   {"低于下限", "1"},    {"高于上限", "1"},   {"限值之内", "7"},    {"离群值（序号）", "10"},
                   {"混合单位", "否"}};
    // Worked by hand: mean 415.333, sd 3.21299 (squares 9.2011, 0.1111,
    // 11.3344 over 2), all below the lower limit; 415 shows as 415.0 beside
    // readings of one decimal.
    QTest::newRow("one decimal, below the limits")
        << QList<MeasureData_T>{numberReading(412.3f), numberReading(415), numberReading(418.7f)}
        << Figures{{"读数个数 n", "3"},   {"读数总数", "3"},   {"最大值", "418.7"},   {"最小值", "412.3"},
                   {"平均值", "415.33"},  {"标准差", "3.21"},  {"极差", "6.4"},       {"变异系数", "0.77%"},
                   {"Cp", "4.93"},        {"Cpk", "-9.30"},    {"Cpu", "19.16"},      {"Cpl", "-9.30"},
                   {"低于下限", "3"},     {"高于上限", "0"},   {"限值之内", "0"},     {"离群值（序号）", "无"},
                   {"混合单位", "否"}};
    QTest::newRow("mixed units") << QList<MeasureData_T>{numberReading(500), numberReading(40, 2), numberReading(520)}
                                 << Figures{{"读数个数 n", "3"},
                                            {"读数总数", "3"},
                                            {"最大值", "520"},
                                            {"最小值", "40"},
                                            {"平均值", "353.3"},
                                            {"标准差", "271.5"},
                                            {"极差", "480"},
                                            {"变异系数", "76.85%"},
                                            {"Cp", "--"},
                                            {"Cpk", "--"},
                                            {"Cpu", "--"},
                                            {"Cpl", "--"},
                                            {"低于下限", "2"},
                                            {"高于上限", "0"},
                                            {"限值之内", "1"},
                                            {"离群值（序号）", "--"},
                                            {"混合单位", "是"}};
}

void TestAnalysisPage::figuresOfTheCurrentMeasurement()
{
    QFETCH(QList<MeasureData_T>, readings);
    QFETCH(Figures, figures);

    showMeasurementOf(readings, 505, 600);
    QCOMPARE(f.child<QTabWidget>("tabWidget_data")->currentIndex(), 4);
    QVERIFY(f.child<NavButton>("pushButton_analysis")->isChecked());
    QVERIFY(!f.child<NavButton>("pushButton_data")->isChecked());
    QCOMPARE(shownFigures(), figures);

    // The Archive selected: no Measurement, no figures.
    f.select(0);
    QTRY_COMPARE(shownFigures().at(0).second, QStringLiteral("--"));
    for (const auto& row : shownFigures())
        QCOMPARE(row.second, QStringLiteral("--"));
}

void TestAnalysisPage::followsLiveReadingsWhileShown()
{
    f.load({archiveWith(QStringLiteral("A"),
                        {measurementWith(QStringLiteral("m"), {numberReading(500), numberReading(510)})})});
    f.select(0, 0);
    QSignalSpy shown(f.window->findChild<QObject*>(QStringLiteral("analysisPanel")), SIGNAL(analysisShown()));
    const auto live = [this](float v) {
        QVERIFY(
            QMetaObject::invokeMethod(f.window.get(), "handleUpdateLiveData", Q_ARG(MeasureData_T, numberReading(v))));
    };
    // Not drawn while another page is shown.
    live(520);
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 0);
    showPage();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shownFigures().at(0).second, QStringLiteral("3"));
    // A burst of readings is taken in one go.
    live(530);
    live(540);
    QTRY_COMPARE(shown.count(), 2);
    QCOMPARE(shownFigures().at(0).second, QStringLiteral("5"));
    QCOMPARE(shownFigures().at(2).second, QStringLiteral("540"));
    // The histogram follows too: 500 .. 540 in 4 bins of 10.
    QCOMPARE(shownHistogram().edgeLabels, (QStringList{"500", "510", "520", "530", "540"}));
    QCOMPARE(shownHistogram().heights, (QVector<double>{1, 1, 1, 2}));
}

// Worked by hand (see tst_readinghistogram): n 9, k 5, width 80 from 500;
// the curve's peak 9 × 80 / (127.257 √(2π)) at the mean 562.222.
void TestAnalysisPage::histogramOfTheCurrentMeasurement()
{
    showMeasurementOf(oneOutlier(), 505, 600);

    const ShownHistogram shown = shownHistogram();
    QCOMPARE(shown.edgeLabels, (QStringList{"500", "580", "660", "740", "820", "900"}));
    QCOMPARE(shown.edges, (QVector<double>{500, 580, 660, 740, 820, 900}));
    QCOMPARE(shown.heights, (QVector<double>{8, 0, 0, 0, 1}));
    // The bars stand side by side on the edges.
    QVector<QPointF> outline;
    for (QAbstractSeries* series : f.child<QChartView>("chartView_analysis")->chart()->series())
        if (series->objectName() == QLatin1String("distributionBars"))
            outline = qobject_cast<QAreaSeries*>(series)->upperSeries()->pointsVector();
    QCOMPARE(outline.size(), 20);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(outline.at(4 * i).x(), shown.edges.at(i));
        QCOMPARE(outline.at(4 * i + 3).x(), shown.edges.at(i + 1));
    }

    QVERIFY(!shown.curve.isEmpty());
    const QPointF peak = *std::max_element(shown.curve.begin(), shown.curve.end(),
                                           [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    QVERIFY2(near(peak.y(), 2.2571454, 1e-4), qPrintable(QString::number(peak.y(), 'g', 10)));
    QVERIFY(std::abs(peak.x() - 562.222) < 5);
    // One sd from the mean, the curve is at e^(-1/2) of its peak.
    for (const QPointF& p : shown.curve) {
        const double z = (p.x() - 562.22222) / 127.257394;
        QVERIFY(near(p.y(), 2.2571454 * std::exp(-0.5 * z * z), 1e-5));
    }
    QVERIFY(shown.curve.first().x() <= 500 && shown.curve.last().x() >= 900);

    QVERIFY(shown.mean && near(*shown.mean, 562.222222));
    QCOMPARE(shown.upper, std::optional<double>(600));
    QCOMPARE(shown.lower, std::optional<double>(505));
    QVERIFY(shown.countsTop >= 8);
    QCOMPARE(shown.legend, (QStringList{"频数", "正态拟合", "均值", "限值"}));
    QCOMPARE(note(), QStringLiteral("离群值（Grubbs 检验）：第 10 个读数"));

    // The Archive selected: nothing drawn.
    f.select(0);
    QTRY_VERIFY(shownHistogram().edgeLabels.isEmpty());
    QVERIFY(shownHistogram().heights.isEmpty());
    QVERIFY(shownHistogram().curve.isEmpty());
    QVERIFY(!shownHistogram().mean);
    QVERIFY(shownHistogram().legend.isEmpty());
    QCOMPARE(note(), QString());
}

void TestAnalysisPage::oneBinWithoutCurve_data()
{
    QTest::addColumn<QList<MeasureData_T>>("readings");
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QVector<double>>("heights");

    // The upper limit, 800, is far from the bin: its two edges stand too
    // close on the axis for two labels, and the first is labelled.
    QTest::newRow("n 1") << QList<MeasureData_T>{numberReading(42.5f, 2)} << QStringList{"42.5"} << QVector<double>{1};
    QTest::newRow("sd 0") << QList<MeasureData_T>{numberReading(570), numberReading(570), numberReading(570)}
                          << QStringList{"570"} << QVector<double>{3};
}

void TestAnalysisPage::oneBinWithoutCurve()
{
    QFETCH(QList<MeasureData_T>, readings);
    QFETCH(QStringList, edges);
    QFETCH(QVector<double>, heights);

    showMeasurementOf(readings, 0, 800);  // only the upper limit set
    const ShownHistogram shown = shownHistogram();
    QCOMPARE(shown.edgeLabels, edges);
    QCOMPARE(shown.heights, heights);
    QVERIFY(shown.curve.isEmpty());
    QCOMPARE(shown.upper, std::optional<double>(800));
    QVERIFY(!shown.lower);
    QVERIFY(shown.mean);
    QCOMPARE(shown.legend, (QStringList{"频数", "均值", "限值"}));
    QCOMPARE(note(), QStringLiteral("数值读数少于两个或全部相等：不画拟合正态分布。"));
}

void TestAnalysisPage::mixedUnitsSaid()
{
    showMeasurementOf({numberReading(500), numberReading(40, 2), numberReading(520)}, 0, 0);
    const ShownHistogram shown = shownHistogram();
    // The readings are still counted, but nothing is fitted to them.
    QCOMPARE(shown.heights.size(), 3);
    QCOMPARE(std::accumulate(shown.heights.begin(), shown.heights.end(), 0.0), 3.0);
    QVERIFY(shown.curve.isEmpty());
    QVERIFY(!shown.mean);
    QCOMPARE(note(), QStringLiteral("读数含多种单位：不画拟合正态分布，不计算能力指数和离群值。"));
}

void TestAnalysisPage::edgeLabelsReadWhole_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    for (int n : {8, 20, 1000, 20000, 100000}) {
        for (int decimals : {0, 1}) {
            QTest::addRow("%d readings, %d decimals, limits at the readings", n, decimals)
                << n << decimals << 480.0 << 560.0;
            QTest::addRow("%d readings, %d decimals, limits far from them", n, decimals)
                << n << decimals << 100.0 << 5000.0;
        }
    }
    QTest::newRow("20000 readings, no limits") << 20000 << 1 << 0.0 << 0.0;
    QTest::newRow("20000 readings, an upper limit far above") << 20000 << 2 << 0.0 << 100000.0;
}

void TestAnalysisPage::edgeLabelsReadWhole()
{
    // The labels under the analysis chart as it draws them: each bin edge
    // labelled is drawn, in full (never elided) and in the readings'
    // decimals; no two of them overlap; every k-th edge from the first is
    // labelled, and with room for more at least two are.
    QFETCH(int, n);
    QFETCH(int, decimals);
    QFETCH(double, lower);
    QFETCH(double, upper);
    showMeasurementOf(spreadReadings(n, decimals), lower, upper);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QChart* chart = f.child<QChartView>("chartView_analysis")->chart();
    QCategoryAxis* edges = nullptr;
    for (QAbstractAxis* axis : chart->axes())
        if (axis->objectName() == QLatin1String("distributionEdges"))
            edges = qobject_cast<QCategoryAxis*>(axis);
    QVERIFY(edges && edges->isVisible());
    const QStringList categories = edges->categoriesLabels();
    QVERIFY(!categories.isEmpty());

    // The texts drawn below the plot, legend apart, left to right.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<QPair<double, QPair<QRectF, QString>>> drawn;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty() || chart->legend()->isAncestorOf(text))
            continue;
        const QRectF box = text->sceneBoundingRect();
        if (box.top() >= plot.bottom())
            drawn << qMakePair(box.left(), qMakePair(box, text->toPlainText()));
    }
    std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& label : drawn)
        texts << label.second.second;
    QCOMPARE(texts, categories);
    const QRect viewRect = f.child<QChartView>("chartView_analysis")->rect();
    for (int i = 0; i < drawn.size(); ++i) {
        const QRectF& box = drawn.at(i).second.first;
        const QString& text = drawn.at(i).second.second;
        QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains(QLatin1String("...")), qPrintable(text));
        QCOMPARE(decimalsOf(text), decimals);
        QVERIFY2(QRectF(viewRect).contains(box), qPrintable(text));
        if (i > 0)
            QVERIFY2(drawn.at(i - 1).second.first.right() <= box.left(),
                     qPrintable(QStringLiteral("%1 runs into %2").arg(drawn.at(i - 1).second.second, text)));
    }

    // Every k-th edge from the first, at its edge.
    const ReadingHistogram h = [&] {
        const Measurement& m = f.window->archiveStore().at(0).measurements.at(0);
        return readingHistogram(m, analyseMeasurement(m));
    }();
    const int step = categories.size() > 1 ? h.edges.indexOf(edges->endValue(categories.at(1))) : h.bins() + 1;
    QVERIFY(step >= 1);
    for (int i = 0; i < categories.size(); ++i) {
        QCOMPARE(edges->endValue(categories.at(i)), h.edges.at(i * step));
        QCOMPARE(categories.at(i), QString::number(h.edges.at(i * step), 'f', decimals));
    }
    // All of them, but for the last one where its label would run past the
    // chart's edge.
    const int multiples = step > h.bins() ? 1 : h.bins() / step + 1;
    QVERIFY2(categories.size() == multiples || categories.size() == multiples - 1,
             qPrintable(QStringLiteral("%1 labels of every %2th of %3 edges").arg(categories.size()).arg(step).arg(h.bins() + 1)));
    // Limits at the readings leave room for more than one label (the step
    // itself: tst_charts, edgeLabelStep).
    if (upper < 1000)
        QVERIFY2(categories.size() >= 2, qPrintable(categories.join(QLatin1Char(' '))));
}

void TestAnalysisPage::noReadingsNoAxes_data()
{
    QTest::addColumn<QList<MeasureData_T>>("readings");
    QTest::newRow("no readings") << QList<MeasureData_T>();
    QTest::newRow("no numeric readings") << QList<MeasureData_T>{textReading(QStringLiteral("----"))};
}

void TestAnalysisPage::noReadingsNoAxes()
{
    // Nothing to draw: neither axis shows (no bare 0 .. 1), no text is
    // drawn in the chart, and the note says why.
    showMeasurementOf({numberReading(500), numberReading(510)}, 0, 0);  // axes shown first
    QFETCH(QList<MeasureData_T>, readings);
    showMeasurementOf(readings, 400, 600);
    QTRY_COMPARE(note(), QStringLiteral("此测量没有数值读数，无分布可画。"));
    QChart* chart = f.child<QChartView>("chartView_analysis")->chart();
    QCOMPARE(chart->axes().size(), 2);
    for (QAbstractAxis* axis : chart->axes())
        QVERIFY2(!axis->isVisible(), qPrintable(axis->objectName()));
    f.child<QChartView>("chartView_analysis")->grab();
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            QVERIFY2(!text->isVisible() || text->toPlainText().isEmpty(), qPrintable(text->toPlainText()));
    QCOMPARE(note(), QStringLiteral("此测量没有数值读数，无分布可画。"));
}

void TestAnalysisPage::tableShowsEveryRow_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::addColumn<QList<MeasureData_T>>("readings");
    for (const char* language : {"", "EN"}) {
        const char* shown = *language ? "English" : "Chinese";
        QTest::addRow("%s, one outlier", shown) << language << oneOutlier();
        QTest::addRow("%s, mixed units", shown)
            << language << QList<MeasureData_T>{numberReading(500), numberReading(40, 2), numberReading(520)};
        QTest::addRow("%s, 20000 readings", shown) << language << spreadReadings(20000, 1);
    }
}

void TestAnalysisPage::tableShowsEveryRow()
{
    // At the window's size as it opens, every row of the table shows at
    // once, each name and figure whole: no scrolling, nothing elided or cut.
    QFETCH(QString, language);
    QFETCH(QList<MeasureData_T>, readings);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(language, qEnvironmentVariable("QH_BIN_DIR")));
        QCoreApplication::installTranslator(&translator);
        // The window's texts are those of the language it is built in.
        f.stop();
        f.start();
    }
    const auto removeTranslator = qScopeGuard([&] {
        if (!language.isEmpty())
            QCoreApplication::removeTranslator(&translator);
    });
    QCOMPARE(f.window->size(), QSize(1292, 832));
    showMeasurementOf(readings, 505, 600);
    QCoreApplication::processEvents();
    QTableWidget* t = table();
    QCOMPARE(t->rowCount(), 17);
    QVERIFY(!t->verticalScrollBar()->isVisible());
    const QRect viewport = t->viewport()->rect();
    const QFontMetrics metrics(t->font());
    for (int row = 0; row < t->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = t->model()->index(row, column);
            const QRect cell = t->visualRect(index);
            const QString text = index.data().toString();
            QVERIFY2(viewport.contains(cell), qPrintable(QStringLiteral("row %1 (%2) at %3,%4 %5x%6 in %7 high")
                                                             .arg(row)
                                                             .arg(text)
                                                             .arg(cell.x())
                                                             .arg(cell.y())
                                                             .arg(cell.width())
                                                             .arg(cell.height())
                                                             .arg(viewport.height())));
            // Whole across (the text and the cell's margins) and high enough
            // for a line of the table's font.
            QVERIFY2(metrics.horizontalAdvance(text) + 4 <= cell.width(),
                     qPrintable(QStringLiteral("\"%1\" %2 wide in %3").arg(text).arg(metrics.horizontalAdvance(text)).arg(cell.width())));
            QVERIFY2(cell.height() >= metrics.height(), qPrintable(text));
        }
    }
    // Not so small that it cannot be read.
    QVERIFY(QFontInfo(t->font()).pixelSize() >= 9);
    // The chart keeps most of the page.
    QVERIFY(f.child<QChartView>("chartView_analysis")->width() >= t->width());
}

QTEST_MAIN(TestAnalysisPage)
#include "tst_analysispage.moc"
