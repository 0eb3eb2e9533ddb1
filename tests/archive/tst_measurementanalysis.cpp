// Pins down the analysis of a Measurement against figures worked by hand: a
// lower and upper limit and a lower limit only, Grubbs' test rejecting one
// reading and none (with the published critical values), a single reading,
// no spread, mixed units and readings that are not analysed; and the
// precision each figure is shown with.
#include "MeasurementAnalysis.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::optional<LimitBand>)

namespace {

MeasureData_T reading(float value, quint8 unit = 1, bool isNumber = true)
{
    MeasureData_T r;
    r.value = value;
    r.unit = unit;
    r.isNumber = isNumber;
    r.text = QString::number(double(value));
    return r;
}

Measurement measurement(const QList<float>& values, double lower = 0, double upper = 0)
{
    Measurement m;
    m.lowerLimit = lower;
    m.upperLimit = upper;
    for (float v : values)
        m.readings.append(reading(v));
    return m;
}

// Equal to 6 significant digits, as the figures below were worked out.
bool near(const std::optional<double>& got, double want)
{
    return got && std::abs(*got - want) <= 5e-6 * std::max(1.0, std::abs(want));
}

}  // namespace

class TestMeasurementAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void twoSidedSpecification();
    void minimumOnlySpecification();
    void maximumOnlySpecification();
    void noLimits();
    void criticalValues_data();
    void criticalValues();
    void grubbs_data();
    void grubbs();
    void singleReading();
    void noSpread();
    void mixedUnits();
    void unitZeroGoesWithAny_data();
    void unitZeroGoesWithAny();
    void rangeInTheReadingsResolution_data();
    void rangeInTheReadingsResolution();
    void nothingAnalysed();
    void specificationBand_data();
    void specificationBand();
    void figureTexts_data();
    void figureTexts();
};

// Readings 500, 500, 520, 540, 540 with limits 500 and 560, a text reading
// and a number flagged reading that is not finite: n 5, total 7, mean 520,
// deviations -20 -20 0 20 20, sd = sqrt(1600 / 4) = 20.
void TestMeasurementAnalysis::twoSidedSpecification()
{
    Measurement m = measurement({500, 500, 520, 540, 540}, 500, 560);
    m.readings.insert(2, reading(0, 1, false));
    m.readings.append(reading(std::numeric_limits<float>::quiet_NaN()));
    const MeasurementAnalysis a = analyseMeasurement(m);
    QCOMPARE(a.n, 5);
    QCOMPARE(a.total, 7);
    QCOMPARE(a.max, std::optional<float>(540));
    QCOMPARE(a.min, std::optional<float>(500));
    QVERIFY(near(a.mean, 520));
    QVERIFY(near(a.sd, 20));
    QVERIFY(near(a.range, 40));
    QVERIFY(near(a.cv, 20.0 / 520 * 100));  // 3.84615 %
    QVERIFY(near(a.cpu, 40.0 / 60));        // (560 - 520) / 3·20
    QVERIFY(near(a.cpl, 20.0 / 60));        // (520 - 500) / 3·20
    QVERIFY(near(a.cp, 60.0 / 120));        // (560 - 500) / 6·20
    QVERIFY(near(a.cpk, 20.0 / 60));
    // 500 equals the lower limit: out, as on the charts.
    QCOMPARE(a.below, std::optional<int>(2));
    QCOMPARE(a.above, std::optional<int>(0));
    QCOMPARE(a.within, std::optional<int>(3));
    // Largest deviation 20 = 1 sd, far below G(5) = 1.7150.
    QCOMPARE(a.outliers, std::optional<QVector<int>>(QVector<int>()));
    QCOMPARE(a.mixedUnits, false);
}

// A hardness minimum only: cpl alone, cpk equal to it, nothing counted above.
void TestMeasurementAnalysis::minimumOnlySpecification()
{
    const MeasurementAnalysis a = analyseMeasurement(measurement({500, 500, 520, 540, 540}, 510, 0));
    QVERIFY(near(a.cpl, 10.0 / 60));  // (520 - 510) / 3·20
    QVERIFY(near(a.cpk, 10.0 / 60));
    QVERIFY(!a.cpu);
    QVERIFY(!a.cp);
    QCOMPARE(a.below, std::optional<int>(2));
    QVERIFY(!a.above);
    QCOMPARE(a.within, std::optional<int>(3));
}

void TestMeasurementAnalysis::maximumOnlySpecification()
{
    const MeasurementAnalysis a = analyseMeasurement(measurement({500, 500, 520, 540, 540}, -5, 540));
    QVERIFY(near(a.cpu, 20.0 / 60));  // (540 - 520) / 3·20
    QVERIFY(near(a.cpk, 20.0 / 60));
    QVERIFY(!a.cpl);
    QVERIFY(!a.cp);
    QVERIFY(!a.below);
    QCOMPARE(a.above, std::optional<int>(2));  // 540 equals the limit
    QCOMPARE(a.within, std::optional<int>(3));
}

