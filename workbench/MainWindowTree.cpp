// The archive tree beside the table: it mirrors the store one to one and is
// rebuilt from it after every change, never edited item by item. Its buttons
// and context menu create, insert, delete, move, rename and inspect items.
#include "MainWindow.h"

#include "FormNewTable.h"
#include "FormRename.h"
#include "HardnessVocabulary.h"
#include "ItemInfoText.h"
#include "NavButton.h"
#include "SettingsPanel.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QDebug>
#include <QDialog>
#include <QMenu>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Where an item sits: the Archive's index and, for a Measurement's item, its
// index under the Archive (-1 for an Archive's own item).
struct TreePosition {
    // Stays -1 when positionOf gets no item, which callers read as nothing selected.
    int archive = -1;
    // Also stays -1 when there is no item, so callers test archive first.
    int measurement = -1;
};

// Reads the position from the tree's own indices. These match the store's because refreshTree
// builds one item per Archive and per Measurement in store order. For example, the second child of
// the third top-level item gives {2, 1}.
TreePosition positionOf(const QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!item)
        return {};
    // Only a Measurement's item has a parent, since refreshTree builds just two levels.
    if (QTreeWidgetItem* parent = item->parent())
        return {tree->indexOfTopLevelItem(parent), parent->indexOfChild(item)};
    return {tree->indexOfTopLevelItem(item), -1};
}

}  // namespace

// Drops every item and builds the tree anew from archives. Any QTreeWidgetItem pointer held before
// is stale afterwards and the current item is lost, so callers keep positions as indices and call
// selectTreeItem after it.
void MainWindow::refreshTree()
{
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    ui->treeWidget->clear();
    for (const Archive& archive : qAsConst(archives)) {
        // The column is narrow: a long name shows elided, and whole as the tooltip.
        auto* top = new QTreeWidgetItem(ui->treeWidget, QStringList(archive.name));
        // The flags leave out ItemIsEditable, so a name changes only through the rename dialog and
        // the store.
        top->setFlags(flags);
        top->setToolTip(0, archive.name);
        for (const Measurement& measurement : archive.measurements) {
            auto* child = new QTreeWidgetItem(top, QStringList(measurement.name));
            child->setFlags(flags);
            child->setToolTip(0, measurement.name);
        }
        // Every Archive opens expanded after each rebuild, so its Measurements stay visible.
        top->setExpanded(true);
    }
}

// A negative measurementIndex selects the Archive itself. Out-of-range indices give null items and
// leave the selection unchanged. For example, (1, 0) selects the first Measurement of the second
// Archive.
void MainWindow::selectTreeItem(int archiveIndex, int measurementIndex)
{
    QTreeWidgetItem* item = ui->treeWidget->topLevelItem(archiveIndex);
    if (item && measurementIndex >= 0)
        item = item->child(measurementIndex);
    if (item)
        ui->treeWidget->setCurrentItem(item);
}

// Each action passes its position in entries to handle_tree_view_menu_clicked, so the order of
// entries must match the cases there; the seventh entry sends 6 and shows properties.
void MainWindow::setupTreeMenu()
{
    treeMenu = new QMenu(this);
    treeMenu->setObjectName(QStringLiteral("treeMenu"));
    const QString entries[] = {tr("新建档案"),       tr("新建测量"),      tr("删除"),    tr("上移"),
                               tr("同步信息到测量"), tr("重命名"),        tr("属性"),    tr("保存"),
                               tr("打开"),           tr("导出excel文件"), tr("导出PDF"), tr("同步图片数据")};
    // 12 is the length of entries: a new entry needs both this count and a case in
    // handle_tree_view_menu_clicked.
    for (int i = 0; i < 12; ++i) {
        connect(treeMenu->addAction(entries[i]), &QAction::triggered, this,
                [this, i] { handle_tree_view_menu_clicked(i); });
        // The separator after the sixth entry splits the first six commands from the rest.
        if (i == 5)
            treeMenu->addSeparator();
    }
}

void MainWindow::on_treeWidget_customContextMenuRequested(const QPoint& pos)
{
    Q_UNUSED(pos);
    // Opens at the cursor's global position, so pos, in widget coordinates, is not needed.
    treeMenu->popup(QCursor::pos());
}

