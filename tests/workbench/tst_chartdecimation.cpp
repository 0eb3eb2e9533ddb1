// Pins down the buckets of readings behind a chart of many readings and the
// pixel columns drawn from them, against a reading-by-reading computation.
#include "ChartDecimation.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A reproducible sequence of values, with a band per value as limits 480/620
// would give it.
float valueAt(int k)
{
    // The remainder (k * 7919) % 211 runs from 0 to 210, so values span 450 .. 660.5 and cross
    // both limits, 480 and 620. Every 13th reading gets an extra half. k * 7919 stays within int
    // for the 100000 readings used below (791,900,000 at most).
    return 450.0f + float((k * 7919) % 211) + (k % 13 == 0 ? 0.5f : 0.0f);
}

ChartBand bandOf(float value)
{
    // A value equal to a limit falls in the outer band: 480 is low and 620 is high.
    return value <= 480 ? ChartBandLow : value >= 620 ? ChartBandHigh : ChartBandNormal;
}

ReadingBuckets bucketsOf(int n)
{
    ReadingBuckets buckets;
    // Readings are numbered from 1, the same way the per-reading helpers and the bucket bounds in
    // the tests count them.
    for (int k = 1; k <= n; ++k)
        buckets.append(valueAt(k), bandOf(valueAt(k)));
    return buckets;
}

// The histogram's columns computed one reading at a time: reading k's bar
// spans k - 0.25 .. k + 0.25 on an axis from 0.5 to n + 0.5.
QVector<BarColumn> barColumnsByReading(int n, double left, double width)
{
    const int xMin = int(std::floor(left));
    // The plot covers pixel columns xMin .. ceil(left + width) - 1. The max keeps one column when
    // that range would be empty, as with a width of 0 at a whole left, so dense never gets a
    // negative size.
    const int xMax = std::max(xMin, int(std::ceil(left + width)) - 1);
    QVector<BarColumn> dense(xMax - xMin + 1);
    for (int k = 1; k <= n; ++k) {
        // Axis position p maps to left + (p - 0.5) * width / n. With n = 130, left 41 and width
        // 520 (4 pixels per reading), reading 1 spans 42 .. 44 and fills columns 42 and 43.
        const double start = left + (k - 0.75) * width / n;
        const double end = left + (k - 0.25) * width / n;
        const ChartBand band = bandOf(valueAt(k));
        // The loop covers every column the bar overlaps, even by a fraction, clamped to the plot's
        // columns.
        for (int x = std::max(xMin, int(std::floor(start))); x <= std::min(xMax, int(std::ceil(end)) - 1); ++x) {
            BarColumn& c = dense[x - xMin];
            const unsigned char bit = 1u << band;
            // A band's first reading in a column sets its top outright, and later ones can only
            // raise it. The bit marks which tops hold a value.
            c.top[band] = (c.bands & bit) ? std::max(c.top[band], valueAt(k)) : valueAt(k);
            c.bands |= bit;
        }
    }
    // Columns that no bar touches are dropped, and each kept column gets its pixel x back from its
    // index.
    QVector<BarColumn> columns;
    for (int i = 0; i < dense.size(); ++i)
        if (dense.at(i).bands) {
            columns << dense.at(i);
            columns.last().x = xMin + i;
        }
    return columns;
}

QVector<TraceColumn> traceColumnsByReading(int n, double left, double width)
{
    QVector<TraceColumn> columns;
    for (int k = 1; k <= n; ++k) {
        // Reading k at k on an axis from 0.5 to n + 0.5.
        const int x = std::min(int(std::ceil(left + width)) - 1, int(std::floor(left + (k - 0.5) * width / n)));
        const float v = valueAt(k);
        // Readings come left to right, so x never decreases, and a change of x opens a new column
        // with the reading as first, min, max and last. At 0.275 pixels per reading (4000 readings
        // on 1100.25 pixels), three or four readings share a column.
        if (columns.isEmpty() || columns.last().x != x) {
            columns.append({x, v, v, v, v});
            continue;
        }
        TraceColumn& c = columns.last();
        c.min = std::min(c.min, v);
        c.max = std::max(c.max, v);
        c.last = v;
    }
    return columns;
}

QString describe(const BarColumn& c)
{
    QString text = QStringLiteral("x %1:").arg(c.x);
    // Bands absent from the column print as "-", because their top holds no value. A single normal
    // reading prints as "x 35: 500 - -".
    for (int b = 0; b < 3; ++b)
        text += (c.bands & (1u << b)) ? QStringLiteral(" %1").arg(c.top[b]) : QStringLiteral(" -");
    return text;
}

QString describe(const TraceColumn& c)
{
    return QStringLiteral("x %1: %2 %3 %4 %5").arg(c.x).arg(c.first).arg(c.min).arg(c.max).arg(c.last);
}

