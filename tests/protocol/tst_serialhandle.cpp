// Pins down tesmara's SerialHandle end to end against the simulator over a
// pseudo-terminal: record transfers deliver the exact archive blob, pictures
// sent in long bursts of both frame forms arrive byte for byte, and live
// readings, settings and the instrument leaving reach the window's signals.
#include "ArchiveCodec.h"
#include "InstrumentPayloads.h"
#include "SerialHandle.h"
#include "SimProcess.h"

#include <QtTest>

using tesmara::SerialHandle;

// Each test slot gets a fresh simulator process and a handle whose port init has opened, and
// cleanup deletes both, so no slot sees another slot's transfers.
class tst_SerialHandle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsAllRecords();
    void readsRecordRange();
    void answersRangeQuery();
    void readsPictureSequence();
    void receivesSinglePictureAndLiveReadings();
    void settingsReflectWrites();
    void instrumentLeavingClosesThePort();

private:
    SimProcess* m_sim = nullptr;
    SerialHandle* m_handle = nullptr;
};

void tst_SerialHandle::initTestCase()
{
    // Registering MeasureData_T lets QSignalSpy store it in a QVariant and lets
    // value<MeasureData_T>() read it back.
    qRegisterMetaType<MeasureData_T>();
    const QList<sim::SimRecord> records = SimProcess::records();
    // A reading counts as not a number when it lacks a decimal point or holds a minus sign, so the
    // archive comparisons below also cover such readings.
    bool someNotNumbers = false;
    for (const sim::SimRecord& r : records)
        for (const QByteArray& f : r.readings)
            someNotNumbers |= !f.contains('.') || f.contains('-');
    QVERIFY2(someNotNumbers, "the generated records must hold readings that are not numbers");
}

void tst_SerialHandle::init()
{
    m_sim = new SimProcess;
    QVERIFY2(m_sim->isReady(), "qh77-sim did not print its device");
    m_handle = new SerialHandle;
    QVERIFY(m_handle->openPort(m_sim->devicePath()));
}

void tst_SerialHandle::cleanup()
{
    // Both pointers go back to null. If init fails after creating the simulator, m_handle is still
    // null, and deleting it does nothing.
    delete m_handle;
    m_handle = nullptr;
    delete m_sim;
    m_sim = nullptr;
}

void tst_SerialHandle::readsAllRecords()
{
    QSignalSpy blobs(m_handle, &SerialHandle::readFromDev);
    QSignalSpy messages(m_handle, &SerialHandle::printMsg);
    // The received data list is cleared before the request, so the single emitted blob holds only
    // this transfer.
    m_handle->clearReaddataList();
    QVERIFY(m_handle->sendFrame(payloads::readAllRecords()));
    QTRY_COMPARE_WITH_TIMEOUT(blobs.count(), 1, 20000);
    const Archive expected = SimProcess::expectedArchive(SimProcess::records());
    QCOMPARE(blobs.at(0).at(0).toByteArray(), archiveToBytes(expected));
    // One progress text per record but the last, then the clearing spaces.
    QCOMPARE(messages.count(), SimProcess::kRecords);
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("     "));
}

void tst_SerialHandle::readsRecordRange()
{
    QSignalSpy blobs(m_handle, &SerialHandle::readFromDev);
    m_handle->clearReaddataList();
    QVERIFY(m_handle->sendFrame(payloads::readRecordRange(4, 9)));
    QTRY_COMPARE_WITH_TIMEOUT(blobs.count(), 1, 20000);
    // Record numbers are 1-based and inclusive, so 4 to 9 are six records starting at list index
    // 3.
    const Archive expected = SimProcess::expectedArchive(SimProcess::records().mid(3, 6));
    QCOMPARE(blobs.at(0).at(0).toByteArray(), archiveToBytes(expected));
}

void tst_SerialHandle::answersRangeQuery()
{
    QSignalSpy ranges(m_handle, &SerialHandle::updateStartEndNumber);
    QVERIFY(m_handle->sendFrame(payloads::queryRecordRange()));
    QTRY_COMPARE_WITH_TIMEOUT(ranges.count(), 1, 20000);
    // Each query is answered by one updateStartEndNumber emission carrying the first and last
    // number, records first and then pictures; the second wait expects the count to reach two.
    QCOMPARE(ranges.at(0), (QList<QVariant>{1, SimProcess::kRecords}));
    QVERIFY(m_handle->sendFrame(payloads::queryPictureRange()));
    QTRY_COMPARE_WITH_TIMEOUT(ranges.count(), 2, 20000);
    QCOMPARE(ranges.at(1), (QList<QVariant>{1, SimProcess::kPictures}));
}

