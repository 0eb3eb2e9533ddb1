/*
 * Defines the verification rules and their files. Device names map to codes 1 to 6, and blocks and
 * runs convert to and from JSON objects. evaluate() turns a run's readings into a mean, error,
 * repeatability and pass flags against the block's tolerances. The blocks file is read whole and
 * rewritten whole through QSaveFile, so addBlock() reads the file, checks the identifier and
 * writes it back. The log gets one compact JSON line per run and is read back line by line,
 * leaving out lines that do not parse. isOverdue() decides from the latest run alone.
 */
#include "Verification.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace verification {

namespace {

// Order matters: a device's code is its index here plus one. deviceCode(), deviceName() and the
// form's combo box all rely on this sequence, and code 0 is left for an unknown device.
const char* const kDevices[] = {"D", "DC", "DL", "D+15", "G", "C"};

// Figures compare with a margin far below any reading's resolution, so that
// a mean that is exactly on an edge in decimal passes whatever binary
// rounding made of it.
constexpr double kEdgeMargin = 1e-9;

// Why a file could not be written, in the user's words where the cause is
// known (the system's text would stay in English in a Chinese interface).
QString writeProblem(const QString& path, const QFileDevice& file)
{
    // The checks go from most specific to least: a folder holding the file's name, then missing
    // write permission on the file or its folder, then a full disk. Anything else falls back to
    // Qt's own error text.
    const QFileInfo info(path);
    if (info.isDir())
        return QCoreApplication::translate("Verification", "这个名字被一个文件夹占用，请移走或改名");
    if (file.error() == QFileDevice::PermissionsError || (info.exists() && !info.isWritable()) ||
        !QFileInfo(info.absolutePath()).isWritable())
        return QCoreApplication::translate("Verification", "没有写入权限");
    if (file.error() == QFileDevice::ResourceError)
        return QCoreApplication::translate("Verification", "磁盘已满");
    return file.errorString();
}

}  // namespace

QStringList deviceNames()
{
    QStringList names;
    for (const char* name : kDevices)
        names << QString::fromLatin1(name);
    return names;
}

quint8 deviceCode(const QString& name)
{
    // The name is trimmed and uppercased first, so " dc " becomes "DC", index 1, code 2. An
    // unknown or empty name gives index -1 and so code 0.
    const int index = deviceNames().indexOf(name.trimmed().toUpper());
    return index < 0 ? 0 : quint8(index + 1);
}

QString deviceName(quint8 code)
{
    // Codes outside 1 to 6, including 0, give an empty name, which deviceCode() reads back as 0
    // again.
    return code >= 1 && code <= 6 ? QString::fromLatin1(kDevices[code - 1]) : QString();
}

Tolerance defaultTolerance(quint8 device, double certified)
{
    // Only codes 1 and 2 (D and DC) have defaults that depend on the level. A tie goes to the
    // higher level: 645 HL is 115 from both 760 and 530, so it gets ±6 / 6, while 644 HL is nearer
    // 530 and gets ±10 / 10.
    if (device == 1 || device == 2) {
        // The nearer of the two published levels.
        const bool high = std::abs(certified - 760) <= std::abs(certified - 530);
        return high ? Tolerance{6, 6} : Tolerance{10, 10};
    }
    return {12, 12};
}

QJsonObject TestBlock::toJson() const
{
    QJsonObject o{{"id", id},
                  {"certified", certified},
                  {"unit", "HL"},
                  {"device", deviceName(device)},
                  {"uncertainty", uncertainty},
                  {"expires", expires.toString(Qt::ISODate)},
                  {"retired", retired}};
    // Only a block's own tolerance is stored. Without one, the defaults are worked out again from
    // device and level each time, so they follow any change to defaultTolerance().
    if (tolerance)
        o.insert("tolerance", QJsonObject{{"error", tolerance->error}, {"repeatability", tolerance->repeatability}});
    return o;
}

std::optional<TestBlock> TestBlock::fromJson(const QJsonObject& o)
{
    TestBlock b;
    b.id = o.value("id").toString();
    // -1 stands for a missing or non-numeric value, so the later check certified <= 0 refuses it.
    b.certified = o.value("certified").toDouble(-1);
    b.device = deviceCode(o.value("device").toString());
    b.uncertainty = o.value("uncertainty").toDouble(0);
    b.expires = QDate::fromString(o.value("expires").toString(), Qt::ISODate);
    b.retired = o.value("retired").toBool(false);
    if (o.contains("tolerance")) {
        const QJsonObject t = o.value("tolerance").toObject();
        b.tolerance = Tolerance{t.value("error").toDouble(-1), t.value("repeatability").toDouble(-1)};
        // A tolerance object that is present but lacks either figure, or has a negative one,
        // refuses the whole block rather than falling back to the defaults.
        if (b.tolerance->error < 0 || b.tolerance->repeatability < 0)
            return std::nullopt;
    }
    // A block needs an identifier, a positive certified value, a known device name and a valid ISO
    // expiry date. Uncertainty and retired fall back to 0 and false.
    if (b.id.isEmpty() || b.certified <= 0 || b.device == 0 || !b.expires.isValid())
        return std::nullopt;
    return b;
}

