// Port matching, and the system's port list from QSerialPortInfo.
#include "DevicePorts.h"

#include <QSerialPortInfo>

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
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        PortDescription port;
        port.name = info.portName();
        port.hasVendorIdentifier = info.hasVendorIdentifier();
        port.vendorIdentifier = info.vendorIdentifier();
        port.hasProductIdentifier = info.hasProductIdentifier();
        port.productIdentifier = info.productIdentifier();
        port.busy = info.isBusy();
        ports.append(port);
    }
    return ports;
}
