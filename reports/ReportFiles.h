// Where exported reports go: the data folder, created when missing, and a file
// named after the moment of the export.
#pragma once

#include <QDateTime>
#include <QString>

// dataFolder (ending with "/") followed by now as "yyyy_MM_dd hh_mm_ss_zzz"
// and the suffix (".pdf", ".xlsx").
QString reportFileName(const QString& dataFolder, const QDateTime& now, const QString& suffix);

// Creates the folder with all missing parents. False with a translated
// reason for the user in *error when it cannot be created.
bool ensureReportFolder(const QString& folder, QString* error = nullptr);
