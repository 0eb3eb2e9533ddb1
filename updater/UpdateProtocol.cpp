// Encoding and decoding of the firmware loader's messages.
#include "UpdateProtocol.h"

#include "LinkFrame.h"

#include <QDebug>
#include <QMetaType>

namespace {

// Writes the value low byte first; for example, 0x1234 appends 0x34, then 0x12.
void appendLe16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Four bytes, least significant first; for example, 0x01020304 appends 04 03 02 01.
void appendLe32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Little-endian number from bytes [from, from + count) of `message`; bytes
// the loader left out count as 0.
quint32 readLe(const QByteArray& message, int from, int count)
{
    quint32 v = 0;
    // Stops at the end of the message, so a three-byte version reads as a 24-bit number with its
    // top byte 0.
    for (int i = 0; i < count && from + i < message.size(); ++i)
        v |= quint32(quint8(message.at(from + i))) << (8 * i);
    return v;
}

}  // namespace

UpdateProtocol::UpdateProtocol(QObject* parent) : QObject(parent)
{
    // Lets queued connections and signal spies carry the deviceInfo arguments.
    qRegisterMetaType<uint16_t>("uint16_t");
}

QByteArray UpdateProtocol::identifierQuery()
{
    return QByteArray::fromHex("371401");
}

QByteArray UpdateProtocol::versionQuery()
{
    return QByteArray::fromHex("371201");
}

QByteArray UpdateProtocol::upgradeCommand(quint32 length, quint32 crc, qint32 version)
{
    // The upgrade payload is 15 bytes: the two command bytes, the length, the CRC, the single byte
    // 0x01 and the version, with each number in four little-endian bytes.
    QByteArray out = QByteArray::fromHex("3720");
    appendLe32(out, length);
    appendLe32(out, crc);
    out.append(char(0x01));
    appendLe32(out, quint32(version));
    return out;
}

QByteArray UpdateProtocol::backgradeCommand()
{
    return QByteArray::fromHex("37100100");
}

QByteArray UpdateProtocol::blockAnswer(const QByteArray& image, quint16 block, quint16 size)
{
    QByteArray out = QByteArray::fromHex("3730");
    appendLe16(out, block);
    // The product is taken in 64 bits, so block 65535 of 65535 bytes cannot overflow. mid() clips
    // the last block: for a 1000-byte image, block 3 of 256 starts at 768 and carries 232 bytes.
    const qint64 start = qint64(block) * size;
    if (start < image.size())
        out.append(image.mid(int(start), size));
    return out;
}

void UpdateProtocol::handleCommand(quint8 command, const QByteArray& data)
{
    if (command != Command || data.isEmpty())
        return;
    const quint8 sub = quint8(data.at(0));
    const QByteArray message = data.mid(1);  // what follows the subcommand
    switch (sub) {
    case BlockRequest:
        // Three bytes are enough, because readLe counts a missing high byte of the size as 0.
        if (message.size() >= 3)
            answerBlockRequest(message);
        break;
    case Version:
        if (message.size() >= 3)
            emit deviceInfo(Version, 0, QString::number(readLe(message, 0, 4)));
        break;
    case Identifier:
        if (message.size() >= 12)
            emit deviceInfo(Identifier, 0, QString::fromLatin1(message.left(12).toHex().toUpper()));
        break;
    case Result:
        if (message.size() >= 7) {
            const quint8 status = quint8(message.at(0));
            const QString text = QString::fromUtf8(message.mid(1, 6));
            // Only a failed check reaches deviceInfo. Every status, including 0, goes out as
            // upgradeResult.
            if (status == StatusCheckFailed) {
                emit deviceInfo(Result, status, text);
                qDebug() << "upgrade result" << data.toHex().toUpper();
            }
            emit upgradeResult(status, text);
        }
        break;
    default: break;
    }
}

void UpdateProtocol::answerBlockRequest(const QByteArray& message)
{
    if (m_imageData.isEmpty())
        return;  // nothing opened: the loader asks too early or for someone else
    const quint16 block = quint16(readLe(message, 0, 2));
    const quint16 size = quint16(readLe(message, 2, 2));
    const QByteArray answer = blockAnswer(m_imageData, block, size);
    // The size is checked before anything is sent, so an oversized block produces only
    // blockTooLarge and never blockAnswered.
    if (answer.size() > LinkFrame::maxPayload(LinkFlavour::Updater)) {
        qWarning() << "block" << block << "of" << size << "bytes does not fit a frame; not sent";
        emit blockTooLarge(block, size);
        return;
    }
    emit sendPayload(answer);
    // The count excludes the four header bytes (the command, the subcommand and the two-byte block
    // number), so a block past the end counts 0.
    emit blockAnswered(qint64(block) * size, answer.size() - 4);
    // The +1 shows progress from the first block. For a 1000-byte image, block 3 of 256 gives 768
    // * 100 / 1000 + 1 = 77.
    emit updatePicPercent(int(qint64(block) * size * 100 / m_imageData.size() + 1));
    emit deviceInfo(BlockSent, 0, QString());
}
