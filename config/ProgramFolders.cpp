// Fallback lookups of the programs' files, the per-user folder and the
// default data folder.
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

#ifndef QH_SHARE_FROM_BIN
#define QH_SHARE_FROM_BIN "../share/qh77"
#endif

QString installedShareFolder(const QString& applicationDir)
{
    if (applicationDir.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(applicationDir + QLatin1Char('/') + QLatin1String(QH_SHARE_FROM_BIN));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString locateProgramFile(const QString& name, const QString& applicationDir)
{
    if (QFileInfo::exists(name))
        return name;
    const QString share = installedShareFolder(applicationDir);
    if (share.isEmpty())
        return name;
    const QString installed = share + QLatin1Char('/') + name;
    return QFileInfo::exists(installed) ? installed : name;
}

QString locateProgramFile(const QString& name)
{
    return locateProgramFile(name, QCoreApplication::applicationDirPath());
}

bool loadProgramTranslation(QTranslator& translator, const QString& name, const QString& applicationDir)
{
    return translator.load(locateProgramFile(name, applicationDir));
}

bool loadProgramTranslation(QTranslator& translator, const QString& name)
{
    return loadProgramTranslation(translator, name, QCoreApplication::applicationDirPath());
}

QString userFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QLatin1String("/qh77");
}

bool enterUserFolder(QString* error)
{
    const QString folder = userFolder();
    QString reason;
    if (folder.isEmpty())
        reason = QStringLiteral("the system names no data location for this user");
    else if (!QDir().mkpath(folder))
        reason = QStringLiteral("cannot create %1").arg(folder);
    else if (!QDir::setCurrent(folder))
        reason = QStringLiteral("cannot change into %1").arg(folder);
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

StartArguments::StartArguments(int argc, char* argv[])
{
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && qstrcmp(argv[i], kUserFolderOption) == 0)
            m_requested = true;
        else
            m_storage.emplace_back(argv[i]);
    }
    if (m_requested) {
        const QDir start = QDir::current();
        if (enterUserFolder(&m_error)) {
            for (size_t i = 1; i < m_storage.size(); ++i) {
                const QString arg = QFile::decodeName(m_storage[i]);
                if (arg.startsWith(QLatin1Char('-')) || QDir::isAbsolutePath(arg))
                    continue;
                const QFileInfo named(start, arg);
                if (named.exists())
                    m_storage[i] = QFile::encodeName(named.absoluteFilePath());
            }
        }
    }
    m_argc = static_cast<int>(m_storage.size());
    for (QByteArray& arg : m_storage)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
}

bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString defaultDataFolder(const QString& applicationDir, const WritableCheck& writable)
{
    if (writable(applicationDir))
        return applicationDir + QLatin1String("/data/");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return applicationDir + QLatin1String("/data/");
    return documents + QLatin1String("/QH77/");
}