// index is the action's position in setupTreeMenu's entries; any other value does nothing.
void MainWindow::handle_tree_view_menu_clicked(int index)
{
    qDebug() << "handle_tree_view_menu_clicked" << index;
    switch (index) {
    case 0: on_pushButton_new_clicked(); break;
    case 1: on_pushButton_insert_clicked(); break;
    case 2: on_pushButton_delete_clicked(); break;
    case 3: on_pushButton_mov_up_clicked(); break;
    case 4: syncInfoToMeasurement(); break;
    case 5: on_pushButton_rename_clicked(); break;
    case 6: showItemProperties(); break;
    case 7: saveDataFile(); break;
    case 8: openDataFile(); break;
    case 9: exportXlsFile(); break;
    case 10:
        // A PDF is made of one Measurement, so an Archive's item or no selection gets a notice
        // instead.
        if (currentMeasurement())
            exportPdfFile();
        else
            prompts.inform(tr("请选择需要导出的list数据"));
        break;
    case 11: syncPicturesToArchive(); break;
    default: break;
    }
}

void MainWindow::on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    // Both a current-item change and a click reselect, so clicking the already current item also
    // redraws the views.
    selectFromTreeItem(current);
}

void MainWindow::on_treeWidget_itemClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    selectFromTreeItem(item);
}

void MainWindow::on_treeWidget_itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(item);
    Q_UNUSED(column);
    // showItemProperties works on the tree's current item, not on item.
    showItemProperties();
}

void MainWindow::selectFromTreeItem(QTreeWidgetItem* item)
{
    // A null item leaves currentArchive and currentMeasurementPos as they were.
    if (!item)
        return;
    const TreePosition at = positionOf(ui->treeWidget, item);
    // The store's indices become the window's selection before both views are redrawn from it.
    currentArchive = at.archive;
    currentMeasurementPos = at.measurement;
    refreshMeasurementView();
    showMeasurementSettings();
}

void MainWindow::showMeasurementSettings()
{
    const Measurement* current = currentMeasurement();
    // Without a current Measurement, the buttons and limits show instrumentSettings instead.
    const Measurement& shown = current ? *current : instrumentSettings;
    const HardnessVocabulary vocabulary;
    const auto show = [this](NavButton* button, const QString& text) {
        button->setText(text.isEmpty() ? placeholderText : text);
    };
    show(ui->pushButton_hardrank_type, vocabulary.scaleText(shown.scale));
    show(ui->pushButton_material_type, vocabulary.materialText(shown.material, shown.unit));
    show(ui->pushButton_hardrank_unit, HardnessVocabulary::unitText(shown.unit));
    show(ui->pushButton_impact_dev, vocabulary.impactDeviceText(shown.impactDevice));
    show(ui->pushButton_impact_direction, vocabulary.directionText(shown.impactDirection));
    // The choice buttons offer the lists that go with the texts now shown,
    // and the limit boxes the range of the unit shown (the panel's one rule).
    if (settingsPanel) {
        settingsPanel->refreshMenus();
        settingsPanel->applyLimitRange();
    }
    // Setting the values after applyLimitRange puts them against the shown unit's range, not the
    // previous one.
    ui->SpinBox_Hi->setValue(shown.upperLimit);
    ui->SpinBox_Low->setValue(shown.lowerLimit);
}

void MainWindow::on_pushButton_new_clicked()
{
    QString name = tr("新建档案");
    // Only a 0 written by FormNewTable creates the Archive; any other value, including the
    // untouched -1, creates nothing.
    int result = -1;
    QDialog dialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tr("新建档案"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FormNewTable(&name, &result, &dialog));
    dialog.exec();
    if (result != 0)
        return;
    Archive archive;
    archive.name = name;
    archives.append(archive);
    markStoreModified();
    refreshTree();
    // The new Archive is last: with two Archives before, it sits at index 2.
    selectTreeItem(archives.size() - 1);
}

// With nothing selected, appends a default Archive. On an Archive's item, appends a default
// Measurement to it. On a Measurement's item, does nothing.
void MainWindow::on_pushButton_insert_clicked()
{
    const TreePosition at = positionOf(ui->treeWidget, ui->treeWidget->currentItem());
    if (at.archive < 0) {
        archives.append(Archive());
        markStoreModified();
        refreshTree();
        selectTreeItem(archives.size() - 1);
        return;
    }
    if (at.measurement >= 0)
        return;
    // The reference stays valid across refreshTree, which only reads archives, and gives the new
    // last index afterwards.
    QList<Measurement>& measurements = archives[at.archive].measurements;
    measurements.append(Measurement());
    markStoreModified();
    refreshTree();
    selectTreeItem(at.archive, measurements.size() - 1);
}

