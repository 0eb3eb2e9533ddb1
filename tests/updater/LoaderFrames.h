// The loader's side of the link framing for the updater's tests, written apart
// from the link library so that the tests check the updater's frames against
// their own reading of the format (the loader's frames: testFrame).
#pragma once

#include "TestFrames.h"

#include <QByteArray>
#include <QList>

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
