// The data file (.dat) of the whole store: saving, opening, and the file name
// the save dialog proposes. The window's save and open commands call these and
// show the error texts; nothing here asks the user anything.
#pragma once

#include "ArchiveModel.h"
#include "ReadReport.h"
#include "TestRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Writes the store, in order, through a temporary file that replaces `path`
// only once every byte is written. On failure returns false, sets *error (when
// given) to a translated text for the user, and leaves any file at `path` as
// it was.
// The data file alone: a record file beside it is left as it is.
bool saveArchiveFile(const QString& path, const QList<Archive>& archives, QString* error = nullptr);
// The data file and its record file (RecordFile.h) together: the record file
// holds the records that have anything in them, and is removed when none
// has. Either file replaces its old one only when complete; a failure before
// the data file is replaced leaves both as they were.
bool saveDataFile(const QString& path, const QList<Archive>& archives, const StoreRecords& records,
                  QString* error = nullptr);

// Reads a data file. A file that cannot be read, is too large, or is damaged at
// its outer level (Archive count, blob lengths: truncated files, files of
// another kind) gives nothing and a translated error text; the caller then
// keeps its store unchanged. Bytes after the last Archive are ignored.
//
// Damage inside an Archive: without `report`, nothing and the error text.
// With `report`, the Archives as far as they read and, in *report, where they
// are damaged: the caller asks the user (report->summaryLines()) whether to
// add what could be read before it adds anything.
// *sha256 (when given) gets the SHA-256 of the file's bytes, which names
// the data file in its record file.
std::optional<QList<Archive>> openArchiveFile(const QString& path, QString* error = nullptr,
                                              ReadReport* report = nullptr, QByteArray* sha256 = nullptr);

// The file name the save dialog proposes: the first Archive's name, "_", the
// time as "yyyy_MM_dd hh_mm_ss_zzz", ".dat". Characters a file name cannot hold
// become '_' and an overlong name is cut so the name fits in 255 bytes.
QString proposedDataFileName(const QString& firstArchiveName, const QDateTime& now);
