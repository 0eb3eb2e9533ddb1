// The updater's protocol handler.
#include "SerialHandle.h"

#include <QTimer>

namespace flavet {

SerialHandle::SerialHandle(QObject* parent) : LinkHandler(LinkFlavour::Updater, parent)
{
    connect(&m_protocol, &UpdateProtocol::sendPayload, this,
            [this](const QByteArray& payload) { m_lastWritten = sendFrame(payload); });
    connect(&m_protocol, &UpdateProtocol::updatePicPercent, this, &LinkHandler::updatePicPercent);
    connect(&m_protocol, &UpdateProtocol::deviceInfo, this, &SerialHandle::deviceInfo);
    // The protocol reports an answer's bytes right after asking for it to be
    // sent: only what the link took counts as sent.
    connect(&m_protocol, &UpdateProtocol::blockAnswered, this, [this](qint64 offset, int count) {
        if (m_lastWritten)
            emit blockAnswered(offset, count);
    });
    connect(&m_protocol, &UpdateProtocol::blockTooLarge, this, &SerialHandle::blockTooLarge);
    connect(&m_protocol, &UpdateProtocol::upgradeResult, this, &SerialHandle::upgradeResult);
}

void SerialHandle::scheduleQueries()
{
    // The loader needs a moment after the port opens; the queries go out
    // whether or not it opened (a closed port drops them).
    QTimer::singleShot(300, this, [this] { sendFrame(UpdateProtocol::identifierQuery()); });
    QTimer::singleShot(600, this, [this] { sendFrame(UpdateProtocol::versionQuery()); });
}

bool SerialHandle::dispatchFrame(quint8 command, const QByteArray& data)
{
    m_protocol.handleCommand(command, data);
    return true;
}

}  // namespace flavet
