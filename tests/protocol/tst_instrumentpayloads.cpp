// Pins down the request payloads the workbench sends: fixed requests, ranges,
// the limit encoding, the write-settings sequence with its skipped steps, and
// the comparison of a written sequence with the settings report read after it.
#include "DeviceSettings.h"
#include "InstrumentPayloads.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Data-driven QtTest cases: each _data slot fills a table, and its test slot runs once per row,
// reading the row's columns with QFETCH.
class tst_InstrumentPayloads : public QObject
{
    Q_OBJECT

private slots:
    void fixedRequests_data();
    void fixedRequests();
    void limitEncoding_data();
    void limitEncoding();
    void settingsSequence_data();
    void settingsSequence();
    void unconfirmedWrites_data();
    void unconfirmedWrites();
};

// Each row pairs a request built by payloads with its expected bytes as lowercase hex. Range
// requests end with the first and last number as two big-endian 16-bit values, so 1 to 300 gives
// 0001 then 012c.
void tst_InstrumentPayloads::fixedRequests_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("read settings") << payloads::readSettings() << QByteArray("304e");
    QTest::newRow("read all records") << payloads::readAllRecords() << QByteArray("310101");
    QTest::newRow("record range query") << payloads::queryRecordRange() << QByteArray("310102");
    QTest::newRow("records 1 to 10") << payloads::readRecordRange(1, 10) << QByteArray("31020001000a");
    QTest::newRow("records 1 to 300") << payloads::readRecordRange(1, 300) << QByteArray("31020001012c");
    QTest::newRow("records 0 to 65535") << payloads::readRecordRange(0, 65535) << QByteArray("31020000ffff");
    QTest::newRow("read all pictures") << payloads::readAllPictures() << QByteArray("330101");
    QTest::newRow("picture range query") << payloads::queryPictureRange() << QByteArray("330102");
    QTest::newRow("pictures 3 to 7") << payloads::readPictureRange(3, 7) << QByteArray("330200030007");
}

void tst_InstrumentPayloads::fixedRequests()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, hex);
    // Comparing hex text rather than raw bytes makes a failing row print readable payloads.
    QCOMPARE(payload.toHex(), hex);
}

// The rows trace the encoding. Scale 1 multiplies by ten and scale 2 keeps the value, and both
// truncate to a 16-bit raw value: 550.5 gives 5505, 55.09 gives 550 and 2699.9 gives 2699. Scales
// 0 and 3 give 0 yet still count as fitting.
void tst_InstrumentPayloads::limitEncoding_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("fits");  // the instrument keeps it unwrapped
    QTest::newRow("hardness 550.5") << 550.5 << 1 << 5505 << true;
    QTest::newRow("hardness 80.0") << 80.0 << 1 << 0x0320 << true;
    QTest::newRow("hardness 19.8") << 19.8 << 1 << 198 << true;
    QTest::newRow("hardness 26.4") << 26.4 << 1 << 264 << true;
    QTest::newRow("hardness truncates") << 55.09 << 1 << 550 << true;
    QTest::newRow("strength 1200") << 1200.0 << 2 << 0x04B0 << true;
    QTest::newRow("strength truncates") << 2699.9 << 2 << 2699 << true;
    QTest::newRow("no scale system") << 960.0 << 0 << 0 << true;
    QTest::newRow("unknown scale system") << 960.0 << 3 << 0 << true;
    // 10000.0 times ten is 100000, which wraps to 100000 - 65536 = 34464. -1.0 gives -10, which
    // wraps to 65526. Neither value fits.
    QTest::newRow("wraps past 65535") << 10000.0 << 1 << (100000 % 65536) << false;
    QTest::newRow("negative wraps") << -1.0 << 1 << 65526 << false;
    QTest::newRow("huge value stays defined") << 1e300 << 2 << int(std::fmod(1e300, 65536.0)) << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << 0 << false;
    // 6553.5 times ten is exactly 65535, while 6553.6 reaches 65536 and wraps to 0.
    QTest::newRow("hardness 6553.5 is the largest") << 6553.5 << 1 << 65535 << true;
    QTest::newRow("hardness 6553.6 would wrap") << 6553.6 << 1 << 0 << false;
    QTest::newRow("strength 65535 is the largest") << 65535.0 << 2 << 65535 << true;
}

