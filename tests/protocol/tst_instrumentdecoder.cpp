// Pins down how the instrument's answers are decoded: live readings, records
// and their transfer into one Archive, the picture sequence and the single
// picture, with the short, odd and hostile frames the cable can bring.
#include "ArchiveCodec.h"
#include "InstrumentDecoder.h"

#include <QtTest>

namespace {

// Turns a hex literal into bytes. The adjacent string literals in the rows below join into one
// literal before conversion, so the splits only mark where the frame's fields begin.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// Writes v as two bytes, high byte first, keeping only its low 16 bits; for example 258 gives 01
// 02.
void put16(QByteArray& out, int v)
{
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

// Writes v as four bytes, high half first, by reusing put16; for example 0x00010006 gives 00 01 00
// 06.
void put32(QByteArray& out, quint32 v)
{
    put16(out, int(v >> 16));
    put16(out, int(v & 0xFFFF));
}

// Data of a command 03 record header.
QByteArray header(int start, int end, int current, const QDateTime& t, quint8 material = 2, quint8 device = 3,
                  quint8 direction = 4, quint8 unit = 1)
{
    // Builds the record header in this order: the '=' marker, a zero 16-bit word, then start, end
    // and current numbers, each high byte first. Next come year minus 2000, month, day, hour and
    // minute, then material, impact device, direction, a zero byte and the unit. That is 19 bytes
    // in all, so full.left(18) in shortRecordHeaderIsIgnored is one byte short.
    QByteArray d("=");
    put16(d, 0);
    put16(d, start);
    put16(d, end);
    put16(d, current);
    // The year goes into a single byte as an offset from 2000, so 2023 is sent as 23.
    d.append(char(t.date().year() - 2000));
    d.append(char(t.date().month()));
    d.append(char(t.date().day()));
    d.append(char(t.time().hour()));
    d.append(char(t.time().minute()));
    d.append(char(material));
    d.append(char(device));
    d.append(char(direction));
    d.append(char(0));
    d.append(char(unit));
    return d;
}

// A readings frame is the '=' marker followed by the fields joined end to end, normally six
// characters each; " 452.0" alone gives a 7-byte frame.
QByteArray readings(const QList<QByteArray>& fields)
{
    QByteArray d("=");
    for (const QByteArray& f : fields)
        d.append(f);
    return d;
}

// Builds a sequence header of 8 bytes: the 0x10 marker, the phase, the picture number and the
// announced length. The tests use phase 1 as the searching header, 2 as the start header that
// announces the length, 3 as the end header and 0xFF for "no pictures".
QByteArray seqHeader(quint8 phase, int number, quint32 length)
{
    QByteArray d;
    d.append(char(0x10));
    d.append(char(phase));
    put16(d, number);
    put32(d, length);
    return d;
}

// A single-picture header is 26 bytes: 0x10, the phase, the name padded with zeros or cut to
// exactly 20 bytes, and the 32-bit length. singlePictureHeaderLength checks this 26-byte minimum.
QByteArray singleHeader(quint8 phase, const QByteArray& name, quint32 length)
{
    QByteArray d;
    d.append(char(0x10));
    d.append(char(phase));
    d.append(name.leftJustified(20, '\0', true));
    put32(d, length);
    return d;
}

// Picture data frames carry the 0x20 marker ahead of the payload. A frame whose first byte is
// neither 0x10 nor 0x20 is ignored (see unknownCommandsAreIgnored).
QByteArray dataFrame(const QByteArray& bytes)
{
    return QByteArray(1, char(0x20)) + bytes;
}

// Collects the first argument of every emission the spy recorded, in emission order, so a whole
// progress series can be compared at once.
QList<int> ints(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}

// Same as ints, for signals whose first argument is text, such as printMsg.
QStringList strings(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toString();
    return out;
}

}  // namespace

// Each slot builds its own InstrumentDecoder, so no state carries over between slots. Frames go in
// through handleFrame(command, data), and results are read back through signal spies and the
// decoder's accessors.
class tst_InstrumentDecoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void liveReading_data();
    void liveReading();
    void settingsReportPassesUnchanged();
    void unknownCommandsAreIgnored_data();
    void unknownCommandsAreIgnored();

    void readingsFrameFields_data();
    void readingsFrameFields();
    void transferNamesArchiveAndReportsProgress();
    void emptyTransferKeepsPreviousNameAndTime();
    void shortRecordHeaderIsIgnored();
    void clearReaddataListEmptiesTheTransfer();

