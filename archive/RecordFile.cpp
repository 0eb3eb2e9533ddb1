// Writing and reading the record file, and matching its records to the
// Measurements of the data file they were read with.
#include "RecordFile.h"

#include "ArchiveCodec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QVector>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

namespace {

// Written into every file; on reading, any other number, even a newer one, makes the whole file
// damaged.
constexpr int kVersion = 1;
// A record file is a few kilobytes per hundred records; anything far larger
// is not one.
constexpr qint64 kMaxRecordFileSize = qint64(256) << 20;

// Identifies a Measurement by content rather than position: name, time to the millisecond, reading
// count, and one SHA-256 over every reading's bytes in order. recordsFromBytes compares it as
// serialised JSON text, which stays stable because QJsonObject keeps its keys sorted.
QJsonObject fingerprint(const Measurement& m)
{
    QCryptographicHash readings(QCryptographicHash::Sha256);
    for (const MeasureData_T& r : m.readings)
        readings.addData(readingToBytes(r));
    return {{QStringLiteral("name"), m.name},
            {QStringLiteral("time"), m.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("readings"), m.readings.size()},
            {QStringLiteral("readingsSha256"), QString::fromLatin1(readings.result().toHex())}};
}

QJsonObject recordToJson(const TestRecord& record)
{
    QJsonObject object;
    const QStringList keys = testRecordKeys();
    const QStringList values = testRecordValues(record);
    for (int i = 0; i < keys.size(); ++i)
        object.insert(keys.at(i), values.at(i));
    return object;
}

// A missing key reads as an empty string, but a present value that is not a string, null included,
// rejects the record; testRecordFromValues also rejects an unknown standard.
std::optional<TestRecord> recordFromJson(const QJsonObject& object)
{
    QStringList values;
    for (const QString& key : testRecordKeys()) {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isString())
            return std::nullopt;
        values << value.toString();
    }
    return testRecordFromValues(values);
}

// One default record per Measurement, so records[a][m] can be assigned for every valid position.
StoreRecords emptyRecords(const QList<Archive>& archives)
{
    StoreRecords records;
    for (const Archive& archive : archives)
        records.append(QVector<TestRecord>(archive.measurements.size()).toList());
    return records;
}

// Shown one-based from the written position; a missing position, read as -1, shows as 0.
QString where(int a, int m, const QString& name)
{
    return QObject::tr("档案 %1 测量 %2“%3”").arg(a + 1).arg(m + 1).arg(name);
}

// A copy of the record file beside it, "NAME.dat.record-<time>.json"; its
// path, or empty when it could not be made.
QString copyAside(const QString& path)
{
    // Second resolution; the loop below appends -2, -3 and so on when a copy from the same second
    // exists, since QFile::copy does not overwrite.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString base = path;
    // Drops ".json" from the ".record.json" name: "a.dat.record.json" becomes
    // "a.dat.record-<stamp>.json".
    base.chop(int(qstrlen(".json")));
    QString target = base + QLatin1Char('-') + stamp + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + stamp + QStringLiteral("-%1.json").arg(n);
    if (!QFile::copy(path, target)) {
        qDebug() << "records: cannot copy" << path << "to" << target;
        return QString();
    }
    return target;
}

}  // namespace

QString recordFilePath(const QString& dataFile)
{
    return dataFile + QStringLiteral(".record.json");
}

