// Reading and writing "config.ini" through QSettings' INI format.
#include "DeviceIdentification.h"

#include <QSettings>

namespace {

const QString kVidKey = QStringLiteral("PIDVID/VID");
const QString kPidKey = QStringLiteral("PIDVID/PID");
const QString kLastPathKey = QStringLiteral("lastpath/path");

QString resolve(const QString& path)
{
    return path.isEmpty() ? QString::fromLatin1(kIdentificationFileName) : path;
}

// A key that is absent, empty or not decimal text counts as missing (0).
int readId(const QSettings& settings, const QString& key)
{
    return settings.value(key).toString().toInt();
}

// Reads both identifiers over the held ones; returns true when the PID was missing.
bool readIds(const QSettings& settings, DeviceIds& ids)
{
    if (int vid = readId(settings, kVidKey))
        ids.vendorId = vid;
    int pid = readId(settings, kPidKey);
    if (pid)
        ids.productId = pid;
    return pid == 0;
}

bool finish(QSettings& settings)
{
    settings.sync();
    // A FormatError only says the old content was not INI text; the write went through.
    return settings.status() != QSettings::AccessError;
}

}  // namespace

DeviceIds readWorkbenchIdentification(const QString& path, DeviceIds held, IdentificationWrite* write)
{
    QSettings settings(resolve(path), QSettings::IniFormat);
    bool pidMissing = readIds(settings, held);
    IdentificationWrite done = IdentificationWrite::NotNeeded;
    if (pidMissing) {
        settings.setValue(kVidKey, held.vendorId);
        settings.setValue(kPidKey, held.productId);
        done = finish(settings) ? IdentificationWrite::Written : IdentificationWrite::Failed;
    }
    if (write)
        *write = done;
    return held;
}

UpdaterIdentification readUpdaterIdentification(const QString& path, UpdaterIdentification held,
                                                IdentificationWrite* write)
{
    bool pidMissing;
    {
        QSettings settings(resolve(path), QSettings::IniFormat);
        QString lastPath = settings.value(kLastPathKey).toString();
        if (!lastPath.isNull())
            held.lastPath = lastPath;
        pidMissing = readIds(settings, held.ids);
    }
    IdentificationWrite done = IdentificationWrite::NotNeeded;
    if (pidMissing)
        done = writeUpdaterIdentification(path, held) ? IdentificationWrite::Written : IdentificationWrite::Failed;
    if (write)
        *write = done;
    return held;
}

bool writeUpdaterIdentification(const QString& path, const UpdaterIdentification& held)
{
    QSettings settings(resolve(path), QSettings::IniFormat);
    settings.setValue(kLastPathKey, held.lastPath);
    settings.setValue(kVidKey, held.ids.vendorId);
    settings.setValue(kPidKey, held.ids.productId);
    return finish(settings);
}
