// The laboratory settings file: one JSON object, versioned, written whole.
#include "LaboratorySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLockFile>
#include <QObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Written into every file; readLaboratorySettings refuses a file whose version is higher than
// this.
constexpr int kVersion = 1;

// Any value other than Laboratory is stored as "standard"; fromJson compares against these same
// strings, so changing one makes files already written unreadable.
QString templateKey(ReportTemplate t)
{
    return t == ReportTemplate::Laboratory ? QStringLiteral("laboratory") : QStringLiteral("standard");
}

QString conformityKey(ConformityBasis c)
{
    return c == ConformityBasis::EveryReading ? QStringLiteral("every_reading") : QStringLiteral("mean");
}

// Every field and the version are written, and operator== compares through this, so equality
// covers exactly what is stored.
QJsonObject toJson(const LaboratorySettings& s)
{
    QJsonObject o;
    o.insert(QStringLiteral("version"), kVersion);
    o.insert(QStringLiteral("name"), s.name);
    o.insert(QStringLiteral("address"), s.address);
    o.insert(QStringLiteral("accreditation"), s.accreditation);
    o.insert(QStringLiteral("report_prefix"), s.reportPrefix);
    o.insert(QStringLiteral("signatory"), s.signatory);
    o.insert(QStringLiteral("guard_band"), s.guardBand);
    o.insert(QStringLiteral("conformity"), conformityKey(s.conformity));
    o.insert(QStringLiteral("template"), templateKey(s.reportTemplate));
    o.insert(QStringLiteral("last_report_sequence"), s.lastReportSequence);
    o.insert(QStringLiteral("verification_impacts"), s.verificationImpacts);
    o.insert(QStringLiteral("verification_max_age_hours"), s.verificationMaxAgeHours);
    return o;
}

// Keys that are missing keep their defaults (a file of an older version);
// a key of the wrong kind makes the file unreadable rather than silently
// taking a default the user did not choose.
std::optional<LaboratorySettings> fromJson(const QJsonObject& o, QString* why)
{
    LaboratorySettings s;
    bool ok = true;
    // A wrong kind only clears ok and goes on, so every key is looked at before the single failure
    // at the end.
    auto text = [&](const char* key, QString* field) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return;
        if (!v.isString())
            ok = false;
        else
            *field = v.toString();
    };
    // Bounds are inclusive: verification_impacts of 0 or 101 fails the whole file, while 3.7
    // passes and becomes 3 by truncation.
    auto number = [&](const char* key, double low, double high) -> std::optional<double> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isDouble() || !(v.toDouble() >= low && v.toDouble() <= high)) {
            ok = false;
            return std::nullopt;
        }
        return v.toDouble();
    };
    text("name", &s.name);
    text("address", &s.address);
    text("accreditation", &s.accreditation);
    text("report_prefix", &s.reportPrefix);
    text("signatory", &s.signatory);
    if (const auto v = number("guard_band", 0, 1e6))
        s.guardBand = *v;
    // Starts from the default's key, so a missing "conformity" key keeps Mean; the text is
    // validated once all keys are read.
    QString conformity = conformityKey(s.conformity);
    text("conformity", &conformity);
    QString reportTemplate = templateKey(s.reportTemplate);
    text("template", &reportTemplate);
    // The upper bound keeps the sequence below 2^53, where a JSON double still holds every integer
    // exactly.
    if (const auto v = number("last_report_sequence", 0, 9e15))
        s.lastReportSequence = qint64(*v);
    if (const auto v = number("verification_impacts", 1, 100))
        s.verificationImpacts = int(*v);
    if (const auto v = number("verification_max_age_hours", 0, 1e6))
        s.verificationMaxAgeHours = *v;
    if (conformity == conformityKey(ConformityBasis::EveryReading))
        s.conformity = ConformityBasis::EveryReading;
    else if (conformity != conformityKey(ConformityBasis::Mean))
        ok = false;
    if (reportTemplate == templateKey(ReportTemplate::Laboratory))
        s.reportTemplate = ReportTemplate::Laboratory;
    else if (reportTemplate != templateKey(ReportTemplate::Standard))
        ok = false;
    // One bad key discards the whole object rather than keeping the good fields.
    if (!ok) {
        *why = QObject::tr("有设置项的值无效");
        return std::nullopt;
    }
    return s;
}

