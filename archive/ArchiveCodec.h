// Byte forms of the store: the reading blob, the measurement blob, the archive
// blob (also the payload the instrument protocol hands to the window) and the
// whole data file, all at QDataStream version 18 (Qt_5_12), big-endian.
//
// Decoding is strict and bounded: any damage (a field or list cut short, a
// length or count larger than the bytes left, a flag that is neither 0 nor 1,
// bytes left over, a picture that is not a complete PNG) gives no value and an
// error text saying what and where; memory is never reserved on the word of a
// count or length in the input. Marks and statistics are not stored.
#pragma once

#include "ArchiveModel.h"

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
std::optional<QList<Archive>> archivesFromBytes(const QByteArray& bytes, QString* error = nullptr);
