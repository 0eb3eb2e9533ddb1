// Command 01 to 04 (readings, settings, record transfers) and 32, 33
// (pictures). Announced lengths are only used for progress: buffers grow with
// the bytes that actually arrive, never with what a header claims.
#include "InstrumentDecoder.h"

#include "ArchiveCodec.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

namespace {

constexpr quint8 kEquals = 0x3D;  // '=': record header / readings frame
// First data byte of a picture frame: 0x10 marks a header carrying phase, number or name, and
// announced length; 0x20 marks data whose remaining bytes belong to the picture.
constexpr quint8 kPictureHeader = 0x10;
constexpr quint8 kPictureData = 0x20;

// Big-endian: 0x01 0x2C gives 300. Callers check the frame size before reading.
quint16 be16(const QByteArray& d, int i)
{
    return quint16(quint8(d.at(i)) << 8 | quint8(d.at(i + 1)));
}

// Two big-endian halves, high first: 00 01 86 A0 gives 100000.
quint32 be32(const QByteArray& d, int i)
{
    return quint32(be16(d, i)) << 16 | be16(d, i + 2);
}

// The instrument pads its texts; only printable ASCII up to '}' is text.
QString textOf(const QByteArray& bytes)
{
    QByteArray kept;
    kept.reserve(bytes.size());
    for (char c : bytes)
        if (quint8(c) >= 0x20 && quint8(c) <= 0x7D)
            kept.append(c);
    return QString::fromLatin1(kept);
}

// A reading's text as a number. Qt also reads "nan" and "inf"; the instrument
// never shows those as values, and one in a Measurement would poison its
// statistics and charts, so they stay texts like any other non-number.
float numberOf(const QString& text, bool* ok)
{
    const float v = text.toFloat(ok);
    if (!*ok || !std::isfinite(v)) {
        *ok = false;
        return 0;
    }
    return v;
}

struct Field {
    QString text;
    float value = 0;
    bool isNumber = false;
};

Field fieldOf(const QByteArray& bytes)
{
    Field f;
    f.text = textOf(bytes);
    // The text is kept even when it parses, so a reading can be shown as the instrument sent it.
    f.value = numberOf(f.text, &f.isNumber);
    return f;
}

// More bytes than announced (a header that understated the length) stay at
// 100: the progress never shows more than the whole.
int percentOf(int received, quint32 announced)
{
    if (announced == 0)
        return 0;
    return int(qMin<qint64>(qint64(received) * 100 / qint64(announced), 100));
}

}  // namespace

InstrumentDecoder::InstrumentDecoder(QObject* parent) : QObject(parent) {}

// Empty data is accepted and ignored. Only command 0x33 can return false. For command 03, '='
// marks a record header and a leading 0 marks the end frame; any other first byte is ignored.
bool InstrumentDecoder::handleFrame(quint8 command, const QByteArray& data)
{
    if (data.isEmpty())
        return true;
    switch (command) {
    case 0x01: liveReading(data); break;
    case 0x02: emit updateSetting(data); break;
    case 0x03:
        if (quint8(data.at(0)) == kEquals) {
            recordHeader(data);
        } else if (data.at(0) == 0) {
            // The end frame ends both taking and dropping. Otherwise the whole Archive is emitted.
            // The Archive itself stays until clearReaddataList.
            m_recordsOngoing = false;
            emit printMsg(QStringLiteral("     "));
            if (m_dropRecords) {
                m_dropRecords = false;
                emit recordTransferDropped();
            } else {
                emit readFromDev(archiveToBytes(m_archive));
            }
        }
        break;
    case 0x04:
        if (quint8(data.at(0)) == kEquals)
            recordReadings(data);
        break;
    case 0x32: singlePictureFrame(data); break;
    case 0x33: return pictureSequenceFrame(data);
    default: break;
    }
    return true;
}

