// Pins down how the instrument's port is picked from the system's port list:
// both USB identifiers present and matching, not busy, in enumeration order.
#include "DevicePorts.h"

#include <QtTest>

// Lets PortDescription lists serve as a column type in the data table.
Q_DECLARE_METATYPE(PortDescription)

namespace {

// Both identifier flags are set, and busy defaults to false, so most rows give only a name and the
// two identifiers.
PortDescription usbPort(const QString& name, quint16 vid, quint16 pid, bool busy = false)
{
    PortDescription p;
    p.name = name;
    p.hasVendorIdentifier = true;
    p.vendorIdentifier = vid;
    p.hasProductIdentifier = true;
    p.productIdentifier = pid;
    p.busy = busy;
    return p;
}

// Identifier values that match, but the enumeration says they are absent.
PortDescription withoutIdentifiers(const QString& name, bool hasVid, bool hasPid)
{
    // Starts from the matching pair 22102/4097, so only the presence flags can exclude these
    // ports.
    PortDescription p = usbPort(name, 22102, 4097);
    p.hasVendorIdentifier = hasVid;
    p.hasProductIdentifier = hasPid;
    return p;
}

}  // namespace

class TestDevicePorts : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
};

void TestDevicePorts::find_data()
{
    QTest::addColumn<QList<PortDescription>>("ports");
    QTest::addColumn<QStringList>("expected");

    // An empty port list gives an empty result.
    QTest::newRow("no ports") << QList<PortDescription>{} << QStringList{};
    QTest::newRow("a match") << QList<PortDescription>{usbPort("ttyS0", 1, 2), usbPort("ttyUSB0", 22102, 4097)}
                             << QStringList{"ttyUSB0"};
    QTest::newRow("busy port skipped") << QList<PortDescription>{usbPort("ttyUSB0", 22102, 4097, true),
                                                                 usbPort("ttyUSB1", 22102, 4097)}
                                       << QStringList{"ttyUSB1"};
    // The three rows cover neither flag, vendor only and product only; a port needs both flags to
    // match.
    QTest::newRow("ports without USB identifiers skipped")
        << QList<PortDescription>{withoutIdentifiers("ttyS0", false, false), withoutIdentifiers("ttyS1", true, false),
                                  withoutIdentifiers("ttyS2", false, true)}
        << QStringList{};
    QTest::newRow("vendor or product differs")
        << QList<PortDescription>{usbPort("ttyUSB0", 22102, 4098), usbPort("ttyUSB1", 22103, 4097)} << QStringList{};
    // Matches come back in input order, not sorted by name: ttyUSB3, then ttyACM1, then ttyUSB0.
    QTest::newRow("order kept") << QList<PortDescription>{usbPort("ttyUSB3", 22102, 4097), usbPort("ttyACM0", 1, 1),
                                                          usbPort("ttyACM1", 22102, 4097),
                                                          usbPort("ttyUSB0", 22102, 4097)}
                                << QStringList{"ttyUSB3", "ttyACM1", "ttyUSB0"};
}

void TestDevicePorts::find()
{
    QFETCH(QList<PortDescription>, ports);
    QFETCH(QStringList, expected);
    // These are the same values withoutIdentifiers uses, so those ports are rejected on their
    // flags alone.
    QCOMPARE(findDevicePorts(ports, 22102, 4097), expected);
}

QTEST_GUILESS_MAIN(TestDevicePorts)
#include "tst_deviceports.moc"
