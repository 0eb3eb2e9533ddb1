// The form's slots and the link handler's, each a forward to the panel that
// does the work, and the tree menu, whose entries reach several panels.
#include "MainWindow.h"

#include "ArchiveStore.h"
#include "DevicePorts.h"
#include "ExportPanel.h"
#include "HardnessVocabulary.h"
#include "Instrument.h"
#include "InstrumentPanel.h"
#include "ItemInfoText.h"
#include "PicturesPanel.h"
#include "ReadingsPanel.h"
#include "SerialHandle.h"
#include "SettingsPanel.h"
#include "StoreEdits.h"
#include "TreePanel.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QDebug>

using tesmara::SerialHandle;

// Returns a search that copies the port name into the closure, so the name stays valid after the
// caller's string is gone; an empty result from findInstrumentPort becomes an empty list rather
// than a list holding one empty string.
MainWindow::PortFinder MainWindow::portFinderFor(const QString& portName)
{
    return [portName](int vendorId, int productId) {
        const QString port = findInstrumentPort(portName, SystemPortSource(), vendorId, productId);
        return port.isEmpty() ? QStringList() : QStringList{port};
    };
}

void MainWindow::attachLinkHandler()
{
    m_instrument->attach();
}

// ---- The instrument ----

void MainWindow::handleUpdateCOMInfo(int arg)
{
    // Any nonzero value counts as linked, not only 1.
    m_instrument->reportLinkState(arg != 0);
}

void MainWindow::handleUpdateLiveData(MeasureData_T reading)
{
    m_instrument->takeLiveReading(reading);
}

void MainWindow::handleReadFromDev(QByteArray s)
{
    m_instrument->takeReceivedArchive(s);
}

void MainWindow::handleUpdateStartEndNumber(int start, int end)
{
    m_instrument->takeRangeAnswer(start, end);
}

void MainWindow::handleClearStartEndNumber()
{
    m_instrument->clearRangeRequest();
}

void MainWindow::handleReadData(int index)
{
    instrumentPanel->readData(index);
}

void MainWindow::handleCancelTransfer()
{
    instrumentPanel->cancelTransfer();
}

void MainWindow::on_pushButton_connect_clicked()
{
    instrumentPanel->connectClicked();
}

void MainWindow::on_pushButton_read_data_clicked()
{
    // The button always asks for index 0, the same call handleReadData makes when the link handler
    // passes 0.
    instrumentPanel->readData(0);
}

void MainWindow::handleUpdateSetting(QByteArray s)
{
    m_instrument->takeSettingsReport(s);
}

void MainWindow::on_pushButton_read_setting_clicked()
{
    settingsPanel->readSettingClicked();
}

void MainWindow::on_pushButton_write_setting_clicked()
{
    settingsPanel->writeSettingClicked();
}

void MainWindow::on_SpinBox_Hi_valueChanged(double value)
{
    // The form connects this while it is built, before the panel exists.
    if (settingsPanel)
        settingsPanel->upperChanged(value);
}

void MainWindow::on_SpinBox_Low_valueChanged(double value)
{
    // Guarded for the same reason as the upper limit: the form connects this before the panel
    // exists.
    if (settingsPanel)
        settingsPanel->lowerChanged(value);
}

// ---- Pictures ----

void MainWindow::handleReadPic(int index)
{
    picturesPanel->readPictures(index);
}

void MainWindow::handdleUpdatePic(int arg, QString s)
{
    // Only the number reaches the panel; the text that comes with it is dropped.
    Q_UNUSED(s)
    picturesPanel->updatePicture(arg);
}

void MainWindow::handlePictureMunuRightClicked(int index)
{
    picturesPanel->pictureMenuClicked(index);
}

void MainWindow::on_pushButton_read_pic_clicked()
{
    picturesPanel->readPictures(0);
}

void MainWindow::on_listWidget_itemClicked(QListWidgetItem* item)
{
    picturesPanel->listItemClicked(item);
}

void MainWindow::on_label_screen_print_customContextMenuRequested(const QPoint& pos)
{
    picturesPanel->showPicturePageMenu(pos);
}

void MainWindow::on_label_8_customContextMenuRequested(const QPoint& pos)
{
    picturesPanel->showMeasurementPictureMenu(pos);
}

void MainWindow::on_pushButton_import_pic_clicked()
{
    picturesPanel->importPicture();
}

void MainWindow::on_pushButton_del_pic_clicked()
{
    picturesPanel->deletePicture();
}

void MainWindow::syncPicturesToArchive()
{
    picturesPanel->syncToArchive();
}

// ---- Export ----

void MainWindow::on_pushButton_export_clicked()
{
    exportPanel->exportClicked();
}

// ---- Archive tree ----

void MainWindow::on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    treePanel->currentItemChanged(current);
}