QByteArray recordFileBytes(const QList<Archive>& archives, const StoreRecords& records, const QByteArray& dataSha256,
                           const QString& dataFileName)
{
    QJsonArray entries;
    // Both bounds matter: a records list shorter than its archives or measurements stands for
    // empty records, and extra records have no Measurement to be written against.
    for (int a = 0; a < archives.size() && a < records.size(); ++a) {
        const QList<Measurement>& measurements = archives.at(a).measurements;
        for (int m = 0; m < measurements.size() && m < records.at(a).size(); ++m) {
            const TestRecord& record = records.at(a).at(m);
            if (record.isEmpty())
                continue;
            // Both the position and the fingerprint are kept, so reading can place the record
            // either way.
            entries.append(QJsonObject{{QStringLiteral("archive"), a},
                                       {QStringLiteral("measurement"), m},
                                       {QStringLiteral("fingerprint"), fingerprint(measurements.at(m))},
                                       {QStringLiteral("record"), recordToJson(record)}});
        }
    }
    if (entries.isEmpty())
        return QByteArray();
    const QJsonObject root{{QStringLiteral("version"), kVersion},
                           {QStringLiteral("dataFile"), dataFileName},
                           {QStringLiteral("sha256"), QString::fromLatin1(dataSha256.toHex())},
                           {QStringLiteral("records"), entries}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

MatchedRecords recordsFromBytes(const QByteArray& json, const QList<Archive>& archives, const QByteArray& dataSha256)
{
    MatchedRecords matched;
    matched.records = emptyRecords(archives);
    // Nothing is taken from a file that is damaged anywhere.
    const auto damaged = [&](const QString& reason) {
        matched.damage = reason;
        matched.unmatched.clear();
        matched.records = emptyRecords(archives);
        return matched;
    };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return damaged(QObject::tr("JSON 错误：%1（第 %2 字节）").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject root = document.object();
    // document.object() of an array document is empty, so isObject is checked too; version must be
    // a JSON number and records an array.
    if (!document.isObject() || !root.value(QStringLiteral("version")).isDouble() ||
        !root.value(QStringLiteral("records")).isArray())
        return damaged(QObject::tr("不是记录文件"));
    const int version = root.value(QStringLiteral("version")).toInt();
    if (version != kVersion)
        return damaged(QObject::tr("记录文件版本 %1 无法识别").arg(version));
    // Positions are trusted only when the SHA-256 named in the file is the data file's; otherwise
    // records are matched by fingerprint.
    const bool sameData = root.value(QStringLiteral("sha256")).toString() == QString::fromLatin1(dataSha256.toHex());

    // Which Measurements have each fingerprint, when the positions cannot be
    // trusted.
    QMultiHash<QString, std::pair<int, int>> byFingerprint;
    // Built only when needed, since every fingerprint hashes all readings; keyed exactly as
    // entries are looked up below.
    if (!sameData) {
        for (int a = 0; a < archives.size(); ++a)
            for (int m = 0; m < archives.at(a).measurements.size(); ++m)
                byFingerprint.insert(
                    QString::fromUtf8(QJsonDocument(fingerprint(archives.at(a).measurements.at(m))).toJson()), {a, m});
    }
    // Each Measurement takes at most one record; a later entry for a taken place is listed as
    // unmatched instead of overwriting the first.
    QVector<QVector<bool>> taken;
    for (const Archive& archive : archives)
        taken.append(QVector<bool>(archive.measurements.size(), false));

    for (const QJsonValue& value : root.value(QStringLiteral("records")).toArray()) {
        const QJsonObject entry = value.toObject();
        // A missing or non-numeric position reads as -1, which no Measurement has.
        const int a = entry.value(QStringLiteral("archive")).toInt(-1);
        const int m = entry.value(QStringLiteral("measurement")).toInt(-1);
        const QJsonObject print = entry.value(QStringLiteral("fingerprint")).toObject();
        const std::optional<TestRecord> record = recordFromJson(entry.value(QStringLiteral("record")).toObject());
        // Checked after parsing, because toObject of a non-object is empty and would read as an
        // empty record; any one unreadable entry damages the whole file.
        if (!value.isObject() || !record || !entry.value(QStringLiteral("record")).isObject())
            return damaged(QObject::tr("记录项无法读取"));
        const QString name = print.value(QStringLiteral("name")).toString();
        const bool atPosition = a >= 0 && a < archives.size() && m >= 0 && m < archives.at(a).measurements.size();
        std::pair<int, int> target{-1, -1};
        if (sameData) {
            if (atPosition)
                target = {a, m};
        } else {
            const QList<std::pair<int, int>> candidates =
                byFingerprint.values(QString::fromUtf8(QJsonDocument(print).toJson()));
            // Example: identical Measurements at (0,1) and (0,4); an entry written for (0,4) goes
            // there, one written for (0,2) is unmatched. A unique fingerprint wins wherever it was
            // written.
            if (candidates.size() == 1)
                target = candidates.first();
            else if (candidates.contains({a, m}))
                target = {a, m};  // alike Measurements: only its own place is sure
        }
        if (target.first < 0 || taken.at(target.first).at(target.second)) {
            // Named by its written position and the name in its fingerprint, since it found no
            // place.
            matched.unmatched << where(a, m, name);
            continue;
        }
        taken[target.first][target.second] = true;
        matched.records[target.first][target.second] = *record;
    }
    return matched;
}

OpenedRecords openRecordFile(const QString& dataFile, const QList<Archive>& archives, const QByteArray& dataSha256,
                             bool keepCopy)
{
    OpenedRecords opened;
    opened.records = emptyRecords(archives);
    const QString path = recordFilePath(dataFile);
    QFile file(path);
    if (!file.exists())
        return opened;
    MatchedRecords matched;
    if (!file.open(QIODevice::ReadOnly))
        matched.damage = file.errorString();
    else if (file.size() > kMaxRecordFileSize)
        matched.damage = QObject::tr("文件过大");
    else
        matched = recordsFromBytes(file.readAll(), archives, dataSha256);
    // Damage loads nothing; unmatched entries alone still let every matched record load.
    if (matched.damage.isEmpty())
        opened.records = matched.records;
    if (matched.damage.isEmpty() && matched.unmatched.isEmpty())
        return opened;
    if (!matched.damage.isEmpty())
        opened.problem = QObject::tr("记录文件“%1”无法读取（%2），测量的记录没有加载；数据已打开。").arg(path, matched.damage);
    else
        opened.problem = QObject::tr("记录文件“%1”中有 %n 条记录找不到对应的测量，没有加载：", "",
                                     int(matched.unmatched.size()))
                             .arg(path) +
                         QLatin1Char('\n') + matched.unmatched.join(QLatin1Char('\n'));
    if (keepCopy) {
        const QString copy = copyAside(path);
        // When the copy fails the file is left as it is, and the message says so instead of naming
        // a copy.
        opened.problem += QLatin1Char('\n') + (copy.isEmpty() ? QObject::tr("记录文件保持不变，直到下次保存。")
                                                             : QObject::tr("记录文件的副本已保存为“%1”。").arg(copy));
    }
    return opened;
}