// m_header is not reset, so lastRecordNumber and recordEndNumber keep the previous transfer's
// values until the next header.
void InstrumentDecoder::clearReaddataList()
{
    m_archive.measurements.clear();
    m_measurement.readings.clear();
    m_recordsOngoing = false;
    m_dropRecords = false;
    m_firstWholeRecord = 0;
    m_lastWholeRecord = 0;
    qDebug() << "clearReaddataList";
}

// The single picture, its name and its length are left as they are.
void InstrumentDecoder::clearPictures()
{
    m_picture_numbers.clear();
    m_pictures.clear();
    m_picture_lengths.clear();
    m_picture_starts.clear();
    m_current_pic.clear();
    m_current_pic_len = 0;
    m_announced_len = 0;
    m_current_number = -1;
    m_last_picture_number = 0;
    m_picturesOngoing = false;
    m_dropPictures = false;
}

void InstrumentDecoder::dropRecordTransfer()
{
    m_dropRecords = true;
}

void InstrumentDecoder::dropPictureTransfer()
{
    m_dropPictures = true;
}

// A picture counts as whole only when it has a start number, is not empty and its size equals the
// announced length. If 5000 bytes were announced and 4990 came, it is left out. Stored entries and
// the one in progress are checked alike.
QList<InstrumentDecoder::NumberedPicture> InstrumentDecoder::wholePictures() const
{
    QList<NumberedPicture> whole;
    auto take = [&whole](int number, const QByteArray& bytes, quint32 announced) {
        if (number >= 0 && !bytes.isEmpty() && quint32(bytes.size()) == announced)
            whole.append({number, bytes});
    };
    for (int i = 0; i < m_pictures.size(); ++i)
        take(m_picture_starts.value(i, -1), m_pictures.at(i), m_picture_lengths.value(i));
    take(m_current_number, m_current_pic, m_announced_len);
    return whole;
}

// Bytes 1 to 6 hold the text and byte 10 the unit plus 0x40, so 0x43 gives unit 3.
void InstrumentDecoder::liveReading(const QByteArray& d)
{
    if (d.size() < 11)
        return;
    const QString text = textOf(d.mid(1, 6));
    MeasureData_T r;
    r.value = numberOf(text, &r.isNumber);
    if (!r.isNumber) {
        r.text = text;
        // A non-number whose third character is '-' is marked dashed; the text is kept for
        // display.
        if (text.size() > 3)
            r.isDashed = text.at(2) == QLatin1Char('-');
    }
    r.unit = quint8(quint8(d.at(10)) - 0x40);
    emit updateLiveData(r);
}

// Offsets 3, 5 and 7 hold the big-endian start, end and current record numbers. Bytes 9 to 13 hold
// year-2000, month, day, hour and minute, and 14 to 16 and 18 the settings; byte 17 is not read.
// The readings frame that follows completes the record.
void InstrumentDecoder::recordHeader(const QByteArray& d)
{
    if (d.size() < 19)
        return;
    if (m_dropRecords) {
        // The instrument goes on sending what was asked for; only where it is
        // is still of interest.
        emit recordProgress(be16(d, 7), be16(d, 3), be16(d, 5));
        return;
    }
    auto at = [&d](int i) { return quint8(d.at(i)); };
    m_header.start = be16(d, 3);
    m_header.end = be16(d, 5);
    m_header.current = be16(d, 7);
    m_header.year = at(9);
    m_header.month = at(10);
    m_header.day = at(11);
    m_header.hour = at(12);
    m_header.minute = at(13);
    m_header.material = at(14);
    m_header.impactDevice = at(15);
    m_header.impactDirection = at(16);
    m_header.unit = at(18);
    m_measurement.readings.clear();
    m_recordsOngoing = true;
    emit updateStartEndNumber(m_header.start, m_header.end);
    emit recordProgress(m_header.current, m_header.start, m_header.end);
}

