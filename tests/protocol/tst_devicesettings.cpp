// Pins down the reading of the instrument's settings report (command 02) from
// its byte layout written out by hand: which byte is which field, the limits
// high byte first, the bytes that are not read, and the unit's scaling.
#include "DeviceSettings.h"

#include <QtTest>

class TestDeviceSettings : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void tooShort();
};

// Bytes: 0 not read, 1 material, 2 impact device, 3 direction, 4 impacts,
// 5 unit, 6 scale system, 7-8 not read, 9-10 upper limit, 11-12 not read,
// 13-14 lower limit. The unread bytes carry values that would show if read.
void TestDeviceSettings::fields_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("impactDevice");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("impacts");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("upperRaw");
    QTest::addColumn<int>("lowerRaw");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");

    //                                      0  1  2  3  4  5  6  7  8  9  10 11 12 13 14
    QTest::newRow("hardness, HL in tenths") << QByteArray::fromHex("77 03 02 04 05 01 01 FF FE 15 81 FD FC 12 C0") << 3
                                            << 2 << 4 << 5 << 1 << 1 << 5505 << 4800 << 550.5 << 480.0;
    QTest::newRow("limits high byte first") << QByteArray::fromHex("00 01 01 01 0A 06 01 00 00 01 02 00 00 02 01") << 1
                                            << 1 << 1 << 10 << 6 << 1 << 258 << 513 << 25.8 << 51.3;
    QTest::newRow("strength, unit 7 in whole units")
        << QByteArray::fromHex("00 09 07 05 14 07 02 AA AA 0A 8C BB BB 04 B0") << 9 << 7 << 5 << 20 << 7 << 2 << 2700
        << 1200 << 2700.0 << 1200.0;
    QTest::newRow("unit beyond 7 shows no limits")
        << QByteArray::fromHex("00 01 01 01 03 08 01 00 00 FF FF 00 00 00 10") << 1 << 1 << 1 << 3 << 8 << 1 << 65535
        << 16 << 0.0 << 0.0;
    QTest::newRow("bytes after the 15th are ignored")
        << QByteArray::fromHex("00 02 03 01 05 02 01 00 00 00 64 00 00 00 32 AA BB CC") << 2 << 3 << 1 << 5 << 2 << 1
        << 100 << 50 << 10.0 << 5.0;
    QTest::newRow("codes 0 pass through") << QByteArray(15, '\0') << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0.0 << 0.0;
}

void TestDeviceSettings::fields()
{
    QFETCH(QByteArray, report);
    const std::optional<DeviceSettings> s = DeviceSettings::fromReport(report);
    QVERIFY(s.has_value());
    QTEST(int(s->material), "material");
    QTEST(int(s->impactDevice), "impactDevice");
    QTEST(int(s->impactDirection), "direction");
    QTEST(int(s->impacts), "impacts");
    QTEST(int(s->unit), "unit");
    QTEST(int(s->scale), "scale");
    QTEST(int(s->upperRaw), "upperRaw");
    QTEST(int(s->lowerRaw), "lowerRaw");
    QTEST(s->upperLimit(), "upper");
    QTEST(s->lowerLimit(), "lower");
}

void TestDeviceSettings::tooShort()
{
    QVERIFY(!DeviceSettings::fromReport(QByteArray()).has_value());
    QVERIFY(!DeviceSettings::fromReport(QByteArray::fromHex("00 03 02 04 05 01 01 00 00 15 81 00 00 12")).has_value());
}

QTEST_GUILESS_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
