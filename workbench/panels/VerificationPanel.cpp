// The verification line, following the verification status.
#include "VerificationPanel.h"

#include "VerificationStatus.h"
#include "ui_MainWindow.h"

#include <QLabel>

namespace {

const QString kDue = QStringLiteral("color: #c62828;");
const QString kInTime = QStringLiteral("color: #2e7d32;");
const QString kRunning = QStringLiteral("color: #1565c0; font-weight: bold;");

}  // namespace

VerificationPanel::VerificationPanel(VerificationStatus& status, Ui::MainWindow* ui, QObject* parent)
    : QObject(parent),
      m_status(status)
{
    // Under the tree, above the connection's own status line: as narrow as
    // the column, wrapped, never widening it.
    m_line = new QLabel(ui->widget_2);
    m_line->setObjectName(QStringLiteral("label_verification"));
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    m_line->setSizePolicy(policy);
    ui->gridLayout_2->addWidget(m_line, 1, 0, 1, 3);
    connect(&m_status, &VerificationStatus::changed, this, &VerificationPanel::show);
    connect(&m_status, &VerificationStatus::runOpenChanged, this, &VerificationPanel::show);
    show();
}

void VerificationPanel::show()
{
    if (m_status.runOpen()) {
        const QString text = tr("核查进行中：实时读数进入核查，不进入当前测量");
        m_line->setText(text);
        m_line->setToolTip(text);
        m_line->setStyleSheet(kRunning);
        return;
    }
    const std::optional<verification::Run> last = m_status.lastRun();
    const bool due = m_status.overdue();
    QString text;
    QString tip;
    if (!last) {
        text = tip = tr("尚未核查仪器：需要核查");
    } else {
        const QString verdict = last->result.passed ? tr("合格") : tr("不合格");
        text = tr("上次核查 %1 %2 %3").arg(last->time.toString(QStringLiteral("MM-dd hh:mm")), last->block.id, verdict);
        tip = tr("上次核查 %1 %2 %3")
                  .arg(last->time.toString(QStringLiteral("yyyy-MM-dd hh:mm")), last->block.id, verdict);
        if (due && last->result.passed) {
            const QString age = tr("%1，已超过 %2 小时：需要核查");
            text = age.arg(text).arg(m_status.maxAgeHours());
            tip = age.arg(tip).arg(m_status.maxAgeHours());
        } else if (due) {
            text = tr("%1：需要核查").arg(text);
            tip = tr("%1：需要核查").arg(tip);
        }
    }
    m_line->setText(text);
    m_line->setToolTip(tip);
    m_line->setStyleSheet(due ? kDue : kInTime);
}
