// Link frames as the instrument and its firmware loader send them, built for
// the tests without the link library: the checksum is added up here byte by
// byte, so a fault in the library's own checksum cannot hide in the fixtures.
#pragma once

#include <QByteArray>

// The 16-bit sum of the bytes, each taken as 0..255, wrapping at 65536.
inline quint16 testChecksum(const QByteArray& bytes)
{
    quint16 sum = 0;
    for (char c : bytes)
        sum = quint16(sum + quint8(c));
    return sum;
}

inline QByteArray withTestChecksum(QByteArray frame)
{
    const quint16 sum = testChecksum(frame);
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xff));
    return frame;
}

// Short form: AA BB, a length byte counting the payload and the checksum, the
// payload (command code first), and the sum of all bytes before the checksum,
// high byte first.
inline QByteArray testFrame(const QByteArray& payload)
{
    QByteArray f = QByteArray::fromHex("aabb");
    f.append(char(payload.size() + 2));
    f += payload;
    return withTestChecksum(f);
}

// Long form as the instrument sends it to the workbench: AA 55 and the length
// high byte first (no program sends this form, so the library builds none).
inline QByteArray testLongFrame(const QByteArray& payload)
{
    const int length = payload.size() + 2;
    QByteArray f = QByteArray::fromHex("aa55");
    f.append(char(length >> 8));
    f.append(char(length & 0xff));
    f += payload;
    return withTestChecksum(f);
}
