// Pins down the instrument object without a window, over a pseudo-terminal
// that plays the instrument: a transfer ends exactly once with the right count
// whatever the order of its last bytes and the port's close (complete, cut,
// cancelled, kept or discarded; records and pictures), where live readings
// go, a write that asks the instrument first, and the range question; and a
// whole transfer and a cancelled one against the simulator.
#include "ArchiveCodec.h"
#include "ArchiveStore.h"
#include "Instrument.h"
#include "PseudoTerminal.h"
#include "SerialHandle.h"
#include "SimProcess.h"
#include "TestFrames.h"
#include "VerificationSession.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray be16(int v)
{
    QByteArray b;
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
    return b;
}

QByteArray be32(quint32 v)
{
    return be16(int(v >> 16)) + be16(int(v & 0xffff));
}

// Command 03 '=': record `current` of start .. end, taken 2024-03-05 10:20 in HL.
QByteArray recordHeader(int start, int end, int current)
{
    return testFrame(hex("03") + "=" + hex("0000") + be16(start) + be16(end) + be16(current) +
                     hex("180305 0a14 02 01 03 00 01"));
}

// Command 04 '=': two readings, the limits and the field always appended.
QByteArray recordReadings(int n)
{
    const QByteArray value = QByteArray::number(400 + n % 100) + ".00";
    return testFrame(hex("04") + "=" + value.rightJustified(6, ' ') + "455.00" + "900.00" + "100.00" + "000000");
}

QByteArray records(int first, int last, int end)
{
    QByteArray bytes;
    for (int n = first; n <= last; ++n)
        bytes += recordHeader(1, end, n) + recordReadings(n);
    return bytes;
}

QByteArray transferEnd()
{
    return testFrame(hex("0300"));
}

// Command 01: a live reading of six characters in unit `unit`.
QByteArray liveFrame(const char* text, int unit)
{
    return testFrame(hex("01 00") + text + hex("000000") + QByteArray(1, char(0x40 + unit)));
}

// Command 02: a settings report in the hardness system (unit 1 HL, 3 HRB).
QByteArray settingsFrame(int unit, int upperRaw, int lowerRaw, int material = 1, int device = 1)
{
    QByteArray d = hex("02 00");
    d += char(material);
    d += char(device);  // 1 D, 2 DC
    d += hex("03 05");  // direction 3, 5 impacts
    d += char(unit);
    d += char(unit == 7 ? 2 : 1);
    d += hex("0000") + be16(upperRaw) + hex("0000") + be16(lowerRaw);
    return testFrame(d);
}

// Command 33: a picture header (phase 1 searching, 2 start, 3 end) and data.
QByteArray pictureHeader(int phase, int number, quint32 length)
{
    return testFrame(hex("33 10") + QByteArray(1, char(phase)) + be16(number) + be32(length));
}

QByteArray pictureData(const QByteArray& bytes)
{
    return testFrame(hex("33 20") + bytes);
}

QByteArray picture(int number, const QByteArray& bytes)
{
    return pictureHeader(1, number, 0) + pictureHeader(2, number, quint32(bytes.size())) + pictureData(bytes);
}

// The default content a window starts with.
QList<Archive> defaultContent()
{
    Archive archive;
    archive.name = QStringLiteral("新建档案");
    Measurement measurement;
    measurement.name = QStringLiteral("新建测量");
    archive.measurements.append(measurement);
    return {archive};
}

}  // namespace

class TestInstrument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordTransferEndsOnce_data();
    void recordTransferEndsOnce();
    void incompleteRecordsKeptByChoice();
    void cancelBeforeAnythingCameEndsAtOnce();
    void pictureTransferEndsOnce_data();
    void pictureTransferEndsOnce();
    void busyRefusesReadsAndRangeQuestions();

    void liveReadings_data();
    void liveReadings();
    void liveReadingWithoutMeasurementIsDropped();

    void writeAsksFirst_data();
    void writeAsksFirst();
    void writeWithoutAnswerSendsNothing();
    void simulatorTransfers();
    void verificationRunTakesLiveReadings();
    void verificationRunAsksForTheDevice();

