// The two toolbar buttons that leave the workbench: the firmware updater,
// started as a program of its own, and the data folder, shown in the
// desktop's file manager.
#include "MainWindow.h"

#include "Instrument.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

namespace {

// The updater lies beside the workbench; on Windows with its extension.
QString updaterPath()
{
#ifdef Q_OS_WIN
    const char* name = "/flavet.exe";
#else
    const char* name = "/flavet";
#endif
    return QCoreApplication::applicationDirPath() + QLatin1String(name);
}

}  // namespace

void MainWindow::setDesktopLaunchers(ProgramStarter starter, FolderShower shower)
{
    startProgram = starter ? std::move(starter)
                           : [](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
                                 return QProcess::startDetached(program, arguments, workingDirectory);
                             };
    showFolder = shower ? std::move(shower) : [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
}

void MainWindow::on_pushButton_download_clicked()
{
    // The updater needs the instrument's port for itself.
    m_instrument->disconnectFromInstrument();
    // It reads config.ini from its working directory, the one this program
    // uses as well.
    const QString program = updaterPath();
    // The port is closed by now: a start that fails must say so, or the
    // button would seem to have done nothing but disconnect.
    // A port chosen by hand is the updater's too; otherwise it finds the
    // loader by its own USB identifiers.
    QStringList arguments;
    if (!chosenPort.isEmpty())
        arguments << QStringLiteral("--port") << chosenPort;
    if (!startProgram(program, arguments, QDir::currentPath()))
        prompts.inform(tr("无法启动固件升级程序：%1").arg(QDir::toNativeSeparators(program)));
}

void MainWindow::on_pushButton_data_dir_clicked()
{
    const QString folder = config.dataFolder;
    if (!QDir(folder).exists())
        qDebug() << "新建目录是否成功" << QDir().mkpath(folder);
    if (!showFolder(QUrl::fromLocalFile(QDir(folder).absolutePath())))
        qWarning().noquote() << "the file manager did not open" << folder;
}
