// Pins down the histogram of a Measurement against bins worked by hand:
// Sturges' count, the width rounded up to the readings' resolution, edges,
// counts (readings on an inner edge counted above it, the largest in the last
// bin), fewer bins where the width covers the range in fewer, one bin without
// spread, and the fitted normal's scale; and the resolution as the readings
// table shows the values.
#include "ReadingHistogram.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

Q_DECLARE_METATYPE(Measurement)

namespace {

MeasureData_T reading(float value, quint8 unit = 1)
{
    MeasureData_T r;
    r.value = value;
    r.unit = unit;
    return r;
}

Measurement measurement(const QList<float>& values)
{
    Measurement m;
    for (float v : values)
        m.readings.append(reading(v));
    return m;
}

ReadingHistogram histogramOf(const Measurement& m)
{
    return readingHistogram(m, analyseMeasurement(m));
}

bool near(double got, double want)
{
    return std::abs(got - want) <= 1e-5 * std::max(1.0, std::abs(want));
}

// What the readings table shows: the digits after the point of 'g' 6,
// none when it writes an exponent.
int decimalsOfText(double value)
{
    const QString text = QString::number(value, 'g', 6);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.contains(QLatin1Char('e')))
        return 0;
    return std::min(6, int(text.size() - point - 1));
}

}  // namespace

class TestReadingHistogram : public QObject
{
    Q_OBJECT

private slots:
    void bins_data();
    void bins();
    void fittedCurveScale_data();
    void fittedCurveScale();
    void noCurve_data();
    void noCurve();
    void nothingToCount();
    void shownDecimalsAsTheTable_data();
    void shownDecimalsAsTheTable();
    void shownDecimalsOfManyValues();
};

void TestReadingHistogram::bins_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("width");
    QTest::addColumn<QVector<double>>("edges");
    QTest::addColumn<QVector<int>>("counts");

    // n 9: k = ceil(3.17) + 1 = 5; range 400 / 5 = 80.
    QTest::newRow("HL, one far reading") << QList<float>{500, 510, 520, 530, 540, 510, 520, 530, 900} << 0 << 80.0
                                         << QVector<double>{500, 580, 660, 740, 820, 900}
                                         << QVector<int>{8, 0, 0, 0, 1};
    // n 5: k = 4; 42.0 and 41.0 show no decimals, the others one: the range
    // is 19 tenths, 19 / 4 = 4.75 rounded up to 5 tenths.
    QTest::newRow("HRC, width rounded up to tenths")
        << QList<float>{40.1f, 40.5f, 41.0f, 41.3f, 42.0f} << 1 << 0.5 << QVector<double>{40.1, 40.6, 41.1, 41.6, 42.1}
        << QVector<int>{2, 1, 1, 1};
    // n 4: k = 3, width 3 tenths: 40.3 and 40.6 lie on inner edges (in
    // float, 40.3 - 40.0 is a hair below 0.3) and count in the bin above;
    // 40.9 on the last edge counts in the last bin.
    QTest::newRow("readings on the edges") << QList<float>{40.0f, 40.3f, 40.6f, 40.9f} << 1 << 0.3
                                           << QVector<double>{40.0, 40.3, 40.6, 40.9} << QVector<int>{1, 1, 2};
    // n 9: k = 5, but the range of 3 at width 1 needs only 4 bins.
    QTest::newRow("fewer bins than Sturges'") << QList<float>{10, 10, 11, 11, 12, 12, 13, 13, 13} << 0 << 1.0
                                              << QVector<double>{10, 11, 12, 13, 14} << QVector<int>{2, 2, 2, 3};
    // n 16: k = 5; 4 / 5 rounds up to 1 and 4 + 1 bins are needed.
    QTest::newRow("n a power of two") << QList<float>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 5, 5} << 0 << 1.0
                                      << QVector<double>{1, 2, 3, 4, 5, 6} << QVector<int>{3, 4, 5, 2, 2};
    QTest::newRow("n 1") << QList<float>{42.5f} << 1 << 0.1 << QVector<double>{42.5, 42.6} << QVector<int>{1};
    QTest::newRow("sd 0") << QList<float>{570, 570, 570} << 0 << 1.0 << QVector<double>{570, 571} << QVector<int>{3};
    // n 3: k = 3; 76 hundredths / 3 rounded up to 26.
    QTest::newRow("hundredths") << QList<float>{1.25f, 1.5f, 2.01f} << 2 << 0.26
                                << QVector<double>{1.25, 1.51, 1.77, 2.03} << QVector<int>{2, 0, 1};
    QTest::newRow("negative values") << QList<float>{-3, -1, 0, 2} << 0 << 2.0 << QVector<double>{-3, -1, 1, 3}
                                     << QVector<int>{1, 2, 1};
}