void MainWindow::on_treeWidget_itemClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    treePanel->itemClicked(item);
}

void MainWindow::on_treeWidget_itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(item);
    Q_UNUSED(column);
    // The clicked item is not passed on; the panel is simply asked for its properties box.
    treePanel->showItemProperties();
}

void MainWindow::on_treeWidget_customContextMenuRequested(const QPoint& pos)
{
    Q_UNUSED(pos);
    // The click position is dropped; the panel is asked to show its menu with no position.
    treePanel->showContextMenu();
}

void MainWindow::handle_tree_view_menu_clicked(int index)
{
    qDebug() << "handle_tree_view_menu_clicked" << index;
    // The index is the menu entry's position; anything outside 0 to 14 does nothing. Entries 4, 7
    // and 8 use the window's own methods, and 13 and 14 go straight to the edit history, as the
    // undo and redo shortcuts do.
    switch (index) {
    case 0: treePanel->newArchive(); break;
    case 1: treePanel->insert(); break;
    case 2: treePanel->deleteItem(); break;
    case 3: treePanel->moveUp(); break;
    case 4: syncInfoToMeasurement(); break;
    case 5: treePanel->rename(); break;
    case 6: treePanel->showItemProperties(); break;
    // Always asks for a file name, proposing the store's file when it has one; a cancelled or
    // failed save is not reported back here.
    case 7: saveDataFile(); break;
    case 8: openDataFile(); break;
    case 9: exportPanel->exportXlsFile(); break;
    case 10: exportPanel->exportPdfFile(); break;
    case 11: picturesPanel->syncToArchive(); break;
    case 12: exportPanel->exportCsvFile(); break;
    case 13: m_edits->undo(); break;
    case 14: m_edits->redo(); break;
    default: break;
    }
}

void MainWindow::syncInfoToMeasurement()
{
    const Measurement* measurement = m_store->current();
    if (!measurement) {
        prompts.inform(tr("请选择需要同步的list数据"));
        return;
    }
    // Settings never relabel readings: only the instrument's known settings,
    // and only in the unit the readings were taken in.
    if (!m_instrument->hasSettings()) {
        prompts.inform(tr("还没有收到设备的设置，请先连接设备并读取设置。没有同步。"));
        return;
    }
    const Measurement& settings = m_instrument->settings();
    // Walks the readings from the last one back and stops at the first nonzero unit. For units [5,
    // 0, 0], i=2 and i=1 give 0 and i=0 gives 5, so held is 5. With no readings, or only zero
    // units, held stays 0.
    quint8 held = 0;
    for (int i = measurement->readings.size() - 1; i >= 0 && held == 0; --i)
        held = measurement->readings.at(i).unit;
    // When held is 0 there is no unit to compare with, so any unit from the instrument is
    // accepted.
    if (held != 0 && settings.unit != held) {
        prompts.inform(tr("设备的单位 %1 与测量“%2”中读数的单位 %3 不同，同步会改变读数的含义。没有同步。")
                           .arg(HardnessVocabulary::unitText(settings.unit), measurement->name,
                                HardnessVocabulary::unitText(held)));
        return;
    }
    // The archive and Measurement indexes are read now, while the checked Measurement is still
    // current, so the settings go to the one that passed the checks.
    const int a = m_store->currentArchive();
    const int m = m_store->currentMeasurementIndex();
    m_edits->setSettings(a, m, MeasurementSettings::of(settings), tr("同步信息到测量"));
    // The store's current Measurement is read again after the edit, so the box shows the settings
    // just applied, not the ones the local pointer saw before.
    prompts.message(UserPrompts::Severity::Information, tr("同步完成"), measurementInfoText(*m_store->current()));
}

void MainWindow::on_pushButton_new_clicked()
{
    treePanel->newArchive();
}

void MainWindow::on_pushButton_insert_clicked()
{
    treePanel->insert();
}

void MainWindow::on_pushButton_delete_clicked()
{
    treePanel->deleteItem();
}

void MainWindow::on_pushButton_mov_up_clicked()
{
    treePanel->moveUp();
}

void MainWindow::on_pushButton_rename_clicked()
{
    treePanel->rename();
}

// ---- Readings table ----

void MainWindow::on_tableWidget_customContextMenuRequested(const QPoint& pos)
{
    Q_UNUSED(pos);
    // The click position is dropped, as in the tree's menu.
    readingsPanel->showContextMenu();
}

void MainWindow::handle_table_view_menu_clicked(int index)
{
    readingsPanel->menuClicked(index);
}

// ---- Data files ----

void MainWindow::on_pushButton_save_clicked()
{
    // The same path as menu entry 7: the user is always asked for a name, even when the store
    // already has a file.
    saveDataFile();
}

void MainWindow::on_pushButton_open_clicked()
{
    // The same path as menu entry 8.
    openDataFile();
}