private:
    void connectInstrument();
    // Waits until the reader thread has surely read what the pseudo-terminal
    // holds and queued it, without handling any of it here.
    static void letReaderQueue() { QThread::msleep(300); }

    std::unique_ptr<PseudoTerminal> pty;
    std::unique_ptr<ArchiveStore> store;
    std::unique_ptr<Instrument> instrument;
};

void TestInstrument::init()
{
    pty = std::make_unique<PseudoTerminal>();
    QVERIFY(pty->isValid());
    store = std::make_unique<ArchiveStore>();
    store->replaceAll(defaultContent(), true);
    const QString path = pty->slavePath();
    instrument = std::make_unique<Instrument>(
        *store, [path](int, int) { return QStringList{path}; }, DeviceIds{0x5656, 0x1001});
    instrument->attach();
}

void TestInstrument::cleanup()
{
    instrument.reset();
    store.reset();
    pty.reset();
}

void TestInstrument::connectInstrument()
{
    QSignalSpy connected(instrument.get(), &Instrument::connectionChanged);
    QCOMPARE(instrument->connectToInstrument(), Instrument::ConnectResult::Connected);
    QCOMPARE(pty->read(7, 5000), hex("aabb04304e01e7"));
    QCOMPARE(connected.count(), 1);
    QVERIFY(instrument->isConnected());
}

enum class Cut { None, AfterAll, MidRecord, Cancelled };

void TestInstrument::recordTransferEndsOnce_data()
{
    QTest::addColumn<int>("sent");       // whole records written before the end or the cut
    QTest::addColumn<bool>("endFrame");  // the end frame is written too
    QTest::addColumn<int>("cut");        // what happens to the link (Cut)
    QTest::addColumn<int>("outcome");    // Instrument::Outcome
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("lastWhole");

    QTest::newRow("complete") << 40 << true << int(Cut::None) << int(Instrument::Outcome::Complete) << 40 << 40;
    // Everything came, then the port closed while the chunks were still
    // queued: the close is decided after them, so the transfer is whole.
    QTest::newRow("all sent, closed while decoding")
        << 400 << true << int(Cut::AfterAll) << int(Instrument::Outcome::Complete) << 400 << 400;
    // The header of record 23 came, its readings did not: 22 whole, last 22.
    QTest::newRow("cut mid-record") << 22 << false << int(Cut::MidRecord) << int(Instrument::Outcome::Cut) << 22 << 22;
    QTest::newRow("cancelled") << 15 << false << int(Cut::Cancelled) << int(Instrument::Outcome::Cancelled) << 15 << 15;
}

