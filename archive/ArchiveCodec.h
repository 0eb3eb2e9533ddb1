// Byte forms of the store: the reading blob, the measurement blob, the archive
// blob (also the payload the instrument protocol hands to the window) and the
// whole data file, all at QDataStream version 18 (Qt_5_12), big-endian.
//
// Decoding is bounded: memory is never reserved on the word of a count or
// length in the input. By default it is strict: any damage (a field or list
// cut short, a length or count larger than the bytes left, bytes left over
// inside a blob, a picture that is not a complete PNG) gives no value and an
// error text saying what and where. A flag byte other than 0 reads as true, as
// QDataStream reads it. Opening a data file can instead read around damage
// inside Archives and report it (archivesFromBytes with a ReadReport). Marks
// and statistics are not stored.
#pragma once

#include "ArchiveModel.h"
#include "ReadReport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

QByteArray readingToBytes(const MeasureData_T& reading);
QByteArray measurementToBytes(const Measurement& measurement);
QByteArray archiveToBytes(const Archive& archive);
// The data file: qint32 count, then one archive blob (as a byte array) each.
QByteArray archivesToBytes(const QList<Archive>& archives);

// Each returns the decoded value, or nothing with *error (when given) set to a
// translated text naming the damaged item and its byte position.
std::optional<MeasureData_T> readingFromBytes(const QByteArray& bytes, QString* error = nullptr);
std::optional<Measurement> measurementFromBytes(const QByteArray& bytes, QString* error = nullptr);
std::optional<Archive> archiveFromBytes(const QByteArray& bytes, QString* error = nullptr);

// The data file. Bytes after the last Archive are ignored (with a debug line;
// *report, when given, counts them). Damage at the outer level (the Archive
// count, a blob's length) gives nothing and *error. Damage inside an Archive's
// blob: without a report, nothing and *error, as the functions above; with a
// report, the read is tolerant: every Archive is kept as far as it reads (see
// ReadReport.h) and the damage is listed in *report for the user to decide.
std::optional<QList<Archive>> archivesFromBytes(const QByteArray& bytes, QString* error = nullptr,
                                                ReadReport* report = nullptr);