    void pictureSequence();
    void noPicturesOnDevice();
    void cutSequenceKeepsWholePictures_data();
    void cutSequenceKeepsWholePictures();
    void pictureProgress_data();
    void pictureProgress();
    void shortSequenceHeaderIsRejected();
    void repeatedEndHeaderStoresPictureOnce();
    void clearPicturesKeepsSinglePicture();
    void singlePictureHeaderLength_data();
    void singlePictureHeaderLength();
    void singlePictureWithoutData();
    void singlePicture();
};

void tst_InstrumentDecoder::initTestCase()
{
    // QSignalSpy can only record an argument whose type is registered with the meta-type system.
    // Without this call, updateLiveData emissions could not be stored or read back with
    // value<MeasureData_T>().
    qRegisterMetaType<MeasureData_T>();
}

void tst_InstrumentDecoder::liveReading_data()
{
    // A live reading frame (command 01) is 11 bytes: one leading byte, six characters, three bytes
    // and a unit letter. In these rows the letter maps A to 1, B to 2 and G to 7.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDashed");

    QTest::newRow("452.00") << hex("00343532"
                                   "2e3030"
                                   "000000"
                                   "41")
                            << true << 452.0f << true << 1 << "" << false;
    QTest::newRow("dashes") << hex("00"
                                   "2d2d2d2d2d2d"
                                   "000000"
                                   "41")
                            << true << 0.0f << false << 1 << "------" << true;
    // One byte short of 11: the frame is still accepted (handleFrame returns true), but no reading
    // is emitted.
    QTest::newRow("10 bytes ignored") << hex("00343532"
                                             "2e3030"
                                             "0000"
                                             "41")
                                      << false << 0.0f << false << 0 << "" << false;
    QTest::newRow("unit G is 7") << hex("00"
                                        "313230302e30"
                                        "000000"
                                        "47")
                                 << true << 1200.0f << true << 7 << "" << false;
    // The six characters are a zero byte, "452", 0x7e and another zero byte; the row expects the
    // number 452 and empty text.
    QTest::newRow("padding is not text") << hex("00"
                                                "003435"
                                                "327e00"
                                                "000000"
                                                "42")
                                         << true << 452.0f << true << 2 << "" << false;
    QTest::newRow("spaces around a number") << hex("00"
                                                   "2034352e3520"
                                                   "000000"
                                                   "41")
                                            << true << 45.5f << true << 1 << "" << false;
    // Dashes that include a dot are not dashed: isDashed needs all six characters to be '-'.
    QTest::newRow("third character not a dash") << hex("00"
                                                       "2d2d2e2d2020"
                                                       "000000"
                                                       "41")
                                                << true << 0.0f << false << 1 << "--.-  " << false;
    // The three zero bytes are dropped from the text, which leaves "---"; that is too short to
    // count as dashed.
    QTest::newRow("three characters are never dashed") << hex("00"
                                                              "2d2d2d000000"
                                                              "000000"
                                                              "41")
                                                       << true << 0.0f << false << 1 << "---" << false;
    // nan and inf would convert as floats, but these rows expect them to stay text with isNumber
    // false.
    QTest::newRow("nan is no number") << hex("00"
                                             "20206e616e20"
                                             "000000"
                                             "41")
                                      << true << 0.0f << false << 1 << "  nan " << false;
    QTest::newRow("inf is no number") << hex("00"
                                             "2d696e662020"
                                             "000000"
                                             "41")
                                      << true << 0.0f << false << 1 << "-inf  " << false;
    // A number followed by other characters is not a number: the whole field has to convert, not
    // just its start.
    QTest::newRow("text beside the number") << hex("00"
                                                   "343532204869"
                                                   "000000"
                                                   "41")
                                            << true << 0.0f << false << 1 << "452 Hi" << false;
}

// Shared checks for every row: text is never null even when it is empty, marked starts false, and
// the time is stamped from the clock at decode time, so it must be within a minute of now.
void tst_InstrumentDecoder::liveReading()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, emitted);
    InstrumentDecoder decoder;
    QSignalSpy spy(&decoder, &InstrumentDecoder::updateLiveData);
    QVERIFY(decoder.handleFrame(0x01, data));
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (!emitted)
        return;
    const MeasureData_T r = spy.at(0).at(0).value<MeasureData_T>();
    QTEST(r.value, "value");
    QTEST(r.isNumber, "isNumber");
    QTEST(int(r.unit), "unit");
    QTEST(r.text, "text");
    QTEST(r.isDashed, "isDashed");
    QVERIFY(!r.text.isNull());
    QVERIFY(!r.marked);
    QVERIFY(qAbs(r.time.toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
}

void tst_InstrumentDecoder::settingsReportPassesUnchanged()
{
    InstrumentDecoder decoder;
    QSignalSpy spy(&decoder, &InstrumentDecoder::updateSetting);
    // Command 02 is forwarded byte for byte through updateSetting. Reading the report's fields is
    // left to DeviceSettings::fromReport, which rejects reports shorter than 15 bytes.
    const QByteArray report = hex("000102030405010000258000000006a4");
    decoder.handleFrame(0x02, report);
    decoder.handleFrame(0x02, hex("0001"));  // short reports are the window's to ignore
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toByteArray(), report);
    QCOMPARE(spy.at(1).at(0).toByteArray(), hex("0001"));
}

