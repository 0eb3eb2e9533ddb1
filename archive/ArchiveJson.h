// The store as a JSON document (UTF-8): the readable, scriptable view that
// `tesmara --dump` prints. Statistics are computed on the way out.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QByteArray>
#include <QList>

// {"archives": [{"name", "createTime", "measurements": [{"name", "time",
//   "picture": null | {"width", "height"}, "material", "scale", "impactDevice",
//   "impactDirection", "unit", "upperLimit", "lowerLimit", "statistics":
//   {"readingCount", "maxValue", "minValue", "meanValue", "sDev"}, "analysis":
//   {"n", "total", "max", "min", "mean", "sd", "range", "cv", "cp", "cpk",
//   "cpu", "cpl", "below", "above", "within", "outliers", "mixedUnits"},
//   "record": {"sample_id", …, "notes"} (testRecordKeys(), every key, "" when
//   not entered; the standard by its designation), "readings": [{"value", "time", "isNumber", "isDashed", "unit", "text"}]}]}]}
// in this key order, indented, one reading per line; "analysis" is
// analyseMeasurement's, null where a figure is not defined. Times are local
// "yyyy-MM-ddTHH:mm:ss.zzz" (null when null or invalid); a null string is
// null, an empty one "". Numbers are written with the fewest digits that read
// back to the same value (a float 1.1 as 1.1, not 1.100000023841858).
QByteArray archivesToJson(const QList<Archive>& archives, const StoreRecords& records = {});
