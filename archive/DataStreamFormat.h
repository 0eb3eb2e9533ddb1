// Internal: the QDataStream version 18 (Qt_5_12) encodings used by the data
// file, written into a byte array and read back from a bounded byte range.
// The reader never trusts a length or count: each is checked against the bytes
// left, so a hostile input can neither run past its end nor make the reader
// reserve memory the input does not hold. Not part of the archive's public API.
#pragma once

#ifndef QH_ARCHIVE_INTERNAL
#error "DataStreamFormat.h is internal to the archive library: use ArchiveCodec.h"
#endif

#include "ReadingTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace archive_detail {

constexpr quint32 kNullLength = 0xFFFFFFFFu;  // null string / null byte array

// Why and where decoding stopped. Thrown inside the decoder only and turned
// into an error text at the public functions.
struct DecodeFailure {
    qint64 offset;  // byte position of the failing item in the outermost input
    QString reason;
    QStringList where;  // outermost first: archive, measurement, reading
};

// Appends encoded items to a byte array.
class DataWriter
{
public:
    explicit DataWriter(QByteArray& out) : m_out(out) {}

    void writeU8(quint8 v) { m_out.append(char(v)); }
    void writeBool(bool v) { m_out.append(char(v ? 1 : 0)); }
    void writeI32(qint32 v);
    void writeU32(quint32 v);
    void writeI64(qint64 v);
    void writeDouble(double v);
    void writeString(const QString& s);
    void writeDateTime(const QDateTime& dt);
    void writeReadingTime(const ReadingTime& t);
    void writePicture(const QImage& picture);

    // A nested byte array whose length is only known once it is written:
    // beginBlock() leaves room for the length, endBlock() fills it in.
    int beginBlock();
    void endBlock(int lengthPosition);

private:
    void writeDateAndTime(const QDate& date, const QTime& time, Qt::TimeSpec timeSpec);

    QByteArray& m_out;
};

// State shared by the readers of one input.
struct DecodeContext {
    explicit DecodeContext(qint64 inputSize);

    // Readings of one stored record share their Measurement's time: the last
    // time read is copied while the encoded time repeats.
    struct {
        qint64 jd = 0;
        quint32 msecs = 0;
        qint8 timeSpec = -1;
        qint32 offset = 0;
        ReadingTime value;
    } lastTime;

    // Readings' texts repeat: a stored record's values come from a narrow
    // range, dashed readings all read the same. A short text whose bytes
    // were decoded lately shares the string made then, which spares an
    // allocation per reading and the memory of identical copies.
    static constexpr quint32 kSharedTextBytes = 32;
    static constexpr int kRecentTextSetBits = 8;  // 256 sets of two places
    struct RecentText {
        quint32 bytes = 0;  // 0: an empty place
        char encoded[kSharedTextBytes];
        QString text;
    };
    std::vector<RecentText> recentTexts;                   // made on the first short text
    const QString emptyText = QString(QLatin1String(""));  // empty, not null

    // Decoded pictures may hold far more bytes than their PNG files (a picture
    // of one colour compresses a thousandfold), so pictures get an allowance of
    // their own: what is left of it for this input, in decoded bytes.
    quint64 pictureBudget;
};

// Reads encoded items from [begin, end); `base` is the position of `begin` in
// the outermost input, for error messages. Every failure throws DecodeFailure.
class DataReader
{
public:
    DataReader(const char* begin, const char* end, qint64 base, DecodeContext* context)
        : m_begin(begin),
          m_pos(begin),
          m_end(end),
          m_base(base),
          m_context(context)
    {
    }

    qint64 remaining() const { return m_end - m_pos; }
    qint64 offset() const { return m_base + (m_pos - m_begin); }
    bool atEnd() const { return m_pos == m_end; }

    quint8 readU8() { return quint8(*take(1)); }
    // Any byte other than 0 is true, as QDataStream reads a bool: a flipped
    // flag costs that flag, not the file.
    bool readBool() { return readU8() != 0; }
    qint32 readI32() { return qFromBigEndian<qint32>(take(4)); }
    quint32 readU32() { return qFromBigEndian<quint32>(take(4)); }
    qint64 readI64() { return qFromBigEndian<qint64>(take(8)); }
    double readDouble()
    {
        const quint64 bits = qFromBigEndian<quint64>(take(8));
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QString readString();
    // A string that is likely to repeat in this input (a reading's text):
    // the same value as readString(), sharing its storage with an equal
    // short string decoded lately.
    QString readRepeatedString();
    // A date-time; a local one is built through a time-zone lookup.
    QDateTime readDateTime() { return readReadingTime().toDateTime(); }
    // The same encoding, kept as a ReadingTime: a local time needs no lookup.
    ReadingTime readReadingTime();
    // A picture in two steps: takePicture() finds its bytes (the marker and
    // a PNG file walked chunk by chunk to its end) and moves past them;
    // decodePicture() checks its size and decodes it. A picture that is found
    // but does not decode leaves the reader where the next field starts.
    struct PictureBytes {
        const char* png = nullptr;  // null: no picture
        qint64 length = 0;
        qint64 offset = 0;  // of the PNG in the outermost input
        quint32 width = 0;
        quint32 height = 0;
        int bitsPerPixel = 0;
        bool deep = false;
        quint64 compressed = 0;  // bytes of IDAT data
    };
    PictureBytes takePicture();
    QImage decodePicture(const PictureBytes& picture);
    QImage readPicture() { return decodePicture(takePicture()); }

    // A nested byte array, returned as a reader over its bytes (no copy).
    DataReader readBlock()
    {
        const qint64 at = offset();
        quint32 length = readU32();
        if (length == kNullLength)
            length = 0;  // a null byte array holds nothing
        if (Q_UNLIKELY(length > remaining()))
            failLength(at, length);
        const qint64 blockBase = offset();
        const char* p = take(length);
        return DataReader(p, p + length, blockBase, m_context);
    }
    // The count of a list whose elements take at least `minElementBytes`
    // each; a count the remaining bytes cannot hold is a failure.
    quint32 readCount(qint64 minElementBytes);
    // The input must end here: trailing bytes mean the lengths do not match
    // the content, which is damage, not something to skip.
    void expectEnd();

    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failAt(qint64 offset, const QString& reason) const;

private:
    // n bytes, or a failure when fewer are left.
    const char* take(qint64 n)
    {
        if (Q_UNLIKELY(n > remaining()))
            failShort(n);
        const char* p = m_pos;
        m_pos += n;
        return p;
    }
    [[noreturn]] void failShort(qint64 needed) const;
    [[noreturn]] void failLength(qint64 at, quint32 length) const;
    // The bytes of a string after its length, checked; null when the
    // length says so.
    const char* takeStringBytes(quint32* bytes);
    // The string of bytes from takeStringBytes().
    QString stringOf(const char* p, quint32 bytes) const;

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    qint64 m_base;
    DecodeContext* m_context;
};

}  // namespace archive_detail