void tst_InstrumentDecoder::unknownCommandsAreIgnored_data()
{
    // Besides unknown command bytes, these rows give known commands a wrong first byte: 0x3d ('=')
    // is the records marker, 0x10 and 0x20 are the picture markers. The 33 row is shaped like an
    // 8-byte sequence header but starts with 0x30.
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("command 05") << 0x05 << hex("3d0102030405060708");
    QTest::newRow("command 00") << 0x00 << hex("00");
    QTest::newRow("command 37") << 0x37 << hex("3101000001");
    QTest::newRow("03 neither = nor 0") << 0x03 << hex("01000000000000000000000000000000000000");
    QTest::newRow("04 without =") << 0x04 << hex("2020202034353220202020343532");
    QTest::newRow("32 neither header nor data") << 0x32 << hex("3001");
    QTest::newRow("33 neither header nor data") << 0x33 << hex("3003000100000010");
}

void tst_InstrumentDecoder::unknownCommandsAreIgnored()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    InstrumentDecoder decoder;
    QList<QSignalSpy*> spies{new QSignalSpy(&decoder, &InstrumentDecoder::updateLiveData),
                             new QSignalSpy(&decoder, &InstrumentDecoder::updateSetting),
                             new QSignalSpy(&decoder, &InstrumentDecoder::updateStartEndNumber),
                             new QSignalSpy(&decoder, &InstrumentDecoder::printMsg),
                             new QSignalSpy(&decoder, &InstrumentDecoder::readFromDev),
                             new QSignalSpy(&decoder, &InstrumentDecoder::updatePic),
                             new QSignalSpy(&decoder, &InstrumentDecoder::updatePicPercent)};
    // Ignored frames still return true. Only the too-short sequence header in
    // shortSequenceHeaderIsRejected gets false.
    QVERIFY(decoder.handleFrame(quint8(command), data));
    for (QSignalSpy* spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    // Besides emitting nothing, an ignored frame must leave no picture state behind.
    QVERIFY(decoder.pictures().isEmpty());
    QVERIFY(decoder.singlePicture().isEmpty());
}

void tst_InstrumentDecoder::readingsFrameFields_data()
{
    // In these rows, a frame of four or more fields ends with three fields that are not readings:
    // upper limit, lower limit and a last field. With fewer fields, every field is a reading.
    // Limits that do not convert to numbers, including nan and inf, come out as 0.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("numbers");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");

    QTest::newRow("five fields: two readings and the limits")
        << readings({" 452.0", "------", " 960.0", " 170.0", QByteArray("AV\0\0\0\0", 6)})
        << QStringList{" 452.0", "------"} << QList<bool>{true, false} << 960.0 << 170.0;
    QTest::newRow("13 bytes: two readings, no limits")
        << readings({" 452.0", " 453.5"}) << QStringList{" 452.0", " 453.5"} << QList<bool>{true, true} << 0.0 << 0.0;
    // A trailing field of five bytes still counts as a reading, and "45350" converts as a number.
    QTest::newRow("12 bytes: the second field cut to five")
        << readings({" 452.0", "45350"}) << QStringList{" 452.0", "45350"} << QList<bool>{true, true} << 0.0 << 0.0;
    // A single byte after the last full field does not make a reading.
    QTest::newRow("a partial seventh byte is no field")
        << readings({" 452.0"}) + "9" << QStringList{" 452.0"} << QList<bool>{true} << 0.0 << 0.0;
    QTest::newRow("nan and inf are texts, also as limits")
        << readings({"   nan", "   inf", "   inf", "   nan", "      "}) << QStringList{"   nan", "   inf"}
        << QList<bool>{false, false} << 0.0 << 0.0;
    QTest::newRow("limits that are not numbers are 0") << readings({"  60.1", "  ERR ", "  --  ", "xxxxxx"})
                                                       << QStringList{"  60.1"} << QList<bool>{true} << 0.0 << 0.0;
}