void TestInstrument::recordTransferEndsOnce()
{
    QFETCH(int, sent);
    QFETCH(bool, endFrame);
    QFETCH(int, cut);
    QFETCH(int, outcome);
    QFETCH(int, whole);
    QFETCH(int, lastWhole);
    constexpr int kLast = 400;

    connectInstrument();
    QSignalSpy ended(instrument.get(), &Instrument::transferEnded);
    QVERIFY(instrument->readAllRecords());
    QCOMPARE(pty->read(8, 5000), testFrame(hex("310101")));
    QVERIFY(instrument->busy());

    QByteArray bytes = records(1, sent, kLast);
    if (Cut(cut) == Cut::MidRecord)
        bytes += recordHeader(1, kLast, sent + 1) + recordReadings(sent + 1).left(9);
    if (endFrame)
        bytes += transferEnd();
    QVERIFY(pty->write(bytes));

    switch (Cut(cut)) {
    case Cut::None: break;
    case Cut::AfterAll:
    case Cut::MidRecord:
        letReaderQueue();
        pty->closeMaster();
        letReaderQueue();
        // The port is closed while the chunks read before are still queued;
        // the link's status timer comes first (as it does when decoding
        // takes its time): the close must not be decided on it.
        QVERIFY(!instrument->link()->isPortOpen());
        instrument->link()->handleTimeOut_RX();
        break;
    case Cut::Cancelled:
        QTRY_COMPARE(instrument->progress().current, sent);
        instrument->cancelTransfer();
        QVERIFY(instrument->progress().cancelling);
        // The instrument goes on: records after the cancel, a live reading
        // and a settings report among them, then its end frame.
        QVERIFY(pty->write(records(sent + 1, sent + 5, kLast) + liveFrame("452.00", 1) + settingsFrame(1, 9000, 2000) +
                           records(sent + 6, kLast, kLast)));
        QTRY_COMPARE(instrument->progress().current, kLast);
        QVERIFY(instrument->busy());
        QCOMPARE(ended.count(), 0);
        QVERIFY(pty->write(transferEnd()));
        break;
    }
    QTRY_COMPARE(ended.count(), 1);
    // Nothing more comes of it, neither from queued chunks nor from the close.
    QTest::qWait(200);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!instrument->busy());

    const auto end = ended.at(0).at(0).value<Instrument::End>();
    QCOMPARE(int(end.kind), int(Instrument::Transfer::Records));
    QCOMPARE(int(end.outcome), outcome);
    QCOMPARE(end.whole, whole);
    QCOMPARE(end.archive.measurements.size(), whole);
    QCOMPARE(end.lastWhole, lastWhole);
    QCOMPARE(end.archive.measurements.last().name, QString::number(lastWhole));
    if (Instrument::Outcome(outcome) == Instrument::Outcome::Complete) {
        QCOMPARE(store->archiveCount(), 2);
        QCOMPARE(store->archive(1)->measurements.size(), whole);
        QCOMPARE(store->archive(1)->name, QStringLiteral("从设备上传2024-03-05"));
    } else {
        // Never added on its own, never dressed as the whole.
        QCOMPARE(store->archiveCount(), 1);
        QCOMPARE(end.archive.name, QStringLiteral("从设备上传2024-03-05（不完整 1–%1/%2）").arg(lastWhole).arg(kLast));
    }
    if (Cut(cut) == Cut::Cancelled) {
        // Only the transfer's frames were dropped.
        QCOMPARE(store->archive(0)->measurements.at(0).readings.size(), 1);
        QVERIFY(instrument->hasSettings());
        QCOMPARE(instrument->settings().upperLimit, 900.0);
    }
}

void TestInstrument::incompleteRecordsKeptByChoice()
{
    connectInstrument();
    QSignalSpy ended(instrument.get(), &Instrument::transferEnded);
    QVERIFY(instrument->readAllRecords());
    QVERIFY(pty->write(records(1, 3, 10) + recordHeader(1, 10, 4)));
    letReaderQueue();
    pty->closeMaster();
    QTRY_COMPARE(ended.count(), 1);
    QTRY_VERIFY(!instrument->isConnected());
    const auto end = ended.at(0).at(0).value<Instrument::End>();
    QCOMPARE(end.whole, 3);
    QCOMPARE(end.lastWhole, 3);
    QCOMPARE(store->archiveCount(), 1);  // discarding is doing nothing
    instrument->keepIncomplete(end);
    QCOMPARE(store->archiveCount(), 2);
    QCOMPARE(store->archive(1)->name, QStringLiteral("从设备上传2024-03-05（不完整 1–3/10）"));
    QCOMPARE(store->archive(1)->measurements.size(), 3);
}

void TestInstrument::cancelBeforeAnythingCameEndsAtOnce()
{
    connectInstrument();
    QSignalSpy ended(instrument.get(), &Instrument::transferEnded);
    QVERIFY(instrument->readAllRecords());
    instrument->cancelTransfer();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!instrument->busy());
    QCOMPARE(int(ended.at(0).at(0).value<Instrument::End>().outcome), int(Instrument::Outcome::Cancelled));
    // The answer that comes late is dropped: no Archive, no second end.
    QVERIFY(pty->write(records(1, 3, 3) + transferEnd()));
    QTest::qWait(300);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(store->archiveCount(), 1);
}

