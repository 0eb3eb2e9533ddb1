// The Excel workbook of all Archives: one sheet per Archive and on it one
// block per Measurement (header row, value row, picture, readings, and the
// test record when it holds anything: one row per field, label and value,
// below the readings), then a
// last sheet with the analysis of every Measurement, one row each.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Builds the workbook and saves it as fileName. The file appears under that
// name only when it is complete; a failure returns false, leaves whatever
// was there before and puts a translated reason for the user into *error.
// No Archives at all still give a valid workbook (with the library's one
// default sheet). The analysis sheet, tr("统计分析"), is named by
// sheetNamesFor as one more name after the Archives'; there is none when no
// Archive holds a Measurement.
bool exportXls(const QList<Archive>& archives, const QString& fileName, QString* error = nullptr,
               const StoreRecords& records = {});

// The sheet name of each Archive, in order. An Archive whose name a sheet
// already has exactly gets "(k)" appended until it is new, k being its
// 1-based position; the result is then made one that Excel accepts (at most 31
// characters, none of []:*?/\ or control characters, no apostrophe at either
// end, not empty, not "History") and that differs from every earlier sheet
// name also when case is ignored.
QStringList sheetNamesFor(const QStringList& archiveNames);