// The flow is header, readings frame, then a command 03 frame starting with 0. That last frame
// ends the transfer and emits the Archive as bytes through readFromDev, which archiveFromBytes
// must read back.
void tst_InstrumentDecoder::readingsFrameFields()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, numbers);
    InstrumentDecoder decoder;
    QSignalSpy blobs(&decoder, &InstrumentDecoder::readFromDev);
    const QDateTime t(QDate(2024, 5, 6), QTime(7, 8));
    decoder.handleFrame(0x03, header(9, 9, 9, t, 2, 3, 4, 5));
    decoder.handleFrame(0x04, data);
    decoder.handleFrame(0x03, hex("00"));
    QCOMPARE(blobs.count(), 1);
    const std::optional<Archive> a = archiveFromBytes(blobs.at(0).at(0).toByteArray());
    QVERIFY(a);
    QCOMPARE(a->measurements.size(), 1);
    const Measurement& m = a->measurements.first();
    QCOMPARE(m.readings.size(), texts.size());
    // Record readings keep their text even when it is a number, unlike live readings. Each reading
    // takes its unit and time from the record header, and none is marked dashed, even "------".
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(m.readings.at(i).text, texts.at(i));
        QCOMPARE(m.readings.at(i).isNumber, numbers.at(i));
        QCOMPARE(m.readings.at(i).value, numbers.at(i) ? texts.at(i).toFloat() : 0.0f);
        QCOMPARE(m.readings.at(i).unit, quint8(5));
        QCOMPARE(m.readings.at(i).time, t);
        QVERIFY(!m.readings.at(i).isDashed);
    }
    QTEST(m.upperLimit, "upper");
    QTEST(m.lowerLimit, "lower");
    // The measurement is named after the header's current number, 9, not its start or end.
    QCOMPARE(m.name, QStringLiteral("9"));
    QCOMPARE(m.time, t);
    QCOMPARE(m.material, quint8(2));
    QCOMPARE(m.impactDevice, quint8(3));
    QCOMPARE(m.impactDirection, quint8(4));
    QCOMPARE(m.unit, quint8(5));
    // The header carries no scale byte. These tests expect scale 1 for units 1 and 5, and 2 for
    // unit 7 (see transferNamesArchiveAndReportsProgress).
    QCOMPARE(m.scale, quint8(1));
}

void tst_InstrumentDecoder::transferNamesArchiveAndReportsProgress()
{
    InstrumentDecoder decoder;
    QSignalSpy ranges(&decoder, &InstrumentDecoder::updateStartEndNumber);
    QSignalSpy messages(&decoder, &InstrumentDecoder::printMsg);
    QSignalSpy blobs(&decoder, &InstrumentDecoder::readFromDev);
    const QDateTime t5(QDate(2023, 11, 30), QTime(23, 59));
    const QDateTime t6(QDate(2024, 1, 2), QTime(3, 4));

    // Starts from an empty transfer, so that only the two records below end up in the archive.
    decoder.clearReaddataList();
    decoder.handleFrame(0x03, header(5, 6, 5, t5));
    decoder.handleFrame(0x04, readings({" 452.0", " 960.0", " 170.0", "      "}));
    decoder.handleFrame(0x03, header(5, 6, 6, t6, 4, 1, 1, 7));
    decoder.handleFrame(0x04, readings({"1234.5", "2700.0", " 700.0", "      "}));
    decoder.handleFrame(0x03, hex("00"));

    // Two headers give two range emissions, each carrying the header's start and end numbers. The
    // progress text is expected for record 5 of 6, followed by a string of five spaces.
    QCOMPARE(ranges.count(), 2);
    QCOMPARE(ranges.at(0), (QList<QVariant>{5, 6}));
    QCOMPARE(strings(messages), (QStringList{"正在读取第5/6条数据", "     "}));
    QCOMPARE(blobs.count(), 1);

    Archive expected;
    // The archive name is a fixed prefix followed by the first record's date in yyyy-MM-dd form.
    // createTime is the first record's time, even though record 6 is later.
    expected.name = QStringLiteral("从设备上传2023-11-30");
    expected.createTime = t5;
    Measurement m5;
    m5.name = "5";
    m5.time = t5;
    m5.material = 2;
    m5.impactDevice = 3;
    m5.impactDirection = 4;
    m5.unit = 1;
    m5.scale = 1;
    m5.upperLimit = 960;
    m5.lowerLimit = 170;
    MeasureData_T r5;
    r5.value = 452;
    r5.time = t5;
    r5.unit = 1;
    r5.text = " 452.0";
    m5.readings << r5;
    // m6 starts as a copy of m5, and r6 as a copy of r5, so only the fields that differ are set.
    // Each measurement keeps one reading, because its last three fields are the limits and the
    // last field.
    Measurement m6 = m5;
    m6.name = "6";
    m6.time = t6;
    m6.material = 4;
    m6.impactDevice = 1;
    m6.impactDirection = 1;
    m6.unit = 7;
    m6.scale = 2;
    m6.upperLimit = 2700;
    m6.lowerLimit = 700;
    MeasureData_T r6 = r5;
    r6.value = 1234.5f;
    r6.time = t6;
    r6.unit = 7;
    r6.text = "1234.5";
    m6.readings = {r6};
    expected.measurements << m5 << m6;
    // The comparison is byte for byte against archiveToBytes, so any differing field in either
    // measurement fails it.
    QCOMPARE(blobs.at(0).at(0).toByteArray(), archiveToBytes(expected));
}

