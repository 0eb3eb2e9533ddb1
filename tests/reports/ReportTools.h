// Reading exported files back the way a user's tools read them: PDFs through
// poppler's pdftotext/pdfinfo/pdffonts, workbooks through Python's openpyxl.
#pragma once

#include "ArchiveModel.h"

#include <QJsonArray>
#include <QSize>
#include <QString>
#include <QStringList>

// Standard output of a program, or a null string (and a test warning) when it
// could not run or failed.
QString runTool(const QString& program, const QStringList& arguments);

// The text of a PDF as `pdftotext -layout` gives it; pages from `first` to
// `last` (1-based; 0: all).
QString pdfText(const QString& path, int first = 0, int last = 0);
int pdfPageCount(const QString& path);
// The words of a PDF with their boxes in points, from `pdftotext -bbox`.
struct PdfWord {
    QString text;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
};
QList<PdfWord> pdfWords(const QString& path);
// The pixel sizes of the pictures embedded in a PDF, in page order, from `pdfimages -list`.
QList<QSize> pdfImageSizes(const QString& path);
// The lines of `pdffonts`, without its two heading lines.
QStringList pdfFonts(const QString& path);

// The workbook read by tests/reports/dump_workbook.py: one object per sheet
// with name, cells (by A1 reference: v, t, fmt, border, align), widths and
// pictures.
QJsonArray workbookDump(const QString& path);

// While it lives, no file of this process can grow past `bytes` (writes fail
// with EFBIG, as they fail with ENOSPC on a full disk); a negative size
// changes nothing.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    bool m_set = false;
    unsigned long long m_saved = 0;
};

// The records of a CSV file as tests/reports/read_csv.py reads them with
// Python's csv module and the utf-8-sig encoding; empty when it fails.
QList<QStringList> csvRows(const QString& path);

// Every heading and label of the PDF report (charts choice 3), in page order,
// as a reader sees them in the interface language: 0 Chinese (ZH.qm), 1
// English (EN.qm). The labels of the other language must not appear.
QStringList pdfReportLabels(int language);

// Index of each needle in haystack, searched one after the other; -1 for the
// first one missing. Used to check the order of a report's texts.
int missingInOrder(const QString& haystack, const QStringList& needles);

// A Measurement with every field of the report filled: settings codes, limits,
// a picture, readings that are numbers (412, 12.5) and that are not.
Measurement reportMeasurement();
