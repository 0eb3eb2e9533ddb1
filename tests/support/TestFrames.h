// The instrument's side of the link framing, written independently of the
// link library so that the window's tests check its frames against their own.
#pragma once

#include <QByteArray>

// AA BB, a length byte counting the payload and the checksum, the payload,
// and the 16-bit sum of all bytes before the checksum, high byte first.
inline QByteArray testFrame(const QByteArray& payload)
{
    QByteArray f = QByteArray::fromHex("aabb");
    f.append(char(payload.size() + 2));
    f += payload;
    quint16 sum = 0;
    for (char c : qAsConst(f))
        sum = quint16(sum + quint8(c));
    f.append(char(sum >> 8));
    f.append(char(sum & 0xff));
    return f;
}
