// Test-block verification in the window: the status that the connection
// area and the dialogs follow, the marks on the records of Measurements the
// instrument fills, and the "核查" menu's three dialogs.
#include "MainWindow.h"

#include "Instrument.h"
#include "LaboratorySettings.h"
#include "TestBlocksDialog.h"
#include "UserPrompts.h"
#include "VerificationLogDialog.h"
#include "VerificationMarks.h"
#include "VerificationPanel.h"
#include "VerificationRunDialog.h"
#include "VerificationStatus.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

void MainWindow::setupVerification()
{
    // The files of the working folder, as the command line finds them.
    m_verification = new VerificationStatus(QString::fromLatin1(verification::kLogFileName),
                                            QString::fromLatin1(verification::kBlocksFileName),
                                            QString::fromLatin1(kLaboratoryFileName), this);
    m_verification->setObjectName(QStringLiteral("verificationStatus"));
    verificationMarks = new VerificationMarks(*m_store, *m_instrument, *m_verification, this);
    verificationMarks->setObjectName(QStringLiteral("verificationMarks"));
    verificationPanel = new VerificationPanel(*m_verification, ui, this);
    verificationPanel->setObjectName(QStringLiteral("verificationPanel"));
}

void MainWindow::showVerificationDialog(QWidget* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    centreWindow(dialog, this);
    dialog->show();
}

void MainWindow::endVerificationRun()
{
    qDeleteAll(findChildren<VerificationRunDialog*>());
}

void MainWindow::on_action_test_blocks_triggered()
{
    showVerificationDialog(new TestBlocksDialog(m_verification->blocksPath(), prompts, this));
}

void MainWindow::on_action_verify_triggered()
{
    // One run at a time: the live readings have one taker.
    // (A closed one may wait for its deletion.)
    for (VerificationRunDialog* open : findChildren<VerificationRunDialog*>()) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* dialog = new VerificationRunDialog(*m_instrument, *m_verification, prompts, config.testerName, this);
    connect(dialog, &VerificationRunDialog::runFinished, this, [this](const verification::Run& run) {
        showMessage(tr("核查已记录：%1 %2").arg(run.identifier(), run.result.passed ? tr("合格") : tr("不合格")));
    });
    showVerificationDialog(dialog);
}

void MainWindow::on_action_verification_log_triggered()
{
    // The log as it is on disk now (the command line may have added to it).
    m_verification->reload();
    showVerificationDialog(new VerificationLogDialog(*m_verification, this));
}
