// The readings table of the data page.
#include "MainWindow.h"

#include "ui_MainWindow.h"

// Done once while the window is built: the column widths follow the table's
// width at that moment; the last column stretches (set in the form).
void MainWindow::setupTable()
{
    QTableWidget* table = ui->tableWidget;
    const int width = table->width();
    table->setColumnCount(3);
    table->setColumnWidth(0, width / 4);
    table->setColumnWidth(1, width / 3);
    table->setColumnWidth(2, width / 4);
    table->setRowCount(64);
}

void MainWindow::refreshTable()
{
    QTableWidget* table = ui->tableWidget;
    table->clear();
    table->setHorizontalHeaderLabels(tableHeaders);
    const Measurement* measurement = currentMeasurement();
    if (!measurement)
        return;
    // 64 empty rows always follow the readings. The rows of the readings
    // themselves are written by the table panel.
    table->setRowCount(measurement->readings.size() + 64);
}
