// Answers in the instrument's order: for records a header (03) and a readings
// frame (04) each, then the end frame; for pictures a searching and a start
// header, the data frames, and after the last one the end header.
#include "SimInstrument.h"

#include "SimFrames.h"

namespace sim {

namespace {

// Writes the low 16 bits of v high byte first. put32 builds on it, so 0x00012345 goes out as 00 01
// 23 45.
void put16(QByteArray& out, int v)
{
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, int(v >> 16));
    put16(out, int(v & 0xFFFF));
}

// The payload is 03 '=', a zero word, then start, end and current as big-endian words. Ten bytes
// of date, time and settings follow, all zeros when there is no record.
QByteArray recordHeader(int start, int end, int current, const SimRecord* r)
{
    QByteArray p;
    p.append(char(0x03));
    p.append('=');
    put16(p, 0);
    put16(p, start);
    put16(p, end);
    put16(p, current);
    if (r) {
        const QDate date = r->time.date();
        const QTime time = r->time.time();
        // The year goes out as one byte counted from 2000, so 2024 is sent as 24.
        p.append(char(date.year() - 2000));
        p.append(char(date.month()));
        p.append(char(date.day()));
        p.append(char(time.hour()));
        p.append(char(time.minute()));
        p.append(char(r->material));
        p.append(char(r->impactDevice));
        p.append(char(r->impactDirection));
        p.append(char(0));
        p.append(char(r->unit));
    } else {
        p.append(QByteArray(10, '\0'));
    }
    return shortFrame(p);
}

QByteArray readingsFrame(const SimRecord& r)
{
    QByteArray p;
    p.append(char(0x04));
    p.append('=');
    for (const QByteArray& f : r.readings)
        p.append(f);
    p.append(r.upperLimit);
    p.append(r.lowerLimit);
    p.append(r.trailer);
    // The payload is two code bytes, six per reading and 18 for limits and trailer. 38 readings
    // make 248 bytes and fit the short form, while 39 make 254 and need the long one.
    return p.size() <= 253 ? shortFrame(p) : longFrame(p);
}

// The payload is 33 10, the phase, the number as a word and a 32-bit length. Phases 1, 2, 3 and FF
// are used below for searching, start, end and nothing found.
QByteArray pictureHeader(quint8 phase, int number, quint32 length)
{
    QByteArray p;
    p.append(char(0x33));
    p.append(char(0x10));
    p.append(char(phase));
    put16(p, number);
    put32(p, length);
    return shortFrame(p);
}

}  // namespace

SimInstrument::SimInstrument(QList<SimRecord> records, QList<SimPicture> pictures)
    : m_records(std::move(records)),
      m_pictures(std::move(pictures))
{
}

QByteArray SimInstrument::answer(const QByteArray& payload)
{
    if (payload.size() < 2)
        return {};
    const quint8 command = quint8(payload.at(0));
    const quint8 sub = quint8(payload.at(1));
    const QByteArray args = payload.mid(2);
    // Reads args bytes i and i+1 high byte first without checking the size, so each use sits
    // behind an args.size() test.
    auto arg16 = [&args](int i) { return int(quint8(args.at(i)) << 8 | quint8(args.at(i + 1))); };

    // Sub 4E asks for the settings report; any other sub changes a setting and gets no answer.
    if (command == 0x30) {
        if (sub == 0x4E)
            return settingsReport();
        setting(sub, args);
        return {};
    }
    if (command == 0x31 || command == 0x33) {
        const bool records = command == 0x31;
        // Argument 01 asks for everything (numbers 0 to FFFF) and 02 for the first and last stored
        // numbers. Sub 02 gives the range as two big-endian words.
        if (sub == 0x01 && args.size() >= 1 && quint8(args.at(0)) == 0x01)
            return records ? recordTransfer(0, 0xFFFF) : pictureTransfer(0, 0xFFFF);
        if (sub == 0x01 && args.size() >= 1 && quint8(args.at(0)) == 0x02) {
            if (records)
                return m_records.isEmpty() ? rangeAnswer(0, 0)
                                           : rangeAnswer(m_records.first().number, m_records.last().number);
            return m_pictures.isEmpty() ? pictureHeader(0xFF, 0, 0)
                                        : rangeAnswer(m_pictures.first().number, m_pictures.last().number);
        }
        if (sub == 0x02 && args.size() >= 4)
            return records ? recordTransfer(arg16(0), arg16(2)) : pictureTransfer(arg16(0), arg16(2));
    }
    return {};
}