void TestInstrument::pictureTransferEndsOnce_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("lastWhole");

    QTest::newRow("complete") << int(Cut::None) << int(Instrument::Outcome::Complete) << QList<int>{3, 7, 9} << 9;
    QTest::newRow("cut in picture 9") << int(Cut::MidRecord) << int(Instrument::Outcome::Cut) << QList<int>{3, 7} << 7;
    QTest::newRow("cancelled in picture 9")
        << int(Cut::Cancelled) << int(Instrument::Outcome::Cancelled) << QList<int>{3, 7} << 7;
}

void TestInstrument::pictureTransferEndsOnce()
{
    QFETCH(int, cut);
    QFETCH(int, outcome);
    QFETCH(QList<int>, numbers);
    QFETCH(int, lastWhole);

    connectInstrument();
    QSignalSpy ended(instrument.get(), &Instrument::transferEnded);
    QVERIFY(instrument->readAllPictures());
    QCOMPARE(pty->read(8, 5000), testFrame(hex("330101")));
    const QByteArray a(100, 'a');
    const QByteArray b(120, 'b');
    const QByteArray c(300, 'c');
    QVERIFY(pty->write(picture(3, a) + picture(7, b) + pictureHeader(1, 9, 0) + pictureHeader(2, 9, quint32(c.size())) +
                       pictureData(c.left(100))));
    switch (Cut(cut)) {
    case Cut::None: QVERIFY(pty->write(pictureData(c.mid(100)) + pictureHeader(3, 9, 0))); break;
    case Cut::MidRecord:
    case Cut::AfterAll:
        letReaderQueue();
        pty->closeMaster();
        break;
    case Cut::Cancelled:
        QTRY_COMPARE(instrument->progress().current, 9);
        instrument->cancelTransfer();
        QVERIFY(pty->write(pictureData(c.mid(100)) + picture(11, a) + pictureHeader(3, 11, 0)));
        break;
    }
    QTRY_COMPARE(ended.count(), 1);
    QTest::qWait(200);
    QCOMPARE(ended.count(), 1);
    const auto end = ended.at(0).at(0).value<Instrument::End>();
    QCOMPARE(int(end.outcome), outcome);
    QCOMPARE(end.pictureNumbers, numbers);
    QCOMPARE(end.pictureFiles.size(), numbers.size());
    QCOMPARE(end.pictureFiles.at(1), b);
    QCOMPARE(end.lastWhole, lastWhole);
    QCOMPARE(instrument->pictureNumbers(), numbers);
}

void TestInstrument::busyRefusesReadsAndRangeQuestions()
{
    connectInstrument();
    QVERIFY(instrument->readAllRecords());
    pty->read(8, 2000);
    QVERIFY(!instrument->readAllPictures());
    QVERIFY(!instrument->readAllRecords());
    QVERIFY(!instrument->requestRange(0));
    QVERIFY(!instrument->readRange(1, 1, 2));
    // Nothing of those went out.
    QCOMPARE(pty->readUntilQuiet(100, 500), QByteArray());
    // Disconnecting is Cancel and the close: the transfer ends once.
    QSignalSpy ended(instrument.get(), &Instrument::transferEnded);
    instrument->disconnectFromInstrument();
    QTRY_VERIFY(!instrument->isConnected());
    QCOMPARE(ended.count(), 1);
}

void TestInstrument::liveReadings_data()
{
    QTest::addColumn<int>("readingsUnit");  // unit of the readings the Measurement holds (0: none)
    QTest::addColumn<int>("liveUnit");
    QTest::addColumn<int>("reportUnit");  // unit of the settings report before (0: none)
    QTest::addColumn<bool>("newMeasurement");
    QTest::addColumn<bool>("asksAgain");  // 30 4E sent

    QTest::newRow("default Measurement, report in its unit") << 0 << 1 << 1 << false << false;
    QTest::newRow("default Measurement, report in another unit") << 0 << 3 << 1 << false << true;
    QTest::newRow("same unit") << 1 << 1 << 1 << false << false;
    QTest::newRow("another unit, report in it") << 3 << 1 << 1 << true << false;
    QTest::newRow("another unit, settings changed") << 1 << 3 << 1 << true << true;
}

