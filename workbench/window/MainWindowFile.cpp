// Saving and opening data files from the window, the file given on the
// command line, and the question about unsaved changes when the window closes.
#include "MainWindow.h"

#include "ArchiveFile.h"
#include "ArchiveStore.h"
#include "RecordFile.h"
#include "DamagedFileQuestion.h"
#include "RecoveryFile.h"
#include "StoreEdits.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>

namespace {

QString dataFileFilter()
{
    return MainWindow::tr("data Files") + QStringLiteral(" (*.dat)");
}

}  // namespace

QString MainWindow::dataDirectory() const
{
    return config.dataFolder;
}

void MainWindow::updateTitle()
{
    // "<file>[*] – title", or "未命名[*] – title" while the store equals no
    // file: Qt shows the "*" while the store has unsaved changes.
    const QString& file = m_store->file();
    const QString name = file.isEmpty() ? tr("未命名") : QFileInfo(file).fileName();
    setWindowTitle(name + QStringLiteral("[*] – ") + tr("QH77 里氏硬度计"));
    setWindowModified(m_store->isModified());
}

void MainWindow::setupEditShortcuts()
{
    // Window-wide, but a line edit with the focus keeps its own undo.
    const auto add = [this](const QKeySequence& keys, void (MainWindow::*slot)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    add(QKeySequence::Undo, &MainWindow::undoEdit);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainWindow::redoEdit);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &MainWindow::redoEdit);
    add(QKeySequence::Save, &MainWindow::saveShortcut);
}

void MainWindow::undoEdit()
{
    m_edits->undo();
}

void MainWindow::redoEdit()
{
    m_edits->redo();
}

void MainWindow::saveShortcut()
{
    saveToCurrentFile();
}

bool MainWindow::askToSaveChanges(const QString& title, const QString& question)
{
    // An empty store has nothing a save could keep.
    if (!m_store->isModified() || m_store->archives().isEmpty())
        return true;
    switch (prompts.askYesNoCancel(title, question, UserPrompts::Choice::Yes)) {
    case UserPrompts::Choice::Yes: return saveDataFile();
    case UserPrompts::Choice::No: return true;
    case UserPrompts::Choice::Cancel: return false;
    }
    return false;
}

bool MainWindow::saveDataFile()
{
    const QList<Archive>& archives = m_store->archives();
    if (archives.isEmpty())
        return false;
    // The file the store equals, when there is one; else a new name.
    const QString proposed =
        !m_store->file().isEmpty()
            ? m_store->file()
            : QDir(dataDirectory()).filePath(proposedDataFileName(archives.first().name, QDateTime::currentDateTime()));
    const QString path = prompts.saveFileName(this, tr("保存数据到文件"), proposed, dataFileFilter());
    if (path.isEmpty())
        return false;
    return writeDataFile(path);
}

bool MainWindow::saveToCurrentFile()
{
    if (m_store->file().isEmpty())
        return saveDataFile();
    if (m_store->archives().isEmpty())
        return false;
    return writeDataFile(m_store->file());
}

bool MainWindow::writeDataFile(const QString& path)
{
    QString error;
    // The file is replaced only once all of it is written; a failure leaves
    // the old file as it was and says why.
    // The records go to the record file beside it, written the same way.
    if (!::saveDataFile(path, m_store->archives(), m_store->records(), &error)) {
        prompts.inform(error);
        return false;
    }
    m_edits->saved(path);
    return true;
}

void MainWindow::openDataFile()
{
    const QString path = prompts.openFileName(this, tr("打开数据文件"), dataDirectory(), dataFileFilter());
    if (!path.isEmpty())
        openDataFileAsked(path);
}

OpenedRecords MainWindow::openRecords(const QString& path, const QList<Archive>& archives, const QByteArray& sha256)
{
    // A record file that is damaged or holds records of Measurements the
    // file lacks: said once, and the data opens all the same.
    OpenedRecords records = openRecordFile(path, archives, sha256, true);
    if (!records.problem.isEmpty())
        prompts.inform(records.problem);
    return records;
}

void MainWindow::openDataFileAsked(const QString& path)
{
    QString error;
    ReadReport damage;
    QByteArray sha256;
    const std::optional<QList<Archive>> opened = openArchiveFile(path, &error, &damage, &sha256);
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
    // it; none keeps describing one that may be gone. Clearing unsaved work
    // asks first whether to save it; Cancel adds nothing. Both are one step
    // the user can take back.
    const UserPrompts::Choice clear = prompts.askYesNoCancel(
        QString(), tr("是否清空现有列表数据？\n选“否”则把文件中的档案添加到现有档案之后。"), UserPrompts::Choice::No);
    if (clear == UserPrompts::Choice::Cancel)
        return;
    if (clear == UserPrompts::Choice::Yes &&
        !askToSaveChanges(tr("保存提示"), tr("数据有未保存的修改，是否在清空前保存？")))
        return;
    const OpenedRecords records = openRecords(path, *opened, sha256);
    m_edits->open(*opened, path, clear == UserPrompts::Choice::Yes, records.records);
}

void MainWindow::openDataFileAtStart(const QString& path)
{
    QString error;
    ReadReport damage;
    QByteArray sha256;
    std::optional<QList<Archive>> opened = openArchiveFile(path, &error, &damage, &sha256);
    if (!opened) {
        prompts.inform(error);
        return;
    }
    if (!acceptDamagedFile(prompts, path, damage))
        return;
    m_edits->startWith(*opened, path, openRecords(path, *opened, sha256).records);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Yes saves, and closes only when that succeeded.
    if (!askToSaveChanges(tr("保存提示"), tr("数据有未保存的修改，是否在关闭前保存？"))) {
        event->ignore();
        return;
    }
    // Closing now: whatever was unsaved was saved or given up, so no copy
    // of it is kept for a next start.
    if (recovery)
        recovery->discard();
    QMainWindow::closeEvent(event);
}
