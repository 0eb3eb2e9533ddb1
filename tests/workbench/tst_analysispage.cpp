// Pins down the analysis page as the user sees it: its button and page, the
// figures of the current Measurement in its table ("--" where a figure is not
// defined), outliers named by reading number, mixed units said, and the page
// following live readings only while it is shown.
#include "NavButton.h"
#include "WindowFixture.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

using Figures = QList<QPair<QString, QString>>;

class TestAnalysisPage : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void figuresOfTheCurrentMeasurement_data();
    void figuresOfTheCurrentMeasurement();
    void followsLiveReadingsWhileShown();

private:
    QTableWidget* table() const { return f.child<QTableWidget>("tableWidget_analysis"); }
    Figures shownFigures() const
    {
        Figures figures;
        for (int row = 0; row < table()->rowCount(); ++row)
            figures << qMakePair(table()->item(row, 0)->text(), table()->item(row, 1)->text());
        return figures;
    }
    void showPage() { QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_analysis_clicked")); }

    WindowFixture f;
};

void TestAnalysisPage::figuresOfTheCurrentMeasurement_data()
{
    QTest::addColumn<QList<MeasureData_T>>("readings");
    QTest::addColumn<Figures>("figures");

    // Worked by hand: n 9, mean 562.222, sd 127.257; 900 is Grubbs' outlier
    // (G 2.654 against 2.215 for 9), the other eight are not (1.56 against
    // 2.126).
    QList<MeasureData_T> twoSided;
    for (float v : {500, 510, 520, 530, 540, 510, 520, 530, 900})
        twoSided << numberReading(v);
    twoSided.insert(2, textReading(QStringLiteral("----")));
    QTest::newRow("limits 505 and 600, one outlier")
        << twoSided
        << Figures{{"读数个数 n", "9"},   {"读数总数", "10"},    {"最大值", "900"},    {"最小值", "500"},
                   {"平均值", "562.222"}, {"标准差", "127.257"}, {"极差", "400"},      {"变异系数", "22.6347%"},
                   {"Cp", "0.12442"},     {"Cpk", "0.0989537"},  {"Cpu", "0.0989537"}, {"Cpl", "0.149886"},
                   {"低于下限", "1"},     {"高于上限", "1"},     {"限值之内", "7"},    {"离群值（读数序号）", "10"},
                   {"混合单位", "否"}};
    QTest::newRow("mixed units") << QList<MeasureData_T>{numberReading(500), numberReading(40, 2), numberReading(520)}
                                 << Figures{{"读数个数 n", "3"},
                                            {"读数总数", "3"},
                                            {"最大值", "520"},
                                            {"最小值", "40"},
                                            {"平均值", "353.333"},
                                            {"标准差", "271.539"},
                                            {"极差", "480"},
                                            {"变异系数", "76.8506%"},
                                            {"Cp", "--"},
                                            {"Cpk", "--"},
                                            {"Cpu", "--"},
                                            {"Cpl", "--"},
                                            {"低于下限", "2"},
                                            {"高于上限", "0"},
                                            {"限值之内", "1"},
                                            {"离群值（读数序号）", "--"},
                                            {"混合单位", "是（能力指数和离群值不计算）"}};
}

void TestAnalysisPage::figuresOfTheCurrentMeasurement()
{
    QFETCH(QList<MeasureData_T>, readings);
    QFETCH(Figures, figures);

    Measurement m = measurementWith(QStringLiteral("m"), readings);
    m.upperLimit = 600;
    m.lowerLimit = 505;
    f.load({archiveWith(QStringLiteral("A"), {m})});
    f.select(0, 0);
    showPage();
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
}

QTEST_MAIN(TestAnalysisPage)
#include "tst_analysispage.moc"
