// The PDF test report of one Measurement: title, company and tester, the
// Measurement's settings and statistics, the chosen charts, the notes, its
// picture and every reading, on A4 pages at 300 dpi.
#pragma once

#include "ArchiveModel.h"

#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPdfWriter;

// Everything the report shows; the caller (window or command line) fills it.
// Pictures are QImages so the report can be written without a window.
struct PdfReportData {
    Measurement measurement;
    QString fileName;  // full path of the PDF to write
    QImage logo;       // already scaled by the caller (scaledReportLogo); null: no logo
    QString companyName;
    QString testerName;
    int chartChoice = 0;  // 0 none, 1 histogram, 2 line chart, 3 both; others none
    QImage histogramImage;
    QImage lineChartImage;
    QString notes;  // plain text, any number of lines
};

// The logo as the report prints it: scaled, smoothly and keeping its aspect
// ratio, so that it covers 50 x 50 pixels. A null logo stays null.
QImage scaledReportLogo(const QImage& logo);

// Paints the report and writes it to data.fileName. The file appears under
// that name only when it is complete: a failure (folder missing, no
// permission, full disk) leaves whatever was there before, returns false and
// puts a translated reason for the user into *error when given.
bool exportPdf(const PdfReportData& data, QString* error = nullptr);

// Writes an A4 PDF at 300 dpi to `fileName` with the given title and page
// margins (points), painted by `paint`; the file appears under that name
// only when it is complete. A failure (folder missing, no permission, full
// disk) leaves whatever was there before, returns false and puts a
// translated reason into *error when given.
bool writeReportPdf(const QString& fileName, const QString& title, qreal marginPoints,
                    const std::function<void(QPdfWriter&, QPainter&)>& paint, QString* error);

// The family list of the report's fonts: "Consolas" where it exists, then
// faces a Linux machine has, Latin monospaced first and CJK after, so that
// Chinese texts get real glyphs in the embedded fonts.
QStringList reportFontFamilies();