// Comparing text lists lets a failing QCOMPARE show the first column that differs, with both
// descriptions.
template<typename Column>
QStringList describe(const QVector<Column>& columns)
{
    QStringList lines;
    for (const Column& c : columns)
        lines << describe(c);
    return lines;
}

}  // namespace

class TestChartDecimation : public QObject
{
    Q_OBJECT

private slots:
    void bucketsSumUpTheirReadings_data();
    void bucketsSumUpTheirReadings();
    void columnsOfOneReadingPerBucket_data();
    void columnsOfOneReadingPerBucket();
    void columnsOfManyReadings();
    void nothingToDraw();
};

void TestChartDecimation::bucketsSumUpTheirReadings_data()
{
    // The rows fit bucket sizes that are powers of two and keep at most 4096 buckets. 20000
    // readings take 8 (2500 buckets, where 4 would give 5000), and 100000 take 32 (3125 buckets).
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("bucketSize");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("4096: one reading each") << 4096 << 1;
    QTest::newRow("4097: merged in pairs") << 4097 << 2;
    QTest::newRow("8192") << 8192 << 2;
    QTest::newRow("20000") << 20000 << 8;
    QTest::newRow("100000") << 100000 << 32;
}

void TestChartDecimation::bucketsSumUpTheirReadings()
{
    QFETCH(int, n);
    QFETCH(int, bucketSize);
    const ReadingBuckets buckets = bucketsOf(n);
    QCOMPARE(buckets.readings(), n);
    QCOMPARE(buckets.bucketSize(), bucketSize);
    // Buckets are counted rounding up: 4097 readings in pairs give 2049.
    QCOMPARE(buckets.buckets().size(), (n + bucketSize - 1) / bucketSize);
    for (int j = 0; j < buckets.buckets().size(); ++j) {
        const ReadingBuckets::Bucket& bucket = buckets.buckets().at(j);
        const int a = j * bucketSize + 1;
        // Bucket j holds readings j * bucketSize + 1 up to the next boundary, and the last one may
        // be short. Bucket 2048 of 4097 readings holds only reading 4097.
        const int b = std::min(n, (j + 1) * bucketSize);
        ReadingBuckets::Bucket expected;
        expected.first = valueAt(a);
        expected.last = valueAt(b);
        expected.min = expected.max = valueAt(a);
        for (int k = a; k <= b; ++k) {
            const float v = valueAt(k);
            const ChartBand band = bandOf(v);
            expected.min = std::min(expected.min, v);
            expected.max = std::max(expected.max, v);
            // Each band follows the same rule as the column helpers: the first reading sets its
            // top and later ones raise it.
            expected.bandMax[band] = (expected.bands & (1u << band)) ? std::max(expected.bandMax[band], v) : v;
            expected.bands |= 1u << band;
        }
        QCOMPARE(bucket.first, expected.first);
        QCOMPARE(bucket.last, expected.last);
        QCOMPARE(bucket.min, expected.min);
        QCOMPARE(bucket.max, expected.max);
        QCOMPARE(bucket.bands, expected.bands);
        // Only the bands present are compared, since an absent band's bandMax holds no reading.
        for (int band = 0; band < 3; ++band)
            if (bucket.bands & (1u << band))
                QCOMPARE(bucket.bandMax[band], expected.bandMax[band]);
    }
}

void TestChartDecimation::columnsOfOneReadingPerBucket_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    // Every row has at most 4096 readings, so each bucket holds one reading and the columns must
    // match the per-reading ones exactly. This holds even for a fractional left and width, such as
    // 521.3 / 131, about 3.98 pixels per reading.
    QTest::newRow("4 pixels per reading") << 130 << 41.0 << 520.0;
    QTest::newRow("just below 4, a fractional plot") << 131 << 40.7 << 521.3;
    QTest::newRow("1.7 pixels per reading") << 300 << 41.0 << 510.0;
    QTest::newRow("a reading in every column") << 520 << 41.0 << 520.0;
    QTest::newRow("several readings per column") << 4000 << 62.5 << 1100.25;
}

void TestChartDecimation::columnsOfOneReadingPerBucket()
{
    QFETCH(int, n);
    QFETCH(double, left);
    QFETCH(double, width);
    const ReadingBuckets buckets = bucketsOf(n);
    QCOMPARE(buckets.bucketSize(), 1);
    QCOMPARE(describe(barColumns(buckets, left, width)), describe(barColumnsByReading(n, left, width)));
    QCOMPARE(describe(traceColumns(buckets, left, width)), describe(traceColumnsByReading(n, left, width)));
}

