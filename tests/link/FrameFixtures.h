// Frames as the instrument sends them, for the link tests and benchmarks:
// the long form towards the workbench carries its length big-endian, which
// no program sends, so the library has no builder for it.
#pragma once

#include "LinkFrame.h"

#include <QByteArray>

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray instrumentLongFrame(const QByteArray& payload)
{
    const int length = payload.size() + 2;
    QByteArray f = hex("AA55");
    f.append(char(length >> 8));
    f.append(char(length & 0xFF));
    f.append(payload);
    const quint16 sum = LinkFrame::checksum(f);
    f.append(char(sum >> 8));
    f.append(char(sum & 0xFF));
    return f;
}
