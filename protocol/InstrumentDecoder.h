// Decodes the instrument's checked frames (command code and data) into
// readings, settings reports, record transfers and pictures, and holds the
// receive state between frames. Runs without any window: SerialHandle feeds
// it from the link, tests feed it directly.
#pragma once

#include "ArchiveModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class InstrumentDecoder : public QObject
{
    Q_OBJECT

public:
    // Shows a message to the user (the window adapts it to its message box);
    // without one the text only goes to the debug log.
    using InformFunction = std::function<void(const QString& text)>;

    explicit InstrumentDecoder(QObject* parent = nullptr);

    void setInform(InformFunction inform) { m_inform = std::move(inform); }

    // One frame that passed the link checks. Returns false when the frame is
    // rejected (a picture-sequence header too short to read); the caller logs
    // it like a frame that failed its sum check.
    bool handleFrame(quint8 command, const QByteArray& data);

    // Before 31 01 01 and 31 01 02: empties the Measurements of the Archive
    // being received and the readings of the Measurement being received.
    void clearReaddataList();
    // A record transfer has begun (a record header came) and not ended; how
    // many records arrived whole, and the last record number announced.
    bool recordTransferOngoing() const { return m_recordsOngoing; }
    int recordsReceived() const { return m_archive.measurements.size(); }
    // The number of the last record announced (the one being received while
    // its readings have not come yet).
    int lastRecordNumber() const { return m_header.current; }
    // The numbers of the first and the last record that came whole (header
    // and readings); 0 while none has.
    int firstWholeRecordNumber() const { return m_firstWholeRecord; }
    int lastWholeRecordNumber() const { return m_lastWholeRecord; }
    // The last record number of the transfer, from its headers (0 before any).
    int recordEndNumber() const { return m_header.end; }
    // The Archive of the record transfer as it stands: the records that came
    // whole, in order.
    const Archive& receivedArchive() const { return m_archive; }
    // Stops taking the record transfer under way: its headers still report
    // progress (recordProgress) but change nothing, its readings frames are
    // dropped, and its end frame ends it as usual with the records that came
    // before. clearReaddataList ends the dropping.
    void dropRecordTransfer();
    bool droppingRecords() const { return m_dropRecords; }
    // Before 33 01 01 and 33 01 02: empties the picture sequence's lists and
    // the picture being received. The single picture is kept.
    void clearPictures();
    // A picture sequence has begun (a searching or start header came) and
    // not ended.
    bool pictureTransferOngoing() const { return m_picturesOngoing; }
    // The number of the last searching or start header.
    int lastPictureNumber() const { return m_last_picture_number; }
    // Stops taking the picture sequence under way: its data frames are
    // dropped and its headers only report progress; the pictures that came
    // whole before stay, and its end header ends it as usual.
    // clearPictures ends the dropping.
    void dropPictureTransfer();
    bool droppingPictures() const { return m_dropPictures; }
    struct NumberedPicture {
        int number = 0;
        QByteArray bytes;
    };
    // The pictures of the sequence so far, the one being received included,
    // that hold exactly the bytes their start header announced, each with
    // that header's number. Data that came without a start header of its own
    // (the header was lost) is in none of them.
    QList<NumberedPicture> wholePictures() const;

    // Copies of what arrived; read them when updatePic is emitted.
    QByteArray singlePicture() const { return m_single_pic; }
    QList<QByteArray> pictures() const { return m_pictures; }
    QList<int> pictureNumbers() const { return m_picture_numbers; }
    QString picFileName() const { return m_pic_file_name; }
    // The length each entry of pictures() was announced with; a picture that
    // holds fewer bytes lost some on the way.
    QList<quint32> pictureLengths() const { return m_picture_lengths; }

signals:
    void updateLiveData(MeasureData_T data);
    void updateSetting(QByteArray s);
    void updateStartEndNumber(int start, int end);
    void printMsg(QString s);
    void readFromDev(QByteArray s);
    void updatePic(int arg, QString s);
    void updatePicPercent(int arg);
    // A record header of a transfer (not a range answer) came: record
    // `current` of `start` .. `end` follows.
    void recordProgress(int current, int start, int end);
    // A picture header (searching or start) of a sequence came.
    void pictureProgress(int number);
    // The end of a transfer that was being dropped: no readFromDev or
    // updatePic follows for it.
    void recordTransferDropped();
    void pictureTransferDropped();
    // The instrument has no pictures (the sequence ends; the box is shown
    // through the inform function).
    void noPictures();

private:
    struct RecordHeader {
        quint16 start = 0;
        quint16 end = 0;
        quint16 current = 0;
        quint8 year = 0, month = 0, day = 0, hour = 0, minute = 0;
        quint8 material = 0, impactDevice = 0, impactDirection = 0, unit = 0;
    };

    void liveReading(const QByteArray& d);
    void recordHeader(const QByteArray& d);
    void recordReadings(const QByteArray& d);
    void singlePictureFrame(const QByteArray& d);
    bool pictureSequenceFrame(const QByteArray& d);
    void inform(const QString& text);

    InformFunction m_inform;

    Archive m_archive;  // the record transfer being received
    bool m_recordsOngoing = false;
    bool m_dropRecords = false;
    bool m_dropPictures = false;
    int m_firstWholeRecord = 0;
    int m_lastWholeRecord = 0;
    Measurement m_measurement;  // the record being received
    RecordHeader m_header;      // the last record header

    QString m_pic_file_name;
    quint32 m_pic_len = 0;
    QByteArray m_single_pic;
    quint32 m_current_pic_len = 0;
    quint32 m_announced_len = 0;  // of the picture being received, from its start header
    QByteArray m_current_pic;
    QList<int> m_picture_numbers;
    QList<QByteArray> m_pictures;
    QList<quint32> m_picture_lengths;
    // For each entry of m_pictures, the number of the start header its data
    // followed, -1 when none did; m_current_number is that of the picture
    // being received.
    QList<int> m_picture_starts;
    int m_current_number = -1;
    int m_last_picture_number = 0;
    bool m_picturesOngoing = false;
};