void TestInstrument::liveReadings()
{
    QFETCH(int, readingsUnit);
    QFETCH(int, liveUnit);
    QFETCH(int, reportUnit);
    QFETCH(bool, newMeasurement);
    QFETCH(bool, asksAgain);

    if (readingsUnit != 0) {
        MeasureData_T held;
        held.value = 80;
        held.unit = quint8(readingsUnit);
        store->appendReading(0, 0, held);
    }
    store->setCurrent(0, 0);
    connectInstrument();
    QSignalSpy report(instrument.get(), &Instrument::settingsReport);
    QVERIFY(pty->write(settingsFrame(reportUnit, 9600, 2000)));
    QTRY_COMPARE(report.count(), 1);

    QSignalSpy placed(instrument.get(), &Instrument::livePlaced);
    QVERIFY(pty->write(liveFrame("452.00", liveUnit)));
    QTRY_COMPARE(placed.count(), 1);
    const int m = placed.at(0).at(1).toInt();
    QCOMPARE(m, newMeasurement ? 1 : 0);
    QCOMPARE(store->currentMeasurementIndex(), m);
    const Measurement* target = store->measurement(0, m);
    const bool appended = readingsUnit != 0 && !newMeasurement;
    QCOMPARE(target->readings.size(), appended ? 2 : 1);
    // A Measurement's first live reading dates it; later ones do not.
    if (appended)
        QVERIFY(target->time != target->readings.last().time);
    else
        QCOMPARE(target->time, target->readings.at(0).time);
    if (newMeasurement)
        QVERIFY2(target->name.startsWith(QStringLiteral("实时 %1 ").arg(liveUnit == 1 ? "HL" : "HRB")),
                 qPrintable(target->name));

    QCOMPARE(pty->readUntilQuiet(100, 1000), asksAgain ? hex("aabb04304e01e7") : QByteArray());
    if (asksAgain) {
        // The answer gives the Measurement the instrument's new settings.
        QVERIFY(pty->write(settingsFrame(liveUnit, 990, 300, 3)));
        QTRY_COMPARE(report.count(), 2);
    }
    if (readingsUnit == 0 || newMeasurement) {
        // The default Measurement and the one made for the reading take the
        // settings in the reading's unit.
        QCOMPARE(int(target->unit), liveUnit);
        QCOMPARE(target->upperLimit, asksAgain ? 99.0 : 960.0);
    } else {
        QCOMPARE(target->upperLimit, 0.0);  // a Measurement of the user's keeps its own
    }
}

void TestInstrument::liveReadingWithoutMeasurementIsDropped()
{
    store->setCurrent(0, -1);
    connectInstrument();
    QSignalSpy dropped(instrument.get(), &Instrument::liveDropped);
    QSignalSpy said(instrument.get(), &Instrument::message);
    QVERIFY(pty->write(liveFrame("452.00", 1) + liveFrame("448.50", 1)));
    QTRY_COMPARE(dropped.count(), 2);
    // Every dropped reading is named.
    QCOMPARE(said.count(), 2);
    QVERIFY(said.at(1).at(0).toString().contains(QStringLiteral("448.5HL")));
    QVERIFY(store->archive(0)->measurements.at(0).readings.isEmpty());
    QCOMPARE(Instrument::liveTargetText(*store), QStringLiteral("实时数据：不保存（没有选中的测量）"));
    store->setCurrent(0, 0);
    QCOMPARE(Instrument::liveTargetText(*store), QStringLiteral("实时数据 → “新建测量”"));
}

