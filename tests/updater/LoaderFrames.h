// The loader's side of the link framing for the updater's tests, written apart
// from the link library so that the tests check the updater's frames against
// their own reading of the format.
#pragma once

#include <QByteArray>
#include <QList>

// A frame as the loader sends it: AA BB, a length byte counting the payload
// and the checksum, the payload, and the 16-bit sum, high byte first.
inline QByteArray loaderFrame(const QByteArray& payload)
{
    QByteArray f = QByteArray::fromHex("AABB");
    f.append(char(payload.size() + 2));
    f.append(payload);
    quint16 sum = 0;
    for (char c : qAsConst(f))
        sum = quint16(sum + quint8(c));
    f.append(char(sum >> 8));
    f.append(char(sum & 0xFF));
    return f;
}

// Cuts the complete frames the updater sent (short form, or its long form
// AA 55 with the length low byte first) off the front of `pending` and
// returns their payloads; an incomplete frame stays for the next bytes.
inline QList<QByteArray> takeUpdaterPayloads(QByteArray& pending)
{
    QList<QByteArray> payloads;
    for (;;) {
        const int head = pending.indexOf(char(0xAA));
        if (head < 0 || pending.size() < head + 4)
            break;
        pending.remove(0, head);
        const bool isLong = quint8(pending.at(1)) == 0x55;
        const int lengthSize = isLong ? 2 : 1;
        const int length = isLong ? quint8(pending.at(2)) | quint8(pending.at(3)) << 8 : quint8(pending.at(2));
        const int total = 2 + lengthSize + length;
        if (pending.size() < total)
            break;
        payloads << pending.mid(2 + lengthSize, length - 2);
        pending.remove(0, total);
    }
    return payloads;
}