// After clearReaddataList, ending with no records still emits an archive. It has no measurements
// but keeps the name and creation time from the transfer before.
void tst_InstrumentDecoder::emptyTransferKeepsPreviousNameAndTime()
{
    InstrumentDecoder decoder;
    QSignalSpy blobs(&decoder, &InstrumentDecoder::readFromDev);
    const QDateTime t(QDate(2022, 2, 3), QTime(4, 5));
    decoder.handleFrame(0x03, header(1, 1, 1, t));
    decoder.handleFrame(0x04, readings({" 452.0"}));
    decoder.handleFrame(0x03, hex("00"));
    decoder.clearReaddataList();
    decoder.handleFrame(0x03, hex("00"));
    QCOMPARE(blobs.count(), 2);
    const std::optional<Archive> a = archiveFromBytes(blobs.at(1).at(0).toByteArray());
    QVERIFY(a);
    QVERIFY(a->measurements.isEmpty());
    QCOMPARE(a->name, QStringLiteral("从设备上传2022-02-03"));
    QCOMPARE(a->createTime, t);
}

void tst_InstrumentDecoder::shortRecordHeaderIsIgnored()
{
    InstrumentDecoder decoder;
    QSignalSpy ranges(&decoder, &InstrumentDecoder::updateStartEndNumber);
    const QByteArray full = header(1, 3, 1, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // Cut to 18 of its 19 bytes, the header is dropped without a range emission. The full header
    // right after is still accepted.
    decoder.handleFrame(0x03, full.left(18));
    QCOMPARE(ranges.count(), 0);
    decoder.handleFrame(0x03, full);
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(ranges.at(0), (QList<QVariant>{1, 3}));
}

// Clearing in the middle of a transfer drops record 1, so only record 2, named "2", reaches the
// archive.
void tst_InstrumentDecoder::clearReaddataListEmptiesTheTransfer()
{
    InstrumentDecoder decoder;
    QSignalSpy blobs(&decoder, &InstrumentDecoder::readFromDev);
    const QDateTime t(QDate(2024, 1, 1), QTime(0, 0));
    decoder.handleFrame(0x03, header(1, 2, 1, t));
    decoder.handleFrame(0x04, readings({" 452.0"}));
    decoder.clearReaddataList();
    decoder.handleFrame(0x03, header(1, 2, 2, t));
    decoder.handleFrame(0x04, readings({" 453.0"}));
    decoder.handleFrame(0x03, hex("00"));
    const std::optional<Archive> a = archiveFromBytes(blobs.at(0).at(0).toByteArray());
    QVERIFY(a);
    QCOMPARE(a->measurements.size(), 1);
    QCOMPARE(a->measurements.first().name, QStringLiteral("2"));
}

// Two pictures, 3 and 7, are received, then the sequence ends. Phase 1 headers only post the
// searching text. Phase 2 emits 1 percent, and each data frame emits received bytes times 100 over
// the announced length: 3/6 gives 50, 6/6 gives 100. The end header adds a final 100, emits
// updatePic with the picture count 2, and posts a string of five spaces.
void tst_InstrumentDecoder::pictureSequence()
{
    InstrumentDecoder decoder;
    QSignalSpy pics(&decoder, &InstrumentDecoder::updatePic);
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    QSignalSpy messages(&decoder, &InstrumentDecoder::printMsg);
    decoder.clearPictures();
    decoder.handleFrame(0x33, seqHeader(1, 3, 0));
    decoder.handleFrame(0x33, seqHeader(2, 3, 6));
    decoder.handleFrame(0x33, dataFrame("abc"));
    decoder.handleFrame(0x33, dataFrame("def"));
    decoder.handleFrame(0x33, seqHeader(1, 7, 0));
    decoder.handleFrame(0x33, seqHeader(2, 7, 4));
    decoder.handleFrame(0x33, dataFrame("gh"));
    decoder.handleFrame(0x33, dataFrame("ij"));
    decoder.handleFrame(0x33, seqHeader(3, 7, 0));

    QCOMPARE(decoder.pictureNumbers(), (QList<int>{3, 7}));
    QCOMPARE(decoder.pictures(), (QList<QByteArray>{"abcdef", "ghij"}));
    QCOMPARE(decoder.pictureLengths(), (QList<quint32>{6, 4}));
    QCOMPARE(pics.count(), 1);
    QCOMPARE(pics.at(0).at(0).toInt(), 2);
    QCOMPARE(ints(percent), (QList<int>{1, 50, 100, 1, 50, 100, 100}));
    QCOMPARE(strings(messages), (QStringList{"正在检索编号3 的图片", "正在读取编号3 的图片", "正在检索编号7 的图片",
                                             "正在读取编号7 的图片", "     "}));
}

// A sequence that stops without its end header (the port closed): the
// pictures that hold the bytes their start header announced are whole, each
// with that header's number; short ones, data without a start header of its
// own and a picture still arriving are not.
void tst_InstrumentDecoder::cutSequenceKeepsWholePictures_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");  // command 33 data, in order
    QTest::addColumn<QList<int>>("wholeNumbers");
    QTest::addColumn<QList<QByteArray>>("wholeBytes");
    QTest::addColumn<int>("lastNumber");

    // The start header decides where each picture begins and how many bytes it must have. Data
    // that follows only a searching header is attached to no picture.
    const QList<QByteArray> two{seqHeader(1, 3, 0), seqHeader(2, 3, 4), dataFrame("ab"), dataFrame("cd"),
                                seqHeader(1, 5, 0), seqHeader(2, 5, 3), dataFrame("efg")};
    QTest::newRow("two whole, cut before the next header")
        << two << QList<int>{3, 5} << QList<QByteArray>{"abcd", "efg"} << 5;
    QTest::newRow("cut in the middle of the third")
        << two + QList<QByteArray>{seqHeader(1, 8, 0), seqHeader(2, 8, 5), dataFrame("hi")} << QList<int>{3, 5}
        << QList<QByteArray>{"abcd", "efg"} << 8;
    // Picture 3 announces 5 bytes but gets 4, so only 4 is whole. lastPictureNumber follows the
    // last header of any phase, which is 6 here, even though 6 has no data.
    QTest::newRow("a picture short of its length is not whole")
        << QList<QByteArray>{seqHeader(2, 3, 5), dataFrame("abcd"), seqHeader(2, 4, 2), dataFrame("xy"),
                             seqHeader(1, 6, 0)}
        << QList<int>{4} << QList<QByteArray>{"xy"} << 6;
    // The start header of 9 was lost: its data follows 5's searching header.
    QTest::newRow("data without its start header is no picture")
        << QList<QByteArray>{seqHeader(2, 5, 3), dataFrame("efg"), seqHeader(1, 9, 0), dataFrame("xyz"),
                             seqHeader(1, 10, 0)}
        << QList<int>{5} << QList<QByteArray>{"efg"} << 10;
    // Picture 3 is announced with 2 bytes but no data arrives before 4's start header, so 3 is not
    // whole.
    QTest::newRow("an announced picture without data")
        << QList<QByteArray>{seqHeader(2, 3, 2), seqHeader(2, 4, 2), dataFrame("xy")} << QList<int>{4}
        << QList<QByteArray>{"xy"} << 4;
}

