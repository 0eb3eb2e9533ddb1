/*
 * Edits the laboratory's list of test blocks in a table. The constructor loads the file into
 * m_blocks and records in m_readable whether it read. fill rebuilds the table from m_blocks, and
 * updateButtons enables the actions from m_readable and the chosen row. Each change (add, edit,
 * retire or restore) is made on a copy of the list and handed to write, which saves the file and
 * only then replaces m_blocks, refills the table and emits blocksChanged. While the file does not
 * read, the table is empty and every action except Close is off.
 */
#include "TestBlocksDialog.h"

#include "BlockForm.h"
#include "RowTable.h"
#include "UserPrompts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The order matches the header labels given in the constructor; fill writes one text per column in
// this order.
enum Column { Id, Certified, Uncertainty, Expires, Tolerance, State, ColumnCount };

QString number(double value)
{
    // Whole values show without decimals and others with one: 760 gives "760", 6.5 gives "6.5",
    // and 6.04 gives "6.0".
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 1);
}

}  // namespace

TestBlocksDialog::TestBlocksDialog(const QString& blocksPath, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_path(blocksPath),
      m_prompts(prompts)
{
    setObjectName(QStringLiteral("testBlocksDialog"));
    setWindowTitle(tr("试块"));
    auto* layout = new QVBoxLayout(this);
    m_table =
        makeRowTable(this, "blocksTable",
                     {tr("编号"), tr("标称值"), tr("不确定度"), tr("有效期至"), tr("允许误差 / 重复性"), tr("状态")});
    layout->addWidget(m_table, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("blocksStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* row = new QHBoxLayout;
    m_add = new QPushButton(tr("添加…"), this);
    m_add->setObjectName(QStringLiteral("addBlockButton"));
    m_edit = new QPushButton(tr("编辑…"), this);
    m_edit->setObjectName(QStringLiteral("editBlockButton"));
    m_retire = new QPushButton(tr("退役"), this);
    m_retire->setObjectName(QStringLiteral("retireBlockButton"));
    row->addWidget(m_add);
    row->addWidget(m_edit);
    row->addWidget(m_retire);
    row->addStretch(1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    row->addWidget(close);
    layout->addLayout(row);

    connect(m_add, &QPushButton::clicked, this, &TestBlocksDialog::addBlock);
    connect(m_edit, &QPushButton::clicked, this, &TestBlocksDialog::editBlock);
    connect(m_retire, &QPushButton::clicked, this, &TestBlocksDialog::toggleRetired);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TestBlocksDialog::updateButtons);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_edit->isEnabled())
            editBlock();
    });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The file is loaded before fill so that fill knows whether the status line holds load's
    // warning, which it must keep, or may be set from the list.
    m_readable = load();
    fill();
    // Every column whole, as far as the screen allows.
    const QRect screen = screenRect(parent);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    // The width is the larger of the layout's own hint and the table's full width plus the
    // layout's side margins, with the table width capped at nine tenths of the screen; the height
    // is at least fourteen lines.
    resize(std::max(sizeHint().width(), rowTableWidth(m_table, screen.width() * 9 / 10) + margins),
           std::max(sizeHint().height(), 14 * fontMetrics().lineSpacing()));
}

QString TestBlocksDialog::certifiedText(const verification::TestBlock& block)
{
    return QStringLiteral("%1 HL%2").arg(number(block.certified), verification::deviceName(block.device));
}

QString TestBlocksDialog::toleranceText(const verification::TestBlock& block)
{
    const verification::Tolerance t = block.toleranceUsed();
    const QString figures = QStringLiteral("±%1 / %2 HL").arg(number(t.error), number(t.repeatability));
    // The suffix tells whether the figures are the block's own (tolerance set) or the defaults.
    return block.tolerance ? tr("%1（本试块）").arg(figures) : tr("%1（默认）").arg(figures);
}

bool TestBlocksDialog::load()
{
    QString error;
    const std::optional<QList<verification::TestBlock>> blocks = verification::readBlocks(m_path, &error);
    // On failure the list is emptied, so fill shows no rows, and updateButtons, seeing m_readable
    // false, leaves every action off.
    if (!blocks) {
        m_prompts.message(UserPrompts::Severity::Warning, tr("试块"),
                          tr("%1\n请修复或移走该文件后再添加试块；试块列表暂不能更改。").arg(error));
        m_status->setText(tr("试块文件无法读取，不能更改。"));
        m_blocks.clear();
        return false;
    }
    m_blocks = *blocks;
    return true;
}

