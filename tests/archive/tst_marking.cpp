// Pins down the marking commands of the readings table and the limit band of
// a reading against its Measurement's limits.
#include "Marking.h"

#include <QtTest>

// Each test builds a Measurement, applies the free functions from Marking.h to it and compares the
// result against hand-worked lists or bands. The data-driven slots take their rows through QFETCH
// and QTEST. This macro lets LimitBand serve as a test data column.
Q_DECLARE_METATYPE(LimitBand)

namespace {

// Gives five readings with values 500, 510, 520, 530 and 540 at positions 0 to 4.
Measurement fiveReadings()
{
    Measurement m;
    for (int i = 0; i < 5; ++i) {
        MeasureData_T r;
        r.value = float(500 + 10 * i);
        m.readings.append(r);
    }
    return m;
}

QList<float> values(const Measurement& m)
{
    QList<float> v;
    for (const MeasureData_T& r : m.readings)
        v.append(r.value);
    return v;
}

QList<bool> marks(const Measurement& m)
{
    QList<bool> v;
    for (const MeasureData_T& r : m.readings)
        v.append(r.marked);
    return v;
}

}  // namespace

class TestMarking : public QObject
{
    Q_OBJECT

private slots:
    void markAndUnmark();
    void deleteMarked_data();
    void deleteMarked();
    void marksLeaveStatisticsAlone();
    void limitBand_data();
    void limitBand();
};

void TestMarking::markAndUnmark()
{
    Measurement m = fiveReadings();
    markReadings(m, {0, 3, 3, -1, 5, 99});  // repeats and positions outside are ignored
    // Only positions 0 and 3 end up marked, and the repeated 3 changes nothing.
    QCOMPARE(marks(m), (QList<bool>{true, false, false, true, false}));
    unmarkReadings(m, {3, 4, 7});
    QCOMPARE(marks(m), (QList<bool>{true, false, false, false, false}));
    markReadings(m, {1, 2});
    // This clears the mark still left on position 0 as well as the new marks on 1 and 2.
    unmarkAllReadings(m);
    QCOMPARE(marks(m), (QList<bool>{false, false, false, false, false}));
}

void TestMarking::deleteMarked_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<float>>("left");
    QTest::addColumn<int>("removed");
    QTest::newRow("none marked") << QList<int>{} << QList<float>{500, 510, 520, 530, 540} << 0;
    QTest::newRow("some") << QList<int>{1, 3} << QList<float>{500, 520, 540} << 2;
    // Deleting both ends shifts nothing out of place: the three middle values keep their order.
    QTest::newRow("ends") << QList<int>{0, 4} << QList<float>{510, 520, 530} << 2;
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << QList<float>{} << 5;
}

void TestMarking::deleteMarked()
{
    QFETCH(QList<int>, marked);
    Measurement m = fiveReadings();
    markReadings(m, marked);
    QTEST(deleteMarkedReadings(m), "removed");
    QTEST(values(m), "left");
    // No mark survives a delete, so a later delete removes nothing.
    QVERIFY(!marks(m).contains(true));
}

void TestMarking::marksLeaveStatisticsAlone()
{
    Measurement m = fiveReadings();
    m.computeStatistics();
    // Marking 0 and 4 hits the minimum 500 and the maximum 540, so any change in the statistics
    // would show that marked readings were being left out.
    const Measurement before = m;
    markReadings(m, {0, 4});
    m.computeStatistics();
    QCOMPARE(m.maxValue, before.maxValue);
    QCOMPARE(m.minValue, before.minValue);
    QCOMPARE(m.meanValue, before.meanValue);
    QCOMPARE(m.sDev, before.sDev);
    QCOMPARE(m.readingCount, before.readingCount);
}

void TestMarking::limitBand_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<float>("value");
    QTest::addColumn<LimitBand>("band");
    // A value equal to a limit falls outside the band on that side.
    QTest::newRow("on the lower limit") << 400.0 << 600.0 << 400.f << LimitBand::Low;
    QTest::newRow("on the upper limit") << 400.0 << 600.0 << 600.f << LimitBand::High;
    QTest::newRow("between") << 400.0 << 600.0 << 500.f << LimitBand::Normal;
    QTest::newRow("below") << 400.0 << 600.0 << 399.9f << LimitBand::Low;
    QTest::newRow("no limits, positive") << 0.0 << 0.0 << 500.f << LimitBand::High;
    QTest::newRow("no limits, zero") << 0.0 << 0.0 << 0.f << LimitBand::Low;
    // With crossed limits 500 is both at or below 600 and at or above 400, and Low wins because
    // the lower limit is checked first. For the same reason 0 gives Low when both limits are 0.
    QTest::newRow("crossed limits: low first") << 600.0 << 400.0 << 500.f << LimitBand::Low;
    // The float is widened, not the limit narrowed: 0.1f lies just above 0.1.
    QTest::newRow("widened to double") << 0.1 << 1.0 << 0.1f << LimitBand::Normal;
}

void TestMarking::limitBand()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(float, value);
    Measurement m;
    m.lowerLimit = lower;
    m.upperLimit = upper;
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    QTEST(::limitBand(m, value), "band");
}

QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