void tst_InstrumentPayloads::limitEncoding()
{
    QFETCH(double, limit);
    QFETCH(int, scale);
    QFETCH(int, raw);
    QFETCH(bool, fits);
    // Both functions are checked on the same row, so a value that does not fit still has a defined
    // raw value.
    QCOMPARE(payloads::limitFits(limit, quint8(scale)), fits);
    QCOMPARE(int(payloads::encodeLimit(limit, quint8(scale))), raw);
}

// Each row lists the frames writeSettings must produce, in order: scale (3006), material (3001
// under scale 1, 3002 under scale 2), direction (3003), impacts (3004), unit (3005), then the
// upper (3007) and lower (3008) limits as four bytes. For example, 960.0 gives 00002580, which is
// 9600.
void tst_InstrumentPayloads::settingsSequence_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("impacts");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");
    QTest::addColumn<QStringList>("frames");  // hex payloads in order

    QTest::newRow("hardness, everything chosen")
        << 1 << 3 << 2 << 5 << 4 << 960.0 << 170.0
        << QStringList{"300601", "300103", "300302", "300405", "300504", "300700002580", "3008000006a4"};
    QTest::newRow("hardness limits 80 and 20")
        << 1 << 1 << 1 << 5 << 1 << 80.0 << 20.0
        << QStringList{"300601", "300101", "300301", "300405", "300501", "300700000320", "3008000000c8"};
    QTest::newRow("strength system") << 2 << 9 << 5 << 10 << 7 << 2700.0 << 700.0
                                     << QStringList{"300602", "300209",       "300305",      "30040a",
                                                    "300507", "300700000a8c", "3008000002bc"};
    // Direction 0 drops its frame while every other frame keeps its place; 68.5 gives 02ad (685)
    // and 19.8 gives 00c6 (198).
    QTest::newRow("direction placeholder leaves out 30 03")
        << 1 << 2 << 0 << 5 << 2 << 68.5 << 19.8
        << QStringList{"300601", "300102", "300405", "300502", "3007000002ad", "3008000000c6"};
    // Only the low byte of the impact count is sent: 300 is 0x12c, so the frame carries 2c.
    QTest::newRow("300 impacts sent as one byte")
        << 1 << 1 << 1 << 300 << 1 << 960.0 << 170.0
        << QStringList{"300601", "300101", "300301", "30042c", "300501", "300700002580", "3008000006a4"};
    // Scale 0 drops both the scale frame and the material frame, and encodes both limits as 0.
    QTest::newRow("no scale system: no scale, no material, limits 0")
        << 0 << 1 << 3 << 5 << 1 << 960.0 << 170.0
        << QStringList{"300303", "300405", "300501", "300700000000", "300800000000"};
    QTest::newRow("material beyond its list is skipped")
        << 1 << 11 << 1 << 5 << 0 << 960.0 << 170.0
        << QStringList{"300601", "300301", "300405", "300700002580", "3008000006a4"};
    QTest::newRow("strength material 10 does not exist")
        << 2 << 10 << 1 << 5 << 7 << 1000.0 << 800.0
        << QStringList{"300602", "300301", "300405", "300507", "3007000003e8", "300800000320"};
    // Direction 6 and unit 8 are both left out of this row's frames, as unit 0 is in the row
    // above.
    QTest::newRow("unit beyond its list is skipped")
        << 1 << 1 << 6 << 5 << 8 << 960.0 << 170.0
        << QStringList{"300601", "300101", "300405", "300700002580", "3008000006a4"};
}

