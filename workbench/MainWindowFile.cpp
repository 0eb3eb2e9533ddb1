// Saving and opening data files from the window, the file given on the
// command line, and the question about unsaved changes when the window closes.
#include "MainWindow.h"

#include "ArchiveFile.h"
#include "DamagedFileQuestion.h"
#include "RecoveryFile.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>

namespace {

QString dataFileFilter()
{
    return MainWindow::tr("data Files") + QStringLiteral("(*.dat)");
}

}  // namespace

void MainWindow::markStoreModified()
{
    storeModified = true;
    if (recovery)
        recovery->noteChange();
}

void MainWindow::markStoreClean()
{
    storeModified = false;
    if (recovery)
        recovery->discard();
}

QString MainWindow::dataDirectory() const
{
    return config.dataFolder;
}

void MainWindow::on_pushButton_save_clicked()
{
    saveDataFile();
}

void MainWindow::on_pushButton_open_clicked()
{
    openDataFile();
}

bool MainWindow::saveDataFile()
{
    if (archives.isEmpty())
        return false;
    const QString proposed =
        QDir(dataDirectory()).filePath(proposedDataFileName(archives.first().name, QDateTime::currentDateTime()));
    const QString path = prompts.saveFileName(this, tr("保存数据到文件"), proposed, dataFileFilter());
    if (path.isEmpty())
        return false;
    QString error;
    // The file is replaced only once all of it is written; a failure leaves
    // the old file as it was and says why.
    if (!saveArchiveFile(path, archives, &error)) {
        prompts.inform(error);
        return false;
    }
    markStoreClean();
    return true;
}

void MainWindow::openDataFile()
{
    const QString path = prompts.openFileName(this, tr("打开数据文件"), dataDirectory(), dataFileFilter());
    if (!path.isEmpty())
        openDataFileAsked(path);
}

void MainWindow::openDataFileAsked(const QString& path)
{
    QString error;
    ReadReport damage;
    const std::optional<QList<Archive>> opened = openArchiveFile(path, &error, &damage);
    // A file that cannot be read adds nothing, so there is nothing to ask:
    // the store stays as it is.
    if (!opened) {
        prompts.inform(error);
        return;
    }
    // Damage inside its Archives: the user sees where, first, and chooses
    // between what could be read and nothing.
    if (!acceptDamagedFile(prompts, path, damage))
        return;
    const bool cleared = prompts.askYesNo(QString(), tr("是否清空现有列表数据？"), false);
    if (cleared)
        archives.clear();
    // Archives kept from before are still unsaved if they were so; the opened
    // ones are in their file.
    if (cleared || archives.isEmpty())
        markStoreClean();
    archives.append(*opened);
    // Kept unsaved Archives and the opened ones are now one unsaved store.
    if (storeModified)
        markStoreModified();
    showOpenedStore();
}

void MainWindow::openDataFileAtStart(const QString& path)
{
    QString error;
    ReadReport damage;
    std::optional<QList<Archive>> opened = openArchiveFile(path, &error, &damage);
    if (!opened) {
        prompts.inform(error);
        return;
    }
    if (!acceptDamagedFile(prompts, path, damage))
        return;
    archives = *opened;
    markStoreClean();
    showOpenedStore();
}

void MainWindow::showOpenedStore()
{
    const bool any = !archives.isEmpty() && !archives.first().measurements.isEmpty();
    currentArchive = any ? 0 : -1;
    currentMeasurementPos = any ? 0 : -1;
    refreshTree();
    // The table, tiles, charts and labels all show the new current
    // Measurement; none keeps describing one that may be gone.
    refreshMeasurementView();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An empty store has nothing a save could keep.
    if (storeModified && !archives.isEmpty()) {
        switch (prompts.askYesNoCancel(tr("保存提示"), tr("数据有未保存的修改，是否在关闭前保存？"),
                                       UserPrompts::Choice::Yes)) {
        case UserPrompts::Choice::Yes:
            if (!saveDataFile()) {
                event->ignore();
                return;
            }
            break;
        case UserPrompts::Choice::No: break;
        case UserPrompts::Choice::Cancel: event->ignore(); return;
        }
    }
    // Closing now: whatever was unsaved was saved or given up, so no copy
    // of it is kept for a next start.
    if (recovery)
        recovery->discard();
    QMainWindow::closeEvent(event);
}