bool writeWhole(const QString& path, const LaboratorySettings& settings, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place, so a failure at open,
    // write or commit leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(toJson(settings)).toJson()) < 0 ||
        !file.commit()) {
        if (error)
            *error = QObject::tr("无法保存实验室设置文件 %1：%2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    return true;
}

// Read, change and write happen under this lock, so two programs never
// issue the same report number.
struct FileLock {
    // The lock is a separate file beside the settings; a lock older than 30 s counts as stale and
    // is taken over, and another holder is waited for up to 10 s.
    FileLock(const QString& path, QString* error) : lock(path + QStringLiteral(".lock"))
    {
        lock.setStaleLockTime(30000);
        held = lock.tryLock(10000);
        if (!held && error)
            *error = QObject::tr("实验室设置文件 %1 正被另一个程序使用，请稍后再试。").arg(QFileInfo(path).fileName());
    }
    QLockFile lock;
    bool held = false;
};

}  // namespace

bool LaboratorySettings::operator==(const LaboratorySettings& o) const
{
    return toJson(*this) == toJson(o);
}

std::optional<LaboratorySettings> readLaboratorySettings(const QString& path, QString* error)
{
    QFile file(path);
    // A missing file is not an error: the defaults come back and *error is left untouched.
    if (!file.exists())
        return LaboratorySettings();
    const QString shown = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QObject::tr("无法读取实验室设置文件 %1：%2").arg(shown, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    QString why;
    std::optional<LaboratorySettings> settings;
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        why = QObject::tr("不是设置文件");
    else if (document.object().value(QStringLiteral("version")).toInt() > kVersion)
        why = QObject::tr("由较新版本的程序写入");
    else
        settings = fromJson(document.object(), &why);
    if (!settings && error)
        *error = QObject::tr("实验室设置文件 %1 已损坏（%2），未被使用。").arg(shown, why);
    return settings;
}

bool writeLaboratorySettings(const QString& path, const LaboratorySettings& settings, QString* error)
{
    FileLock lock(path, error);
    if (!lock.held)
        return false;
    // A report number issued since these settings were read stays issued:
    // the sequence never goes back.
    LaboratorySettings written = settings;
    // Read again under the lock: if the caller's copy has sequence 7 but another program has since
    // issued 8 and 9, the file keeps 9; an unreadable file on disk leaves the caller's sequence as
    // it is.
    if (const std::optional<LaboratorySettings> onDisk = readLaboratorySettings(path))
        written.lastReportSequence = std::max(written.lastReportSequence, onDisk->lastReportSequence);
    return writeWhole(path, written, error);
}

QString reportNumber(const QString& prefix, const QDate& date, qint64 sequence)
{
    // The sequence is padded to four digits, so 42 gives "0042"; 12345 keeps all five. The prefix
    // is trimmed, and one of only spaces counts as none.
    const QString rest =
        date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
    return prefix.trimmed().isEmpty() ? rest : prefix.trimmed() + QLatin1Char('-') + rest;
}

std::optional<QString> issueReportNumber(const QString& path, const QDate& date, QString* error)
{
    FileLock lock(path, error);
    if (!lock.held)
        return std::nullopt;
    std::optional<LaboratorySettings> settings = readLaboratorySettings(path, error);
    if (!settings)
        return std::nullopt;
    // The counted-up sequence is written before the number is returned, so a later failure wastes
    // a number instead of issuing it twice.
    ++settings->lastReportSequence;
    if (!writeWhole(path, *settings, error))
        return std::nullopt;
    // The prefix comes from the file read under the lock, not from any copy of the settings the
    // caller holds.
    return reportNumber(settings->reportPrefix, date, settings->lastReportSequence);
}
