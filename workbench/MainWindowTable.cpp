// The readings table of the data page, its context menu, the value labels and
// statistic tiles, and refreshMeasurementView(), the one refresh that every
// change of the current Measurement or of its readings goes through.
#include "MainWindow.h"

#include "HardnessVocabulary.h"
#include "HiDpiPictures.h"
#include "Marking.h"
#include "NavButton.h"
#include "ReadingsTableModel.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

#include <algorithm>
#include <exception>
#include <set>

namespace {

// Rows holding readings are 24 pixels high and the empty rows after them 25.
// The default size is the readings' one, so that a long Measurement sets
// only the heights of its 64 empty rows, never one per reading.
constexpr int kReadingRowHeight = 24;
constexpr int kEmptyRowHeight = 25;

}  // namespace

// Done once while the window is built: the column widths follow the table's
// width at that moment; the last column stretches (set in the form).
void MainWindow::setupTable()
{
    QTableView* table = ui->tableWidget;
    tableModel =
        new ReadingsTableModel([this] { return static_cast<const Measurement*>(currentMeasurement()); }, table);
    tableModel->setHeaderLabels(tableHeaders);
    table->setModel(tableModel);
    const int width = table->width();
    table->setColumnWidth(0, width / 4);
    table->setColumnWidth(1, width / 3);
    table->setColumnWidth(2, width / 4);
    // The header's own minimum follows its font and style: a monospaced face
    // taller than the usual one (Noto Sans Mono standing in for "Consolas")
    // raises it above the rows' heights, which it would then override.
    table->verticalHeader()->setMinimumSectionSize(std::min(kReadingRowHeight, kEmptyRowHeight));
    table->verticalHeader()->setDefaultSectionSize(kReadingRowHeight);
    for (int row = 0; row < tableModel->rowCount(); ++row)
        table->setRowHeight(row, kEmptyRowHeight);

    connect(table, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { on_tableWidget_cellClicked(index.row(), index.column()); });
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                on_tableWidget_currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    setupTableMenu();
}

void MainWindow::refreshTable()
{
    QTableView* table = ui->tableWidget;
    // A refresh starts from a table without selection, as a cleared one.
    table->selectionModel()->clear();
    const Measurement* measurement = currentMeasurement();
    tableModel->refresh();
    if (!measurement)
        return;
    // Rows that were empty rows and now hold readings shrink; the 64 rows
    // after the readings are empty rows.
    const int readings = tableModel->readingRows();
    for (int row = tableReadingRows; row < std::min(readings, tableReadingRows + ReadingsTableModel::kEmptyRows); ++row)
        table->setRowHeight(row, kReadingRowHeight);
    for (int row = readings; row < readings + ReadingsTableModel::kEmptyRows; ++row)
        table->setRowHeight(row, kEmptyRowHeight);
    tableReadingRows = readings;
}

void MainWindow::on_tableWidget_cellClicked(int row, int column)
{
    Q_UNUSED(column);
    showReadingDetail(row);
}

void MainWindow::on_tableWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow,
                                                   int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousRow);
    Q_UNUSED(previousColumn);
    showReadingDetail(currentRow);
}

void MainWindow::showReadingDetail(int row)
{
    if (row < 0)
        return;
    const Measurement* measurement = currentMeasurement();
    if (measurement && row < measurement->readings.size()) {
        const MeasureData_T& reading = measurement->readings.at(row);
        ui->label_value->setText(reading.isNumber ? QString::number(double(reading.value), 'g', 6) : reading.text);
        ui->label_value2->setText(HardnessVocabulary::unitText(reading.unit));
        ui->label_test_time->setText(QStringLiteral("%1/%2").arg(row + 1).arg(measurement->readings.size()));
        return;
    }
    ui->label_value->setText(QStringLiteral("---"));
    ui->label_value2->setText(QStringLiteral("--"));
    ui->label_test_time->setText(QStringLiteral("-/-"));
}

void MainWindow::showStatistics()
{
    Measurement* measurement = currentMeasurement();
    if (!measurement)
        return;
    measurement->computeStatistics();
    if (measurement->readingCount == 0)
        return;
    const QString numbers[] = {
        QString::number(double(measurement->maxValue), 'g', 6), QString::number(double(measurement->minValue), 'g', 6),
        QString::number(double(measurement->meanValue), 'f', 1), QString::number(double(measurement->sDev), 'g', 6)};
    NavButton* tiles[] = {ui->pushButton_max, ui->pushButton_min, ui->pushButton_avg, ui->pushButton_dev};
    for (int i = 0; i < 4; ++i)
        tiles[i]->setText(numbers[i] + QLatin1Char('\n') + statisticLabels.at(i));
}