void TestChartDecimation::columnsOfManyReadings()
{
    // Beyond 4096 readings a bucket holds several: the columns hold what
    // their readings would give them, give or take the readings of the
    // buckets at a column's edges.
    const int n = 100000;
    // The columns run from floor(40.5) = 40 to ceil(580.5) - 1 = 580, 541 in all, with about 185
    // readings per column.
    const double left = 40.5;
    const double width = 540;
    const ReadingBuckets buckets = bucketsOf(n);
    const QVector<BarColumn> bars = barColumns(buckets, left, width);
    const QVector<TraceColumn> trace = traceColumns(buckets, left, width);
    // Every column of the plot, left to right.
    QCOMPARE(bars.size(), 541);
    QCOMPARE(trace.size(), 541);
    for (int i = 0; i < bars.size(); ++i) {
        QCOMPARE(bars.at(i).x, 40 + i);
        QCOMPARE(trace.at(i).x, 40 + i);
    }
    QCOMPARE(trace.first().first, valueAt(1));
    QCOMPARE(trace.last().last, valueAt(n));
    const double perColumn = n / width;
    // A bucket of 32 readings may straddle a column's edge, so each column's reading range is
    // widened by a bucket and one more reading.
    const int slack = buckets.bucketSize() + 1;
    for (int i = 0; i < bars.size(); ++i) {
        // The readings whose bar could touch column x, widened by a bucket.
        const int x = bars.at(i).x;
        // (x - left) * perColumn is the number of readings before column x's left edge. The range
        // is clamped to 1 .. n.
        const int a = std::max(1, int(std::floor((x - left) * perColumn)) - slack);
        const int b = std::min(n, int(std::ceil((x + 1 - left) * perColumn)) + slack);
        // -1 is below every value, so a band the bar shows but the range lacks fails the check.
        // low and high start beyond any value, so the first reading sets them.
        float top[3] = {-1, -1, -1};
        float low = 1e9f;
        float high = -1e9f;
        for (int k = a; k <= b; ++k) {
            top[bandOf(valueAt(k))] = std::max(top[bandOf(valueAt(k))], valueAt(k));
            low = std::min(low, valueAt(k));
            high = std::max(high, valueAt(k));
        }
        for (int band = 0; band < 3; ++band)
            if (bars.at(i).bands & (1u << band))
                QVERIFY2(bars.at(i).top[band] <= top[band], qPrintable(describe(bars.at(i))));
        // 40 readings per column: each column holds all three bands at their
        // tops over its own readings.
        QCOMPARE(int(bars.at(i).bands), 7);
        QVERIFY(trace.at(i).min >= low && trace.at(i).max <= high);
        QVERIFY(trace.at(i).min <= trace.at(i).first && trace.at(i).first <= trace.at(i).max);
        QVERIFY(trace.at(i).min <= trace.at(i).last && trace.at(i).last <= trace.at(i).max);
    }
    // The largest reading shows in the column of its bar's centre, at its
    // height and in its band.
    int largest = 1;
    // Because the comparison is a strict >, the earliest of several equal largest readings is
    // kept.
    for (int k = 2; k <= n; ++k)
        if (valueAt(k) > valueAt(largest))
            largest = k;
    // The bar's centre, at axis position largest, maps to left + (largest - 0.5) * width / n;
    // floored, that gives its column.
    const int column = int(std::floor(left + (largest - 0.5) * width / n));
    const auto it = std::find_if(bars.begin(), bars.end(), [&](const BarColumn& c) { return c.x == column; });
    QVERIFY(it != bars.end());
    QCOMPARE(it->top[bandOf(valueAt(largest))], valueAt(largest));
}

void TestChartDecimation::nothingToDraw()
{
    ReadingBuckets buckets;
    QVERIFY(barColumns(buckets, 10, 100).isEmpty());
    QVERIFY(traceColumns(buckets, 10, 100).isEmpty());
    buckets.append(500, ChartBandNormal);
    // With a width of 0 there is no column to draw in, even though there is a reading.
    QVERIFY(barColumns(buckets, 10, 0).isEmpty());
    // A single reading: a bar over the middle half of the plot, the line in
    // its middle.
    const QStringList bar = describe(barColumns(buckets, 10, 100));
    // One reading on an axis from 0.5 to 1.5, over 100 pixels starting at 10, has a bar spanning
    // 0.75 .. 1.25, i.e. 35 .. 85. That covers columns 35 to 84, 50 columns in all.
    QCOMPARE(bar.size(), 50);
    QCOMPARE(bar.first(), QStringLiteral("x 35: 500 - -"));
    QCOMPARE(bar.last(), QStringLiteral("x 84: 500 - -"));
    // Its point at position 1 falls at 10 + 0.5 * 100 = 60, giving one column with 500 as first,
    // min, max and last.
    QCOMPARE(describe(traceColumns(buckets, 10, 100)), QStringList{QStringLiteral("x 60: 500 500 500 500")});
    // clear empties the buckets as well as the reading count.
    buckets.clear();
    QCOMPARE(buckets.readings(), 0);
    QVERIFY(buckets.buckets().isEmpty());
}

// The tests run without a GUI application object, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestChartDecimation)
#include "tst_chartdecimation.moc"