RunResult evaluate(const TestBlock& block, const QVector<RunReading>& readings, const QDate& today)
{
    RunResult r;
    r.tolerance = block.toleranceUsed();
    r.count = readings.size();
    // With no readings the figures stay 0 and both pass flags stay false, so passed is false. The
    // tolerance is still set, to show what would have applied.
    if (readings.isEmpty()) {
        r.reasons << QCoreApplication::translate("Verification", "没有读数");
        return r;
    }
    double sum = 0;
    // Low and high start from the first reading rather than from 0, so the range is the true
    // spread of the values.
    double low = readings.first().value;
    double high = low;
    for (const RunReading& reading : readings) {
        sum += reading.value;
        low = std::min(low, reading.value);
        high = std::max(high, reading.value);
    }
    // Example: readings 758, 762 and 764 on a 760 HL D block give mean 761.33, error +1.33 and
    // repeatability 6. With ±6 / 6 both figures pass, the repeatability exactly on its edge.
    r.mean = sum / readings.size();
    r.error = r.mean - block.certified;
    r.repeatability = high - low;
    r.errorPasses = std::abs(r.error) <= r.tolerance.error + kEdgeMargin;
    r.repeatabilityPasses = r.repeatability <= r.tolerance.repeatability + kEdgeMargin;

    // A block that expires today is still accepted; only the day after its expiry date is it
    // refused.
    if (block.expires < today)
        r.reasons << QCoreApplication::translate("Verification", "试块证书已于 %1 过期")
                         .arg(block.expires.toString(Qt::ISODate));
    for (int i = 0; i < readings.size(); ++i) {
        const RunReading& reading = readings.at(i);
        // Each reading yields at most one reason, and the unit is checked first. A reading with
        // device 0 (unknown) is not held against the block. Reading numbers in the messages count
        // from 1.
        if (reading.unit != 1)
            r.reasons << QCoreApplication::translate("Verification", "读数 %1 不是 HL").arg(i + 1);
        else if (reading.device != 0 && reading.device != block.device)
            r.reasons << QCoreApplication::translate("Verification", "读数 %1 的冲击装置 %2 与试块的 %3 不同")
                             .arg(i + 1)
                             .arg(deviceName(reading.device), deviceName(block.device));
    }
    // Reasons stop a pass whatever the figures, but the figures are still computed so the result
    // shows them.
    r.passed = r.errorPasses && r.repeatabilityPasses && r.reasons.isEmpty();
    return r;
}

QString Run::identifier() const
{
    // The time is cut to minutes, so two runs on the same block within one minute share an
    // identifier.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char(' ') + block.id;
}

QJsonObject Run::toJson() const
{
    QJsonArray values;
    for (const RunReading& reading : readings)
        values.append(QJsonObject{{"value", reading.value},
                                  {"unit", reading.unit},
                                  {"device", deviceName(reading.device)},
                                  {"typed", reading.typed}});
    // mean, error and repeatability are written for readers of the file; fromJson() recomputes
    // them from the readings instead of reading them back.
    return QJsonObject{
        {"time", time.toString(Qt::ISODateWithMs)},
        {"operator", operatorName},
        {"instrument", instrument},
        {"block", block.toJson()},
        {"readings", values},
        {"mean", result.mean},
        {"error", result.error},
        {"repeatability", result.repeatability},
        {"tolerance",
         QJsonObject{{"error", result.tolerance.error}, {"repeatability", result.tolerance.repeatability}}},
        {"reasons", QJsonArray::fromStringList(result.reasons)},
        {"passed", result.passed},
    };
}

std::optional<Run> Run::fromJson(const QJsonObject& o)
{
    Run run;
    run.time = QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs);
    run.operatorName = o.value("operator").toString();
    run.instrument = o.value("instrument").toString();
    const std::optional<TestBlock> block = TestBlock::fromJson(o.value("block").toObject());
    // A run without a valid time or a valid block is dropped. Readings, reasons and passed take
    // defaults when missing.
    if (!run.time.isValid() || !block)
        return std::nullopt;
    run.block = *block;
    for (const QJsonValue& value : o.value("readings").toArray()) {
        const QJsonObject r = value.toObject();
        // A reading without a unit counts as HL (1), an unknown device name becomes 0, and a
        // missing value reads as 0.
        run.readings.append({r.value("value").toDouble(), quint8(r.value("unit").toInt(1)),
                             deviceCode(r.value("device").toString()), r.value("typed").toBool()});
    }
    // The figures as they were judged then (the tolerances may have changed
    // since).
    run.result = evaluate(run.block, run.readings, run.time.date());
    // evaluate() above is judged on the run's own date, so an expiry counts as it did on that day.
    // Its pass flags stay as recomputed, while the tolerance, reasons and verdict are replaced by
    // those stored.
    const QJsonObject t = o.value("tolerance").toObject();
    run.result.tolerance = {t.value("error").toDouble(), t.value("repeatability").toDouble()};
    // Cleared first so the reasons evaluate() found are not mixed with those stored.
    run.result.reasons.clear();
    for (const QJsonValue& reason : o.value("reasons").toArray())
        run.result.reasons << reason.toString();
    // The stored verdict wins; a missing passed key reads as false, so such a run counts as
    // failed.
    run.result.passed = o.value("passed").toBool();
    return run;
}

