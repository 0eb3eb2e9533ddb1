// The archive tree and its commands, through the store.
#include "TreePanel.h"

#include "ArchiveStore.h"
#include "FormNewTable.h"
#include "FormRename.h"
#include "ItemInfoText.h"
#include "StoreEdits.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Where an item sits: the Archive's index and, for a Measurement's item, its
// index under the Archive (-1 for an Archive's own item).
struct TreePosition {
    int archive = -1;
    int measurement = -1;
};

TreePosition positionOf(const QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!item)
        return {};
    if (QTreeWidgetItem* parent = item->parent())
        return {tree->indexOfTopLevelItem(parent), parent->indexOfChild(item)};
    return {tree->indexOfTopLevelItem(item), -1};
}

void setBold(QTreeWidgetItem* item, bool bold)
{
    if (!item)
        return;
    QFont font = item->font(0);
    font.setBold(bold);
    item->setFont(0, font);
}

}  // namespace

TreePanel::TreePanel(StoreEdits& edits, Ui::MainWindow* form, UserPrompts& prompts, QObject* parent)
    : QObject(parent),
      m_store(edits.store()),
      m_edits(edits),
      ui(form),
      m_prompts(prompts)
{
    connect(&m_store, &ArchiveStore::structureChanged, this, &TreePanel::refreshTree);
    connect(&m_store, &ArchiveStore::currentChanged, this, &TreePanel::showCurrentItem);
    connect(&m_store, &ArchiveStore::nameChanged, this, [this](int a, int m) {
        const Archive* archive = m_store.archive(a);
        QTreeWidgetItem* item = itemAt(a, m);
        if (!archive || !item)
            return;
        const QString& name = m >= 0 ? archive->measurements.at(m).name : archive->name;
        item->setText(0, name);
        item->setToolTip(0, name);
        fitColumn();
    });
    QHeaderView* header = ui->treeWidget->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    ui->treeWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_viewport = ui->treeWidget->viewport();
    m_viewport->installEventFilter(this);
    connect(ui->treeWidget, &QTreeWidget::itemExpanded, this, &TreePanel::fitColumn);
    connect(ui->treeWidget, &QTreeWidget::itemCollapsed, this, &TreePanel::fitColumn);
    // The store as it is now; its signals bring every later change.
    refreshTree();
}

bool TreePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A vertical scroll bar coming or going changes the width to span.
    // (Compared with the viewport kept at the start: the tree may be half
    // destroyed when its children send their last events.)
    if (event->type() == QEvent::Resize && watched == m_viewport)
        fitColumn();
    return QObject::eventFilter(watched, event);
}

void TreePanel::fitColumn()
{
    QTreeWidget* tree = ui->treeWidget;
    tree->resizeColumnToContents(0);
    const int wanted = std::max(tree->viewport()->width(), tree->header()->sectionSize(0));
    if (tree->header()->sectionSize(0) != wanted)
        tree->header()->resizeSection(0, wanted);
}

QTreeWidgetItem* TreePanel::itemAt(int a, int m) const
{
    QTreeWidgetItem* item = ui->treeWidget->topLevelItem(a);
    if (item && m >= 0)
        item = item->child(m);
    return item;
}

void TreePanel::refreshTree()
{
    const QSignalBlocker quiet(ui->treeWidget);
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    ui->treeWidget->clear();
    m_justSelected = nullptr;
    m_liveItem = nullptr;
    for (const Archive& archive : m_store.archives()) {
        // The tree is narrow: a long name scrolls sideways, and shows whole as the tooltip.
        auto* top = new QTreeWidgetItem(ui->treeWidget, QStringList(archive.name));
        top->setFlags(flags);
        top->setToolTip(0, archive.name);
        for (const Measurement& measurement : archive.measurements) {
            auto* child = new QTreeWidgetItem(top, QStringList(measurement.name));
            child->setFlags(flags);
            child->setToolTip(0, measurement.name);
        }
        top->setExpanded(true);
    }
    showCurrentItem();
}

void TreePanel::showCurrentItem()
{
    const QSignalBlocker quiet(ui->treeWidget);
    QTreeWidgetItem* item = itemAt(m_store.currentArchive(), m_store.currentMeasurementIndex());
    // The current Measurement receives the live readings: its item is bold
    // (an Archive's item never is).
    QTreeWidgetItem* live = m_store.currentMeasurementIndex() >= 0 ? item : nullptr;
    if (live != m_liveItem) {
        setBold(m_liveItem, false);
        setBold(live, true);
        m_liveItem = live;
    }
    if (item) {
        ui->treeWidget->setCurrentItem(item);
    } else {
        ui->treeWidget->setCurrentItem(nullptr);
        ui->treeWidget->clearSelection();
    }
    fitColumn();
}

