// Fallback lookups of the programs' files, the per-user folder and the
// default data folder.
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QTranslator>

#ifndef QH_SHARE_FROM_BIN
// The share folder's path relative to the program's folder, which the build may replace by
// defining the macro beforehand.
#define QH_SHARE_FROM_BIN "../share/qh77"
#endif

QString installedShareFolder(const QString& applicationDir)
{
    // An empty program folder gives no share folder at all instead of a path built from a lone
    // separator.
    if (applicationDir.isEmpty())
        return QString();
    // cleanPath folds the "..", so "/opt/x/bin" gives "/opt/x/share/qh77"; the result counts only
    // when that folder exists.
    const QString folder = QDir::cleanPath(applicationDir + QLatin1Char('/') + QLatin1String(QH_SHARE_FROM_BIN));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString locateProgramFile(const QString& name, const QString& applicationDir)
{
    // The bare name is resolved against the working directory, so a copy there wins over the
    // program's own copies.
    if (QFileInfo::exists(name))
        return name;
    // Beside the program: a build tree's bin folder, or an unpacked copy run
    // from another folder.
    if (!applicationDir.isEmpty()) {
        const QString beside = applicationDir + QLatin1Char('/') + name;
        if (QFileInfo::exists(beside))
            return beside;
    }
    const QString share = installedShareFolder(applicationDir);
    // Falling back to the bare name leaves the caller's open to fail just as it would have with
    // that name.
    if (share.isEmpty())
        return name;
    const QString installed = share + QLatin1Char('/') + name;
    return QFileInfo::exists(installed) ? installed : name;
}

QString locateProgramFile(const QString& name)
{
    return locateProgramFile(name, QCoreApplication::applicationDirPath());
}

// Unlike locateProgramFile, the working directory is never consulted, and the result is a folder,
// not a file path.
QString programFileFolder(const QString& name, const QString& applicationDir)
{
    if (QFileInfo::exists(applicationDir + QLatin1Char('/') + name))
        return applicationDir;
    const QString share = installedShareFolder(applicationDir);
    if (!share.isEmpty() && QFileInfo::exists(share + QLatin1Char('/') + name))
        return share;
    // With the file in neither place the program's folder is still returned, so callers always get
    // a folder to join names to.
    return applicationDir;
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

// The steps stop at the first failure, and setCurrent comes last, so every failure leaves the
// working directory where it was; mkpath also succeeds when the folder already exists.
bool enterUserFolder(UserFolderProblem* problem)
{
    const QString folder = userFolder();
    UserFolderProblem found = UserFolderProblem::None;
    if (folder.isEmpty())
        found = UserFolderProblem::NoLocation;
    else if (!QDir().mkpath(folder))
        found = UserFolderProblem::CannotCreate;
    else if (!QDir::setCurrent(folder))
        found = UserFolderProblem::CannotEnter;
    // The problem is written on success too, as None, so a caller's variable never keeps an older
    // value.
    if (problem)
        *problem = found;
    return found == UserFolderProblem::None;
}

QString userFolderProblemText(UserFolderProblem problem, const QString& folder, const QString& workingDirectory)
{
    QString reason;
    switch (problem) {
    case UserFolderProblem::None: return QString();
    // With no location there is no folder to name, so only the working directory goes into the
    // message.
    case UserFolderProblem::NoLocation:
        return QObject::tr("系统没有为此用户提供存放数据的位置。本次运行的配置文件在“%1”中读写。")
            .arg(QDir::toNativeSeparators(workingDirectory));
    case UserFolderProblem::CannotCreate:
        reason = QObject::tr("无法创建个人文件夹“%1”（磁盘已满或没有写入权限？）。");
        break;
    case UserFolderProblem::CannotEnter: reason = QObject::tr("无法进入个人文件夹“%1”（没有访问权限？）。"); break;
    }
    // The reason's %1 takes the per-user folder, and the sentence appended after it takes the
    // working directory.
    return reason.arg(QDir::toNativeSeparators(folder)) +
           QObject::tr("本次运行的配置文件在“%1”中读写。").arg(QDir::toNativeSeparators(workingDirectory));
}

// Index 0 is never taken for the option, so the program name always stays first; every later copy
// of the option is dropped, and the rest are copied into owned storage.
StartArguments::StartArguments(int argc, char* argv[])
{
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && qstrcmp(argv[i], kUserFolderOption) == 0)
            m_requested = true;
        else
            m_storage.emplace_back(argv[i]);
    }
    if (m_requested) {
        // The start directory is captured before the per-user folder is entered, so relative names
        // still resolve against it.
        const QDir start = QDir::current();
        if (enterUserFolder(&m_problem)) {
            bool onlyFiles = false;  // after "--" every argument is a file
            for (size_t i = 1; i < m_storage.size(); ++i) {
                const QString arg = QFile::decodeName(m_storage[i]);
                if (!onlyFiles && arg == QLatin1String("--")) {
                    onlyFiles = true;
                    continue;
                }
                // Options and absolute paths stay as they are, and so do names that exist nowhere
                // under the start directory; after "--" even names that begin with '-' count as
                // files.
                if ((!onlyFiles && arg.startsWith(QLatin1Char('-'))) || QDir::isAbsolutePath(arg))
                    continue;
                const QFileInfo named(start, arg);
                if (named.exists())
                    m_storage[i] = QFile::encodeName(named.absoluteFilePath());
            }
        }
    }
    // m_argv points into the QByteArrays of m_storage and ends with a null pointer as main's argv
    // does; copying is deleted, so these pointers never outlive their object.
    m_argc = static_cast<int>(m_storage.size());
    for (QByteArray& arg : m_storage)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
}

QString StartArguments::userFolderProblemText() const
{
    // Uses the per-user folder and the working directory as they are at call time, which after a
    // failure is still the start directory.
    return ::userFolderProblemText(m_problem, userFolder(), QDir::currentPath());
}

bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString defaultDataFolder(const QString& applicationDir, const WritableCheck& writable)
{
    // An application folder "/opt/qh/bin" that passes the check gives "/opt/qh/bin/data/"; when it
    // fails, a documents location "/d" gives "/d/QH77/".
    if (writable(applicationDir))
        return applicationDir + QLatin1String("/data/");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents location the application folder's data folder is returned even though
    // the check failed.
    if (documents.isEmpty())
        return applicationDir + QLatin1String("/data/");
    return documents + QLatin1String("/QH77/");
}
