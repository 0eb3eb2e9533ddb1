/*
 * Runs one verification of the instrument against a chosen test block and records it. The dialog
 * lists the blocks that are not retired and refuses a block whose own state fails evaluation. On
 * Start it creates a VerificationSession that holds the run's readings. showRun redraws every
 * control from three things: whether a session is open, the chosen block, and the session's
 * readings and result; it is called on each change. finishRun needs the number of impacts
 * VerificationStatus asks for, writes the run to the log, and only then ends the session and
 * closes. m_status is told through setRunOpen while a session exists, and endSession clears this
 * again.
 */
#include "VerificationRunDialog.h"

#include "Instrument.h"
#include "TestBlocksDialog.h"
#include "UserPrompts.h"
#include "VerificationSession.h"
#include "VerificationStatus.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Style sheets for figures and verdicts that pass or fail; kFail also colours the refusal and
// reasons labels.
const QString kPass = QStringLiteral("color: #2e7d32; font-weight: bold;");
const QString kFail = QStringLiteral("color: #c62828; font-weight: bold;");

QString figure(double value)
{
    return QString::number(value, 'f', 1);
}

// Positive values carry a plus sign unless they round to zero: 0.04 shows "0.0" and 0.06 shows
// "+0.1".
QString signedFigure(double value)
{
    // A rounded zero shows without a sign.
    const QString text = figure(value);
    return value > 0 && text != QStringLiteral("0.0") ? QLatin1Char('+') + text : text;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

VerificationRunDialog::VerificationRunDialog(Instrument& instrument, VerificationStatus& status, UserPrompts& prompts,
                                             const QString& operatorName, QWidget* parent)
    : QDialog(parent),
      m_instrument(instrument),
      m_status(status),
      m_prompts(prompts),
      m_operator(operatorName)
{
    setObjectName(QStringLiteral("verificationRunDialog"));
    setWindowTitle(tr("核查仪器"));
    auto* layout = new QVBoxLayout(this);

    // The block, and Start.
    auto* blockRow = new QHBoxLayout;
    blockRow->addWidget(new QLabel(tr("试块"), this));
    m_block = new QComboBox(this);
    m_block->setObjectName(QStringLiteral("runBlock"));
    m_block->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    blockRow->addWidget(m_block, 1);
    m_start = new QPushButton(tr("开始核查"), this);
    m_start->setObjectName(QStringLiteral("startRunButton"));
    blockRow->addWidget(m_start);
    layout->addLayout(blockRow);
    m_blockInfo = label(this, "runBlockInfo");
    m_blockInfo->setWordWrap(true);
    layout->addWidget(m_blockInfo);
    m_refusal = label(this, "runRefusal");
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(kFail);
    layout->addWidget(m_refusal);

    // The readings, typed ones added below them.
    auto* readingsBox = new QGroupBox(tr("读数"), this);
    auto* readingsLayout = new QGridLayout(readingsBox);
    m_readings = new QListWidget(readingsBox);
    m_readings->setObjectName(QStringLiteral("runReadings"));
    // The impacts of a run in view at once, as many as a run usually has.
    m_readings->setMinimumHeight(7 * m_readings->fontMetrics().lineSpacing() + 2 * m_readings->frameWidth());
    readingsLayout->addWidget(m_readings, 0, 0, 1, 3);
    m_typed = new QLineEdit(readingsBox);
    m_typed->setObjectName(QStringLiteral("typedReading"));
    m_typed->setPlaceholderText(tr("输入读数（HL）"));
    // The validator admits 1 to 1200 HL with one decimal in C-locale notation. returnPressed fires
    // only for acceptable text, but the Add button does not wait for that, so addTyped parses and
    // checks the text itself.
    auto* validator = new QDoubleValidator(1, 1200, 1, m_typed);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_typed->setValidator(validator);
    m_addTyped = new QPushButton(tr("添加读数"), readingsBox);
    m_addTyped->setObjectName(QStringLiteral("addTypedButton"));
    m_remove = new QPushButton(tr("删除读数"), readingsBox);
    m_remove->setObjectName(QStringLiteral("removeReadingButton"));
    readingsLayout->addWidget(m_typed, 1, 0);
    readingsLayout->addWidget(m_addTyped, 1, 1);
    readingsLayout->addWidget(m_remove, 1, 2);
    layout->addWidget(readingsBox, 1);

    // The figures and the verdict.
    auto* resultBox = new QGroupBox(tr("结果"), this);
    auto* figures = new QGridLayout(resultBox);
    m_count = label(resultBox, "runCount");
    m_mean = label(resultBox, "runMean");
    m_error = label(resultBox, "runError");
    m_repeatability = label(resultBox, "runRepeatability");
    // Each row pairs a caption with the value label that showRun fills. r ends one past the last
    // row, where the verdict and the reasons each span both columns.
    const struct {
        QString name;
        QLabel* value;
    } rows[] = {{tr("冲击次数"), m_count},
                {tr("平均值"), m_mean},
                {tr("误差（平均值 − 标称值）"), m_error},
                {tr("重复性（最大 − 最小）"), m_repeatability}};
    int r = 0;
    for (const auto& row : rows) {
        figures->addWidget(new QLabel(row.name, resultBox), r, 0);
        figures->addWidget(row.value, r++, 1);
    }
    figures->setColumnStretch(1, 1);
    m_verdict = label(resultBox, "runVerdict");
    QFont verdictFont = m_verdict->font();
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.5);
    m_verdict->setFont(verdictFont);
    figures->addWidget(m_verdict, r++, 0, 1, 2);
    m_reasons = label(resultBox, "runReasons");
    m_reasons->setWordWrap(true);
    m_reasons->setStyleSheet(kFail);
    figures->addWidget(m_reasons, r++, 0, 1, 2);
    layout->addWidget(resultBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_finish = new QPushButton(tr("完成"), this);
    m_finish->setObjectName(QStringLiteral("finishRunButton"));
    m_cancel = new QPushButton(tr("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cancelRunButton"));
    buttons->addWidget(m_finish);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // These are connected before loadBlocks, so adding the first block to the combo box already
    // runs blockChosen. The explicit call after loadBlocks covers an empty list, where no index
    // change is signalled.
    connect(m_block, qOverload<int>(&QComboBox::currentIndexChanged), this, &VerificationRunDialog::blockChosen);
    connect(m_start, &QPushButton::clicked, this, &VerificationRunDialog::start);
    connect(m_addTyped, &QPushButton::clicked, this, &VerificationRunDialog::addTyped);
    connect(m_typed, &QLineEdit::returnPressed, this, &VerificationRunDialog::addTyped);
    connect(m_remove, &QPushButton::clicked, this, &VerificationRunDialog::removeReading);
    connect(m_readings, &QListWidget::currentRowChanged, this,
            [this](int row) { m_remove->setEnabled(m_session && row >= 0); });
    connect(m_finish, &QPushButton::clicked, this, &VerificationRunDialog::finishRun);
    connect(m_cancel, &QPushButton::clicked, this, &VerificationRunDialog::reject);
    // The connection decides only what the block line says of live readings.
    connect(&m_instrument, &Instrument::connectionChanged, this, &VerificationRunDialog::showRun);

    loadBlocks();
    blockChosen();
}

VerificationRunDialog::~VerificationRunDialog()
{
    // A dialog destroyed with a run open still cancels the session and tells m_status that the run
    // is closed.
    endSession();
}

QStringList VerificationRunDialog::refusal(const verification::TestBlock& block, const QDate& today)
{
    // Judged as a run of one right reading: what remains is the block's own.
    verification::RunReading right;
    right.value = block.certified;
    right.device = block.device;
    // An empty list means the block may be used; the same test fills the refusal line and guards
    // start.
    return verification::evaluate(block, {right}, today).reasons;
}

void VerificationRunDialog::loadBlocks()
{
    QString error;
    const std::optional<QList<verification::TestBlock>> blocks =
        verification::readBlocks(m_status.blocksPath(), &error);
    // m_blocks holds only the blocks in use, in file order, and the combo box gets one entry per
    // block in the same order, so a combo index is an index into m_blocks.
    m_blocks.clear();
    if (blocks) {
        for (const verification::TestBlock& block : *blocks)
            if (!block.retired)
                m_blocks.append(block);
    }
    for (const verification::TestBlock& block : qAsConst(m_blocks))
        m_block->addItem(QStringLiteral("%1  %2").arg(block.id, TestBlocksDialog::certifiedText(block)));
    // A read error is shown as the refusal, which also keeps Start off, because showRun counts a
    // block usable only while the refusal line is empty.
    if (!blocks)
        m_refusal->setText(error);
    else if (m_blocks.isEmpty())
        m_refusal->setText(tr("没有在用的试块：请先在“核查 → 试块…”中添加。"));
}

void VerificationRunDialog::blockChosen()
{
    const int index = m_block->currentIndex();
    // With no block chosen, the refusal line keeps whatever loadBlocks put there.
    if (index < 0 || index >= m_blocks.size()) {
        m_blockInfo->clear();
        showRun();
        return;
    }
    const verification::TestBlock& block = m_blocks.at(index);
    const verification::Tolerance t = block.toleranceUsed();
    m_blockInfo->setText(tr("%1，有效期至 %2；允许误差 ±%3 HL，允许重复性 %4 HL")
                             .arg(TestBlocksDialog::certifiedText(block), block.expires.toString(Qt::ISODate),
                                  figure(t.error), figure(t.repeatability)));
    const QStringList reasons = refusal(block, m_status.now().date());
    // The reasons are joined into one line; showRun tests this text to decide whether Start is
    // allowed.
    m_refusal->setText(reasons.isEmpty() ? QString() : tr("不能用此试块核查：%1").arg(reasons.join(tr("；"))));
    showRun();
}

void VerificationRunDialog::start()
{
    const int index = m_block->currentIndex();
    // Does nothing while a session is open, with no block chosen, or for a refused block, whatever
    // the button's state.
    if (m_session || index < 0 || index >= m_blocks.size())
        return;
    const verification::TestBlock& block = m_blocks.at(index);
    if (!refusal(block, m_status.now().date()).isEmpty())
        return;
    // The session is parented to the dialog, and its readingsChanged signal drives showRun for the
    // rest of the run.
    m_session = new VerificationSession(m_instrument, block, m_operator, this);
    // The instrument connected now, if any: typed readings may come from
    // another than the one connected last.
    m_session->setInstrumentName(m_instrument.isConnected() ? m_instrument.portName() : QString());
    connect(m_session, &VerificationSession::readingsChanged, this, &VerificationRunDialog::showRun);
    m_status.setRunOpen(true);
    showRun();
    m_typed->setFocus();
}

void VerificationRunDialog::addTyped()
{
    if (!m_session)
        return;
    QString text = m_typed->text().trimmed();
    // A decimal comma is taken as a point. Text that does not parse, or is not above zero, is
    // ignored and left in the field for correction.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value <= 0)
        return;
    m_session->addTyped(value);
    m_typed->clear();
}

void VerificationRunDialog::removeReading()
{
    if (m_session)
        m_session->removeReading(m_readings->currentRow());
}

void VerificationRunDialog::finishRun()
{
    // Finish is refused until at least m_status.impacts() readings are in; more are accepted.
    if (!m_session || m_session->readings().size() < m_status.impacts())
        return;
    QString error;
    // On a failed write the session stays open with its readings, so the run can be finished
    // again.
    const std::optional<verification::Run> run = m_session->finish(m_status.logPath(), m_status.now(), &error);
    if (!run) {
        m_prompts.message(UserPrompts::Severity::Warning, tr("核查仪器"),
                          tr("核查记录没有保存，核查仍在进行：%1").arg(error));
        return;
    }
    // The session ends before m_status learns of the run and runFinished is emitted; accept then
    // closes the dialog.
    endSession();
    m_status.addRun(*run);
    emit runFinished(*run);
    accept();
}

bool VerificationRunDialog::mayDiscard()
{
    // Asks only when readings would be lost; with no session, or no readings yet, the dialog may
    // close at once.
    if (!m_session || m_session->readings().isEmpty())
        return true;
    return m_prompts.askYesNo(tr("核查仪器"), tr("放弃这次核查和它的 %1 个读数？").arg(m_session->readings().size()),
                              false);
}

void VerificationRunDialog::endSession()
{
    if (!m_session)
        return;
    // Live readings go back to the store before anyone hears the run ended.
    m_session->cancel();
    delete m_session;
    m_session = nullptr;
    // setRunOpen(false) comes last, after the session is cancelled and deleted.
    m_status.setRunOpen(false);
}

void VerificationRunDialog::reject()
{
    // This overrides QDialog::reject, so Escape comes here as well as Cancel. Declining the
    // question keeps the dialog and the run open.
    if (!mayDiscard())
        return;
    endSession();
    QDialog::reject();
}

void VerificationRunDialog::showRun()
{
    const bool open = m_session != nullptr;
    const int index = m_block->currentIndex();
    // A block is usable only when one is chosen and the refusal line is empty, so that label's
    // text also serves as state here.
    const bool usable = index >= 0 && index < m_blocks.size() && m_refusal->text().isEmpty();
    m_refusal->setVisible(!m_refusal->text().isEmpty());
    m_block->setEnabled(!open);
    m_start->setEnabled(!open && usable);
    m_typed->setEnabled(open);
    m_addTyped->setEnabled(open);

    const int target = m_status.impacts();
    const QVector<verification::RunReading> readings =
        open ? m_session->readings() : QVector<verification::RunReading>();
    const int keep = m_readings->currentRow();
    // Rebuilt with its signals off: the chosen row comes back without a
    // handler taking it for the user's choice.
    const QSignalBlocker quiet(m_readings);
    m_readings->clear();
    for (int i = 0; i < readings.size(); ++i) {
        const verification::RunReading& r = readings.at(i);
        m_readings->addItem(
            tr("%1.  %2 HL%3  %4")
                .arg(i + 1)
                .arg(figure(r.value), verification::deviceName(r.device), r.typed ? tr("（输入）") : tr("（实时）")));
    }
    // The chosen row is kept where possible and clamped to the last reading after a removal: keep
    // 4 with three readings gives 2. With no readings, size−1 is −1, which leaves no row chosen.
    m_readings->setCurrentRow(qMin(keep, readings.size() - 1));
    m_remove->setEnabled(open && m_readings->currentRow() >= 0);
    // Finish turns on once the count reaches the target, for example 5 of 5.
    m_finish->setEnabled(open && readings.size() >= target);
    m_count->setText(QStringLiteral("%1 / %2").arg(readings.size()).arg(target));

    // Without a session the figures are blank, and the verdict line holds a hint that depends on
    // whether the instrument is connected; this is why connectionChanged calls showRun.
    if (!open) {
        for (QLabel* l : {m_mean, m_error, m_repeatability, m_verdict, m_reasons})
            l->clear();
        m_verdict->setText(usable ? (m_instrument.isConnected() ? tr("开始后，仪器的实时读数进入本次核查。")
                                                                : tr("未连接仪器：开始后可输入读数。"))
                                  : QString());
        m_verdict->setStyleSheet(QString());
        m_reasons->hide();
        return;
    }
    // The result is judged against m_status's current date, the same date the refusal uses.
    const verification::RunResult result = m_session->result(m_status.now().date());
    // With no readings yet, the figures show a dash instead of numbers.
    if (result.count == 0) {
        for (QLabel* l : {m_mean, m_error, m_repeatability})
            l->setText(QStringLiteral("—"));
    } else {
        m_mean->setText(QStringLiteral("%1 HL").arg(figure(result.mean)));
        m_error->setText(tr("%1 HL（允许 ±%2）%3")
                             .arg(signedFigure(result.error), figure(result.tolerance.error),
                                  result.errorPasses ? tr("符合") : tr("超出")));
        m_error->setStyleSheet(result.errorPasses ? kPass : kFail);
        m_repeatability->setText(tr("%1 HL（允许 %2）%3")
                                     .arg(figure(result.repeatability), figure(result.tolerance.repeatability),
                                          result.repeatabilityPasses ? tr("符合") : tr("超出")));
        m_repeatability->setStyleSheet(result.repeatabilityPasses ? kPass : kFail);
    }
    // The verdict waits for the target count: with 5 asked for and 3 in, it says 2 more are
    // needed.
    if (readings.size() < target) {
        // Judged once the impacts asked for are in.
        m_verdict->setText(tr("还需 %1 次冲击").arg(target - readings.size()));
        m_verdict->setStyleSheet(QString());
    } else {
        m_verdict->setText(result.passed ? tr("合格") : tr("不合格"));
        m_verdict->setStyleSheet(result.passed ? kPass : kFail);
    }
    // Reasons show even before the target count is reached, so a failing figure is visible during
    // the run.
    m_reasons->setText(result.reasons.isEmpty() ? QString() : tr("不能合格：%1").arg(result.reasons.join(tr("；"))));
    m_reasons->setVisible(!m_reasons->text().isEmpty());
}
