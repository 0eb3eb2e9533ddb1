// Finding the instrument's serial port among the system's ports by its USB
// vendor and product identifiers. The port list comes through PortSource, so
// tests hand in their own list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct PortDescription
{
    QString name;  // as the enumeration reports it ("ttyUSB0"); opened by this name
    bool hasVendorIdentifier = false;
    quint16 vendorIdentifier = 0;
    bool hasProductIdentifier = false;
    quint16 productIdentifier = 0;
    bool busy = false;  // held by another program
};

// The names of the ports, in the list's order, that carry both USB
// identifiers, match vid and pid, and are not busy.
QStringList findDevicePorts(const QList<PortDescription>& ports, int vid, int pid);

class PortSource
{
public:
    virtual ~PortSource() = default;
    virtual QList<PortDescription> availablePorts() const = 0;
};

// The system's serial ports, from Qt's enumeration.
class SystemPortSource : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override;
};
