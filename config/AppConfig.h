// The workbench's configuration record AppConfig, its byte form (the config
// blob) and the file "config.cfg" that holds one blob between runs.
#pragma once

#include "ProgramFolders.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The logo printed on reports unless the user chose another one.
inline constexpr char kDefaultLogoResource[] = ":/resource/QH77/Brenmorlogo.png";
inline constexpr char kConfigFileName[] = "config.cfg";

struct AppConfig {
    // Stream order of the blob is the declaration order below. The logo is a
    // QImage rather than a QPixmap so the record can be read and written without
    // a GUI; both stream as the same bytes (a non-null marker and a PNG).
    QImage logo;  // null: the report shows no logo
    QString testerName = QStringLiteral("Nolvar tester");
    QString companyName = QStringLiteral("Nolvar");
    QString dataFolder;        // ends with "/"
    qint32 chartsChoice = 3;   // 0 none, 1 histogram, 2 line chart, 3 both
    qint32 language = 0;       // 0 Chinese, 1 English, other: untranslated
    qint32 pictureChoice = 0;  // 0 yes, 1 no

    // The workbench's built-in record: the logo from the program's resources
    // (null when the program carries none) and the default data folder of
    // a program in applicationDir (under it when it is writable).
    static AppConfig defaults(const QString& applicationDir, const WritableCheck& writable = isWritableFolder);
};

bool operator==(const AppConfig& a, const AppConfig& b);
inline bool operator!=(const AppConfig& a, const AppConfig& b)
{
    return !(a == b);
}

// The config blob: the seven fields in a QDataStream of version 18 (Qt 5.12).
QByteArray appConfigToBlob(const AppConfig& config);
// Nothing when the blob is empty, cut short or otherwise not a whole record, so
// a damaged blob never replaces a good record with half-read fields.
std::optional<AppConfig> appConfigFromBlob(const QByteArray& blob);

enum class ConfigFileStatus {
    Loaded,     // the record was read
    NotOpened,  // absent or unreadable
    Empty,      // the file holds an empty blob (or no bytes at all)
    Damaged,    // the file or its blob is cut short or garbled
};

struct ConfigFileRead {
    ConfigFileStatus status = ConfigFileStatus::NotOpened;
    AppConfig config;  // meaningful only when status is Loaded
};

// "config.cfg": one QByteArray (the blob) in a version-18 QDataStream.
ConfigFileRead readConfigFile(const QString& path);
// Writes the whole file anew. The old file stays intact until the new one is
// complete, so a failed write (full disk, no permission) loses nothing; returns
// false then and puts the reason into *error when given.
bool writeConfigFile(const QString& path, const AppConfig& config, QString* error = nullptr);
