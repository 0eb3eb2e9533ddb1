// Pins down the reader thread on pseudo-terminals: openPort's error texts,
// chunks of received bytes, the closed port, the far side hanging up, and
// closing on request and on destruction.
#include "PseudoTerminal.h"
#include "Serial.h"
#include "SerialThread.h"

#include <QtTest>

Q_DECLARE_METATYPE(LinkFlavour)
Q_DECLARE_METATYPE(PortOpenFailure::Kind)

namespace {

bool openDefault(SerialThread& thread, const QString& name)
{
    return thread.openPort(name, 256000, serial::EightBits, serial::ParityNone, serial::StopBitsOne,
                           serial::FlowControlNone);
}

// The chunks of `response`, collected on the test's thread. The signal comes
// from the reader thread, where a QSignalSpy would append to its list while
// the test reads it.
class Chunks : public QObject
{
public:
    explicit Chunks(SerialThread& thread)
    {
        connect(
            &thread, &SerialThread::response, this,
            [this](const QByteArray& s, const QDateTime& time) {
                chunks.append(s);
                times.append(time);
            },
            Qt::QueuedConnection);
    }
    int count() const { return chunks.size(); }
    void clear()
    {
        chunks.clear();
        times.clear();
    }
    QByteArray joined() const { return chunks.join(); }

    QList<QByteArray> chunks;
    QList<QDateTime> times;
};

}  // namespace

class TestSerialThread : public QObject
{
    Q_OBJECT
private slots:
    void openPortErrors_data();
    void openPortErrors();
    void chunks_data();
    void chunks();
    void closedPortStaysQuiet();
    void farSideHangsUp_data();
    void farSideHangsUp();
    void requestCloseAndDestruction();
};

void TestSerialThread::openPortErrors_data()
{
    using Kind = PortOpenFailure::Kind;
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("errorNumber");
    QTest::newRow("empty name") << QString() << 8 << 1 << QString("无效的参数Empty port is invalid.")
                                << Kind::InvalidSetting << 0;
    QTest::newRow("no such device") << QString("ttyQH77-none") << 8 << 1
                                    << QString("IO异常IO Exception: Specified port, ttyQH77-none, does not exist.")
                                    << Kind::NoDevice << ENOENT;
    QTest::newRow("bad data bits") << QString("<pty>") << 9 << 1 << QString("无效的参数invalid char len")
                                   << Kind::InvalidSetting << 0;
    // Any int is a valid value of the enum's type; one outside the list is refused.
    QTest::newRow("stop bits beyond the list")
        << QString("<pty>") << 8 << 1000 << QString("无效的参数invalid stop bit") << Kind::InvalidSetting << 0;
    QTest::newRow("held by another program")
        << QString("<busy>") << 8 << 1
        << QString("IO异常IO Exception: Unknown error opening the serial port: %1").arg(EBUSY) << Kind::Busy << EBUSY;
    // Opening again while open: the name change reopens it, the open itself refuses.
    QTest::newRow("already open") << QString("<open>") << 8 << 1
                                  << QString("COM口异常SerialException Serial port already open. failed.")
                                  << Kind::AlreadyOpen << 0;
}

void TestSerialThread::openPortErrors()
{
    QFETCH(QString, name);
    QFETCH(int, dataBits);
    QFETCH(int, stopBits);
    QFETCH(QString, text);

    PseudoTerminal pty;
    std::unique_ptr<serial::Serial> holder;
    SerialThread thread(LinkFlavour::Workbench);
    if (name == "<busy>")
        holder = std::make_unique<serial::Serial>(pty.slavePath().toStdString(), 9600);
    if (name == "<open>")
        QVERIFY(openDefault(thread, pty.slavePath()));
    if (name.startsWith('<'))
        name = pty.slavePath();

    QSignalSpy errors(&thread, &SerialThread::error);
    QVERIFY(!thread.openPort(name, 256000, dataBits, serial::ParityNone, stopBits, serial::FlowControlNone));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(QString::fromUtf8(errors.at(0).at(0).toByteArray()), text);
    const PortOpenFailure failure = thread.lastOpenFailure();
    QTEST(failure.kind, "kind");
    QTEST(failure.errorNumber, "errorNumber");
    QCOMPARE(failure.port, name);

    // A later success clears the reason.
    holder.reset();
    if (!name.isEmpty() && name == pty.slavePath() && !thread.isPortOpen()) {
        QVERIFY(openDefault(thread, name));
        QCOMPARE(thread.lastOpenFailure().kind, PortOpenFailure::Kind::None);
    }
}