void tst_SerialHandle::readsPictureSequence()
{
    QSignalSpy pics(m_handle, &SerialHandle::updatePic);
    QSignalSpy percent(m_handle, &SerialHandle::updatePicPercent);
    m_handle->clearPictures();
    QVERIFY(m_handle->sendFrame(payloads::readAllPictures()));
    QTRY_COMPARE_WITH_TIMEOUT(pics.count(), 1, 30000);
    // A sequence read signals 2 as its first argument, whereas the single picture in the next test
    // signals 1.
    QCOMPARE(pics.at(0).at(0).toInt(), 2);

    const QList<sim::SimPicture> sent = SimProcess::pictures();
    QList<int> numbers;
    QList<QByteArray> bytes;
    QList<quint32> lengths;
    for (const sim::SimPicture& p : sent) {
        numbers << p.number;
        bytes << p.bmp;
        lengths << quint32(p.bmp.size());
        // Each picture is far longer than one read of the reader thread.
        QVERIFY(p.bmp.size() > 4 * 1024);
    }
    QCOMPARE(m_handle->pictureNumbers(), numbers);
    QCOMPARE(m_handle->pictureLengths(), lengths);
    const QList<QByteArray> got = m_handle->pictures();
    QCOMPARE(got.size(), bytes.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i) == bytes.at(i), qPrintable(QStringLiteral("picture %1 differs").arg(numbers.at(i))));
    QCOMPARE(percent.last().at(0).toInt(), 100);
    // A second read after clearPictures brings the same set again, not twice.
    m_handle->clearPictures();
    QVERIFY(m_handle->sendFrame(payloads::readPictureRange(2, 3)));
    QTRY_COMPARE_WITH_TIMEOUT(pics.count(), 2, 30000);
    QCOMPARE(m_handle->pictureNumbers(), (QList<int>{2, 3}));
    // bytes.mid(1) can equal two pictures only when the simulator holds three, so pictures 2 and 3
    // are the last two sent; clearPictures leaves the handle holding just those two.
    QCOMPARE(m_handle->pictures(), bytes.mid(1));
}

void tst_SerialHandle::receivesSinglePictureAndLiveReadings()
{
    QSignalSpy pics(m_handle, &SerialHandle::updatePic);
    QSignalSpy live(m_handle, &SerialHandle::updateLiveData);
    m_sim->command("live 452.00");
    m_sim->command("dashes");
    m_sim->command("picture");
    // The live reading and the dashes are sent before the picture, so once the picture has
    // arrived, both live signals are checked without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(pics.count(), 1, 20000);
    QCOMPARE(pics.at(0), (QList<QVariant>{1, QString()}));
    QCOMPARE(m_handle->singlePicture(), sim::makeBmp(160, 120, 7001));
    QCOMPARE(m_handle->picFileName(), QStringLiteral("SCREEN001.BMP"));

    QCOMPARE(live.count(), 2);
    const MeasureData_T number = live.at(0).at(0).value<MeasureData_T>();
    QCOMPARE(number.value, 452.0f);
    QVERIFY(number.isNumber);
    QCOMPARE(number.unit, quint8(1));
    const MeasureData_T dashes = live.at(1).at(0).value<MeasureData_T>();
    QVERIFY(!dashes.isNumber);
    QVERIFY(dashes.isDashed);
    QCOMPARE(dashes.text, QStringLiteral("------"));
}

void tst_SerialHandle::settingsReflectWrites()
{
    QSignalSpy reports(m_handle, &SerialHandle::updateSetting);
    payloads::SettingsToWrite s;
    s.scale = 1;
    s.material = 3;
    s.impactDirection = 5;
    s.impacts = 12;
    s.unit = 4;
    s.upperLimit = 800.5;
    s.lowerLimit = 90.0;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(s))
        QVERIFY(m_handle->sendFrame(p.payload));
    QVERIFY(m_handle->sendFrame(payloads::readSettings()));
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 20000);
    const QByteArray report = reports.at(0).at(0).toByteArray();
    // The report after the writes carries them back: material 03, direction 05, impacts 0c (12),
    // unit 04 and scale 01. The upper limit is 00001f45 (8005 for 800.5) and the lower is 00000384
    // (900 for 90.0).
    QCOMPARE(report.toHex(), QByteArray("000301050c040100001f4500000384"));
}

void tst_SerialHandle::instrumentLeavingClosesThePort()
{
    QSignalSpy status(m_handle, &SerialHandle::updateCOMInfo);
    // Status 1 must be seen first, so the later 0 can only come from the simulator leaving.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 1, 5000);
    m_sim->command("leave");
    QTRY_VERIFY_WITH_TIMEOUT(status.last().at(0).toInt() == 0, 20000);
    QVERIFY(!m_handle->isPortOpen());
    QProcess& sim = m_sim->process();
    // The simulator may already have exited; otherwise it gets ten seconds to finish, and its exit
    // code must be 0.
    QVERIFY(sim.state() == QProcess::NotRunning || sim.waitForFinished(10000));
    QCOMPARE(m_sim->process().exitCode(), 0);
    // Requests on the closed port send nothing and say so.
    QVERIFY(!m_handle->sendFrame(payloads::readSettings()));
}

QTEST_GUILESS_MAIN(tst_SerialHandle)
#include "tst_serialhandle.moc"
