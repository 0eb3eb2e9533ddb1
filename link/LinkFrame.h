// Link frames of both programs: building a frame around a payload, checking one
// frame, and cutting the received byte stream into frames.
#pragma once

#include <QByteArray>
#include <QVector>

#include <vector>

// The workbench and the updater speak the same frame format with a few
// differences: the updater sends long frames with a little-endian length and
// accepts only short frames; the workbench sends only short frames and accepts
// long frames with a big-endian length.
enum class LinkFlavour { Workbench, Updater };

namespace LinkFrame {

constexpr quint8 HeadByte = 0xAA;
constexpr quint8 ShortTag = 0xBB;  // AA BB: one length byte
constexpr quint8 LongTag = 0x55;   // AA 55: two length bytes

enum class Check { Passed, HeaderFailure, LengthFailure, ChecksumFailure };

// One candidate frame and the outcome of its checks.
struct Checked {
    Check result = Check::HeaderFailure;
    QByteArray frame;    // the whole frame as received
    quint8 command = 0;  // set when passed
    QByteArray data;     // the bytes after the command code, set when passed
    bool passed() const { return result == Check::Passed; }
};

// 16-bit wrapping sum of the bytes, each taken as 0..255.
quint16 checksum(const char* bytes, int size);
inline quint16 checksum(const QByteArray& bytes)
{
    return checksum(bytes.constData(), bytes.size());
}

// The frame around `payload` (command code first). The workbench always uses
// the short form (the length byte wraps past 253 payload bytes); the updater
// switches to the long form, length low byte first, when payload + 2 > 255.
QByteArray build(const QByteArray& payload, LinkFlavour flavour);

// The largest payload whose length (payload + 2) the frame's length field can
// carry: 253 bytes in the workbench's short form, 65,533 in the updater's
// long form. A larger payload would go out with a wrapped length.
constexpr int maxPayload(LinkFlavour flavour)
{
    return flavour == LinkFlavour::Updater ? 0xFFFF - 2 : 0xFF - 2;
}

// Checks one whole candidate frame: header, length, checksum, then that it
// carries a command code and at least one data byte (a frame without them
// fails as ChecksumFailure). The updater accepts only the short form.
Checked check(const QByteArray& frame, LinkFlavour flavour);

}  // namespace LinkFrame

// Cuts the received byte stream into frames, one instance per connection.
// A frame whose declared length runs past the end of a chunk is kept and
// completed by the following chunks, however many it needs. A header pair
// inside a frame that passes never starts a frame; after a frame that fails,
// the search starts again at the next header candidate after its start, so
// garbage costs only itself. A header in noise whose declared length is still
// incomplete is given up as soon as the bytes behind it resolve into frames
// that end exactly where the received bytes end (other incomplete headers
// among them count as noise too).
class FrameSplitter
{
public:
    explicit FrameSplitter(LinkFlavour flavour);

    // Appends one chunk; returns every frame completed by it, checked, in
    // order of position (failed ones included, so the caller can log them;
    // a failed one only up to the next header candidate in it, where the
    // search resumes, so that no byte is reported twice).
    QVector<LinkFrame::Checked> feed(const QByteArray& chunk);
    // Forgets the incomplete tail (a new connection starts clean).
    void reset();
    // Bytes held back waiting for the rest of a frame.
    int pendingSize() const { return m_buffer.size(); }
    LinkFlavour flavour() const { return m_flavour; }

private:
    struct Span {
        int headerSize = 0;  // 0: not enough bytes to read the length
        int total = 0;       // declared size of the whole frame
    };
    int nextCandidate(int from) const;
    Span spanAt(int pos) const;
    LinkFrame::Check checkAt(int pos, int total) const;
    bool probeBehind(int head);
    void dropFront(int count);

    LinkFlavour m_flavour;
    QByteArray m_buffer;            // the incomplete tail, then the new chunk
    std::vector<quint16> m_prefix;  // m_prefix[i]: checksum of m_buffer[0, i); one more entry than bytes
    // The walk through the bytes behind an incomplete frame (at m_probeHead),
    // kept between chunks so that each byte is walked once while it waits.
    int m_probeHead = -1;
    int m_probePos = 0;     // where the walk goes on
    int m_probeFirst = -1;  // the first header candidate behind the incomplete frame
    // After a walk that succeeded: where it began in this feed, and the
    // first complete frame on it. The incomplete headers it walked over in
    // between are noise as well, without walking again behind each.
    int m_probeSureFrom = 0;
    int m_probeSure = -1;
};
