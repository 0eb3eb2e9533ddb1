// Pins down how a port that does not open is told to a person (no
// permission with the owning group, busy, gone) in both languages, the probe
// that decides whether another program holds a port, and the one rule both
// programs use to pick the port they connect to.
#include "DeniedAccess.h"
#include "DevicePorts.h"
#include "LinkHandler.h"
#include "PortAccess.h"
#include "PseudoTerminal.h"
#include "Serial.h"

#include <QTranslator>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <cstring>

Q_DECLARE_METATYPE(PortOpenFailure::Kind)
Q_DECLARE_METATYPE(PortProbe)

namespace {

class Handler : public LinkHandler
{
public:
    Handler() : LinkHandler(LinkFlavour::Workbench) {}

protected:
    bool dispatchFrame(quint8, const QByteArray&) override { return true; }
};

// The owning group of a file, looked up here on its own.
QString groupOf(const QString& path)
{
    struct stat st {
    };
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return QString();
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
}

class ListedPorts : public PortSource
{
public:
    explicit ListedPorts(QList<PortDescription> ports) : m_ports(std::move(ports)) {}
    QList<PortDescription> availablePorts() const override
    {
        ++asked;
        return m_ports;
    }
    bool isBusy(const PortDescription& port) const override
    {
        probed << port.name;
        return PortSource::isBusy(port);
    }
    mutable int asked = 0;
    mutable QStringList probed;

private:
    QList<PortDescription> m_ports;
};

PortDescription usbPort(const QString& name, quint16 vid, quint16 pid, bool busy)
{
    PortDescription p;
    p.name = name;
    p.hasVendorIdentifier = p.hasProductIdentifier = true;
    p.vendorIdentifier = vid;
    p.productIdentifier = pid;
    p.busy = busy;
    return p;
}

}  // namespace

class TestPortAccess : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
    void englishMessages();
    void permissionDeniedOnOpen();
    void probe_data();
    void probe();
    void probeWithoutPermissionIsNotBusy();
    void instrumentPort();
};

// What the user reads: the port (as a device path) and what happened, never an errno number.
void TestPortAccess::messages_data()
{
    QTest::addColumn<PortOpenFailure::Kind>("kind");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QStringList>("parts");
    using K = PortOpenFailure::Kind;
    QTest::newRow("gone") << K::NoDevice << "ttyACM0" << ENOENT << QStringList{"/dev/ttyACM0", "设备不存在"};
    QTest::newRow("busy") << K::Busy << "/dev/ttyUSB1" << EBUSY << QStringList{"/dev/ttyUSB1", "其他程序占用"};
    QTest::newRow("no permission, group unknown") << K::PermissionDenied << "/tmp/qh77-none/tty" << EACCES
                                                  << QStringList{"/tmp/qh77-none/tty", "没有权限", "70-qh77.rules"};
    QTest::newRow("other, in words") << K::Other << "ttyS0" << EIO
                                     << QStringList{"/dev/ttyS0", QString::fromLocal8Bit(std::strerror(EIO))};
    QTest::newRow("no name") << K::InvalidSetting << "" << 0 << QStringList{"没有指定端口"};
}

void TestPortAccess::messages()
{
    QFETCH(PortOpenFailure::Kind, kind);
    QFETCH(QString, port);
    QFETCH(int, errorNumber);
    QFETCH(QStringList, parts);
    PortOpenFailure failure;
    failure.kind = kind;
    failure.port = port;
    failure.errorNumber = errorNumber;
    const QString text = describeOpenFailure(failure);
    for (const QString& part : parts)
        QVERIFY2(text.contains(part), qPrintable(text));
    QVERIFY2(!text.contains(QString::number(errorNumber)) || errorNumber == 0, qPrintable(text));
    QVERIFY(!text.contains('\n'));
}

// The English the workbench (in English) and both command lines show; the
// command lines' translator leaves every other text as it is.
void TestPortAccess::englishMessages()
{
    const std::unique_ptr<QTranslator> onlyThese =
        portAccessTranslator(QStringLiteral("EN"), qEnvironmentVariable("QH_BIN_DIR"));
    QVERIFY(onlyThese);
    QVERIFY(!portAccessTranslator(QStringLiteral("XX"), qEnvironmentVariable("QH_BIN_DIR")));
    QCoreApplication::installTranslator(onlyThese.get());
    PortOpenFailure unplugged;
    unplugged.kind = PortOpenFailure::Kind::NoDevice;
    unplugged.port = QStringLiteral("ttyACM0");
    QCOMPARE(describeOpenFailure(unplugged),
             QStringLiteral("Cannot open /dev/ttyACM0: no such device (was it unplugged?)."));
    QCOMPARE(QCoreApplication::translate("SerialHandle", "从设备上传"), QStringLiteral("从设备上传"));
    QCoreApplication::removeTranslator(onlyThese.get());

    QTranslator english;
    QVERIFY(english.load(QStringLiteral("EN"), qEnvironmentVariable("QH_BIN_DIR")));
    QCoreApplication::installTranslator(&english);
    PortOpenFailure failure;
    failure.kind = PortOpenFailure::Kind::PermissionDenied;
    failure.port = QStringLiteral("/dev/null");  // exists, owned by a known group
    const QString text = describeOpenFailure(failure);
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(
        text.contains(QStringLiteral("/dev/null")) && text.contains(groupOf("/dev/null")) &&
            text.contains(QStringLiteral("add your user to that group and log in again, or install the udev rule")),
        qPrintable(text));

    QCoreApplication::installTranslator(&english);
    failure.kind = PortOpenFailure::Kind::Busy;
    const QString busy = describeOpenFailure(failure);
    failure.kind = PortOpenFailure::Kind::NoDevice;
    const QString gone = describeOpenFailure(failure);
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(busy.contains(QStringLiteral("busy")), qPrintable(busy));
    QVERIFY2(gone.contains(QStringLiteral("no such device")), qPrintable(gone));
}

