// Frame layout: header, length (payload + 2), payload, 16-bit sum high byte first.
#include "SimFrames.h"

namespace sim {

namespace {

// Adds every byte already in the frame, header and length included, wrapping at 16 bits, and
// appends the result high byte first.
void appendSum(QByteArray& frame)
{
    quint16 sum = 0;
    for (char c : frame)
        sum = quint16(sum + quint8(c));
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xFF));
}

}  // namespace

QByteArray shortFrame(const QByteArray& payload)
{
    Q_ASSERT(payload.size() <= 253);
    QByteArray f;
    f.reserve(payload.size() + 5);
    f.append(char(0xAA));
    f.append(char(0xBB));
    // The length counts the payload and the two sum bytes, so a 253-byte payload gives 255, the
    // most one byte holds.
    f.append(char(payload.size() + 2));
    f.append(payload);
    appendSum(f);
    return f;
}

QByteArray longFrame(const QByteArray& payload)
{
    Q_ASSERT(payload.size() <= 65533);
    const int length = payload.size() + 2;
    QByteArray f;
    f.reserve(payload.size() + 6);
    f.append(char(0xAA));
    f.append(char(0x55));
    // High byte first: a 300-byte payload gives length 302, sent as 01 2E.
    f.append(char(length >> 8));
    f.append(char(length & 0xFF));
    f.append(payload);
    appendSum(f);
    return f;
}

QList<QByteArray> RequestReader::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    QList<QByteArray> out;
    int pos = 0;
    while (true) {
        const int head = m_buffer.indexOf("\xAA\xBB", pos);
        if (head < 0) {
            // Keep a trailing AA: it may be the first half of the next header.
            pos = m_buffer.endsWith('\xAA') ? m_buffer.size() - 1 : m_buffer.size();
            break;
        }
        pos = head;
        if (m_buffer.size() - head < 3)
            break;
        // The length covers payload and sum, so the whole frame is length + 3. Length 5 means a
        // 3-byte payload and 8 bytes in all.
        const int length = quint8(m_buffer.at(head + 2));
        const int total = length + 3;
        if (length < 3) {  // no room for a command code
            pos = head + 1;
            continue;
        }
        if (m_buffer.size() - head < total)
            break;
        quint16 sum = 0;
        for (int i = head; i < head + total - 2; ++i)
            sum = quint16(sum + quint8(m_buffer.at(i)));
        const quint16 sent =
            quint16(quint8(m_buffer.at(head + total - 2)) << 8 | quint8(m_buffer.at(head + total - 1)));
        // A bad sum or a too-small length advances by one byte only, so a true header inside the
        // rejected bytes is still found.
        if (sum != sent) {
            pos = head + 1;
            continue;
        }
        out.append(m_buffer.mid(head + 3, length - 2));
        pos = head + total;
    }
    // Only bytes before pos are dropped, so an incomplete frame starting at head waits for the
    // next feed.
    m_buffer.remove(0, pos);
    return out;
}

}  // namespace sim