std::optional<QList<TestBlock>> readBlocks(const QString& path, QString* error)
{
    QFile file(path);
    // A missing file is not an error: it means no blocks yet, and the first write creates it.
    if (!file.exists())
        return QList<TestBlock>();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QCoreApplication::translate("Verification", "无法读取试块文件 %1：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    // A valid object with no blocks key gives an empty list and counts as sound.
    const QJsonArray array = document.object().value("blocks").toArray();
    QList<TestBlock> blocks;
    bool sound = parse.error == QJsonParseError::NoError && document.isObject();
    // One bad entry makes the whole file unsound, so no partial list is returned. This includes a
    // non-object entry, which reads as an empty object and fails fromJson().
    for (int i = 0; sound && i < array.size(); ++i) {
        const std::optional<TestBlock> block = TestBlock::fromJson(array.at(i).toObject());
        sound = block.has_value();
        if (block)
            blocks.append(*block);
    }
    if (!sound) {
        if (error)
            *error = QCoreApplication::translate("Verification", "试块文件 %1 已损坏，未作更改。").arg(path);
        return std::nullopt;
    }
    return blocks;
}

bool writeBlocks(const QString& path, const QList<TestBlock>& blocks, QString* error)
{
    QJsonArray array;
    for (const TestBlock& block : blocks)
        array.append(block.toJson());
    const QByteArray bytes = QJsonDocument(QJsonObject{{"version", 1}, {"blocks", array}}).toJson();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit(), so a failure at any step leaves the old file
    // as it was. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("Verification", "无法写入试块文件 %1：%2")
                         .arg(path, writeProblem(path, file));
        return false;
    }
    return true;
}

bool addBlock(const QString& path, const TestBlock& block, QString* error)
{
    // A damaged file stops here with readBlocks()'s message, so blocks that could not be read are
    // never overwritten.
    std::optional<QList<TestBlock>> blocks = readBlocks(path, error);
    if (!blocks)
        return false;
    for (const TestBlock& held : *blocks) {
        // Identifiers compare exactly, so the same name in another case counts as a new block.
        if (held.id == block.id) {
            if (error)
                *error = QCoreApplication::translate("Verification", "试块 %1 已存在。").arg(block.id);
            return false;
        }
    }
    blocks->append(block);
    return writeBlocks(path, *blocks, error);
}

bool appendRun(const QString& path, const Run& run, QString* error)
{
    // Compact JSON keeps the whole run on one line, since readLog() splits on newlines.
    QByteArray line = QJsonDocument(run.toJson()).toJson(QJsonDocument::Compact) + '\n';
    {
        // A writer stopped halfway left a line without its end: it is ended
        // first, so that this run gets a line of its own.
        QFile last(path);
        // A missing or empty file fails one of these checks and gets no extra newline.
        if (last.open(QIODevice::ReadOnly) && last.size() > 0 && last.seek(last.size() - 1) &&
            last.read(1) != QByteArray(1, '\n'))
            line.prepend('\n');
    }
    // flush() hands Qt's buffer to the system and fsync() then asks the disk to keep it, so true
    // means more than a buffered write.
    QFile file(path);
    // Append only: the lines already there are never touched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        if (error)
            *error = QCoreApplication::translate("Verification", "无法写入校验记录 %1：%2")
                         .arg(path, writeProblem(path, file));
        return false;
    }
    return true;
}

QList<Run> readLog(const QString& path, int* skipped)
{
    QList<Run> runs;
    int bad = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Splitting leaves an empty piece after the last newline; that piece and any blank lines
        // are passed over, not counted.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            const QJsonDocument document = QJsonDocument::fromJson(line);
            // Anything that is not a JSON object, or that Run::fromJson() refuses, counts as one
            // skipped line, and the rest is still read. A missing or unreadable file gives no runs
            // and 0 skipped.
            const std::optional<Run> run = document.isObject() ? Run::fromJson(document.object()) : std::nullopt;
            if (run)
                runs.append(*run);
            else
                ++bad;
        }
    }
    if (bad > 0)
        qDebug() << "verification log" << path << ":" << bad << "line(s) not whole, left out";
    if (skipped)
        *skipped = bad;
    return runs;
}

bool isOverdue(const std::optional<Run>& last, const QDateTime& now, double maxAgeHours)
{
    // A failed last run is overdue at once whatever its age; an earlier passing run does not
    // count.
    if (!last || !last->result.passed)
        return true;
    // Example: 24 hours gives 86,400,000 ms. A run exactly that old is still in time; one
    // millisecond more is overdue.
    return last->time.msecsTo(now) > qint64(maxAgeHours * 3600.0 * 1000.0);
}

}  // namespace verification
