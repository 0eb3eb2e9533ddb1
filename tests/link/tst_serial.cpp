// Pins down serial::Serial on pseudo-terminals: exact line settings read back
// from the device (256000 baud unrounded), exclusive open, byte traffic, the
// hang-up of the far side, and every exception with its exact text.
#include "PseudoTerminal.h"
#include "Serial.h"

#include <QtTest>

#include <thread>

// The kernel's termios2 (not glibc's termios) reads back a BOTHER rate.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace {

// The slave's settings, read through the master (a pty master reports its
// slave's termios).
struct termios2 deviceSettings(const PseudoTerminal& pty)
{
    struct termios2 tio {
    };
    if (ioctl(pty.masterFd(), TCGETS2, &tio) != 0)
        qFatal("TCGETS2 failed");
    return tio;
}

template<typename E, typename F>
QString thrownText(F f)
{
    try {
        f();
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("wrong exception: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("nothing thrown");
}

std::string path(const PseudoTerminal& pty)
{
    return pty.slavePath().toStdString();
}

}  // namespace

class TestSerial : public QObject
{
    Q_OBJECT
private slots:
    void openAppliesExactLineSettings();
    void setterReconfiguresOpenPort();
    void invalidSettings_data();
    void invalidSettings();
    void secondOpenFails();
    void closedPort();
    void openFailures();
    void trafficBothWays();
    void readTimeoutWaitsForMore();
    void interruptedWait();
    void hangUp();
    void setPortNameReopens();
    void destructorReleasesPort();
};

void TestSerial::openAppliesExactLineSettings()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    serial::Serial port;
    port.setPortName(path(pty));
    port.setBaudRate(256000);
    port.open();
    QVERIFY(port.isOpen());
    const struct termios2 tio = deviceSettings(pty);
    QCOMPARE(tio.c_cflag & CBAUD, tcflag_t(BOTHER));
    QCOMPARE(tio.c_ospeed, speed_t(256000));
    QCOMPARE(tio.c_ispeed, speed_t(256000));
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    // Raw, although the device was handed over cooked.
    QCOMPARE(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), tcflag_t(0));
    QCOMPARE(tio.c_lflag & (ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(tio.c_oflag & (OPOST | ONLCR), tcflag_t(0));
    QCOMPARE(int(tio.c_cc[VMIN]), 0);
}

void TestSerial::setterReconfiguresOpenPort()
{
    PseudoTerminal pty;
    serial::Serial port(path(pty), 256000);
    // A pseudo-terminal always keeps 8 bits without parity, so only stop
    // bits, flow control and rate can be seen to change here.
    port.setStopBits(serial::StopBitsTwo);
    port.setFlowControl(serial::FlowControlHardware);
    struct termios2 tio = deviceSettings(pty);
    QVERIFY(tio.c_cflag & CSTOPB);
    QVERIFY(tio.c_cflag & CRTSCTS);
    port.setFlowControl(serial::FlowControlSoftware);
    port.setBaudRate(115200);
    tio = deviceSettings(pty);
    QCOMPARE(tio.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    QCOMPARE(tio.c_cflag & CRTSCTS, tcflag_t(0));
    QCOMPARE(tio.c_ospeed, speed_t(115200));
    port.setDataBits(serial::SevenBits);
    QCOMPARE(port.dataBits(), serial::SevenBits);
    QCOMPARE(thrownText<std::invalid_argument>([&] { port.setDataBits(serial::DataBits(9)); }),
             QString("invalid char len"));
    QVERIFY(port.isOpen());
}

// Checked in the order data bits, stop bits, parity; the port keeps running
// with its previous settings.
void TestSerial::invalidSettings_data()
{
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<int>("parity");
    QTest::addColumn<QString>("text");
    QTest::newRow("9 data bits") << 9 << 1 << 0 << "invalid char len";
    QTest::newRow("4 data bits") << 4 << 1 << 0 << "invalid char len";
    QTest::newRow("stop bits 4") << 8 << 4 << 0 << "invalid stop bit";
    QTest::newRow("parity 5") << 8 << 1 << 5 << "invalid parity";
    QTest::newRow("all wrong: data bits first") << 9 << 4 << 5 << "invalid char len";
    QTest::newRow("stop bits before parity") << 8 << 0 << 9 << "invalid stop bit";
}

void TestSerial::invalidSettings()
{
    QFETCH(int, dataBits);
    QFETCH(int, stopBits);
    QFETCH(int, parity);
    QFETCH(QString, text);

    // On a closed port the values are only stored; open reports them.
    PseudoTerminal pty;
    serial::Serial port;
    port.setPortName(path(pty));
    port.setParity(serial::Parity(parity));
    port.setStopBits(serial::StopBits(stopBits));
    port.setDataBits(serial::DataBits(dataBits));
    QCOMPARE(thrownText<std::invalid_argument>([&] { port.open(); }), text);
    QVERIFY(!port.isOpen());
    // Nothing is left held: a correct configuration opens.
    port.setDataBits(serial::EightBits);
    port.setStopBits(serial::StopBitsOne);
    port.setParity(serial::ParityNone);
    port.open();
    QVERIFY(port.isOpen());
}

void TestSerial::secondOpenFails()
{
    PseudoTerminal pty;
    serial::Serial first(path(pty), 256000);
    serial::Serial second;
    second.setPortName(path(pty));
    QCOMPARE(thrownText<serial::IOException>([&] { second.open(); }),
             QString("IO Exception: Unknown error opening the serial port: %1").arg(EBUSY));
    QVERIFY(!second.isOpen());
    first.close();
    second.open();
    QVERIFY(second.isOpen());
}

void TestSerial::closedPort()
{
    serial::Serial port;
    QCOMPARE(port.bytesAvailable(), size_t(0));
    QCOMPARE(thrownText<serial::PortNotOpenedException>([&] { port.read(1); }),
             QString("PortNotOpenedException Serial::read failed."));
    QCOMPARE(thrownText<serial::PortNotOpenedException>([&] { port.write("x"); }),
             QString("PortNotOpenedException Serial::write failed."));
    port.close();  // nothing to do
    QVERIFY(!port.isOpen());
}

void TestSerial::openFailures()
{
    serial::Serial port;
    QCOMPARE(thrownText<std::invalid_argument>([&] { port.open(); }), QString("Empty port is invalid."));
    QVERIFY(!port.isOpen());

    // A bare name is looked up under /dev/, and reported as given.
    port.setPortName("ttyQH77-missing");
    QCOMPARE(thrownText<serial::IOException>([&] { port.open(); }),
             QString("IO Exception: Specified port, ttyQH77-missing, does not exist."));
    port.setPortName("/tmp/qh77-missing/tty");
    QCOMPARE(thrownText<serial::IOException>([&] { port.open(); }),
             QString("IO Exception: Specified port, /tmp/qh77-missing/tty, does not exist."));
    // Not a terminal: the settings cannot be read, and the file is let go.
    QTemporaryFile file;
    QVERIFY(file.open());
    port.setPortName(file.fileName().toStdString());
    QCOMPARE(thrownText<serial::IOException>([&] { port.open(); }),
             QString("IO Exception: Error getting the serial port state."));
    QVERIFY(!port.isOpen());

    PseudoTerminal pty;
    port.setPortName(path(pty));
    port.open();
    QCOMPARE(thrownText<serial::SerialException>([&] { port.open(); }),
             QString("SerialException Serial port already open. failed."));
    QVERIFY(port.isOpen());
}

void TestSerial::trafficBothWays()
{
    PseudoTerminal pty;
    serial::Serial port(path(pty), 256000);
    QVERIFY(!port.waitReadable(1));
    QVERIFY(pty.write(QByteArray::fromHex("AABB04304E01E7")));
    QVERIFY(port.waitReadable(5000));
    QTRY_COMPARE(port.bytesAvailable(), size_t(7));
    // Asking for more than is waiting returns what is there, at once.
    QCOMPARE(QByteArray::fromStdString(port.read(100)).toHex(), QByteArray("aabb04304e01e7"));
    QCOMPARE(port.bytesAvailable(), size_t(0));

    std::string all;
    for (int i = 0; i < 3000; ++i)
        all.push_back(char(i * 7));
    QCOMPARE(port.write(all), all.size());
    QCOMPARE(pty.read(int(all.size()), 5000), QByteArray::fromStdString(all));

    // Every byte value arrives as sent: the fixture leaves the terminal
    // cooked, so CR to NL translation, line editing, echo or signal
    // characters left on by the open would show here.
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    QVERIFY(pty.write(everyByte));
    std::string got;
    while (got.size() < 256 && port.waitReadable(5000))
        got += port.read(256 - got.size());
    QCOMPARE(QByteArray::fromStdString(got).toHex(), everyByte.toHex());
    QCOMPARE(pty.readUntilQuiet(50, 500), QByteArray());  // nothing echoed
}

void TestSerial::readTimeoutWaitsForMore()
{
    PseudoTerminal pty;
    serial::Serial port(path(pty), 256000);
    serial::PortTimeouts t;
    t.readTimeoutConstant = 5000;
    port.setTimeouts(t);
    QVERIFY(pty.write("abc"));
    // The rest comes later, while read is waiting for it.
    std::thread instrument([&] {
        QThread::msleep(50);
        pty.write("defg");
    });
    const std::string got = port.read(7);
    instrument.join();
    QCOMPARE(QByteArray::fromStdString(got), QByteArray("abcdefg"));
}

// A wait for bytes ends early when interrupted, from another thread while it
// waits or beforehand (a hang here would show as the test's time-out).
void TestSerial::interruptedWait()
{
    PseudoTerminal pty;
    serial::Serial port(path(pty), 256000);
    port.interruptWait();
    QVERIFY(!port.waitReadable(600000));
    std::thread other([&] {
        QThread::msleep(20);
        port.interruptWait();
    });
    QVERIFY(!port.waitReadable(600000));
    other.join();
    QVERIFY(pty.write("x"));
    QVERIFY(port.waitReadable(600000));
}

// The far end going away (cable pulled; here the master closed) shows as a
// failure of the wait, so the reader can close the port.
void TestSerial::hangUp()
{
    PseudoTerminal pty;
    serial::Serial port(path(pty), 256000);
    pty.closeMaster();
    QCOMPARE(thrownText<serial::IOException>([&] { port.waitReadable(1000); }),
             QString("IO Exception: Serial port hung up."));
    QVERIFY(thrownText<serial::IOException>([&] {
                port.write("x");
            }).startsWith("IO Exception: Error while writing to the serial port: "));
    port.close();
    QVERIFY(!port.isOpen());
}

void TestSerial::setPortNameReopens()
{
    PseudoTerminal one;
    PseudoTerminal two;
    serial::Serial port(path(one), 256000);
    port.setPortName(path(two));
    QVERIFY(port.isOpen());
    QCOMPARE(QString::fromStdString(port.portName()), two.slavePath());
    serial::Serial other(path(one), 256000);  // the first device was let go
    QVERIFY(other.isOpen());
    QVERIFY(two.write("hi"));
    QVERIFY(port.waitReadable(5000));
    QTRY_COMPARE(port.bytesAvailable(), size_t(2));
    QCOMPARE(port.read(2), std::string("hi"));
    QCOMPARE(deviceSettings(two).c_ospeed, speed_t(256000));
}

void TestSerial::destructorReleasesPort()
{
    PseudoTerminal pty;
    {
        serial::Serial port(path(pty), 256000);
        QVERIFY(port.isOpen());
    }
    serial::Serial again(path(pty), 256000);
    QVERIFY(again.isOpen());

    // Destroying an open port whose device hung up does not throw either.
    PseudoTerminal gone;
    auto hungUp = std::make_unique<serial::Serial>(path(gone), 256000);
    gone.closeMaster();
    hungUp.reset();
}

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
