// The firmware image the updater sends: the chosen file's bytes, taken whole,
// with the CRC-32, length and version number announced to the instrument.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// CRC-32 of IEEE 802.3 / zlib over `count` bytes, continued from `previous`
// (0 starts a new computation).
quint32 crc32Update(quint32 previous, const char* bytes, qint64 count);
quint32 crc32Update(quint32 previous, const QByteArray& bytes);

class FirmwareImage
{
public:
    QByteArray imageData;  // the file's bytes; null until a file has been opened
    quint32 imageCrc = 0;
    qint32 imageVersion = 0;  // metadata change date as yyyyMMdd; 0 until a file was examined
    QString lastPath;         // full path of the last file chosen

    // Takes `path` as the new image: reads it whole (an unreadable file leaves
    // the image empty), derives CRC and version and returns the information
    // lines the window shows. lastPath becomes `path`.
    QStringList load(const QString& path);

    // An empty image counts as no firmware: there is nothing to send.
    bool hasFirmware() const { return !imageData.isEmpty(); }
};
