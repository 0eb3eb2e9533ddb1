// The verification line, following the verification status.
#include "VerificationPanel.h"

#include "VerificationStatus.h"
#include "ui_MainWindow.h"

#include <QLabel>

namespace {

// The three label styles: kDue when a check is due, kInTime otherwise, and kRunning while a run is
// open. Each is set as the label's whole style sheet, so it replaces whichever was set before.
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
    // Ignored horizontally lets the column's width decide, so long text wraps instead of widening
    // the layout. Height-for-width lets the wrapped label take as many lines as that width needs.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    m_line->setSizePolicy(policy);
    // Row 1 of gridLayout_2, spanning three columns.
    ui->gridLayout_2->addWidget(m_line, 1, 0, 1, 3);
    // Both signals lead to the same redraw, and show() checks an open run before the last run.
    connect(&m_status, &VerificationStatus::changed, this, &VerificationPanel::show);
    connect(&m_status, &VerificationStatus::runOpenChanged, this, &VerificationPanel::show);
    // Fills the line at once, before either signal has fired.
    show();
}

void VerificationPanel::show()
{
    // While a run is open, the text and the tooltip are the same and the overdue state is not
    // consulted.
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
        // The verdict first, then when and on which block; date and time
        // never part at the end of a line.
        const QString verdict = last->result.passed ? tr("合格") : tr("不合格");
        // A non-breaking space replaces the space in the short "MM-dd hh:mm" form, so "03-14
        // 09:05" wraps as one word. The tooltip keeps the full year and an ordinary space.
        const QChar together(0x00a0);
        text = tr("上次核查：%1\n%2 %3")
                   .arg(verdict, last->time.toString(QStringLiteral("MM-dd hh:mm")).replace(' ', together),
                        last->block.id);
        tip = tr("上次核查：%1\n%2 %3")
                  .arg(verdict, last->time.toString(QStringLiteral("yyyy-MM-dd hh:mm")), last->block.id);
        // A passed last run is due only because of its age, so it names the limit in hours. A
        // failed one just says a check is needed.
        if (due) {
            const QString why =
                last->result.passed ? tr("已超过 %1 小时：需要核查").arg(m_status.maxAgeHours()) : tr("需要核查");
            text += QLatin1Char('\n') + why;
            tip += QLatin1Char('\n') + why;
        }
    }
    m_line->setText(text);
    m_line->setToolTip(tip);
    // The colour depends only on `due`, including when no run exists yet.
    m_line->setStyleSheet(due ? kDue : kInTime);
}