void TestBlocksDialog::fill()
{
    // The chosen block is remembered by id, not by row, so the same block stays chosen after the
    // list is rebuilt even if its row moves.
    const QString selected = m_table->currentRow() >= 0 && m_table->currentRow() < m_blocks.size()
                                 ? m_blocks.at(m_table->currentRow()).id
                                 : QString();
    m_table->setRowCount(m_blocks.size());
    const QDate today = QDate::currentDate();
    int select = -1;
    for (int r = 0; r < m_blocks.size(); ++r) {
        const verification::TestBlock& b = m_blocks.at(r);
        // A block that expires today is not yet expired; only dates before today count.
        const bool expired = b.expires < today;
        const QString texts[ColumnCount] = {
            b.id,
            certifiedText(b),
            QStringLiteral("%1 HL").arg(number(b.uncertainty)),
            b.expires.toString(Qt::ISODate),
            toleranceText(b),
            b.retired ? tr("已退役")
            : expired ? tr("已过期")
                      : tr("在用"),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Retired rows are coloured in every cell. An expired block still in use colours only
            // its expiry and state cells, and retired takes precedence over expired.
            if (b.retired)
                item->setForeground(QColor(0x75, 0x75, 0x75));
            else if (expired && (c == Expires || c == State))
                item->setForeground(QColor(0xc6, 0x28, 0x28));
            m_table->setItem(r, c, item);
        }
        if (b.id == selected)
            select = r;
    }
    if (select >= 0)
        m_table->selectRow(select);
    // While the file is unreadable, the status text set by load is left as it is.
    if (m_readable)
        m_status->setText(m_blocks.isEmpty() ? tr("还没有试块：请添加实验室的标准试块。") : QString());
    m_status->setVisible(!m_status->text().isEmpty());
    updateButtons();
}

void TestBlocksDialog::updateButtons()
{
    const int row = m_table->currentRow();
    // selectedItems is checked as well because currentRow can stay set after the selection is
    // cleared.
    const bool chosen = m_readable && row >= 0 && row < m_blocks.size() && !m_table->selectedItems().isEmpty();
    m_add->setEnabled(m_readable);
    m_edit->setEnabled(chosen);
    m_retire->setEnabled(chosen);
    // The same button retires a block in use and returns a retired one to use; its label follows
    // the chosen row.
    m_retire->setText(chosen && m_blocks.at(row).retired ? tr("恢复使用") : tr("退役"));
}

bool TestBlocksDialog::write(const QList<verification::TestBlock>& blocks)
{
    QString error;
    if (!verification::writeBlocks(m_path, blocks, &error)) {
        m_prompts.message(UserPrompts::Severity::Warning, tr("试块"), tr("试块没有保存：%1").arg(error));
        return false;
    }
    // Only a successful write replaces m_blocks, so a failed one leaves the dialog's list and
    // table as they were.
    m_blocks = blocks;
    fill();
    emit blocksChanged();
    return true;
}

void TestBlocksDialog::addBlock()
{
    verification::TestBlock fresh;
    fresh.certified = 760;
    fresh.device = 1;
    // A new block starts from these prefilled values. The callback returns whether the form's
    // block was saved.
    BlockForm form(
        fresh, false,
        [this](const verification::TestBlock& block) {
            // Block ids must be unique; a duplicate is refused with a warning and false before
            // anything is written.
            for (const verification::TestBlock& held : qAsConst(m_blocks)) {
                if (held.id == block.id) {
                    m_prompts.message(UserPrompts::Severity::Warning, tr("试块"),
                                      tr("试块编号 %1 已存在，请换一个编号。").arg(block.id));
                    return false;
                }
            }
            QList<verification::TestBlock> blocks = m_blocks;
            blocks.append(block);
            if (!write(blocks))
                return false;
            // The new block is the last row; this selects it after write's fill has restored the
            // previous choice.
            m_table->selectRow(m_blocks.size() - 1);
            return true;
        },
        this);
    form.exec();
}

void TestBlocksDialog::editBlock()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_blocks.size())
        return;
    BlockForm form(
        m_blocks.at(row), true,
        [this, row](const verification::TestBlock& block) {
            QList<verification::TestBlock> blocks = m_blocks;
            blocks[row] = block;
            return write(blocks);
        },
        this);
    form.exec();
}

void TestBlocksDialog::toggleRetired()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_blocks.size())
        return;
    QList<verification::TestBlock> blocks = m_blocks;
    // The flip happens on a copy; if write fails, m_blocks keeps the old state and the button
    // label does not change.
    blocks[row].retired = !blocks[row].retired;
    write(blocks);
}
