// What the window and the command line share to write reports: the
// configuration a report uses and the report record filled from it.
#pragma once

#include "AppConfig.h"
#include "ArchiveModel.h"
#include "LaboratorySettings.h"
#include "PdfReport.h"
#include "TestRecord.h"

#include <QImage>
#include <QString>

#include <optional>

namespace QtCharts {
class QChartView;
}

// "config.cfg" from the working directory, or the built-in record when it is
// missing, empty or damaged.
AppConfig reportConfig();

struct ReportCharts {
    QImage histogram;
    QImage lineChart;
};

// The report's chart pictures for a Measurement without a window (the command
// line), drawn as the window's hidden report views draw them; only the ones
// the configuration's charts choice shows, the others null.
ReportCharts reportChartImages(const Measurement& measurement, const AppConfig& config);

// One of those pictures, drawn in `view` (a new, hidden view: sized 1365 x
// 1024, the histogram or the line chart built with the large axis fonts,
// laid out and grabbed); the view keeps the chart the picture shows.
QImage reportChartPicture(QtCharts::QChartView& view, const Measurement& measurement, bool histogram);

// The report record: the Measurement, the file, the configuration's logo
// (scaled), names and charts choice, the notes and the chart pictures.
PdfReportData pdfReportData(const Measurement& measurement, const AppConfig& config, const QString& fileName,
                            const QString& notes, const ReportCharts& charts);

// Writes the report of `data` in the template the laboratory settings at
// `laboratoryPath` choose, or in `forced`. The laboratory template takes the
// Measurement's record and the next report number, issued before the report
// is written (a report that then fails leaves its number unused: numbers are
// never given twice). False and a reason for the user in *error; *number gets
// the laboratory report's number.
bool exportMeasurementReport(const PdfReportData& data, const TestRecord& record, const QString& laboratoryPath,
                             std::optional<ReportTemplate> forced, QString* error, QString* number = nullptr);