// Limits of 0 are not set; crossed limits give no cp but keep cpu and cpl.
void TestMeasurementAnalysis::noLimits()
{
    const MeasurementAnalysis none = analyseMeasurement(measurement({500, 500, 520, 540, 540}));
    QVERIFY(!none.cp && !none.cpk && !none.cpu && !none.cpl);
    QVERIFY(!none.below && !none.above && !none.within);
    QVERIFY(near(none.sd, 20));

    const MeasurementAnalysis crossed = analyseMeasurement(measurement({500, 500, 520, 540, 540}, 530, 510));
    QVERIFY(!crossed.cp);
    QVERIFY(near(crossed.cpu, -10.0 / 60));
    QVERIFY(near(crossed.cpl, -10.0 / 60));
    QVERIFY(near(crossed.cpk, -10.0 / 60));
    // Each reading counted once, low first: 500, 500, 520 low; 540, 540 high.
    QCOMPARE(crossed.below, std::optional<int>(3));
    QCOMPARE(crossed.above, std::optional<int>(2));
    QCOMPARE(crossed.within, std::optional<int>(0));
}

// ASTM E178's table, two-sided at 0.05.
void TestMeasurementAnalysis::criticalValues_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("g");
    QTest::newRow("3") << 3 << 1.1543;
    QTest::newRow("10") << 10 << 2.2900;
    QTest::newRow("20") << 20 << 2.7082;
    QTest::newRow("100") << 100 << 3.3841;
}

void TestMeasurementAnalysis::criticalValues()
{
    QFETCH(int, n);
    QFETCH(double, g);
    QVERIFY2(std::abs(grubbsCriticalValue(n) - g) < 0.00005,
             qPrintable(QString::number(grubbsCriticalValue(n), 'f', 6)));
}

void TestMeasurementAnalysis::grubbs_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QVector<int>>("outliers");
    // 600 among nine readings near 500: mean 509.8, squares summing to
    // 9055.6, sd = sqrt(9055.6 / 9) = 31.72, G = 90.2 / 31.72 = 2.844 >
    // G(10) = 2.2900: rejected. The nine left: mean 499.78, sd 1.394, largest
    // deviation 2.22, G = 1.594 < G(9) = 2.2150: kept. The non-number at
    // position 2 keeps the table's numbering.
    QTest::newRow("one outlier") << QList<float>{498, std::nanf(""), 499, 600, 500, 501, 502, 498, 499, 500, 501}
                                 << QVector<int>{4};
    // Mean 500, sd 1.826, largest deviation 3: G = 1.643 < 2.2900.
    QTest::newRow("none") << QList<float>{498, 499, 500, 501, 502, 503, 497, 500, 499, 501} << QVector<int>();
    // With n 3 two equal values put the third at G = 2 / sqrt(3) = 1.1547,
    // just above G(3) = 1.1543; the two left are not tested again.
    QTest::newRow("n 3, two equal") << QList<float>{500, 500, 520} << QVector<int>{3};
    QTest::newRow("n 3, even") << QList<float>{500, 510, 520} << QVector<int>();
    // Rejected one after the other: 900 (mean 560, sd 135.0, G = 340 / 135.0
    // = 2.519 > 2.2900), then 700 among the nine left (mean 522.2, sd 66.68,
    // G = 2.666 > G(9) = 2.2150); the eight left: G = 2 / 1.195 = 1.67 <
    // G(8) = 2.1266. Numbered in reading order.
    QTest::newRow("two, repeated") << QList<float>{900, 500, 498, 502, 500, 700, 499, 501, 500, 500}
                                   << QVector<int>{1, 6};
    QTest::newRow("n 2") << QList<float>{500, 900} << QVector<int>();
}

void TestMeasurementAnalysis::grubbs()
{
    QFETCH(QList<float>, values);
    QFETCH(QVector<int>, outliers);
    Measurement m = measurement(values);
    for (MeasureData_T& r : m.readings)
        r.isNumber = !std::isnan(r.value);
    const MeasurementAnalysis a = analyseMeasurement(m);
    QVERIFY(a.outliers);
    QCOMPARE(*a.outliers, outliers);
    // Flagged only: the figures still include every analysed reading.
    QCOMPARE(a.n, int(std::count_if(values.cbegin(), values.cend(), [](float v) { return !std::isnan(v); })));
}