void TestInstrument::writeAsksFirst_data()
{
    QTest::addColumn<int>("unit");  // the panel's unit (the instrument is at HL, 960.0 / 200.0)
    QTest::addColumn<double>("upper");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QByteArray>("sent");  // after the question's 30 4E

    QByteArray full;
    for (const char* payload :
         {"300601", "300101", "300303", "300405", "300503", "30070000 0fa0", "30080000 07d0", "304e"})
        full += testFrame(QByteArray::fromHex(QByteArray(payload).replace(" ", "")));
    QTest::newRow("nothing differs") << 1 << 960.0 << true << QStringList() << QByteArray();
    QTest::newRow("unit changed, answered no")
        << 3 << 400.0 << false << QStringList{"5:HL>HRB", "7:960.0>400.0"} << QByteArray();
    QTest::newRow("unit changed, answered yes")
        << 3 << 400.0 << true << QStringList{"5:HL>HRB", "7:960.0>400.0"} << full;
}

void TestInstrument::writeAsksFirst()
{
    QFETCH(int, unit);
    QFETCH(double, upper);
    QFETCH(bool, confirm);
    QFETCH(QStringList, changes);
    QFETCH(QByteArray, sent);

    connectInstrument();
    payloads::SettingsToWrite wanted;
    wanted.scale = 1;
    wanted.material = 1;
    wanted.impactDirection = 3;
    wanted.impacts = 5;
    wanted.unit = quint8(unit);
    wanted.upperLimit = upper;
    wanted.lowerLimit = 200;
    QSignalSpy compared(instrument.get(), &Instrument::writeCompared);
    QSignalSpy checked(instrument.get(), &Instrument::writeChecked);
    QVERIFY(instrument->beginWrite(wanted));
    QCOMPARE(pty->read(7, 5000), hex("aabb04304e01e7"));
    QVERIFY(pty->write(settingsFrame(1, 9600, 2000)));
    QTRY_COMPARE(compared.count(), 1);
    QStringList found;
    for (const Instrument::Change& c : compared.at(0).at(0).value<QList<Instrument::Change>>())
        found << QStringLiteral("%1:%2>%3").arg(c.field).arg(c.from, c.to);
    QCOMPARE(found, changes);
    if (confirm)
        instrument->confirmWrite();
    else
        instrument->abandonWrite();
    QCOMPARE(pty->readUntilQuiet(100, 1000).toHex(), sent.toHex());
    if (!sent.isEmpty()) {
        QVERIFY(pty->write(settingsFrame(3, 4000, 2000)));
        QTRY_COMPARE(checked.count(), 1);
        QVERIFY(checked.at(0).at(0).value<QList<quint8>>().isEmpty());
    }
}

void TestInstrument::writeWithoutAnswerSendsNothing()
{
    connectInstrument();
    QSignalSpy unanswered(instrument.get(), &Instrument::writeUnanswered);
    payloads::SettingsToWrite wanted;
    wanted.scale = 1;
    wanted.unit = 1;
    QVERIFY(instrument->beginWrite(wanted));
    QCOMPARE(pty->read(7, 5000), hex("aabb04304e01e7"));
    QVERIFY(unanswered.wait(4000));
    instrument->confirmWrite();
    QCOMPARE(pty->readUntilQuiet(200, 500), QByteArray());
}

void TestInstrument::simulatorTransfers()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    const QString path = sim.devicePath();
    Instrument onSim(
        *store, [path](int, int) { return QStringList{path}; }, DeviceIds{0x5656, 0x1001});
    onSim.attach();
    QCOMPARE(onSim.connectToInstrument(), Instrument::ConnectResult::Connected);
    QTRY_VERIFY(onSim.hasSettings());

    QSignalSpy ended(&onSim, &Instrument::transferEnded);
    QVERIFY(onSim.readAllRecords());
    QVERIFY(ended.wait(20000));
    auto end = ended.at(0).at(0).value<Instrument::End>();
    QCOMPARE(int(end.outcome), int(Instrument::Outcome::Complete));
    QCOMPARE(end.whole, SimProcess::kRecords);
    QCOMPARE(end.lastWhole, SimProcess::kRecords);
    QCOMPARE(archiveToBytes(store->archives().last()),
             archiveToBytes(SimProcess::expectedArchive(SimProcess::records())));

    // Cancelled at once: nothing of the records comes into the store, and
    // the instrument's sending ends nothing a second time.
    QVERIFY(onSim.readAllRecords());
    onSim.cancelTransfer();
    QCOMPARE(ended.count(), 2);
    QTest::qWait(500);
    QCOMPARE(ended.count(), 2);
    QCOMPARE(store->archiveCount(), 2);
    QVERIFY(!onSim.busy());
}

