// Finding the instrument's serial port among the system's ports by its USB
// vendor and product identifiers. The port list comes through PortSource, so
// tests hand in their own list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct PortDescription {
    QString name;  // as the enumeration reports it ("ttyUSB0"); opened by this name
    bool hasVendorIdentifier = false;
    quint16 vendorIdentifier = 0;
    bool hasProductIdentifier = false;
    quint16 productIdentifier = 0;
    bool busy = false;       // held by another program
    QString systemLocation;  // the device file ("/dev/ttyUSB0"), when the source knows it
};

// The names of the ports, in the list's order, that carry both USB
// identifiers, match vid and pid, and are not busy.
QStringList findDevicePorts(const QList<PortDescription>& ports, int vid, int pid);

class PortSource
{
public:
    virtual ~PortSource() = default;
    virtual QList<PortDescription> availablePorts() const = 0;
    // Whether another program holds the port. Asked only for the ports whose
    // identifiers match, so that no other device is touched; by default the
    // description's busy flag.
    virtual bool isBusy(const PortDescription& port) const { return port.busy; }
};

// The system's serial ports, from Qt's enumeration. A port counts as busy
// when another program holds it the way serial::Serial holds an open port
// (exclusive open or its lock); a port this user may not open is not busy,
// so that opening it reports the missing permission.
class SystemPortSource : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override;  // busy left false
    bool isBusy(const PortDescription& port) const override;
};

// The port both programs connect to: fixedPort when one is given (--port),
// whatever its identifiers; else the first port of `ports` that findDevicePorts
// keeps for vid and pid (each port seen and each kept goes to the debug log).
// Empty when there is none.
QString findInstrumentPort(const QString& fixedPort, const PortSource& ports, int vid, int pid);
