// How a reading's value reads wherever the workbench writes it as text: the
// readings table, its copy command and the message line of live readings.
#pragma once

#include "ArchiveModel.h"

#include <QString>

// The number ('g', 6 significant digits) or, for a reading that is not a
// number, its text; then the unit (560HL).
QString readingValueText(const MeasureData_T& reading);
