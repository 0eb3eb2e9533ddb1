// The report record and configuration shared by the window and the command line.
#include "ReportExport.h"

#include "ChartBuilder.h"
#include "LaboratoryReport.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>

using QtCharts::QChart;
using QtCharts::QChartView;

AppConfig reportConfig()
{
    const ConfigFileRead read = readConfigFile(QString::fromLatin1(kConfigFileName));
    if (read.status == ConfigFileStatus::Loaded)
        return read.config;
    return AppConfig::defaults(QCoreApplication::applicationDirPath());
}

// Drawn the way the window's hidden report views draw it: 1365 x 1024,
// large axis fonts, no animation, laid out and its drawing decided before it
// is grabbed.
QImage reportChartPicture(QChartView& view, const Measurement& measurement, bool histogram)
{
    view.chart()->setAnimationOptions(QChart::NoAnimation);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(1365, 1024);
    if (histogram)
        buildHistogram(measurement, &view, true);
    else
        buildLineChart(measurement, &view, true);
    return chartPicture(&view);
}

namespace {

QImage reportChart(const Measurement& measurement, bool histogram)
{
    QChartView view;
    return reportChartPicture(view, measurement, histogram);
}

}  // namespace

ReportCharts reportChartImages(const Measurement& measurement, const AppConfig& config)
{
    ReportCharts charts;
    if (config.chartsChoice == 1 || config.chartsChoice == 3)
        charts.histogram = reportChart(measurement, true);
    if (config.chartsChoice == 2 || config.chartsChoice == 3)
        charts.lineChart = reportChart(measurement, false);
    return charts;
}

PdfReportData pdfReportData(const Measurement& measurement, const AppConfig& config, const QString& fileName,
                            const QString& notes, const ReportCharts& charts)
{
    PdfReportData data;
    data.measurement = measurement;
    data.fileName = fileName;
    data.logo = scaledReportLogo(config.logo);
    data.companyName = config.companyName;
    data.testerName = config.testerName;
    data.chartChoice = config.chartsChoice;
    data.histogramImage = charts.histogram;
    data.lineChartImage = charts.lineChart;
    data.notes = notes;
    return data;
}

bool exportMeasurementReport(const PdfReportData& data, const TestRecord& record, const QString& laboratoryPath,
                             std::optional<ReportTemplate> forced, QString* error, QString* number)
{
    if (forced == ReportTemplate::Standard)
        return exportPdf(data, error);
    // The standard report needs nothing of the laboratory settings, but a
    // damaged settings file must not silently turn a laboratory's report
    // into the standard one: it is said, and no report is written.
    const std::optional<LaboratorySettings> laboratory = readLaboratorySettings(laboratoryPath, error);
    if (!laboratory)
        return false;
    if (forced.value_or(laboratory->reportTemplate) == ReportTemplate::Standard)
        return exportPdf(data, error);

    LaboratoryReportData report;
    report.report = data;
    report.record = record;
    report.laboratory = *laboratory;
    report.reportDate = QDate::currentDate();
    const std::optional<QString> issued = issueReportNumber(laboratoryPath, report.reportDate, error);
    if (!issued)
        return false;
    report.reportNumber = *issued;
    if (number)
        *number = *issued;
    return exportLaboratoryPdf(report, error);
}