// Bytes sent in one burst arrive as one chunk; a burst longer than the chunk
// limit arrives complete and in order, in several chunks.
void TestSerialThread::chunks_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::newRow("workbench") << LinkFlavour::Workbench;
    QTest::newRow("updater") << LinkFlavour::Updater;
}

void TestSerialThread::chunks()
{
    QFETCH(LinkFlavour, flavour);
    PseudoTerminal pty;
    SerialThread thread(flavour);
    Chunks responses(thread);
    QVERIFY(openDefault(thread, pty.slavePath()));
    thread.start();

    const QByteArray two = QByteArray::fromHex("AABB04304E01E7AABB05310101019D");
    QVERIFY(pty.write(two));
    QTRY_COMPARE(responses.joined(), two);
    if (flavour == LinkFlavour::Workbench)  // the updater's few µs of quiet may cut a burst
        QCOMPARE(responses.count(), 1);
    QVERIFY(responses.times.at(0).isValid());

    responses.clear();
    QByteArray burst;
    for (int i = 0; i < 5000; ++i)
        burst.append(char(i % 251));
    QVERIFY(pty.write(burst));
    QTRY_COMPARE(responses.joined().size(), burst.size());
    QCOMPARE(responses.joined(), burst);
    QVERIFY(responses.count() > 1);
}

void TestSerialThread::closedPortStaysQuiet()
{
    PseudoTerminal pty;
    SerialThread thread(LinkFlavour::Workbench);
    Chunks responses(thread);
    QSignalSpy errors(&thread, &SerialThread::error);
    thread.start();
    QVERIFY(pty.write("ignored"));
    QTest::qWait(50);
    QCOMPARE(responses.count(), 0);
    QCOMPARE(errors.count(), 0);
    QVERIFY(thread.isRunning());
    // Opening wakes the loop at once.
    QVERIFY(openDefault(thread, pty.slavePath()));
    QVERIFY(pty.write("hello"));
    QTRY_COMPARE(responses.joined().right(5), QByteArray("hello"));
}

void TestSerialThread::farSideHangsUp_data()
{
    chunks_data();
}

// The far side closing closes the port from the loop; a new port opens.
void TestSerialThread::farSideHangsUp()
{
    QFETCH(LinkFlavour, flavour);
    SerialThread thread(flavour);
    auto pty = std::make_unique<PseudoTerminal>();
    QVERIFY(openDefault(thread, pty->slavePath()));
    thread.start();
    QVERIFY(thread.isPortOpen());
    pty->closeMaster();
    QTRY_VERIFY(!thread.isPortOpen());
    QVERIFY(thread.isRunning());
    // A close asked for too late (a write that failed on the dead port) must
    // not close the next connection.
    thread.requestClose();

    pty = std::make_unique<PseudoTerminal>();
    Chunks responses(thread);
    QVERIFY(openDefault(thread, pty->slavePath()));
    QVERIFY(pty->write("again"));
    QTRY_COMPARE(responses.joined(), QByteArray("again"));
    QVERIFY(thread.isPortOpen());
}

void TestSerialThread::requestCloseAndDestruction()
{
    PseudoTerminal pty;
    auto thread = std::make_unique<SerialThread>(LinkFlavour::Workbench);
    QVERIFY(openDefault(*thread, pty.slavePath()));
    thread->start();
    thread->requestClose();
    QTRY_VERIFY(!thread->isPortOpen());
    QVERIFY(openDefault(*thread, pty.slavePath()));
    QCOMPARE(thread->write("ping"), qint64(4));
    QCOMPARE(pty.read(4, 5000), QByteArray("ping"));

    // Destroying the running thread closes the port: another user can open it.
    QTest::ignoreMessage(QtDebugMsg, "SerialThread delete");
    thread.reset();
    serial::Serial next(pty.slavePath().toStdString(), 256000);
    QVERIFY(next.isOpen());
}

QTEST_GUILESS_MAIN(TestSerialThread)
#include "tst_serialthread.moc"