void SimInstrument::setting(quint8 sub, const QByteArray& args)
{
    if (args.isEmpty())
        return;
    const quint8 v = quint8(args.at(0));
    switch (sub) {
    case 0x06: m_settings.scale = v; break;
    case 0x01:
    case 0x02: m_settings.material = v; break;
    case 0x03: m_settings.impactDirection = v; break;
    case 0x04: m_settings.impacts = v; break;
    case 0x05: m_settings.unit = v; break;
    case 0x07:
    case 0x08:
        // A limit uses only args bytes 2 and 3; with fewer than four bytes the stored limit is
        // left as it was.
        if (args.size() >= 4) {
            const quint16 raw = quint16(quint8(args.at(2)) << 8 | quint8(args.at(3)));
            (sub == 0x07 ? m_settings.upperRaw : m_settings.lowerRaw) = raw;
        }
        break;
    default: break;
    }
}

// Six setting bytes follow 02 00, then each limit as a zero word and its raw word, the same
// four-byte shape setting() reads a limit from.
QByteArray SimInstrument::settingsReport() const
{
    const SimSettings& s = m_settings;
    QByteArray p;
    p.append(char(0x02));
    p.append(char(0x00));
    p.append(char(s.material));
    p.append(char(s.impactDevice));
    p.append(char(s.impactDirection));
    p.append(char(s.impacts));
    p.append(char(s.unit));
    p.append(char(s.scale));
    put16(p, 0);
    put16(p, s.upperRaw);
    put16(p, 0);
    put16(p, s.lowerRaw);
    return shortFrame(p);
}

QByteArray SimInstrument::rangeAnswer(int first, int last) const
{
    return recordHeader(first, last, first, nullptr);
}

QByteArray SimInstrument::recordTransfer(int first, int last) const
{
    // Records are taken in list order, so start and end are the numbers of the first and last
    // match in that order.
    QList<const SimRecord*> chosen;
    for (const SimRecord& r : m_records)
        if (r.number >= first && r.number <= last)
            chosen.append(&r);
    QByteArray out;
    if (!chosen.isEmpty()) {
        const int start = chosen.first()->number;
        const int end = chosen.last()->number;
        for (const SimRecord* r : chosen) {
            out += recordHeader(start, end, r->number, r);
            out += readingsFrame(*r);
        }
    }
    // The end frame is appended even when nothing matched, so an empty range is answered with it
    // alone.
    out += shortFrame(QByteArray("\x03\x00", 2));
    return out;
}

QByteArray SimInstrument::pictureData(quint8 command, const QByteArray& bmp) const
{
    QByteArray out;
    int pos = 0;
    bool shortOne = true;
    while (pos < bmp.size()) {
        // Chunks alternate 240 and 3000 bytes, starting short, whatever is left. 5000 bytes go as
        // 240 short, 3000 long, 240 short, 1520 long; a 242-byte payload fits the short form, a
        // 3002-byte one does not.
        const int n = qMin(shortOne ? kShortChunk : kLongChunk, bmp.size() - pos);
        QByteArray p;
        p.append(char(command));
        p.append(char(0x20));
        p.append(bmp.constData() + pos, n);
        out += shortOne ? shortFrame(p) : longFrame(p);
        pos += n;
        shortOne = !shortOne;
    }
    return out;
}

QByteArray SimInstrument::pictureTransfer(int first, int last) const
{
    QByteArray out;
    int lastNumber = -1;
    for (const SimPicture& pic : m_pictures) {
        if (pic.number < first || pic.number > last)
            continue;
        // Each picture gets phase 1 with length 0, then phase 2 with its size, then its data
        // frames.
        out += pictureHeader(1, pic.number, 0);
        out += pictureHeader(2, pic.number, quint32(pic.bmp.size()));
        out += pictureData(0x33, pic.bmp);
        lastNumber = pic.number;
    }
    // With no picture in range the reply is the phase FF header alone, with no end header.
    if (lastNumber < 0)
        return pictureHeader(0xFF, 0, 0);
    out += pictureHeader(3, lastNumber, 0);
    return out;
}

QByteArray SimInstrument::liveReading(const QByteArray& text) const
{
    QByteArray p;
    p.append(char(0x01));
    p.append(char(0x00));
    p.append(field6(text));
    p.append(QByteArray(3, '\0'));
    p.append(char(0x40 + m_settings.unit));
    return shortFrame(p);
}

QByteArray SimInstrument::singlePicture(const QString& name, const QByteArray& bmp) const
{
    auto header = [&](quint8 phase) {
        QByteArray p;
        p.append(char(0x32));
        p.append(char(0x10));
        p.append(char(phase));
        p.append(name.toUtf8().left(20).leftJustified(20, '\0'));
        put32(p, quint32(bmp.size()));
        return shortFrame(p);
    };
    // Both headers carry the picture size; phase 1 comes before the data and phase 2 after it.
    return header(1) + pictureData(0x32, bmp) + header(2);
}

}  // namespace sim