void tst_InstrumentDecoder::cutSequenceKeepsWholePictures()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<int>, wholeNumbers);
    QFETCH(QList<QByteArray>, wholeBytes);
    QFETCH(int, lastNumber);

    InstrumentDecoder decoder;
    decoder.clearPictures();
    // No transfer is ongoing before any header. Any sequence header starts one, and the end header
    // or clearPictures stops it.
    QVERIFY(!decoder.pictureTransferOngoing());
    for (const QByteArray& f : frames)
        QVERIFY(decoder.handleFrame(0x33, f));
    QVERIFY(decoder.pictureTransferOngoing());
    QList<int> numbers;
    QList<QByteArray> bytes;
    for (const InstrumentDecoder::NumberedPicture& p : decoder.wholePictures()) {
        numbers << p.number;
        bytes << p.bytes;
    }
    QCOMPARE(numbers, wholeNumbers);
    QCOMPARE(bytes, wholeBytes);
    QCOMPARE(decoder.lastPictureNumber(), lastNumber);

    // The end header closes the sequence; clearing forgets it.
    decoder.handleFrame(0x33, seqHeader(3, lastNumber, 0));
    QVERIFY(!decoder.pictureTransferOngoing());
    decoder.handleFrame(0x33, seqHeader(1, 1, 0));
    QVERIFY(decoder.pictureTransferOngoing());
    decoder.clearPictures();
    QVERIFY(!decoder.pictureTransferOngoing());
    QVERIFY(decoder.wholePictures().isEmpty());
}

