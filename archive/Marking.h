// The readings table's marking commands and the limit band of a reading,
// as plain functions on a Measurement.
#pragma once

#include "ArchiveModel.h"

#include <QList>

// Where a numeric reading lies against its Measurement's limits.
enum class LimitBand { Low, Normal, High };

// Low when lowerLimit >= value, else high when value >= upperLimit, else
// normal; the value is widened to double first. Low is tested first, so with
// both limits 0 every positive value is high and every other one low.
LimitBand limitBand(const Measurement& measurement, float value);

// "标记" / "撤销标记": set or clear the mark of the readings at the given list
// positions; positions outside the list are ignored.
void markReadings(Measurement& measurement, const QList<int>& indices);
void unmarkReadings(Measurement& measurement, const QList<int>& indices);
// "撤销全部标记": clear every mark.
void unmarkAllReadings(Measurement& measurement);
// "删除被标记的数据": remove every marked reading, keeping the others in order.
// Returns how many were removed.
int deleteMarkedReadings(Measurement& measurement);
