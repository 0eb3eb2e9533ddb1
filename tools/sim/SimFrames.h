// The instrument's side of the link frames, written apart from link/ so the
// simulator checks the workbench's framing instead of agreeing with it by
// construction: frames in both forms (the long one with its length high byte
// first, as the instrument sends it) and a reader for the requests it gets.
#pragma once

#include <QByteArray>
#include <QList>

namespace sim {

// AA BB, one length byte; payload of at most 253 bytes.
QByteArray shortFrame(const QByteArray& payload);
// AA 55, two length bytes high byte first.
QByteArray longFrame(const QByteArray& payload);

// Collects the bytes the workbench writes and hands out the payloads of the
// short frames whose checksum is right. Anything else is skipped byte by byte
// until the next header, so garbage never blocks the requests behind it.
class RequestReader
{
public:
    QList<QByteArray> feed(const QByteArray& bytes);

private:
    QByteArray m_buffer;
};

}  // namespace sim
