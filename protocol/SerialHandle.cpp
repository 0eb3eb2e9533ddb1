// Wires the decoder's signals to the handler's own.
#include "SerialHandle.h"

namespace tesmara {

SerialHandle::SerialHandle(QObject* parent) : LinkHandler(LinkFlavour::Workbench, parent)
{
    // Both constructors wire the decoder, so the window receives the decoder's signals whichever
    // constructor is used.
    connectDecoder();
}

SerialHandle::SerialHandle(const ReaderTiming& timing, QObject* parent)
    : LinkHandler(LinkFlavour::Workbench, timing, parent)
{
    connectDecoder();
}

void SerialHandle::setInform(InstrumentDecoder::InformFunction inform)
{
    m_decoder.setInform(std::move(inform));
}

// The override through which LinkHandler hands over each checked frame; the decoder's answer is
// returned unchanged.
bool SerialHandle::dispatchFrame(quint8 command, const QByteArray& data)
{
    return m_decoder.handleFrame(command, data);
}

void SerialHandle::connectDecoder()
{
    // MeasureData_T is passed by value in updateLiveData; registering it lets that signal cross
    // queued connections, which need the type known to the meta-type system.
    qRegisterMetaType<MeasureData_T>();
    // Signal-to-signal connections: each decoder emission is re-emitted by this object with the
    // same arguments.
    connect(&m_decoder, &InstrumentDecoder::updateLiveData, this, &SerialHandle::updateLiveData);
    connect(&m_decoder, &InstrumentDecoder::updateSetting, this, &SerialHandle::updateSetting);
    connect(&m_decoder, &InstrumentDecoder::updatePic, this, &SerialHandle::updatePic);
    connect(&m_decoder, &InstrumentDecoder::readFromDev, this, &SerialHandle::readFromDev);
    connect(&m_decoder, &InstrumentDecoder::printMsg, this, &SerialHandle::printMsg);
    connect(&m_decoder, &InstrumentDecoder::updateStartEndNumber, this, &SerialHandle::updateStartEndNumber);
    connect(&m_decoder, &InstrumentDecoder::updatePicPercent, this, &SerialHandle::updatePicPercent);
    connect(&m_decoder, &InstrumentDecoder::recordProgress, this, &SerialHandle::recordProgress);
    connect(&m_decoder, &InstrumentDecoder::pictureProgress, this, &SerialHandle::pictureProgress);
    connect(&m_decoder, &InstrumentDecoder::recordTransferDropped, this, &SerialHandle::recordTransferDropped);
    connect(&m_decoder, &InstrumentDecoder::pictureTransferDropped, this, &SerialHandle::pictureTransferDropped);
    connect(&m_decoder, &InstrumentDecoder::noPictures, this, &SerialHandle::noPictures);
}

}  // namespace tesmara
