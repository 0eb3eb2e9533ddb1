// Reading a firmware file and deriving what the update command announces.
#include "FirmwareImage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

quint32 crc32Update(quint32 previous, const char* bytes, qint64 count)
{
    // zlib takes the length as uInt; feed larger buffers in slices.
    constexpr qint64 slice = qint64(1) << 30;
    uLong crc = previous;
    while (count > 0) {
        const qint64 n = qMin(count, slice);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), uInt(n));
        bytes += n;
        count -= n;
    }
    return quint32(crc);
}

quint32 crc32Update(quint32 previous, const QByteArray& bytes)
{
    return crc32Update(previous, bytes.constData(), bytes.size());
}

QStringList FirmwareImage::load(const QString& path)
{
    lastPath = path;

    imageData.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "firmware file not readable:" << path << file.errorString();
    } else {
        imageData = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            // Half a file is worse than none: it would be sent as a whole image.
            qDebug() << "firmware file read failed:" << path << file.errorString();
            imageData.clear();
        }
    }

    QStringList lines;
    lines << QCoreApplication::translate("DFUMain", "fileName ") + path;
    const QFileInfo info(path);
    if (info.exists()) {
        const QDateTime changed = info.metadataChangeTime();
        // Translated like the other lines: an English word in the Chinese
        // window reads as a fault.
        lines << QCoreApplication::translate("DFUMain", "creat time ") + changed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        imageVersion = changed.toString(QStringLiteral("yyyyMMdd")).toInt();
        lines << QCoreApplication::translate("DFUMain", "version %1").arg(imageVersion);
    }
    lines << QCoreApplication::translate("DFUMain", "len %1 Bytes").arg(imageData.size());
    imageCrc = crc32Update(0, imageData);
    lines << QCoreApplication::translate("DFUMain", "CRC 0x") + QString::number(imageCrc, 16).toUpper();
    return lines;
}
