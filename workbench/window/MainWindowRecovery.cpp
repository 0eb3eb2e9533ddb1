// The recovery copy of unsaved work: claimed while the window is built, kept
// up to date by the store's changes, removed when the store is saved or
// replaced by a file, and offered back at the next start.
#include "MainWindow.h"

#include "ArchiveFile.h"
#include "ArchiveStore.h"
#include "RecordFile.h"
#include "DamagedFileQuestion.h"
#include "RecoveryFile.h"
#include "StoreEdits.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QLocale>

void MainWindow::setupRecovery()
{
    // The copy lives beside "config.cfg", in the working directory.
    recovery = new RecoveryFile(
        QDir::currentPath(), [this] { return RecoveryFile::Content{m_store->archives(), m_store->records()}; }, this);
    if (!recovery->claim()) {
        delete recovery;
        recovery = nullptr;
        showMessage(tr("恢复文件不可用（另一个工作台正在使用，或文件夹不可写）：未保存的数据不会自动备份"));
        return;
    }
    if (!recovery->hasDefaultName())
        showMessage(tr("另一个工作台正在使用 recovery.dat，本窗口的未保存数据备份在 %1").arg(recovery->fileName()));
    connect(m_store, &ArchiveStore::contentChanged, recovery, &RecoveryFile::noteChange);
    connect(m_store, &ArchiveStore::modifiedChanged, recovery, [this](bool modified) {
        // Saved, or replaced by a file: nothing unsaved is left to keep.
        if (!modified)
            recovery->discard();
    });
    connect(recovery, &RecoveryFile::writeFinished, this, [this](bool ok, const QString& error) {
        // Said once per failure run, where the user looks: a full disk or a
        // removed folder must not leave them believing their readings are safe.
        if (!ok && !recoveryWriteFailed)
            showMessage(tr("无法写入恢复文件：%1").arg(error));
        recoveryWriteFailed = !ok;
    });
}

void MainWindow::restoreCopy(const QList<Archive>& copy, const StoreRecords& records)
{
    // Unsaved work that no file holds.
    m_edits->restoreCopy(copy, records);
}

bool MainWindow::offerRecovery()
{
    if (!recovery || !recovery->hasLeftover())
        return false;
    const QString path = recovery->filePath();
    QString error;
    ReadReport damage;
    QByteArray sha256;
    const std::optional<QList<Archive>> copy = openArchiveFile(path, &error, &damage, &sha256);
    if (!copy) {
        // Damaged like any data file: named, and moved aside, never lost.
        const auto aside = recovery->moveLeftoverAside();
        prompts.inform(error + QLatin1Char('\n') +
                       (aside ? tr("恢复文件已移至“%1”。").arg(*aside) : tr("恢复文件保留在“%1”。").arg(path)));
        return false;
    }
    if (damage.isDamaged()) {
        // Damage inside its Archives: the same box as for any data file.
        // Adding what could be read is the restore; nothing moves it aside.
        if (acceptDamagedFile(prompts, path, damage)) {
            restoreCopy(*copy, openRecords(path, *copy, sha256).records);
            return true;
        }
        const auto aside = recovery->moveLeftoverAside(&error);
        showMessage(aside ? tr("恢复文件已移至 %1").arg(*aside) : error);
        return false;
    }
    int measurements = 0;
    qint64 readings = 0;
    for (const Archive& archive : *copy) {
        measurements += archive.measurements.size();
        for (const Measurement& measurement : archive.measurements)
            readings += measurement.readings.size();
    }
    const QString when = QLocale().toString(recovery->leftoverTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString question =
        tr("上次运行留下了未保存的数据（恢复文件写于 %1）：%2 个档案，%3 个测量，%4 个读数。\n是否恢复这些数据？")
            .arg(when)
            .arg(copy->size())
            .arg(measurements)
            .arg(readings);
    if (prompts.askYesNo(tr("恢复未保存的数据"), question, true)) {
        restoreCopy(*copy, openRecords(path, *copy, sha256).records);
        return true;
    }
    const auto aside = recovery->moveLeftoverAside(&error);
    showMessage(aside ? tr("恢复文件已移至 %1").arg(*aside) : error);
    return false;
}

void MainWindow::startUp(const QString& dataFile)
{
    const bool restored = offerRecovery();
    if (dataFile.isEmpty())
        return;
    if (restored)
        openDataFileAsked(dataFile);
    else
        openDataFileAtStart(dataFile);
}
