// Saving and opening data files from the window, the file given on the
// command line, and the question about unsaved changes when the window closes.
#include "MainWindow.h"

#include "ArchiveFile.h"
#include "ArchiveStore.h"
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

QString MainWindow::dataDirectory() const
{
    return config.dataFolder;
}

bool MainWindow::saveDataFile()
{
    const QList<Archive>& archives = m_store->archives();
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
    m_store->markSaved();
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
    // Either way the first Measurement becomes current, and every view shows
    // it; none keeps describing one that may be gone.
    if (prompts.askYesNo(QString(), tr("是否清空现有列表数据？"), false))
        m_store->replaceAll(*opened, true);
    else
        m_store->appendArchives(*opened);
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
    m_store->replaceAll(*opened, true);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An empty store has nothing a save could keep.
    if (m_store->isModified() && !m_store->archives().isEmpty()) {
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