void TestInstrument::verificationRunTakesLiveReadings()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    const QString path = sim.devicePath();
    Instrument onSim(
        *store, [path](int, int) { return QStringList{path}; }, DeviceIds{0x5656, 0x1001});
    onSim.attach();
    QCOMPARE(onSim.connectToInstrument(), Instrument::ConnectResult::Connected);
    QTRY_VERIFY(onSim.hasSettings());
    const Measurement* current = store->current();
    QVERIFY(current);
    const int held = current->readings.size();

    verification::TestBlock block;
    block.id = QStringLiteral("B-760-17");
    block.certified = 760;
    block.device = onSim.lastReport()->impactDevice;
    block.expires = QDate::currentDate().addYears(1);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("verification.log"));
    {
        VerificationSession run(onSim, block, QStringLiteral("tester"));
        QSignalSpy taken(&run, &VerificationSession::readingsChanged);
        for (const char* value : {"758", "761", "760", "759", "762"})
            sim.command(QByteArray("live ") + value);
        QTRY_COMPARE(taken.count(), 5);
        // None into the current Measurement.
        QCOMPARE(store->current()->readings.size(), held);
        run.addTyped(760);
        const std::optional<verification::Run> done = run.finish(log);
        QVERIFY(done);
        QCOMPARE(done->readings.size(), 6);
        QCOMPARE(done->readings.at(0).device, block.device);
        QVERIFY(done->readings.at(5).typed);
        QCOMPARE(done->result.mean, 760.0);
        QVERIFY2(done->result.passed, qPrintable(done->result.reasons.join('|')));
        QCOMPARE(verification::readLog(log).size(), 1);
    }
    // The run is over: live readings go to the Measurement again.
    sim.command("live 555");
    QTRY_COMPARE(store->current()->readings.size(), held + 1);
}

// The device was changed on the instrument since its last report: the
// readings that come before the answer to the run's question take the
// device of that answer, not of the report on hand.
void TestInstrument::verificationRunAsksForTheDevice()
{
    connectInstrument();
    QVERIFY(pty->write(settingsFrame(1, 9000, 2000, 1, 1)));
    QTRY_VERIFY(instrument->hasSettings());
    QCOMPARE(instrument->lastReport()->impactDevice, quint8(1));

    verification::TestBlock block;
    block.id = QStringLiteral("B-DC");
    block.certified = 760;
    block.device = 2;
    block.expires = QDate::currentDate().addYears(1);
    VerificationSession run(*instrument, block, QStringLiteral("tester"));
    QCOMPARE(pty->read(7, 5000), hex("aabb04304e01e7"));
    QSignalSpy changed(&run, &VerificationSession::readingsChanged);
    QVERIFY(pty->write(liveFrame("760.00", 1) + liveFrame("761.00", 1)));
    QTRY_COMPARE(run.readings().size(), 2);
    QVERIFY(pty->write(settingsFrame(1, 9000, 2000, 1, 2)));
    QTRY_COMPARE(instrument->lastReport()->impactDevice, quint8(2));
    QVERIFY(pty->write(liveFrame("759.00", 1)));
    QTRY_COMPARE(run.readings().size(), 3);
    for (const verification::RunReading& reading : run.readings())
        QCOMPARE(reading.device, quint8(2));
    QVERIFY2(run.result().reasons.isEmpty(), qPrintable(run.result().reasons.join('|')));
}

QTEST_GUILESS_MAIN(TestInstrument)
#include "tst_instrument.moc"