void MainWindow::refreshMeasurementView()
{
    refreshReadingsView();
    showMeasurementPicture();
}

void MainWindow::refreshReadingsView()
{
    refreshTable();
    const Measurement* measurement = currentMeasurement();
    if (!measurement) {
        ui->label_test_time->setText(QStringLiteral("-/-"));
        return;
    }
    refreshCharts();
    showStatistics();
    ui->label_test_time->setText(QStringLiteral("-/%1").arg(measurement->readings.size()));
    const QString mean = QString::number(double(measurement->meanValue), 'f', 1);
    if (mean != QLatin1String("0.0"))
        ui->label_value->setText(mean);
    ui->label_value2->setText(HardnessVocabulary::unitText(measurement->unit));
}

void MainWindow::showMeasurementPicture()
{
    const Measurement* measurement = currentMeasurement();
    if (!measurement) {
        ui->label_8->setPixmap(placeholderPicture);
        ui->label_picinfo->setText(pictureInfoText);
        return;
    }
    const QPixmap picture =
        measurement->picture.isNull() ? placeholderPicture : QPixmap::fromImage(measurement->picture);
    ui->label_8->setPixmap(scaledForScreen(picture, ui->label_8->size(), ui->label_8->devicePixelRatioF()));
    // Blank lines keep the details' layout as it is with the hint shown.
    ui->label_picinfo->setText(QLatin1Char(' ') + QString(pictureInfoText.count(QLatin1Char('\n')), QLatin1Char('\n')) +
                               QLatin1Char(' '));
}

void MainWindow::setupTableMenu()
{
    tableMenu = new QMenu(this);
    tableMenu->setObjectName(QStringLiteral("tableMenu"));
    const struct {
        int index;
        QString text;
    } entries[] = {{0, tr("复制")},     {1, tr("删除")},         {4, tr("标记")},
                   {5, tr("撤销标记")}, {6, tr("撤销全部标记")}, {7, tr("删除被标记的数据")}};
    for (const auto& e : entries) {
        const int index = e.index;
        connect(tableMenu->addAction(e.text), &QAction::triggered, this,
                [this, index] { handle_table_view_menu_clicked(index); });
        if (index == 1)
            tableMenu->addSeparator();
    }
}

void MainWindow::on_tableWidget_customContextMenuRequested(const QPoint& pos)
{
    Q_UNUSED(pos);
    tableMenu->popup(QCursor::pos());
}

QList<QList<int>> MainWindow::selectedReadingRanges() const
{
    QList<QList<int>> ranges;
    const int readings = tableModel->readingRows();
    const QItemSelection selection = ui->tableWidget->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        QList<int> rows;
        for (int row = range.top(); row <= range.bottom() && row < readings; ++row)
            rows.append(row);
        ranges.append(rows);
    }
    return ranges;
}

void MainWindow::refreshAfterDeletion(bool deleted)
{
    if (!deleted) {
        refreshTable();
        return;
    }
    markStoreModified();
    // The tiles, the count and the chart describe the readings: left as they
    // were, they would go on showing a maximum that is no longer there.
    refreshReadingsView();
}

void MainWindow::handle_table_view_menu_clicked(int index)
{
    Measurement* measurement = currentMeasurement();
    if (!measurement)
        return;
    try {
        const QList<QList<int>> ranges = selectedReadingRanges();
        switch (index) {
        case 0: {
            QString text;
            for (const QList<int>& rows : ranges)
                text += readingsCopyText(*measurement, rows);
            QApplication::clipboard()->setText(text);
            refreshTable();
            break;
        }
        case 1: {
            // All rows are known before the first goes, so the ranges' order
            // and overlap do not matter.
            std::set<int> rows;
            for (const QList<int>& range : ranges)
                rows.insert(range.begin(), range.end());
            const int before = measurement->readings.size();
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if (*it < measurement->readings.size())
                    measurement->readings.remove(*it);
            refreshAfterDeletion(measurement->readings.size() != before);
            break;
        }
        case 4: {
            for (const QList<int>& rows : ranges)
                markReadings(*measurement, rows);
            refreshTable();
            break;
        }
        case 5:
            for (const QList<int>& rows : ranges) {
                unmarkReadings(*measurement, rows);
                refreshTable();
            }
            break;
        case 6:
            unmarkAllReadings(*measurement);
            refreshTable();
            break;
        case 7: refreshAfterDeletion(deleteMarkedReadings(*measurement) > 0); break;
        default: break;
        }
    } catch (const std::exception& e) {
        qDebug() << "catch error" << e.what();
    } catch (...) {
        qDebug() << "catch error";
    }
}