void tst_InstrumentDecoder::noPicturesOnDevice()
{
    InstrumentDecoder decoder;
    QStringList shown;
    // The inform callback receives the "no pictures on the device" text when a phase 0xFF header
    // arrives.
    decoder.setInform([&shown](const QString& text) { shown << text; });
    decoder.handleFrame(0x33, seqHeader(2, 4, 3));
    decoder.handleFrame(0x33, dataFrame("xyz"));
    decoder.handleFrame(0x33, seqHeader(3, 4, 0));
    // The spy is created after the earlier end header, so its updatePic emission is not counted.
    // Phase 0xFF itself emits none and keeps the picture already stored.
    QSignalSpy pics(&decoder, &InstrumentDecoder::updatePic);
    QVERIFY(decoder.handleFrame(0x33, seqHeader(0xFF, 0, 0)));
    QCOMPARE(shown, QStringList{"设备上没有图片！"});
    QCOMPARE(pics.count(), 0);
    QCOMPARE(decoder.pictureNumbers(), QList<int>{4});
    QCOMPARE(decoder.pictures(), QList<QByteArray>{"xyz"});
}

void tst_InstrumentDecoder::pictureProgress_data()
{
    // Each percentage is received bytes times 100 over the announced length, capped at 100. A
    // length of 0 reports 0. For 0xFFFFFFFF, 2000 received bytes still round down to 0. Bytes
    // beyond the announced length are kept, so the stored picture is exactly what was sent.
    QTest::addColumn<quint32>("announced");
    QTest::addColumn<QList<int>>("frameSizes");
    QTest::addColumn<QList<int>>("percents");  // after the start header's 1
    QTest::newRow("100 of 400 after 100 is 50") << 400u << QList<int>{100, 100} << QList<int>{25, 50};
    QTest::newRow("length 0 reports 0") << 0u << QList<int>{10, 10} << QList<int>{0, 0};
    QTest::newRow("a length near 4 GiB is not allocated") << 0xFFFFFFFFu << QList<int>{1000, 1000} << QList<int>{0, 0};
    QTest::newRow("more bytes than announced stop at 100") << 2u << QList<int>{3, 1} << QList<int>{100, 100};
    // After 99 of 100 bytes the report is 99; after 149 bytes it is capped at 100.
    QTest::newRow("single frame past the length") << 100u << QList<int>{99, 50} << QList<int>{99, 100};
}

void tst_InstrumentDecoder::pictureProgress()
{
    QFETCH(quint32, announced);
    QFETCH(QList<int>, frameSizes);
    QFETCH(QList<int>, percents);
    InstrumentDecoder decoder;
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    decoder.handleFrame(0x33, seqHeader(2, 1, announced));
    QByteArray sent;
    for (int n : frameSizes) {
        // Each chunk is filled with a letter that depends on how much was sent before it, so the
        // comparison below also catches chunks stored out of order.
        const QByteArray chunk(n, char('a' + sent.size() % 26));
        sent += chunk;
        decoder.handleFrame(0x33, dataFrame(chunk));
    }
    decoder.handleFrame(0x33, seqHeader(3, 1, 0));
    // The series starts with the start header's 1 and ends with the end header's 100.
    QCOMPARE(ints(percent), QList<int>{1} + percents + QList<int>{100});
    QCOMPARE(decoder.pictures(), QList<QByteArray>{sent});
}

void tst_InstrumentDecoder::shortSequenceHeaderIsRejected()
{
    InstrumentDecoder decoder;
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    // A 7-byte sequence header, one byte short of 8, makes handleFrame return false, and no
    // picture or progress is recorded.
    QVERIFY(!decoder.handleFrame(0x33, seqHeader(2, 5, 100).left(7)));
    QCOMPARE(percent.count(), 0);
    QVERIFY(decoder.pictureNumbers().isEmpty());
}

void tst_InstrumentDecoder::repeatedEndHeaderStoresPictureOnce()
{
    InstrumentDecoder decoder;
    QSignalSpy pics(&decoder, &InstrumentDecoder::updatePic);
    decoder.handleFrame(0x33, seqHeader(2, 1, 3));
    decoder.handleFrame(0x33, dataFrame("abc"));
    decoder.handleFrame(0x33, seqHeader(3, 1, 0));
    decoder.handleFrame(0x33, seqHeader(3, 1, 0));
    // Each end header emits updatePic, but only the first stores the picture.
    QCOMPARE(pics.count(), 2);
    QCOMPARE(decoder.pictureNumbers(), QList<int>{1});
    QCOMPARE(decoder.pictures(), QList<QByteArray>{"abc"});
}