QMenu* TreePanel::setupMenu(const std::function<void(int)>& menuHandler)
{
    m_menu = new QMenu(ui->treeWidget);
    m_menu->setObjectName(QStringLiteral("treeMenu"));
    const QString entries[] = {tr("新建档案"), tr("新建测量"),     tr("删除"),        tr("上移"), tr("同步信息到测量"),
                               tr("重命名"),   tr("属性"),         tr("保存"),        tr("打开"), tr("导出excel文件"),
                               tr("导出PDF"),  tr("同步图片数据"), tr("导出CSV文件"), tr("撤销"), tr("重做")};
    QAction* actions[15] = {};
    for (int i = 0; i < 15; ++i) {
        if (i == 13)
            m_menu->addSeparator();
        actions[i] = m_menu->addAction(entries[i]);
        connect(actions[i], &QAction::triggered, this, [menuHandler, i] { menuHandler(i); });
        if (i == 5)
            m_menu->addSeparator();
    }
    // Undo and redo name the step they take back or do again, and are
    // greyed when there is none.
    QUndoStack& stack = m_edits.stack();
    const auto follow = [&stack, undo = actions[13], redo = actions[14]] {
        undo->setEnabled(stack.canUndo());
        undo->setText(stack.canUndo() ? tr("撤销“%1”").arg(stack.undoText()) : tr("撤销"));
        redo->setEnabled(stack.canRedo());
        redo->setText(stack.canRedo() ? tr("重做“%1”").arg(stack.redoText()) : tr("重做"));
    };
    connect(&stack, &QUndoStack::indexChanged, m_menu, follow);
    follow();
    return m_menu;
}

void TreePanel::showContextMenu()
{
    m_menu->popup(QCursor::pos());
}

void TreePanel::currentItemChanged(QTreeWidgetItem* current)
{
    // The tree's current item is the store's: a tree left without one (the
    // tree's own rebuilds are quiet) leaves nothing current.
    if (!current) {
        m_store.setCurrent(-1, -1);
        return;
    }
    m_justSelected = current;
    const TreePosition at = positionOf(ui->treeWidget, current);
    m_store.setCurrent(at.archive, at.measurement);
}

void TreePanel::itemClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The press of this click made it current: done. A click on the item
    // that was current already chooses it again (its settings are shown
    // once more).
    if (item == m_justSelected) {
        m_justSelected = nullptr;
        return;
    }
    const TreePosition at = positionOf(ui->treeWidget, item);
    m_store.setCurrent(at.archive, at.measurement, ArchiveStore::Cause::User, true);
}

void TreePanel::newArchive()
{
    QString name = tr("新建档案");
    int result = -1;
    QDialog dialog(ui->treeWidget->window(), Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tr("新建档案"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FormNewTable(&name, &result, &dialog));
    dialog.exec();
    if (result != 0)
        return;
    Archive archive;
    archive.name = name;
    m_edits.addArchive(archive, tr("新建档案"));
}

void TreePanel::insert()
{
    const int a = m_store.currentArchive();
    if (a < 0) {
        m_edits.addArchive(Archive(), tr("新建档案"));
        return;
    }
    if (m_store.currentMeasurementIndex() >= 0)
        return;
    m_edits.insertMeasurement(a, Measurement());
}

void TreePanel::deleteItem()
{
    if (!m_prompts.askYesNo(tr("数据删除提示"), tr("数据删除后无法恢复，是否继续删除？"), false))
        return;
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    // Nothing is current afterwards: the views show no Measurement rather
    // than the one that is gone.
    if (m >= 0)
        m_edits.removeMeasurement(a, m);
    else if (a >= 0)
        m_edits.removeArchive(a);
}

void TreePanel::moveUp()
{
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    const bool moved = m >= 0 ? m_edits.moveMeasurementUp(a, m) : m_edits.moveArchiveUp(a);
    // The position the moved item left, which now holds the item that was
    // above it, becomes current.
    if (moved)
        m_store.setCurrent(a, m);
}

void TreePanel::rename()
{
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    const Archive* archive = m_store.archive(a);
    if (!archive)
        return;
    QString name = m >= 0 ? archive->measurements.at(m).name : archive->name;
    {
        QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
        dialog.setWindowTitle(tr("重命名"));
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new FormRename(&name, &dialog));
        centreWindow(&dialog, ui->centralWidget->window());
        dialog.exec();
    }
    // Only the name changes: the views, and a limit typed but not yet
    // written, stay as they are.
    if (m >= 0)
        m_edits.renameMeasurement(a, m, name);
    else
        m_edits.renameArchive(a, name);
}

void TreePanel::showItemProperties()
{
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    const Archive* archive = m_store.archive(a);
    if (!archive)
        return;
    const QString text = m >= 0 ? measurementInfoText(archive->measurements.at(m)) : archiveInfoText(*archive);
    // Titled with the program's name on the desktop, in the interface
    // language, where a fixed word would stay English in Chinese.
    m_prompts.message(UserPrompts::Severity::Information, QGuiApplication::applicationDisplayName(), text);
}
