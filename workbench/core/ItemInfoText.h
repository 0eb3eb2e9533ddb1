// The texts of the tree's "属性" box and of "同步信息到测量": an Archive's or a
// Measurement's fields, one label and value per line.
#pragma once

#include "ArchiveModel.h"

#include <QString>

// "档案名称", tab, name; "创建时间", tab, creation time.
QString archiveInfoText(const Archive& archive);
// Ten lines: name, time, number of readings, scale system, material, unit,
// impact device, impact direction, upper and lower limit.
QString measurementInfoText(const Measurement& measurement);