// A port this user may not open: the open's reason names the port and its group.
void TestPortAccess::permissionDeniedOnOpen()
{
    PseudoTerminal pty;
    Handler handler;
    bool opened = true;
    {
        DeniedAccess denied(pty.slavePath());
        QVERIFY2(denied.isActive(), qPrintable(denied.problem()));
        opened = handler.openPort(pty.slavePath());
    }
    QVERIFY(!opened);
    const PortOpenFailure failure = handler.lastOpenFailure();
    QCOMPARE(failure.kind, PortOpenFailure::Kind::PermissionDenied);
    QCOMPARE(failure.errorNumber, EACCES);
    const QString text = describeOpenFailure(failure);
    QVERIFY2(
        text.contains(pty.slavePath()) && text.contains(groupOf(pty.slavePath())) && text.contains("70-qh77.rules"),
        qPrintable(text));
    QTest::qWait(20);  // the thread's error text reaches the handler queued
}

void TestPortAccess::probe_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<PortProbe>("expected");
    QTest::newRow("free") << "free" << PortProbe::Free;
    QTest::newRow("open in another serial::Serial") << "held" << PortProbe::Busy;
    QTest::newRow("gone") << "gone" << PortProbe::Missing;
}

void TestPortAccess::probe()
{
    QFETCH(QString, what);
    PseudoTerminal pty;
    std::unique_ptr<serial::Serial> holder;
    QString port = pty.slavePath();
    if (what == "held")
        holder = std::make_unique<serial::Serial>(port.toStdString(), 256000);
    if (what == "gone")
        port = QStringLiteral("ttyQH77-none");
    QTEST(probePort(port), "expected");
    PortDescription described;
    described.name = QStringLiteral("some name");
    described.systemLocation = port;
    QFETCH(PortProbe, expected);
    QCOMPARE(SystemPortSource().isBusy(described), expected == PortProbe::Busy);
    // The probe leaves a free port free.
    if (what == "free") {
        serial::Serial after(port.toStdString(), 256000);
        QVERIFY(after.isOpen());
    }
}

// The user must learn about the missing permission, not hear "no device".
void TestPortAccess::probeWithoutPermissionIsNotBusy()
{
    PseudoTerminal pty;
    PortProbe probed = PortProbe::Free;
    {
        DeniedAccess denied(pty.slavePath());
        QVERIFY2(denied.isActive(), qPrintable(denied.problem()));
        probed = probePort(pty.slavePath());
        PortDescription described;
        described.systemLocation = pty.slavePath();
        QVERIFY(!SystemPortSource().isBusy(described));
    }
    QCOMPARE(probed, PortProbe::NoPermission);
}

void TestPortAccess::instrumentPort()
{
    ListedPorts ports({usbPort("ttyS0", 0x5656, 0x1001, true), usbPort("ttyACM0", 0x0483, 0x5740, false),
                       usbPort("ttyACM1", 0x5656, 0x1001, false), usbPort("ttyACM2", 0x5656, 0x1001, false)});
    QCOMPARE(findInstrumentPort(QString(), ports, 0x5656, 0x1001), QStringLiteral("ttyACM1"));
    // Only the ports with the identifiers are probed: no other device is opened.
    QCOMPARE(ports.probed, (QStringList{"ttyS0", "ttyACM1", "ttyACM2"}));
    QCOMPARE(findInstrumentPort(QString(), ports, 0x0483, 0x5740), QStringLiteral("ttyACM0"));
    QCOMPARE(findInstrumentPort(QString(), ports, 1, 2), QString());
    const int asked = ports.asked;
    // A port given by hand is used as it is, without looking at the list.
    QCOMPARE(findInstrumentPort(QStringLiteral("/dev/rfcomm0"), ports, 0x5656, 0x1001), QStringLiteral("/dev/rfcomm0"));
    QCOMPARE(ports.asked, asked);
}

QTEST_GUILESS_MAIN(TestPortAccess)
#include "tst_portaccess.moc"
