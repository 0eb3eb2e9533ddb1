// File names and the folder of exported reports.
#include "ReportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

QString reportFileName(const QString& dataFolder, const QDateTime& now, const QString& suffix)
{
    // The folder is joined without a separator, so it must end with "/"; the milliseconds keep two
    // exports made within one second under different names.
    return dataFolder + now.toString(QStringLiteral("yyyy_MM_dd hh_mm_ss_zzz")) + suffix;
}

bool ensureReportFolder(const QString& folder, QString* error)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // Success counts only when a directory stands there afterwards, not on mkpath's result alone.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    // The name exists but is not a directory, so a file already holds it; otherwise creation
    // failed outright.
    if (error)
        *error = info.exists() ? QObject::tr("无法创建数据目录 %1：同名的文件已存在。请在设置中选择其他数据目录。")
                                     .arg(QDir::toNativeSeparators(folder))
                               : QObject::tr("无法创建数据目录 %1。请检查权限，或在设置中选择其他数据目录。")
                                     .arg(QDir::toNativeSeparators(folder));
    return false;
}