void InstrumentDecoder::recordReadings(const QByteArray& d)
{
    if (d.size() < 7 || m_dropRecords)
        return;
    QList<Field> fields;
    // Fields are six bytes from offset 1. A 30-byte frame gives five fields at 1, 7, 13, 19 and
    // 25, and the last holds only 5 bytes.
    const int count = d.size() / 6;
    for (int k = 0; k < count; ++k)
        fields.append(fieldOf(d.mid(1 + 6 * k, 6)));  // mid() cuts the last field at the end

    double upper = 0;
    double lower = 0;
    // The last three fields are not readings: the final one is discarded, then come the lower and
    // upper limits. From five fields, two readings remain. With fewer than three fields, all are
    // readings and both limits stay 0.
    if (fields.size() >= 3) {
        fields.removeLast();
        lower = fields.takeLast().value;
        upper = fields.takeLast().value;
    }
    QDebug values = qDebug();
    for (const Field& f : fields)
        values << f.value;

    const RecordHeader& h = m_header;
    m_measurement.readings.clear();
    // A month or day out of range gives an invalid QDate, and so an invalid time for the record.
    m_measurement.time = QDateTime(QDate(2000 + h.year, h.month, h.day), QTime(h.hour, h.minute, 0));
    m_measurement.name = QString::number(h.current);
    m_measurement.material = h.material;
    m_measurement.impactDevice = h.impactDevice;
    m_measurement.impactDirection = h.impactDirection;
    m_measurement.unit = h.unit;
    // Unit 7 is the strength system (2), and every other unit the hardness system (1), as in
    // DeviceSettings.
    m_measurement.scale = h.unit == 7 ? 2 : 1;
    m_measurement.upperLimit = upper;
    m_measurement.lowerLimit = lower;
    for (const Field& f : fields) {
        MeasureData_T r;
        r.value = f.value;
        r.isNumber = f.isNumber;
        r.text = f.text;
        r.unit = h.unit;
        r.time = m_measurement.time;
        m_measurement.readings.append(r);
    }
    // The record counts as whole only now, with its header and readings both in; the first and
    // last whole numbers follow from it.
    m_archive.measurements.append(m_measurement);
    if (m_archive.measurements.size() == 1)
        m_firstWholeRecord = h.current;
    m_lastWholeRecord = h.current;

    // The Archive takes its name and creation time from the record whose number equals the
    // transfer's start.
    if (h.current == h.start) {
        m_archive.createTime = m_measurement.time;
        m_archive.name = QCoreApplication::translate("SerialHandle", "从设备上传") +
                         m_measurement.time.toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (h.current != h.end) {
        emit printMsg(QCoreApplication::translate("SerialHandle", "正在读取第") + QString::number(h.current) +
                      QStringLiteral("/") + QString::number(h.end) +
                      QCoreApplication::translate("SerialHandle", "条数据"));
    }
}

// A header needs 26 bytes: phase at 1, a NUL-ended UTF-8 name at 2 to 21, and a big-endian length
// at 22 to 25. Phase 1 empties the buffer and phase 2 reports the picture done. Data frames append
// whatever they carry, whatever the phase.
void InstrumentDecoder::singlePictureFrame(const QByteArray& d)
{
    const quint8 kind = quint8(d.at(0));
    if (kind == kPictureHeader) {
        if (d.size() < 26)
            return;
        QByteArray name = d.mid(2, 20);
        const int zero = name.indexOf('\0');
        if (zero >= 0)
            name.truncate(zero);
        m_pic_file_name = QString::fromUtf8(name);
        m_pic_len = be32(d, 22);
        qDebug() << d.size() << "m_pic_file_name" << m_pic_file_name << "m_pic_len" << m_pic_len;
        const quint8 phase = quint8(d.at(1));
        if (phase == 1) {
            m_single_pic.clear();
            emit updatePicPercent(1);
        } else if (phase == 2) {
            emit updatePic(1, QString());
            emit updatePicPercent(100);
        }
    } else if (kind == kPictureData) {
        m_single_pic.append(d.constData() + 1, d.size() - 1);
        emit updatePicPercent(percentOf(m_single_pic.size(), m_pic_len));
        qDebug() << m_single_pic.size();
    }
}

bool InstrumentDecoder::pictureSequenceFrame(const QByteArray& d)
{
    const quint8 kind = quint8(d.at(0));
    if (kind == kPictureData) {
        if (m_dropPictures)
            return true;
        m_current_pic.append(d.constData() + 1, d.size() - 1);
        emit updatePicPercent(percentOf(m_current_pic.size(), m_current_pic_len));
        return true;
    }
    if (kind != kPictureHeader)
        return true;
    // A header needs phase at 1, the number at 2 and 3, and the length at 4 to 7.
    if (d.size() < 8)
        return false;  // the link logs the whole frame as a failed sum check
    const int number = be16(d, 2);
    m_current_pic_len = be32(d, 4);
    qDebug() << "m_pic_file_name" << number << "m_pic_len" << m_current_pic_len;
    const quint8 phase = quint8(d.at(1));

    // Stores the buffer with the length and number of its start header, unless the buffer is
    // empty. Data arriving after this has number -1 and is never counted whole.
    auto keepCurrent = [this] {
        if (!m_current_pic.isEmpty()) {
            m_pictures.append(m_current_pic);
            m_picture_lengths.append(m_announced_len);
            m_picture_starts.append(m_current_number);
        }
        // Data from here on follows no start header until the next one.
        m_current_number = -1;
    };
    // While dropping, searching and start headers only save what was being received and report the
    // number.
    if (m_dropPictures && (phase == 1 || phase == 2)) {
        // The picture received when the sequence was dropped is kept (whole or
        // not: wholePictures tells); nothing of the pictures after it is.
        keepCurrent();
        m_current_pic.clear();
        emit pictureProgress(number);
        return true;
    }
    switch (phase) {
    case 1:
        keepCurrent();
        m_current_pic.clear();
        m_picturesOngoing = true;
        m_last_picture_number = number;
        emit pictureProgress(number);
        emit printMsg(QCoreApplication::translate("SerialHandle", "正在检索编号") + QString::number(number) +
                      QCoreApplication::translate("SerialHandle", " 的图片"));
        break;
    case 2:
        // Every start header's number is listed even if none of its data arrives, so this list can
        // be longer than m_pictures.
        m_picture_numbers.append(number);
        keepCurrent();
        m_current_pic.clear();
        // Copied here because every later header overwrites m_current_pic_len, even searching
        // ones; the picture is checked against its own start header's length.
        m_announced_len = m_current_pic_len;
        m_current_number = number;
        m_last_picture_number = number;
        m_picturesOngoing = true;
        emit pictureProgress(number);
        emit updatePicPercent(1);
        emit printMsg(QCoreApplication::translate("SerialHandle", "正在读取编号") + QString::number(number) +
                      QCoreApplication::translate("SerialHandle", " 的图片"));
        break;
    case 3:
        qDebug() << "结束" << number;
        keepCurrent();
        // Moved into the list above; cleared so that a repeated end header
        // does not store the same picture twice.
        m_current_pic.clear();
        m_picturesOngoing = false;
        if (m_dropPictures) {
            m_dropPictures = false;
            emit printMsg(QStringLiteral("     "));
            emit pictureTransferDropped();
            break;
        }
        emit updatePic(2, m_pic_file_name);
        emit updatePicPercent(100);
        emit printMsg(QStringLiteral("     "));
        break;
    // No pictures: the sequence and any dropping end. The picture buffer is left as it is, not
    // stored.
    case 0xFF:
        m_picturesOngoing = false;
        m_dropPictures = false;
        emit noPictures();
        inform(QCoreApplication::translate("SerialHandle", "设备上没有图片！"));
        break;
    default: break;
    }
    return true;
}

// Goes through the function given to setInform; without one, the text is only logged as a warning.
void InstrumentDecoder::inform(const QString& text)
{
    if (m_inform)
        m_inform(text);
    else
        qWarning().noquote() << text;
}
