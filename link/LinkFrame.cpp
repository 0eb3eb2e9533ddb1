// Frame building, checking and the stream splitter of the device link.
#include "LinkFrame.h"

#include <algorithm>
#include <cstring>

namespace LinkFrame {
namespace {

bool isTag(quint8 b, LinkFlavour flavour)
{
    return b == ShortTag || (b == LongTag && flavour == LinkFlavour::Workbench);
}

// The checks of one frame of n bytes; `sum` is the checksum of its bytes
// before the last two (the caller computes it the cheapest way it can).
Check checkBytes(const uchar* b, int n, LinkFlavour flavour, quint16 sum)
{
    if (n < 2 || b[0] != HeadByte || !isTag(b[1], flavour))
        return Check::HeaderFailure;
    const bool isLong = b[1] == LongTag;
    if (isLong) {
        if (n < 6 || n != ((b[2] << 8) | b[3]) + 4)
            return Check::LengthFailure;
    } else if (n < 5 || n != b[2] + 3) {
        return Check::LengthFailure;
    }
    if (sum != quint16((b[n - 2] << 8) | b[n - 1]))
        return Check::ChecksumFailure;
    // A command code and at least one data byte.
    if (n < (isLong ? 8 : 7))
        return Check::ChecksumFailure;
    return Check::Passed;
}

Checked makeChecked(const uchar* b, int n, Check result)
{
    Checked c;
    c.result = result;
    c.frame = QByteArray(reinterpret_cast<const char*>(b), n);
    if (result == Check::Passed) {
        const int first = b[1] == LongTag ? 4 : 3;
        c.command = b[first];
        c.data = c.frame.mid(first + 1, n - first - 3);
    }
    return c;
}

}  // namespace

quint16 checksum(const char* bytes, int size)
{
    quint16 sum = 0;
    const auto* b = reinterpret_cast<const uchar*>(bytes);
    for (int i = 0; i < size; ++i)
        sum = quint16(sum + b[i]);
    return sum;
}

QByteArray build(const QByteArray& payload, LinkFlavour flavour)
{
    const int length = payload.size() + 2;
    QByteArray frame;
    frame.reserve(payload.size() + 6);
    frame.append(char(HeadByte));
    if (flavour == LinkFlavour::Updater && length > 255) {
        frame.append(char(LongTag));
        frame.append(char(length & 0xFF));
        frame.append(char((length >> 8) & 0xFF));
    } else {
        frame.append(char(ShortTag));
        frame.append(char(length & 0xFF));
    }
    frame.append(payload);
    const quint16 sum = checksum(frame);
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xFF));
    return frame;
}

Checked check(const QByteArray& frame, LinkFlavour flavour)
{
    const int n = frame.size();
    const quint16 sum = n >= 2 ? checksum(frame.constData(), n - 2) : 0;
    const auto* b = reinterpret_cast<const uchar*>(frame.constData());
    return makeChecked(b, n, checkBytes(b, n, flavour, sum));
}

}  // namespace LinkFrame

using namespace LinkFrame;

FrameSplitter::FrameSplitter(LinkFlavour flavour) : m_flavour(flavour), m_prefix(1, 0) {}

void FrameSplitter::reset()
{
    m_buffer.clear();
    m_prefix.assign(1, 0);
    m_probeHead = -1;
}

int FrameSplitter::nextCandidate(int from) const
{
    const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData());
    const int size = m_buffer.size();
    while (from < size - 1) {
        const void* hit = std::memchr(b + from, HeadByte, size_t(size - 1 - from));
        if (!hit)
            return -1;
        const int p = int(static_cast<const uchar*>(hit) - b);
        if (isTag(b[p + 1], m_flavour))
            return p;
        from = p + 1;
    }
    return -1;
}

FrameSplitter::Span FrameSplitter::spanAt(int pos) const
{
    const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData());
    const int left = m_buffer.size() - pos;
    Span s;
    if (b[pos + 1] == LongTag) {
        if (left >= 4) {
            s.headerSize = 4;
            s.total = ((b[pos + 2] << 8) | b[pos + 3]) + 4;
        }
    } else if (left >= 3) {
        s.headerSize = 3;
        s.total = b[pos + 2] + 3;
    }
    return s;
}

Check FrameSplitter::checkAt(int pos, int total) const
{
    const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData());
    const quint16 sum = total >= 2 ? quint16(m_prefix[size_t(pos + total - 2)] - m_prefix[size_t(pos)]) : 0;
    return checkBytes(b + pos, total, m_flavour, sum);
}

