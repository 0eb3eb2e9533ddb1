// Byte form and file of the workbench's configuration record.
#include "AppConfig.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

// The stream version is fixed so the bytes do not change with the Qt the program is built against;
// all three streams in this file set it, and a blob or file is only readable with the version it
// was written in.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_12;  // version 18

}  // namespace

AppConfig AppConfig::defaults(const QString& applicationDir, const WritableCheck& writable)
{
    AppConfig config;
    config.logo = QImage(QString::fromLatin1(kDefaultLogoResource));
    config.dataFolder = defaultDataFolder(applicationDir, writable);
    return config;
}

bool operator==(const AppConfig& a, const AppConfig& b)
{
    // Compares the same seven fields the blob carries, so a field added to AppConfig must also be
    // added here and to both stream sequences, in the same order.
    return a.logo == b.logo && a.testerName == b.testerName && a.companyName == b.companyName &&
           a.dataFolder == b.dataFolder && a.chartsChoice == b.chartsChoice && a.language == b.language &&
           a.pictureChoice == b.pictureChoice;
}

QByteArray appConfigToBlob(const AppConfig& config)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // The order here must match the read order in appConfigFromBlob field for field; a swap would
    // still parse but put values into the wrong fields.
    out << config.logo << config.testerName << config.companyName << config.dataFolder << config.chartsChoice
        << config.language << config.pictureChoice;
    return blob;
}

std::optional<AppConfig> appConfigFromBlob(const QByteArray& blob)
{
    // An empty blob is refused before reading, so ConfigFileStatus::Empty and Damaged stay
    // distinct for the caller.
    if (blob.isEmpty())
        return std::nullopt;
    QDataStream in(blob);
    in.setVersion(kStreamVersion);
    AppConfig config;
    in >> config.logo >> config.testerName >> config.companyName >> config.dataFolder >> config.chartsChoice >>
        config.language >> config.pictureChoice;
    // A blob cut short leaves the stream at ReadPastEnd, so a half-read record is never returned;
    // bytes left over after the seventh field are not checked.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return config;
}

ConfigFileRead readConfigFile(const QString& path)
{
    ConfigFileRead result;
    QFile file(path);
    // Status keeps its default NotOpened, and config keeps a default-constructed record the caller
    // must not use.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // A file of zero bytes is reported like one holding an empty blob (checked again below), not
    // as damaged.
    if (file.size() == 0) {
        result.status = ConfigFileStatus::Empty;
        return result;
    }
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    QByteArray blob;
    in >> blob;
    if (in.status() != QDataStream::Ok) {
        result.status = ConfigFileStatus::Damaged;
        return result;
    }
    if (blob.isEmpty()) {
        result.status = ConfigFileStatus::Empty;
        return result;
    }
    std::optional<AppConfig> config = appConfigFromBlob(blob);
    if (!config) {
        result.status = ConfigFileStatus::Damaged;
        return result;
    }
    result.status = ConfigFileStatus::Loaded;
    result.config = *config;
    return result;
}

bool writeConfigFile(const QString& path, const AppConfig& config, QString* error)
{
    QSaveFile file(path);
    // Replaced whole where a new file can be made beside it; where only the
    // file itself is writable (a folder the user may not add to), written in
    // place as a plain write would.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    out << appConfigToBlob(config);
    // Without a commit the new content is not put in place, so a stream failure also returns
    // false.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
