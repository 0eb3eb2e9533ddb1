// The archive tree beside the table: it mirrors the store one to one and is
// rebuilt from it after every change, never edited item by item.
#include "MainWindow.h"

#include "ui_MainWindow.h"

#include <QTreeWidgetItem>

void MainWindow::refreshTree()
{
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    ui->treeWidget->clear();
    for (const Archive& archive : qAsConst(archives)) {
        auto* top = new QTreeWidgetItem(ui->treeWidget, QStringList(archive.name));
        top->setFlags(flags);
        for (const Measurement& measurement : archive.measurements) {
            auto* child = new QTreeWidgetItem(top, QStringList(measurement.name));
            child->setFlags(flags);
        }
        top->setExpanded(true);
    }
}

void MainWindow::selectTreeItem(int archiveIndex, int measurementIndex)
{
    QTreeWidgetItem* item = ui->treeWidget->topLevelItem(archiveIndex);
    if (item && measurementIndex >= 0)
        item = item->child(measurementIndex);
    if (item)
        ui->treeWidget->setCurrentItem(item);
}
