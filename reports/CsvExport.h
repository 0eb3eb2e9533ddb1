// The readings of all Archives as one flat CSV table, one row per reading, for
// a laboratory information system or any program that reads CSV.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

// Writes every reading of every Archive and Measurement, in order, as fileName:
// UTF-8 with a byte-order mark, RFC 4180 quoting, CRLF line ends, the header
//   archive, measurement, index, time, value, text, unit, notation,
//   converted_from, material, scale, impact_device, impact_direction,
//   material_code, scale_code, impact_device_code, impact_direction_code,
//   unit_code, upper_limit, lower_limit, band, outlier,
// followed by the Measurement's test record (testRecordKeys(): sample_id …
// notes, the standard by its designation, empty when not entered), then one
// row per reading. Texts are the same in every interface language
// (HardnessVocabulary's English table); names are written as they are, the
// reading's text without the instrument's padding, and a name or text that
// begins with =, +, -, @, a tab or a carriage return with a leading
// apostrophe, so that a spreadsheet does not run it as a formula (dashes
// alone, the text of no reading, excepted; numbers are never changed). `time` is ISO 8601 to the second with the offset this
// machine's time zone has at that local time (a file holds local wall-clock
// time without a zone); a clock time the zone skips when daylight saving
// starts keeps its clock time with the offset in force before the skip;
// times held in UTC or with an offset keep theirs. Numbers are in their
// shortest fixed-point form with ".". The file appears under that name only
// when complete; a failure returns false, leaves whatever was there before
// and puts a translated reason for the user into *error.
bool exportCsv(const QList<Archive>& archives, const QString& fileName, QString* error = nullptr,
               const StoreRecords& records = {});
