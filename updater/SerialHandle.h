// The updater's protocol handler: the link core (port, reader thread, status
// timer, frames) with the update protocol behind it. Block requests are
// answered here at once; everything else reaches the window as signals.
#pragma once

#include "LinkHandler.h"
#include "UpdateProtocol.h"

#include <cstdint>

// In its own namespace: the workbench has a SerialHandle of its own, and
// one program must never link both.
namespace flavet {

class SerialHandle : public LinkHandler
{
    Q_OBJECT
public:
    explicit SerialHandle(QObject* parent = nullptr);

    // The copies of the opened image (the window sets them after each open).
    void setImageData(const QByteArray& data) { m_protocol.setImageData(data); }
    void setImageCrc(quint32 crc) { m_protocol.setImageCrc(crc); }
    void setImageVersion(qint32 version) { m_protocol.setImageVersion(version); }
    const UpdateProtocol& protocol() const { return m_protocol; }

    // The two queries sent after a connect, 300 and 600 ms later.
    void scheduleQueries();

signals:
    void deviceInfo(uint16_t type, uint16_t code, QString info);
    // The image bytes of an answer that was written to the link whole; an
    // answer the port did not take is not reported.
    void blockAnswered(qint64 offset, int count);
    void blockTooLarge(quint16 block, quint16 size);
    void upgradeResult(int status, QString text);

protected:
    bool dispatchFrame(quint8 command, const QByteArray& data) override;

private:
    UpdateProtocol m_protocol;
    bool m_lastWritten = false;  // whether the protocol's last payload went out
};

}  // namespace flavet
