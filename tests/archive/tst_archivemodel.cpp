// Pins down the archive value types: their defaults, that copies are
// independent, and computeStatistics over included readings with the sample
// standard deviation.
#include "ArchiveModel.h"

#include <QtTest>

namespace {

// Readings given as numbers; NaN stands for a reading that is not a number.
Measurement withReadings(const QList<double>& values)
{
    Measurement m;
    for (double v : values) {
        MeasureData_T r;
        // A non-number reading gets a display text and keeps its default value; numbers are
        // narrowed to float, so 900.1 is stored as the nearest float.
        if (std::isnan(v)) {
            r.isNumber = false;
            r.text = QStringLiteral("E-OVER");
        } else {
            r.value = float(v);
        }
        m.readings.append(r);
    }
    return m;
}

}  // namespace

class TestArchiveModel : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void copiesAreIndependent();
    void statistics_data();
    void statistics();
    void statisticsAreRecomputedFromScratch();
};

void TestArchiveModel::defaults()
{
    const QDateTime before = QDateTime::currentDateTime();
    const MeasureData_T r;
    QCOMPARE(r.value, 0.0f);
    QVERIFY(r.isNumber);
    QVERIFY(!r.isDashed);
    QCOMPARE(r.unit, quint8(0));
    // The text is empty but not null, so null and empty strings are not interchangeable here.
    QVERIFY(r.text.isEmpty() && !r.text.isNull());
    QVERIFY(!r.marked);
    const QDateTime made = r.time;
    // The time is taken when the reading is built, so it lies between the clock reads before and
    // after.
    QVERIFY(made >= before && made <= QDateTime::currentDateTime());
    QCOMPARE(r.time.timeSpec(), Qt::LocalTime);

    const Measurement m;
    QCOMPARE(m.name, QStringLiteral("新建测量"));
    QVERIFY(m.readings.isEmpty());
    QVERIFY(m.picture.isNull());
    QCOMPARE(m.material + m.scale + m.impactDevice + m.impactDirection + m.unit, 0);
    QCOMPARE(m.upperLimit, 0.0);
    QCOMPARE(m.lowerLimit, 0.0);
    QCOMPARE(m.readingCount, 0);

    const Archive a;
    QCOMPARE(a.name, QStringLiteral("新建档案"));
    QVERIFY(a.measurements.isEmpty());
    QVERIFY(a.createTime.isValid());
}

void TestArchiveModel::copiesAreIndependent()
{
    Archive a;
    a.measurements.append(withReadings({500, 520}));
    a.measurements[0].picture = QImage(4, 4, QImage::Format_RGB32);
    a.measurements[0].picture.fill(Qt::black);

    // The copy is changed at every level, from a reading's value and flag to the list lengths and
    // a pixel; the original must stay as it was, which for the picture means the QImage data is
    // detached on write.
    Archive copy = a;
    copy.measurements[0].readings[0].value = 1;
    copy.measurements[0].readings[1].marked = true;
    copy.measurements[0].readings.append(MeasureData_T());
    copy.measurements[0].picture.setPixel(0, 0, qRgb(255, 0, 0));
    copy.measurements.append(Measurement());

    QCOMPARE(a.measurements.size(), 1);
    QCOMPARE(a.measurements[0].readings.size(), 2);
    QCOMPARE(a.measurements[0].readings[0].value, 500.0f);
    QVERIFY(!a.measurements[0].readings[1].marked);
    QCOMPARE(a.measurements[0].picture.pixel(0, 0), qRgb(0, 0, 0));
}

void TestArchiveModel::statistics_data()
{
    // NaN marks a reading that is not a number; withReadings turns it into a text reading.
    const double text = qQNaN();
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("mean");
    QTest::addColumn<double>("sDev");

    // Text readings count in readingCount but not in the figures: 500, 520, 510 give mean 510,
    // deviations −10, 10, 0, squares 200 over n − 1 = 2, so 100 and S.Dev 10.
    QTest::newRow("mixed") << QList<double>{500, 520, text, 510} << 4 << 520.f << 500.f << 510.f << 10.0;
    // With no numeric reading, max, min, mean and S.Dev stay 0 while the count still includes the
    // two text readings.
    QTest::newRow("only text") << QList<double>{text, text} << 2 << 0.f << 0.f << 0.f << 0.0;
    QTest::newRow("none") << QList<double>{} << 0 << 0.f << 0.f << 0.f << 0.0;
    // One value: n − 1 is zero, and the expected S.Dev is 0.
    QTest::newRow("single") << QList<double>{715.5} << 1 << 715.5f << 715.5f << 715.5f << 0.0;
    // Sample (n - 1) deviation: squares sum to 32 over 7.
    QTest::newRow("sample deviation") << QList<double>{2, 4, 4, 4, 5, 5, 7, 9} << 8 << 9.f << 2.f << 5.f
                                      << std::sqrt(32.0 / 7.0);
    // All values are negative, so max must come out as −1, not 0; mean −2, squares 1 + 1 + 0 = 2
    // over 2 give S.Dev 1.
    QTest::newRow("negative first") << QList<double>{-3, -1, -2} << 3 << -1.f << -3.f << -2.f << 1.0;
    // Each value lies 0.1 from the mean of 900.2: squares 0.02 over 2 give 0.01, so S.Dev 0.1,
    // which must hold within the 1e-4 tolerance below.
    QTest::newRow("large values keep their spread")
        << QList<double>{900.1, 900.3, 900.2} << 3 << 900.3f << 900.1f << 900.2f << 0.1;
    // Long series: a single-precision running sum drifts to a mean of 900.168
    // (S.Dev 0.105) after 5,000 readings and 900.096 (0.144) after 20,000.
    for (int count : {5000, 20000}) {
        QList<double> alternating;
        for (int i = 0; i < count; ++i)
            alternating << (i % 2 ? 900.3 : 900.1);
        // Every reading is 0.1 from 900.2, so the squares sum to 0.01 × count and the sample
        // deviation is sqrt(0.01 × count / (count − 1)), just above 0.1.
        QTest::addRow("%d readings alternating 900.1 and 900.3", count)
            << alternating << count << 900.3f << 900.1f << 900.2f << std::sqrt(0.01 * count / (count - 1));
    }
}

void TestArchiveModel::statistics()
{
    QFETCH(QList<double>, values);
    Measurement m = withReadings(values);
    m.computeStatistics();
    // QTEST compares the float columns fuzzily, relative to their size; S.Dev gets its own
    // absolute 1e-4 check below.
    QTEST(m.readingCount, "count");
    QTEST(m.maxValue, "max");
    QTEST(m.minValue, "min");
    QTEST(m.meanValue, "mean");
    QFETCH(double, sDev);
    QVERIFY2(std::abs(m.sDev - sDev) < 1e-4, qPrintable(QString::number(m.sDev)));
}

void TestArchiveModel::statisticsAreRecomputedFromScratch()
{
    Measurement m = withReadings({500, 520});
    m.computeStatistics();
    // The new list holds a single text reading, so every figure from the first call, such as max
    // 520, must be cleared rather than kept.
    m.readings = withReadings({qQNaN()}).readings;
    m.computeStatistics();
    QCOMPARE(m.readingCount, 1);
    QCOMPARE(m.maxValue, 0.0f);
    QCOMPARE(m.minValue, 0.0f);
    QCOMPARE(m.meanValue, 0.0f);
    QCOMPARE(m.sDev, 0.0f);
}

QTEST_GUILESS_MAIN(TestArchiveModel)
#include "tst_archivemodel.moc"