// Walks on through the bytes behind the incomplete frame at `head`. True
// when they cut into complete frames, the last of which passes and ends
// exactly at the end of the buffer: then the incomplete frame was a false
// header in noise, not a frame in transit. Another incomplete header behind
// it is walked over: noise as well when a frame that passes lies behind it,
// else it is walked again when more bytes come.
bool FrameSplitter::probeBehind(int head)
{
    if (m_probeHead != head) {
        if (head >= m_probeSureFrom && head < m_probeSure) {
            // Walked over by the walk that just succeeded, in bytes as they
            // are now: the walk behind it is the rest of that one.
            m_probeHead = head;
            m_probeFirst = nextCandidate(head + 1);
            return true;
        }
        m_probeHead = head;
        m_probePos = head + 1;
        m_probeFirst = -1;
    }
    const int size = m_buffer.size();
    int pos = m_probePos;
    const int from = pos;
    int resume = -1;    // the first incomplete header behind the last frame that passed
    int complete = -1;  // the first complete frame on this walk
    while (true) {
        const int p = nextCandidate(pos);
        if (p < 0) {
            // A last AA may start a header.
            m_probePos = resume >= 0 ? resume : std::max(pos, size - 1);
            return false;
        }
        if (m_probeFirst < 0)
            m_probeFirst = p;
        const Span s = spanAt(p);
        if (s.headerSize == 0 || p + s.total > size) {
            if (resume < 0)
                resume = p;
            pos = p + 1;
            continue;
        }
        if (complete < 0)
            complete = p;
        if (checkAt(p, s.total) == Check::Passed) {
            resume = -1;
            pos = p + s.total;
            if (pos == size) {
                m_probePos = pos;
                // Only the part walked now was walked in the bytes as they are.
                m_probeSureFrom = from;
                m_probeSure = complete;
                return true;
            }
        } else {
            pos = p + 1;
        }
    }
}

void FrameSplitter::dropFront(int count)
{
    if (count <= 0)
        return;
    if (count >= m_buffer.size()) {
        m_buffer.clear();
        m_prefix.assign(1, 0);
        return;
    }
    m_buffer.remove(0, count);
    m_prefix.erase(m_prefix.begin(), m_prefix.begin() + count);
}

QVector<Checked> FrameSplitter::feed(const QByteArray& chunk)
{
    QVector<Checked> out;
    m_probeSure = -1;  // positions move between feeds
    const int oldSize = m_buffer.size();
    m_buffer.append(chunk);
    const int size = m_buffer.size();
    if (size == 0)
        return out;
    const auto* b = reinterpret_cast<const uchar*>(m_buffer.constData());
    m_prefix.resize(size_t(size) + 1);
    for (int i = oldSize; i < size; ++i)
        m_prefix[size_t(i) + 1] = quint16(m_prefix[size_t(i)] + b[i]);

    int pos = 0;
    int keepFrom = size;
    bool waiting = false;  // an incomplete frame at keepFrom, probed behind
    while (true) {
        const int p = nextCandidate(pos);
        if (p < 0) {
            // A lone AA at the very end may be the first half of a header.
            if (size - 1 >= pos && b[size - 1] == HeadByte)
                keepFrom = size - 1;
            break;
        }
        const Span s = spanAt(p);
        if (s.headerSize == 0) {
            keepFrom = p;
            break;
        }
        if (p + s.total > size) {
            if (probeBehind(p)) {
                out.append(makeChecked(b + p, m_probeFirst - p, Check::LengthFailure));
                pos = m_probeFirst;
                m_probeHead = -1;
                continue;
            }
            keepFrom = p;
            waiting = true;
            break;
        }
        const Check result = checkAt(p, s.total);
        if (result == Check::Passed) {
            out.append(makeChecked(b + p, s.total, result));
            pos = p + s.total;
        } else {
            // The search goes on inside the failed frame: report it only up
            // to the next header candidate, so that no byte is reported twice
            // (a line full of header pairs would otherwise report each one's
            // whole declared length).
            const int next = nextCandidate(p + 1);
            const int end = next >= 0 && next < p + s.total ? next : p + s.total;
            out.append(makeChecked(b + p, end - p, result));
            pos = p + 1;
        }
    }
    if (waiting) {
        m_probeHead -= keepFrom;
        m_probePos -= keepFrom;
        if (m_probeFirst >= 0)
            m_probeFirst -= keepFrom;
    } else {
        m_probeHead = -1;
    }
    dropFront(keepFrom);
    return out;
}