void tst_InstrumentPayloads::settingsSequence()
{
    QFETCH(int, scale);
    QFETCH(int, material);
    QFETCH(int, direction);
    QFETCH(int, impacts);
    QFETCH(int, unit);
    QFETCH(double, upper);
    QFETCH(double, lower);
    QFETCH(QStringList, frames);

    payloads::SettingsToWrite s;
    s.scale = quint8(scale);
    s.material = quint8(material);
    s.impactDirection = quint8(direction);
    s.impacts = impacts;
    s.unit = quint8(unit);
    s.upperLimit = upper;
    s.lowerLimit = lower;
    // Only each LabelledPayload's bytes are compared, turned into hex in the order writeSettings
    // returns them.
    QStringList sent;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(s))
        sent << QString::fromLatin1(p.payload.toHex());
    QCOMPARE(sent, frames);
}

// The report's bytes, from index 1, are material, impact device, direction, impacts, unit and
// scale; bytes 7 to 10 hold the upper limit and 11 to 14 the lower, each times ten, so 0x1770 is
// 6000 for 600.0 and 0x07d0 is 2000 for 200.0. Differences are listed in the order of the written
// payloads; a differing material shows as 01, its frame under scale 1.
void tst_InstrumentPayloads::unconfirmedWrites_data()
{
    // The write: hardness, material 3, direction 2, 5 impacts, HV, 600.0 / 200.0
    // (direction 0: not written). The report as its 15 data bytes.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QByteArray>("differing");  // second bytes of the payloads

    const QByteArray same = QByteArray::fromHex("00 03 01 02 05 04 01 0000 1770 0000 07d0");
    QTest::newRow("report holds the write") << 2 << same << QByteArray();
    QByteArray other = same;
    other[5] = 1;      // unit HL
    other[10] = 0x71;  // upper 0x1771
    // Unit 1 in place of 4 and an upper limit of 0x1771 in place of 0x1770 give the differences 05
    // and 07.
    QTest::newRow("unit and upper differ") << 2 << other << QByteArray::fromHex("0507");
    other = same;
    other[6] = 2;  // strength system
    other[1] = 9;  // material 9
    other[3] = 5;  // direction up
    other[4] = 6;  // six impacts
    other[14] = char(0xd1);
    QTest::newRow("scale, material, direction, impacts, lower") << 2 << other << QByteArray::fromHex("0601030408");
    other = same;
    other[3] = 5;
    // With direction 0 no 3003 frame is written, so the changed direction byte has nothing to be
    // compared with.
    QTest::newRow("a direction not written is not compared") << 0 << other << QByteArray();
    // The impact device is never written.
    other = same;
    other[2] = 4;
    QTest::newRow("the impact device is not compared") << 2 << other << QByteArray();
}

void tst_InstrumentPayloads::unconfirmedWrites()
{
    QFETCH(int, direction);
    QFETCH(QByteArray, report);
    QFETCH(QByteArray, differing);

    payloads::SettingsToWrite s;
    s.scale = 1;
    s.material = 3;
    s.impactDirection = quint8(direction);
    s.impacts = 5;
    s.unit = 4;
    s.upperLimit = 600.0;
    s.lowerLimit = 200.0;
    // fromReport must accept each 15-byte report; QVERIFY stops the row before the empty optional
    // would be dereferenced.
    const std::optional<DeviceSettings> settings = DeviceSettings::fromReport(report);
    QVERIFY(settings);
    QList<QByteArray> written;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(s))
        written << p.payload;
    QByteArray found;
    for (quint8 sub : payloads::unconfirmedWrites(written, *settings))
        found.append(char(sub));
    QCOMPARE(found.toHex(), differing.toHex());
}

QTEST_GUILESS_MAIN(tst_InstrumentPayloads)
#include "tst_instrumentpayloads.moc"
