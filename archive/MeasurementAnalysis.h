// What a quality engineer takes from a Measurement's readings beyond the
// tiles' four statistics: spread, process capability against the limits, the
// readings out of the limits and Grubbs' outliers. Computed on demand in
// double; nothing here changes the Measurement or its statistics.
#pragma once

#include "ArchiveModel.h"
#include "Marking.h"

#include <QVector>

#include <optional>

// A figure that is not defined for the readings at hand is empty (nullopt).
struct MeasurementAnalysis {
    int n = 0;      // readings analysed: isNumber and a finite value
    int total = 0;  // all readings
    // The readings' own float values, unchanged.
    std::optional<float> max;     // n >= 1
    std::optional<float> min;     // n >= 1
    std::optional<double> mean;   // n >= 1
    std::optional<double> sd;     // sample standard deviation (n - 1), as the tile's S.Dev; n >= 2
    std::optional<double> range;  // max - min; n >= 1
    std::optional<double> cv;     // sd / mean in percent; n >= 2 and mean != 0
    // Capability against the limits that are set (above 0); all empty with
    // n < 2, sd 0 or mixed units. cp needs both limits with upper > lower;
    // cpk is the smaller of cpu and cpl, or the one of them present.
    std::optional<double> cp;
    std::optional<double> cpk;
    std::optional<double> cpu;  // (upper - mean) / 3 sd
    std::optional<double> cpl;  // (mean - lower) / 3 sd
    // Readings by specificationBand: below needs the lower limit set, above
    // the upper one, within either; below + above + within = n.
    std::optional<int> below;
    std::optional<int> above;
    std::optional<int> within;
    // 1-based reading numbers (as the readings table numbers them), ascending,
    // of the readings Grubbs' test rejects; empty with n < 3; nullopt with
    // mixed units. Flagged only: every figure above includes them.
    std::optional<QVector<int>> outliers;
    bool mixedUnits = false;  // the analysed readings carry more than one unit
};

MeasurementAnalysis analyseMeasurement(const Measurement& measurement);

// A limit counts as set when it is above 0.
bool hasUpperLimit(const Measurement& measurement);
bool hasLowerLimit(const Measurement& measurement);

// Where a value lies against the limits that are set: low when the lower
// limit is set and value <= it, else high when the upper limit is set and
// value >= it, else normal; nothing when neither limit is set. A value equal
// to a limit is out, as on the charts. (The charts' own band, limitBand,
// treats limits of 0 as limits.)
std::optional<LimitBand> specificationBand(const Measurement& measurement, double value);

// Grubbs' two-sided critical value G for n >= 3 values at significance
// alpha: from Student's t with n - 2 degrees of freedom at alpha / 2n, as
// ASTM E178 gives it. 1.1543 for n 3, 2.2900 for n 10 at alpha 0.05.
double grubbsCriticalValue(int n, double alpha = 0.05);
