// Port matching, and the system's port list from QSerialPortInfo.
#include "DevicePorts.h"

#include "PortAccess.h"

#include <QDebug>
#include <QSerialPortInfo>

// A port is kept only when both identifiers are present and match and its busy flag, filled in
// beforehand by the caller, is false; the result keeps the order of the list.
QStringList findDevicePorts(const QList<PortDescription>& ports, int vid, int pid)
{
    QStringList names;
    for (const PortDescription& port : ports) {
        if (port.hasVendorIdentifier && port.hasProductIdentifier && port.vendorIdentifier == vid &&
            port.productIdentifier == pid && !port.busy)
            names.append(port.name);
    }
    return names;
}

QList<PortDescription> SystemPortSource::availablePorts() const
{
    QList<PortDescription> ports;
    // The identifier values are copied even when absent; the has flags tell findDevicePorts
    // whether to trust them.
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        PortDescription port;
        port.name = info.portName();
        port.hasVendorIdentifier = info.hasVendorIdentifier();
        port.vendorIdentifier = info.vendorIdentifier();
        port.hasProductIdentifier = info.hasProductIdentifier();
        port.productIdentifier = info.productIdentifier();
        port.systemLocation = info.systemLocation();
        ports.append(port);
    }
    return ports;
}

// The device file is probed when the source knows it; otherwise the bare port name is used.
bool SystemPortSource::isBusy(const PortDescription& port) const
{
    // QSerialPortInfo::isBusy looks for a lock file, which nobody writes for
    // an exclusive open; ask the device itself, as our own open would.
    return probePort(port.systemLocation.isEmpty() ? port.name : port.systemLocation) == PortProbe::Busy;
}

QString findInstrumentPort(const QString& fixedPort, const PortSource& ports, int vid, int pid)
{
    // A fixed port is returned without enumerating or probing anything.
    if (!fixedPort.isEmpty())
        return fixedPort;
    QList<PortDescription> all = ports.availablePorts();
    // The loop works on copies so it can record busy; only matching ports are probed, and the rest
    // keep the false that availablePorts leaves.
    for (PortDescription& port : all) {
        const bool candidate = port.hasVendorIdentifier && port.hasProductIdentifier && port.vendorIdentifier == vid &&
                               port.productIdentifier == pid;
        if (candidate)
            port.busy = ports.isBusy(port);
        qDebug() << port.name << "VID" << port.vendorIdentifier << "PID" << port.productIdentifier
                 << (port.busy ? "busy" : "");
    }
    const QStringList found = findDevicePorts(all, vid, pid);
    for (const QString& name : found)
        qDebug() << "instrument port" << name;
    // With two matching free ports, the first in enumeration order is chosen.
    return found.isEmpty() ? QString() : found.first();
}
