// The export button and the two exports.
#include "ExportPanel.h"

#include "AppConfig.h"
#include "ArchiveStore.h"
#include "CsvExport.h"
#include "FormExport.h"
#include "PdfReport.h"
#include "ReportExport.h"
#include "ReportFiles.h"
#include "UserPrompts.h"
#include "XlsExport.h"
#include "ui_MainWindow.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QUrl>

ExportPanel::ExportPanel(ArchiveStore& store, Ui::MainWindow* form, UserPrompts& prompts, const AppConfig& config,
                         ChartPicture chartPicture, QObject* parent)
    : QObject(parent),
      m_store(store),
      ui(form),
      m_prompts(prompts),
      m_config(config),
      m_chartPicture(std::move(chartPicture))
{
}

// The chosen export runs only after the dialog's block has closed, so the dialog and its form are
// gone before any file is written.
void ExportPanel::exportClicked()
{
    // Stays -1 unless the form writes an index through the pointer given to setChoice, so a dialog
    // closed without a choice exports nothing.
    int choice = -1;
    {
        // The form is the dialog's child and dies with it at the end of this block; m_form is
        // cleared right after exec, so dialogForm() gives the form only while exec's nested event
        // loop runs.
        QDialog dialog(ui->centralWidget->window(), Qt::Dialog | Qt::WindowCloseButtonHint);
        m_form = new FormExport(&dialog);
        m_form->setChoice(&choice);
        dialog.setWindowTitle(tr("导出数据"));
        dialog.resize(m_form->size());
        dialog.exec();
        m_form = nullptr;
    }
    // 0 is the workbook, 1 the PDF report, 2 the CSV table; any other value does nothing.
    if (choice == 0)
        exportXlsFile();
    else if (choice == 1)
        exportPdfFile();
    else if (choice == 2)
        exportCsvFile();
}

QString ExportPanel::prepareFile(const QString& suffix)
{
    QString error;
    // On failure the error text goes to the user, and the empty name tells every caller to stop.
    if (!ensureReportFolder(m_config.dataFolder, &error)) {
        m_prompts.inform(error);
        return QString();
    }
    return reportFileName(m_config.dataFolder, QDateTime::currentDateTime(), suffix);
}

void ExportPanel::openExported(const QString& fileName)
{
    // Said where the user looks, whether or not a program opens it: the
    // desktop's opener reports success as soon as it starts.
    emit message(tr("已导出 %1").arg(QDir::toNativeSeparators(fileName)));
    const QUrl url = QUrl::fromLocalFile(fileName);
    // An opener given through setDesktopOpener replaces QDesktopServices::openUrl; either way a
    // false result only adds a prompt, since the file is already written.
    const bool opened = m_openWithDesktop ? m_openWithDesktop(url) : QDesktopServices::openUrl(url);
    if (!opened)
        m_prompts.inform(tr("文件已保存为 %1，但没有找到打开它的程序。").arg(QDir::toNativeSeparators(fileName)));
}

void ExportPanel::exportXlsFile()
{
    const QString fileName = prepareFile(QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return;
    QString error;
    // On failure nothing is opened and the error text is shown as it came.
    if (!exportXls(m_store.archives(), fileName, &error, m_store.records())) {
        m_prompts.inform(error);
        return;
    }
    openExported(fileName);
}

void ExportPanel::exportCsvFile()
{
    const QString fileName = prepareFile(QStringLiteral(".csv"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!exportCsv(m_store.archives(), fileName, &error, m_store.records())) {
        m_prompts.inform(error);
        return;
    }
    openExported(fileName);
}

void ExportPanel::exportPdfFile()
{
    const Measurement* measurement = m_store.current();
    // Checked before prepareFile, so without a current Measurement no data folder is prepared.
    if (!measurement) {
        m_prompts.inform(tr("请选择需要导出的list数据"));
        return;
    }
    const QString fileName = prepareFile(QStringLiteral(".pdf"));
    if (fileName.isEmpty())
        return;
    // Only the chart pictures the report shows are drawn.
    ReportCharts charts;
    // chartsChoice 1 draws the histogram, 2 the line chart, 3 both; any other value draws neither,
    // and those ReportCharts fields keep their defaults.
    if (m_config.chartsChoice == 1 || m_config.chartsChoice == 3)
        charts.histogram = m_chartPicture(1);
    if (m_config.chartsChoice == 2 || m_config.chartsChoice == 3)
        charts.lineChart = m_chartPicture(2);
    // The notes are the current Measurement's, from its test record; the
    // laboratory settings beside the configuration choose the template.
    const TestRecord record = m_store.record(m_store.currentArchive(), m_store.currentMeasurementIndex());
    const PdfReportData report = pdfReportData(*measurement, m_config, fileName, record.notes, charts);
    QString error;
    if (!exportMeasurementReport(report, record, QString::fromLatin1(kLaboratoryFileName), std::nullopt, &error)) {
        m_prompts.inform(error);
        return;
    }
    openExported(fileName);
}
