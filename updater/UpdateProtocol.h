// The update protocol spoken with the instrument's firmware loader, without
// any port: payload builders for what the updater sends, and the decoding of
// the loader's messages (command 0x37) into block answers and news for the
// window. The link handler feeds it checked frames and sends what it asks for.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class UpdateProtocol : public QObject
{
    Q_OBJECT

public:
    static constexpr quint8 Command = 0x37;
    // Subcommands sent by the updater.
    static constexpr quint8 IdentifierQuery = 0x14;
    static constexpr quint8 VersionQuery = 0x12;
    static constexpr quint8 Upgrade = 0x20;
    static constexpr quint8 BlockAnswer = 0x30;
    static constexpr quint8 Backgrade = 0x10;
    // Subcommands sent by the loader; also the types reported by deviceInfo.
    static constexpr quint8 BlockRequest = 0x31;
    static constexpr quint8 Version = 0x13;
    static constexpr quint8 Identifier = 0x15;
    static constexpr quint8 Result = 0x11;
    static constexpr uint16_t BlockSent = 0xFFFF;  // deviceInfo type after each block answer
    static constexpr quint8 StatusCheckFailed = 3;

    explicit UpdateProtocol(QObject* parent = nullptr);

    // Payloads (command byte first) of the messages the updater sends.
    static QByteArray identifierQuery();  // 37 14 01
    static QByteArray versionQuery();     // 37 12 01
    static QByteArray upgradeCommand(quint32 length, quint32 crc, qint32 version);
    static QByteArray backgradeCommand();  // 37 10 01 00
    // The answer to a request for block `block` of `size` bytes: the block
    // number, then the image bytes of that block (none past the end).
    static QByteArray blockAnswer(const QByteArray& image, quint16 block, quint16 size);

    // The copies of the opened image; only the bytes answer block requests.
    void setImageData(const QByteArray& data) { m_imageData = data; }
    void setImageCrc(quint32 crc) { m_imageCrc = crc; }
    void setImageVersion(qint32 version) { m_imageVersion = version; }
    const QByteArray& imageData() const { return m_imageData; }
    quint32 imageCrc() const { return m_imageCrc; }
    qint32 imageVersion() const { return m_imageVersion; }

    // One checked frame: its command code and the bytes after it.
    void handleCommand(quint8 command, const QByteArray& data);

signals:
    // A payload to be framed and sent at once.
    void sendPayload(QByteArray payload);
    // Which image bytes the last answer carried (count 0 past the end);
    // emitted right after that answer's sendPayload.
    void blockAnswered(qint64 offset, int count);
    // A request whose answer would not fit one frame (blocks of 65,530 bytes
    // or more): nothing was sent, and the block does not count as answered.
    void blockTooLarge(quint16 block, quint16 size);
    void updatePicPercent(int arg);
    // Every result message (0x11), whatever its status; deviceInfo reports
    // only the failed check (status 3).
    void upgradeResult(int status, QString text);
    void deviceInfo(uint16_t type, uint16_t code, QString info);

private:
    void answerBlockRequest(const QByteArray& message);

    QByteArray m_imageData;
    quint32 m_imageCrc = 0;
    qint32 m_imageVersion = 0;
};
