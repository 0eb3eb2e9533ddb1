// tesmara's protocol handler: the link core (port, reader thread, frames,
// status timer) with the instrument protocol on top. Checked frames go to an
// InstrumentDecoder; its signals come out here under the names the window
// connects to.
#pragma once

#include "ArchiveModel.h"
#include "InstrumentDecoder.h"
#include "LinkHandler.h"

#include <QByteArray>
#include <QList>
#include <QString>

// In its own namespace: the updater has a SerialHandle of its own, and one
// program must never link both.
namespace tesmara {

class SerialHandle : public LinkHandler
{
    Q_OBJECT

public:
    explicit SerialHandle(QObject* parent = nullptr);
    // With the reader's timing given (tests and tools).
    SerialHandle(const ReaderTiming& timing, QObject* parent = nullptr);

    // The box "设备上没有图片！" and any other message for the user goes
    // through this; the window hands in its UserPrompts.
    void setInform(InstrumentDecoder::InformFunction inform);

    // Before 31 01 01 and 31 01 02.
    void clearReaddataList() { m_decoder.clearReaddataList(); }
    // A record transfer under way: begun, not ended (see InstrumentDecoder).
    bool recordTransferOngoing() const { return m_decoder.recordTransferOngoing(); }
    int recordsReceived() const { return m_decoder.recordsReceived(); }
    int lastRecordNumber() const { return m_decoder.lastRecordNumber(); }
    int firstWholeRecordNumber() const { return m_decoder.firstWholeRecordNumber(); }
    int lastWholeRecordNumber() const { return m_decoder.lastWholeRecordNumber(); }
    int recordEndNumber() const { return m_decoder.recordEndNumber(); }
    const Archive& receivedArchive() const { return m_decoder.receivedArchive(); }
    // Stop taking the transfer under way (see InstrumentDecoder).
    void dropRecordTransfer() { m_decoder.dropRecordTransfer(); }
    void dropPictureTransfer() { m_decoder.dropPictureTransfer(); }
    // Before 33 01 01 and 33 01 02.
    void clearPictures() { m_decoder.clearPictures(); }
    // A picture sequence under way, the pictures of it that arrived whole
    // and the last number announced (see InstrumentDecoder).
    bool pictureTransferOngoing() const { return m_decoder.pictureTransferOngoing(); }
    QList<InstrumentDecoder::NumberedPicture> wholePictures() const { return m_decoder.wholePictures(); }
    int lastPictureNumber() const { return m_decoder.lastPictureNumber(); }

    // Copies, to be taken when updatePic arrives: arg 1 the single picture,
    // arg 2 the numbered pictures and their numbers (index-aligned when every
    // announced picture brought data).
    QByteArray singlePicture() const { return m_decoder.singlePicture(); }
    QList<QByteArray> pictures() const { return m_decoder.pictures(); }
    QList<int> pictureNumbers() const { return m_decoder.pictureNumbers(); }
    QString picFileName() const { return m_decoder.picFileName(); }
    // The length each picture of pictures() was announced with.
    QList<quint32> pictureLengths() const { return m_decoder.pictureLengths(); }

signals:
    void updateLiveData(MeasureData_T data);
    void updateSetting(QByteArray s);
    void updatePic(int arg, QString s);
    void readFromDev(QByteArray s);
    void printMsg(QString s);
    void updateStartEndNumber(int start, int end);
    void recordProgress(int current, int start, int end);
    void pictureProgress(int number);
    void recordTransferDropped();
    void pictureTransferDropped();
    void noPictures();

protected:
    bool dispatchFrame(quint8 command, const QByteArray& data) override;

private:
    void connectDecoder();

    InstrumentDecoder m_decoder;
};

}  // namespace tesmara
