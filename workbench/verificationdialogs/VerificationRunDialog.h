// One verification run in a window: the user picks a block that is in use
// and starts; from then until Finish or Cancel the instrument's live
// readings go into the run (the VerificationSession), never into the
// current Measurement, and readings can be typed. The dialog shows the
// count against the impacts asked for, the mean, the error and the
// repeatability each against its tolerance, PASS or FAIL in colour and
// words, and every reason a run cannot pass. An expired block is refused
// before anything starts. Finish appends the run to the log (a log that
// cannot be written keeps the run open); Cancel asks before readings are
// thrown away.
#pragma once

#include "Verification.h"

#include <QDialog>
#include <QList>

class Instrument;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class UserPrompts;
class VerificationSession;
class VerificationStatus;

class VerificationRunDialog : public QDialog
{
    Q_OBJECT

public:
    VerificationRunDialog(Instrument& instrument, VerificationStatus& status, UserPrompts& prompts,
                          const QString& operatorName, QWidget* parent = nullptr);
    ~VerificationRunDialog() override;

    // The run while it is open, else null.
    VerificationSession* session() const { return m_session; }
    // The blocks a run may use (in use, not retired).
    const QList<verification::TestBlock>& blocks() const { return m_blocks; }
    // Why `block` cannot start a run on `today` (expired), empty when it can.
    static QStringList refusal(const verification::TestBlock& block, const QDate& today);

    // Cancel, Escape and the window's close: asks before readings are
    // thrown away.
    void reject() override;

signals:
    // A run was appended to the log.
    void runFinished(const verification::Run& run);

private:
    void loadBlocks();
    void blockChosen();
    void start();
    void addTyped();
    void removeReading();
    void finishRun();
    // Asks before readings are thrown away; true when the run may end.
    bool mayDiscard();
    void endSession();
    void showRun();

    Instrument& m_instrument;
    VerificationStatus& m_status;
    UserPrompts& m_prompts;
    QString m_operator;
    QList<verification::TestBlock> m_blocks;
    VerificationSession* m_session = nullptr;

    QComboBox* m_block = nullptr;
    QLabel* m_blockInfo = nullptr;
    QLabel* m_refusal = nullptr;
    QPushButton* m_start = nullptr;
    QListWidget* m_readings = nullptr;
    QLineEdit* m_typed = nullptr;
    QPushButton* m_addTyped = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_mean = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_repeatability = nullptr;
    QLabel* m_verdict = nullptr;
    QLabel* m_reasons = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
};
