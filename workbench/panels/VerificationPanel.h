// The verification line of the connection area: the last verification (date,
// block, PASS or FAIL) and, plainly, when a new check is due (none yet, the
// last one failed, or it is older than the laboratory allows); while a run is
// open, that live readings go into the run and not into the current
// Measurement. It follows the VerificationStatus, which ticks each minute.
#pragma once

#include <QObject>

class QLabel;
class VerificationStatus;
namespace Ui {
class MainWindow;
}

class VerificationPanel : public QObject
{
    Q_OBJECT

public:
    VerificationPanel(VerificationStatus& status, Ui::MainWindow* ui, QObject* parent = nullptr);

private:
    void show();

    VerificationStatus& m_status;
    QLabel* m_line = nullptr;
};