void TestMeasurementAnalysis::singleReading()
{
    const MeasurementAnalysis a = analyseMeasurement(measurement({715.5f}, 700, 800));
    QCOMPARE(a.n, 1);
    QCOMPARE(a.max, std::optional<float>(715.5f));
    QCOMPARE(a.min, std::optional<float>(715.5f));
    QVERIFY(near(a.mean, 715.5));
    QVERIFY(near(a.range, 0));
    QVERIFY(!a.sd);
    QVERIFY(!a.cv);
    QVERIFY(!a.cp && !a.cpk && !a.cpu && !a.cpl);
    QCOMPARE(a.within, std::optional<int>(1));
    QCOMPARE(a.outliers, std::optional<QVector<int>>(QVector<int>()));
}

void TestMeasurementAnalysis::noSpread()
{
    const MeasurementAnalysis a = analyseMeasurement(measurement({500, 500, 500, 500}, 400, 600));
    QVERIFY(near(a.sd, 0));
    QVERIFY(near(a.cv, 0));
    QVERIFY(!a.cp && !a.cpk && !a.cpu && !a.cpl);
    QCOMPARE(a.within, std::optional<int>(4));
    QCOMPARE(a.outliers, std::optional<QVector<int>>(QVector<int>()));
}

// HL and HRC readings: no capability and no outlier test across units; the
// rest is still given.
void TestMeasurementAnalysis::mixedUnits()
{
    Measurement m = measurement({500, 500, 500, 500, 500, 500, 500, 500, 500}, 400, 600);
    m.readings.append(reading(45, 2));
    m.readings.append(reading(0, 3, false));  // not analysed: its unit does not count
    const MeasurementAnalysis a = analyseMeasurement(m);
    QCOMPARE(a.mixedUnits, true);
    QVERIFY(!a.outliers);
    QVERIFY(!a.cp && !a.cpk && !a.cpu && !a.cpl);
    QCOMPARE(a.n, 10);
    QVERIFY(near(a.mean, 4545.0 / 10));
    QCOMPARE(a.below, std::optional<int>(1));

    Measurement one = measurement({500, 510, 520});
    one.readings.append(reading(0, 2, false));
    QCOMPARE(analyseMeasurement(one).mixedUnits, false);
}

void TestMeasurementAnalysis::unitZeroGoesWithAny_data()
{
    QTest::addColumn<QVector<int>>("units");  // of readings 500, 500, 520, 540, 540
    QTest::addColumn<bool>("mixed");
    QTest::newRow("one unit") << QVector<int>{1, 1, 1, 1, 1} << false;
    QTest::newRow("unit 0 among HL") << QVector<int>{1, 1, 0, 1, 1} << false;
    QTest::newRow("unit 0 first") << QVector<int>{0, 2, 2, 2, 2} << false;
    QTest::newRow("unit 0 only") << QVector<int>{0, 0, 0, 0, 0} << false;
    QTest::newRow("HL and HRC beside unit 0") << QVector<int>{0, 1, 1, 1, 2} << true;
    QTest::newRow("HL and HRC") << QVector<int>{1, 1, 1, 1, 2} << true;
}

// A reading without a unit (0) goes with any unit: it neither mixes the units
// nor withholds capability and the outlier test.
void TestMeasurementAnalysis::unitZeroGoesWithAny()
{
    QFETCH(QVector<int>, units);
    QFETCH(bool, mixed);
    Measurement m = measurement({500, 500, 520, 540, 540}, 500, 560);
    for (int i = 0; i < units.size(); ++i)
        m.readings[i].unit = quint8(units.at(i));
    const MeasurementAnalysis a = analyseMeasurement(m);
    QCOMPARE(a.mixedUnits, mixed);
    QCOMPARE(bool(a.cpk), !mixed);
    QCOMPARE(bool(a.outliers), !mixed);
    if (!mixed)
        QVERIFY(near(a.cpk, 20.0 / 60));
}

void TestMeasurementAnalysis::rangeInTheReadingsResolution_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("range");  // exactly the double of these decimals
    QTest::addColumn<double>("max");
    QTest::newRow("tenths") << QList<float>{411.5f, 850.2f, 709.7f} << 1 << 438.7 << 850.2;
    QTest::newRow("hundredths") << QList<float>{412.25f, 400.1f} << 2 << 12.15 << 412.25;
    QTest::newRow("whole") << QList<float>{570, 520} << 0 << 50.0 << 570.0;
    QTest::newRow("small") << QList<float>{0.3f, 0.1f} << 1 << 0.2 << 0.3;
    QTest::newRow("one reading") << QList<float>{42.3f} << 1 << 0.0 << 42.3;
}