void tst_InstrumentDecoder::clearPicturesKeepsSinglePicture()
{
    InstrumentDecoder decoder;
    decoder.handleFrame(0x32, singleHeader(1, "SHOT.BMP", 3));
    decoder.handleFrame(0x32, dataFrame("one"));
    decoder.handleFrame(0x32, singleHeader(2, "SHOT.BMP", 3));
    decoder.handleFrame(0x33, seqHeader(2, 1, 3));
    decoder.handleFrame(0x33, dataFrame("two"));
    decoder.handleFrame(0x33, seqHeader(3, 1, 0));
    // clearPictures empties the sequence lists and any picture still arriving. It leaves the
    // single picture and its file name as they were.
    decoder.clearPictures();
    QVERIFY(decoder.pictures().isEmpty());
    QVERIFY(decoder.pictureNumbers().isEmpty());
    QCOMPARE(decoder.singlePicture(), QByteArray("one"));
    QCOMPARE(decoder.picFileName(), QStringLiteral("SHOT.BMP"));
    // The picture being received is gone too: the next end header adds nothing.
    decoder.handleFrame(0x33, seqHeader(2, 2, 3));
    decoder.clearPictures();
    decoder.handleFrame(0x33, seqHeader(3, 2, 0));
    QVERIFY(decoder.pictures().isEmpty());
}

void tst_InstrumentDecoder::singlePictureHeaderLength_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // The header needs all 26 bytes. Below that, no percent is emitted and the file name stays
    // empty.
    QTest::newRow("25 bytes") << 25 << false;
    QTest::newRow("26 bytes") << 26 << true;
    // The extra 'x' bytes past the 26-byte header are not read into the name.
    QTest::newRow("longer") << 40 << true;
}

void tst_InstrumentDecoder::singlePictureHeaderLength()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    InstrumentDecoder decoder;
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    const QByteArray full = singleHeader(1, "PIC01.BMP", 10) + QByteArray(14, 'x');
    decoder.handleFrame(0x32, full.left(size));
    QCOMPARE(percent.count(), accepted ? 1 : 0);
    QCOMPARE(decoder.picFileName(), accepted ? QStringLiteral("PIC01.BMP") : QString());
}

void tst_InstrumentDecoder::singlePictureWithoutData()
{
    InstrumentDecoder decoder;
    QSignalSpy pics(&decoder, &InstrumentDecoder::updatePic);
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    // With no data, the end header still emits updatePic with 1 and an empty string, and reports
    // 100 percent, but no picture bytes are stored.
    decoder.handleFrame(0x32, singleHeader(1, "A.BMP", 100));
    decoder.handleFrame(0x32, singleHeader(2, "A.BMP", 100));
    QCOMPARE(pics.count(), 1);
    QCOMPARE(pics.at(0), (QList<QVariant>{1, QString()}));
    QCOMPARE(ints(percent), (QList<int>{1, 100}));
    QVERIFY(decoder.singlePicture().isEmpty());
}

void tst_InstrumentDecoder::singlePicture()
{
    InstrumentDecoder decoder;
    QSignalSpy pics(&decoder, &InstrumentDecoder::updatePic);
    QSignalSpy percent(&decoder, &InstrumentDecoder::updatePicPercent);
    // A UTF-8 name of full length (no terminating zero), then an old picture
    // that the next start replaces.
    const QByteArray name = QStringLiteral("屏幕截图屏幕AB").toUtf8();
    QCOMPARE(name.size(), 20);
    // Data that arrives before the start header is dropped when the header comes. mid(1) skips
    // whatever percent this stray frame emits.
    decoder.handleFrame(0x32, dataFrame("old"));
    decoder.handleFrame(0x32, singleHeader(1, name, 8));
    decoder.handleFrame(0x32, dataFrame("abcd"));
    decoder.handleFrame(0x32, dataFrame("efgh"));
    decoder.handleFrame(0x32, singleHeader(2, name, 8));
    QCOMPARE(decoder.singlePicture(), QByteArray("abcdefgh"));
    QCOMPARE(decoder.picFileName(), QStringLiteral("屏幕截图屏幕AB"));
    // 1 from the start header, 4/8 bytes gives 50, 8/8 gives 100, and the end header gives a final
    // 100.
    QCOMPARE(ints(percent).mid(1), (QList<int>{1, 50, 100, 100}));
    QCOMPARE(pics.count(), 1);
    // A single picture is never added to the sequence pictures.
    QVERIFY(decoder.pictures().isEmpty());
}

// Runs the slots under a QCoreApplication without a GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_InstrumentDecoder)
#include "tst_instrumentdecoder.moc"
