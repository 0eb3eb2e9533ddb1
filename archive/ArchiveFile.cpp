// Saving and opening the data file; the bytes come from ArchiveCodec.
#include "ArchiveFile.h"

#include "ArchiveCodec.h"
#include "RecordFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QtEndian>

namespace {

// Qt 5 holds a file's bytes in one QByteArray, which stays below 2 GiB.
constexpr qint64 kMaxFileSize = (qint64(1) << 31) - 4096;
constexpr int kMaxFileNameBytes = 255;

QString cannotWrite(const QString& path, const QString& reason)
{
    return QObject::tr("无法写入文件“%1”：%2。原有文件保持不变。").arg(path, reason);
}

// The whole file, or nothing and the reason. Pipes and devices are read in
// pieces, never past the largest size a data file can have.
std::optional<QByteArray> readWholeFile(QFile& file, QString* reason)
{
    QByteArray bytes;
    if (!file.isSequential()) {
        if (file.size() > kMaxFileSize) {
            *reason = QObject::tr("文件过大，不是数据文件");
            return std::nullopt;
        }
        bytes = file.readAll();
        if (file.error() != QFile::NoError || bytes.size() != file.size()) {
            *reason = file.errorString();
            return std::nullopt;
        }
        return bytes;
    }
    constexpr qint64 kPiece = 1 << 20;
    for (;;) {
        const int at = bytes.size();
        if (at > kMaxFileSize - kPiece) {
            *reason = QObject::tr("文件过大，不是数据文件");
            return std::nullopt;
        }
        bytes.resize(at + int(kPiece));
        const qint64 n = file.read(bytes.data() + at, kPiece);
        if (n < 0) {
            *reason = file.errorString();
            return std::nullopt;
        }
        bytes.resize(at + int(n));
        if (n == 0)
            return bytes;
    }
}

}  // namespace

namespace {

// Writes the data file, and with `records` its record file, each through a
// temporary file that replaces the old one only once complete. The data
// file is committed first: a record file that then fails to replace the old
// one leaves a record file naming another data file's hash, which reading
// matches by fingerprint.
bool saveFiles(const QString& path, const QList<Archive>& archives, const StoreRecords* records, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString text = QObject::tr("无法创建文件，请使用管理员权限运行程序。") + QLatin1Char('\n') + path +
                             QStringLiteral("：") + file.errorString();
        if (error)
            *error = text;
        return false;
    }
    // One archive blob at a time, so saving never holds the whole file.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto put = [&file, &hash](const QByteArray& bytes) {
        hash.addData(bytes);
        return file.write(bytes) == bytes.size();
    };
    const auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    bool written = put(u32(quint32(archives.size())));
    for (int i = 0; written && i < archives.size(); ++i) {
        const QByteArray blob = archiveToBytes(archives.at(i));
        written = put(u32(quint32(blob.size()))) && put(blob);
    }
    const auto cancel = [](QSaveFile& f) {
        f.cancelWriting();
        f.commit();  // releases the temporary file; the target is not touched
    };
    if (!written) {
        const QString reason = file.errorString();
        cancel(file);
        if (error)
            *error = cannotWrite(path, reason);
        return false;
    }

    // The record file is written before the data file is committed, so
    // that a failure there leaves both as they were.
    const QString recordPath = recordFilePath(path);
    const QByteArray recordBytes =
        records ? recordFileBytes(archives, *records, hash.result(), QFileInfo(path).fileName()) : QByteArray();
    QSaveFile recordFile(recordPath);
    if (!recordBytes.isEmpty()) {
        if (!recordFile.open(QIODevice::WriteOnly) || recordFile.write(recordBytes) != recordBytes.size()) {
            const QString reason = recordFile.errorString();
            cancel(recordFile);
            cancel(file);
            if (error)
                *error = cannotWrite(recordPath, reason);
            return false;
        }
    }
    if (!file.commit()) {
        if (!recordBytes.isEmpty())
            cancel(recordFile);
        if (error)
            *error = cannotWrite(path, file.errorString());
        return false;
    }
    if (!records)
        return true;
    if (!recordBytes.isEmpty()) {
        if (!recordFile.commit()) {
            if (error)
                *error = QObject::tr("数据已保存，但无法写入记录文件“%1”：%2").arg(recordPath, recordFile.errorString());
            return false;
        }
        return true;
    }
    // No records: a record file of an earlier save would give records the
    // user removed back to the Measurements at the next open.
    if (QFileInfo::exists(recordPath) && !QFile::remove(recordPath)) {
        if (error)
            *error = QObject::tr("数据已保存，但无法删除过时的记录文件“%1”。").arg(recordPath);
        return false;
    }
    return true;
}

}  // namespace

bool saveArchiveFile(const QString& path, const QList<Archive>& archives, QString* error)
{
    return saveFiles(path, archives, nullptr, error);
}

bool saveDataFile(const QString& path, const QList<Archive>& archives, const StoreRecords& records, QString* error)
{
    return saveFiles(path, archives, &records, error);
}

std::optional<QList<Archive>> openArchiveFile(const QString& path, QString* error, ReadReport* report,
                                              QByteArray* sha256)
{
    QFile file(path);
    QString reason;
    std::optional<QByteArray> bytes;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else
        bytes = readWholeFile(file, &reason);
    if (!bytes) {
        if (error)
            *error = QObject::tr("无法读取文件“%1”：%2").arg(path, reason);
        return std::nullopt;
    }
    if (sha256)
        *sha256 = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256);
    QString damage;
    std::optional<QList<Archive>> archives = archivesFromBytes(*bytes, &damage, report);
    if (!archives && error)
        *error = QObject::tr("文件“%1”已损坏或不是数据文件（%2）").arg(path, damage);
    return archives;
}

QString proposedDataFileName(const QString& firstArchiveName, const QDateTime& now)
{
    const QString tail =
        QLatin1Char('_') + now.toString(QStringLiteral("yyyy_MM_dd hh_mm_ss_zzz")) + QLatin1String(".dat");
    QString name = firstArchiveName;
    for (QChar& c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // Keep whole characters while their UTF-8 form fits beside the tail.
    const int budget = kMaxFileNameBytes - tail.toUtf8().size();
    int used = 0;
    int keep = 0;
    while (keep < name.size()) {
        const ushort u = name.at(keep).unicode();
        const bool pair = QChar::isHighSurrogate(u) && keep + 1 < name.size() && name.at(keep + 1).isLowSurrogate();
        const int bytes = pair ? 4 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        if (used + bytes > budget)
            break;
        used += bytes;
        keep += pair ? 2 : 1;
    }
    name.truncate(keep);
    return name + tail;
}