void MainWindow::on_pushButton_delete_clicked()
{
    // Asks before reading the selection; a refusal or no current item leaves the store untouched.
    if (!prompts.askYesNo(tr("数据删除提示"), tr("数据删除后无法恢复，是否继续删除？"), false))
        return;
    const TreePosition at = positionOf(ui->treeWidget, ui->treeWidget->currentItem());
    if (at.archive < 0)
        return;
    if (at.measurement >= 0) {
        archives[at.archive].measurements.removeAt(at.measurement);
        // Deleting any Measurement clears the selection, even in another Archive, since the
        // indices after it shift down by one.
        currentArchive = currentMeasurementPos = -1;
    } else {
        archives.removeAt(at.archive);
        // The current Archive is cleared, or a later one moves down by one. For example, deleting
        // Archive 1 while Archive 3 is current makes it 2.
        if (currentArchive == at.archive)
            currentArchive = currentMeasurementPos = -1;
        else if (currentArchive > at.archive)
            --currentArchive;  // the same Measurement stays current
    }
    markStoreModified();
    // The tree loses its current item while the views keep what they showed
    // until the user selects again.
    refreshTree();
}

// Moves the current item one place up within its level; a Measurement stays in its Archive, and
// the first of either level does not move. The window's selection follows a swapped item, so
// moving Measurement 2 up while it is current makes currentMeasurementPos 1.
void MainWindow::on_pushButton_mov_up_clicked()
{
    const TreePosition at = positionOf(ui->treeWidget, ui->treeWidget->currentItem());
    bool moved = false;
    if (at.measurement > 0) {
        archives[at.archive].measurements.swapItemsAt(at.measurement - 1, at.measurement);
        if (currentArchive == at.archive && currentMeasurementPos == at.measurement)
            currentMeasurementPos = at.measurement - 1;
        else if (currentArchive == at.archive && currentMeasurementPos == at.measurement - 1)
            currentMeasurementPos = at.measurement;
        moved = true;
    } else if (at.measurement < 0 && at.archive > 0) {
        archives.swapItemsAt(at.archive - 1, at.archive);
        if (currentArchive == at.archive)
            currentArchive = at.archive - 1;
        else if (currentArchive == at.archive - 1)
            currentArchive = at.archive;
        moved = true;
    }
    if (moved)
        markStoreModified();
    // Rebuilt even when nothing moved, which leaves the tree without a current item.
    refreshTree();
    // The position the moved item left, which now holds the item that was
    // above it.
    if (moved)
        selectTreeItem(at.archive, at.measurement);
}

void MainWindow::on_pushButton_rename_clicked()
{
    QTreeWidgetItem* item = ui->treeWidget->currentItem();
    if (!item)
        return;
    const TreePosition at = positionOf(ui->treeWidget, item);
    // The item's text is the stored name, since refreshTree sets each item's text from it.
    QString name = item->text(0);
    {
        // Has no parent but is ApplicationModal and centred on this window.
        QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
        dialog.setWindowTitle(tr("重命名"));
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new FormRename(&name, &dialog));
        centreWindow(&dialog, this);
        dialog.exec();
    }
    // at was taken before the dialog, so this picks the stored Measurement's or Archive's name by
    // at.measurement.
    QString& stored =
        at.measurement >= 0 ? archives[at.archive].measurements[at.measurement].name : archives[at.archive].name;
    // An unchanged name leaves the store unmarked.
    if (stored != name) {
        stored = name;
        markStoreModified();
    }
    // Rebuilt and reselected either way, since a rebuild is the only way the tree takes a name.
    refreshTree();
    selectTreeItem(at.archive, at.measurement);
}

// Also makes the item's position the window's selection, but without the view redraw that
// selectFromTreeItem does.
void MainWindow::showItemProperties()
{
    QTreeWidgetItem* item = ui->treeWidget->currentItem();
    if (!item)
        return;
    const TreePosition at = positionOf(ui->treeWidget, item);
    currentArchive = at.archive;
    currentMeasurementPos = at.measurement;
    const QString text = at.measurement >= 0
                             ? measurementInfoText(archives.at(at.archive).measurements.at(at.measurement))
                             : archiveInfoText(archives.at(at.archive));
    prompts.message(UserPrompts::Severity::Information, QStringLiteral("info"), text);
}

// Copies the seven setting fields from instrumentSettings onto the current Measurement; its other
// fields, such as its name, are kept.
void MainWindow::syncInfoToMeasurement()
{
    Measurement* measurement = currentMeasurement();
    if (!measurement) {
        prompts.inform(tr("请选择需要同步的list数据"));
        return;
    }
    measurement->upperLimit = instrumentSettings.upperLimit;
    measurement->lowerLimit = instrumentSettings.lowerLimit;
    measurement->impactDevice = instrumentSettings.impactDevice;
    measurement->scale = instrumentSettings.scale;
    measurement->material = instrumentSettings.material;
    measurement->unit = instrumentSettings.unit;
    measurement->impactDirection = instrumentSettings.impactDirection;
    markStoreModified();
    // Redraws the buttons and limits from the Measurement, which now carries the instrument's
    // settings.
    showMeasurementSettings();
    prompts.message(UserPrompts::Severity::Information, tr("同步完成"), measurementInfoText(*measurement));
}
