// The window's exports: the export button with its dialog, the Excel workbook
// of every Archive and the PDF report of the current Measurement. Both files
// go to the data folder under a time-stamped name and are opened with the
// desktop's handler once they are written; when one cannot be written the
// user is told why and nothing is opened.
#include "MainWindow.h"

#include "FormExport.h"
#include "ReportExport.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include "PdfReport.h"
#include "ReportFiles.h"
#include "XlsExport.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QUrl>

void MainWindow::setDesktopOpener(DesktopOpener opener)
{
    openWithDesktop = std::move(opener);
}

void MainWindow::on_pushButton_export_clicked()
{
    int choice = -1;
    {
        QDialog dialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
        exportForm = new FormExport(&dialog);
        exportForm->setChoice(&choice);
        dialog.setWindowTitle(tr("导出数据"));
        dialog.resize(exportForm->size());
        dialog.exec();
        exportForm = nullptr;
    }
    if (choice == 0)
        exportXlsFile();
    else if (choice == 1 && currentMeasurement())
        exportPdfFile();
}

QString MainWindow::prepareExportFile(const QString& suffix)
{
    QString error;
    if (!ensureReportFolder(config.dataFolder, &error)) {
        prompts.inform(error);
        return QString();
    }
    return reportFileName(config.dataFolder, QDateTime::currentDateTime(), suffix);
}

void MainWindow::openExportedFile(const QString& fileName)
{
    const QUrl url = QUrl::fromLocalFile(fileName);
    const bool opened = openWithDesktop ? openWithDesktop(url) : QDesktopServices::openUrl(url);
    if (!opened)
        prompts.inform(tr("文件已保存为 %1，但没有找到打开它的程序。").arg(QDir::toNativeSeparators(fileName)));
}

void MainWindow::exportXlsFile()
{
    const QString fileName = prepareExportFile(QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!exportXls(archives, fileName, &error)) {
        prompts.inform(error);
        return;
    }
    openExportedFile(fileName);
}

void MainWindow::exportPdfFile()
{
    const QString fileName = prepareExportFile(QStringLiteral(".pdf"));
    const Measurement* measurement = currentMeasurement();
    if (fileName.isEmpty() || !measurement)
        return;
    // The chart pictures from the hidden report views (1365 x 1024, large
    // fonts); only the ones the report shows are drawn.
    ReportCharts charts;
    if (config.chartsChoice == 1 || config.chartsChoice == 3)
        charts.histogram = reportChartImage(1);
    if (config.chartsChoice == 2 || config.chartsChoice == 3)
        charts.lineChart = reportChartImage(2);
    const PdfReportData report =
        pdfReportData(*measurement, config, fileName, ui->plainTextEdit->toPlainText(), charts);
    QString error;
    if (!exportPdf(report, &error)) {
        prompts.inform(error);
        return;
    }
    openExportedFile(fileName);
}