void TestReadingHistogram::bins()
{
    QFETCH(QList<float>, values);
    QFETCH(int, decimals);
    QFETCH(double, width);
    QFETCH(QVector<double>, edges);
    QFETCH(QVector<int>, counts);

    Measurement m = measurement(values);
    // Readings that are not numbers or not finite are not counted.
    MeasureData_T dashed = reading(9999);
    dashed.isNumber = false;
    m.readings.insert(1, dashed);
    m.readings.append(reading(std::numeric_limits<float>::quiet_NaN()));

    const ReadingHistogram h = histogramOf(m);
    QCOMPARE(h.n, values.size());
    QCOMPARE(h.decimals, decimals);
    QVERIFY(near(h.resolution, std::pow(10.0, -decimals)));
    QVERIFY2(near(h.width, width), qPrintable(QString::number(h.width)));
    QCOMPARE(h.bins(), counts.size());
    QCOMPARE(h.edges.size(), edges.size());
    for (int i = 0; i < edges.size(); ++i)
        QVERIFY2(near(h.edges.at(i), edges.at(i)), qPrintable(QStringLiteral("edge %1: %2").arg(i).arg(h.edges.at(i))));
    QCOMPARE(h.counts, counts);
}

void TestReadingHistogram::fittedCurveScale_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<double>("peak");

    // peak = n × width / (sd √(2π)): 9 × 80 / (127.257394 × 2.506628).
    QTest::newRow("HL") << QList<float>{500, 510, 520, 530, 540, 510, 520, 530, 900} << 562.222222 << 127.257394
                        << 2.2571454;
    // 5 × 0.5 / (0.7328028 × 2.506628).
    QTest::newRow("HRC") << QList<float>{40.1f, 40.5f, 41.0f, 41.3f, 42.0f} << 40.98 << 0.7328028 << 1.3610151;
}

void TestReadingHistogram::fittedCurveScale()
{
    QFETCH(QList<float>, values);
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(double, peak);

    const ReadingHistogram h = histogramOf(measurement(values));
    QVERIFY(h.fit);
    QVERIFY(near(h.fit->mean, mean));
    QVERIFY(near(h.fit->sd, sd));
    QVERIFY2(near(h.fittedPeak(), peak), qPrintable(QString::number(h.fittedPeak(), 'g', 10)));
    QVERIFY(near(h.fittedCount(mean), peak));
    // One sd either side: e^(-1/2) of the peak; the curve is symmetric.
    QVERIFY(near(h.fittedCount(mean + sd), peak * std::exp(-0.5)));
    QVERIFY(near(h.fittedCount(mean - sd), peak * std::exp(-0.5)));
    QVERIFY(near(h.fittedCount(mean + 2 * sd), peak * std::exp(-2.0)));
}

void TestReadingHistogram::noCurve_data()
{
    QTest::addColumn<Measurement>("m");

    QTest::newRow("n 1") << measurement({42.5f});
    QTest::newRow("sd 0") << measurement({570, 570, 570});
    Measurement mixed = measurement({500, 520});
    mixed.readings.insert(1, reading(40, 2));
    QTest::newRow("mixed units") << mixed;
}

void TestReadingHistogram::noCurve()
{
    QFETCH(Measurement, m);
    const ReadingHistogram h = histogramOf(m);
    QVERIFY(h.bins() >= 1);
    QVERIFY(!h.fit);
    QCOMPARE(h.fittedPeak(), 0.0);
    QCOMPARE(h.fittedCount(500), 0.0);
}

void TestReadingHistogram::nothingToCount()
{
    Measurement m = measurement({});
    MeasureData_T dashed = reading(500);
    dashed.isNumber = false;
    m.readings << dashed << reading(std::numeric_limits<float>::infinity());
    const ReadingHistogram h = histogramOf(m);
    QCOMPARE(h.n, 0);
    QCOMPARE(h.bins(), 0);
    QVERIFY(h.edges.isEmpty());
    QVERIFY(!h.fit);
}

void TestReadingHistogram::shownDecimalsAsTheTable_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");

    QTest::newRow("570") << 570.0 << 0;
    QTest::newRow("42.5") << 42.5 << 1;
    QTest::newRow("412.3 in float") << double(412.3f) << 1;
    QTest::newRow("412.25") << 412.25 << 2;
    QTest::newRow("-0.125") << -0.125 << 3;
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("999999.7 shows as 1e+06") << 999999.7 << 0;
    QTest::newRow("99999.96 rounds to 100000") << 99999.96 << 0;
    QTest::newRow("0.001") << 0.001 << 3;
    QTest::newRow("0.0001234 capped") << 0.0001234 << 6;
    QTest::newRow("exponent below 1e-4") << 0.00001234 << 0;
    QTest::newRow("1234567") << 1234567.0 << 0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestReadingHistogram::shownDecimalsAsTheTable()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QCOMPARE(shownDecimals(value), decimals);
}

// Hardness values of every order of magnitude, in float as the readings
// hold them: the decimals are those of the table's text.
void TestReadingHistogram::shownDecimalsOfManyValues()
{
    std::mt19937 random(24);
    std::uniform_real_distribution<double> exponent(-3.5, 5.9);
    std::uniform_int_distribution<int> places(0, 4);
    for (int i = 0; i < 20000; ++i) {
        const double raw = std::pow(10.0, exponent(random));
        const double scale = std::pow(10.0, places(random));
        const double value = double(float(std::round(raw * scale) / scale));
        QVERIFY2(
            shownDecimals(value) == decimalsOfText(value),
            qPrintable(QString::number(value, 'g', 17) + QStringLiteral(" shows ") + QString::number(value, 'g', 6)));
    }
}

QTEST_GUILESS_MAIN(TestReadingHistogram)
#include "tst_readinghistogram.moc"