// Range is max - min of the decimals read, in the readings' resolution: no
// float expansion (850.20001220703125 - 411.5) and no double remainder.
void TestMeasurementAnalysis::rangeInTheReadingsResolution()
{
    QFETCH(QList<float>, values);
    QFETCH(int, decimals);
    QFETCH(double, range);
    QFETCH(double, max);
    const MeasurementAnalysis a = analyseMeasurement(measurement(values));
    QCOMPARE(a.decimals, decimals);
    // Exact comparisons: QCOMPARE's fuzzy one would pass 438.70000000000005.
    QVERIFY(a.range);
    QVERIFY2(*a.range == range, qPrintable(QString::number(*a.range, 'g', 17)));
    QVERIFY(a.max);
    QVERIFY2(decimalValue(*a.max) == max, qPrintable(QString::number(decimalValue(*a.max), 'g', 17)));
}

void TestMeasurementAnalysis::nothingAnalysed()
{
    Measurement m = measurement({}, 400, 600);
    m.readings.append(reading(0, 1, false));
    m.readings.append(reading(std::numeric_limits<float>::infinity()));
    const MeasurementAnalysis a = analyseMeasurement(m);
    QCOMPARE(a.n, 0);
    QCOMPARE(a.total, 2);
    QVERIFY(!a.max && !a.min && !a.mean && !a.sd && !a.range && !a.cv);
    QCOMPARE(a.below, std::optional<int>(0));
    QCOMPARE(a.within, std::optional<int>(0));
    QCOMPARE(a.outliers, std::optional<QVector<int>>(QVector<int>()));
}

void TestMeasurementAnalysis::specificationBand_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<LimitBand>>("band");
    const std::optional<LimitBand> none;
    QTest::newRow("below") << 400.0 << 600.0 << 399.9 << std::optional(LimitBand::Low);
    QTest::newRow("at the lower limit") << 400.0 << 600.0 << 400.0 << std::optional(LimitBand::Low);
    QTest::newRow("within") << 400.0 << 600.0 << 500.0 << std::optional(LimitBand::Normal);
    QTest::newRow("at the upper limit") << 400.0 << 600.0 << 600.0 << std::optional(LimitBand::High);
    QTest::newRow("no limits") << 0.0 << 0.0 << 500.0 << none;
    QTest::newRow("negative limits are not set") << -1.0 << -1.0 << -5.0 << none;
    QTest::newRow("lower only, far above") << 400.0 << 0.0 << 5000.0 << std::optional(LimitBand::Normal);
    QTest::newRow("upper only, zero") << 0.0 << 600.0 << 0.0 << std::optional(LimitBand::Normal);
}

void TestMeasurementAnalysis::specificationBand()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, value);
    QFETCH(std::optional<LimitBand>, band);
    const Measurement m = measurement({}, lower, upper);
    QCOMPARE(::specificationBand(m, value), band);
}

void TestMeasurementAnalysis::figureTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("readingDecimals");
    QTest::addColumn<QString>("text");
    using F = AnalysisFigure;
    QTest::newRow("reading, whole") << 570.0 << int(F::Reading) << 0 << "570";
    QTest::newRow("reading of one decimal") << 412.3 << int(F::Reading) << 1 << "412.3";
    QTest::newRow("whole reading beside one of one decimal") << 415.0 << int(F::Reading) << 1 << "415.0";
    QTest::newRow("range, two decimals") << 6.4 << int(F::Range) << 2 << "6.40";
    QTest::newRow("mean, one more than whole readings") << 562.2222 << int(F::Mean) << 0 << "562.2";
    QTest::newRow("mean, one more than one decimal") << 415.3333 << int(F::Mean) << 1 << "415.33";
    QTest::newRow("deviation rounds up") << 127.2574 << int(F::Mean) << 0 << "127.3";
    QTest::newRow("CV, 2 decimals whatever the readings") << 27.2312 << int(F::Percent) << 0 << "27.23";
    QTest::newRow("CV of readings with 3 decimals") << 0.773589 << int(F::Percent) << 3 << "0.77";
    QTest::newRow("Cp, 2 decimals") << 0.853301 << int(F::Capability) << 1 << "0.85";
    QTest::newRow("Cpk below 0") << -9.30249 << int(F::Capability) << 0 << "-9.30";
    QTest::newRow("Cpk a hair below 0: no sign") << -0.004 << int(F::Capability) << 0 << "0.00";
    QTest::newRow("mean a hair below 0: no sign") << -0.02 << int(F::Mean) << 0 << "0.0";
    QTest::newRow("decimals beyond 6 are 6") << 1.0 << int(F::Reading) << 9 << "1.000000";
}

void TestMeasurementAnalysis::figureTexts()
{
    QFETCH(double, value);
    QFETCH(int, figure);
    QFETCH(int, readingDecimals);
    QFETCH(QString, text);
    QCOMPARE(analysisFigureText(value, AnalysisFigure(figure), readingDecimals), text);
}

QTEST_GUILESS_MAIN(TestMeasurementAnalysis)
#include "tst_measurementanalysis.moc"
