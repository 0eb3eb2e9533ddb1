// The report record and configuration shared by the window and the command line.
#include "ReportExport.h"

#include <QCoreApplication>

// Falls back to defaults for the application's folder whenever the status is not Loaded, so a file
// read any other way is not used at all.
AppConfig reportConfig()
{
    const ConfigFileRead read = readConfigFile(QString::fromLatin1(kConfigFileName));
    if (read.status == ConfigFileStatus::Loaded)
        return read.config;
    return AppConfig::defaults(QCoreApplication::applicationDirPath());
}

ReportCharts reportChartImages(const Measurement& measurement, const AppConfig& config)
{
    Q_UNUSED(measurement);
    Q_UNUSED(config);
    return {};
}

// Gathers the Measurement, fields from the configuration, notes and chart images into one record;
// only the logo is transformed, through scaledReportLogo.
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
