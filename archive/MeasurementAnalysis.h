// What a quality engineer takes from a Measurement's readings beyond the
// tiles' four statistics: spread, process capability against the limits, the
// readings out of the limits and Grubbs' outliers. Computed on demand in
// double; nothing here changes the Measurement or its statistics.
#pragma once

#include "ArchiveModel.h"
#include "Marking.h"

#include <QString>
#include <QVector>

#include <optional>

// A figure that is not defined for the readings at hand is empty (nullopt).
struct MeasurementAnalysis {
    int n = 0;      // readings analysed: isNumber and a finite value
    int total = 0;  // all readings
    // The most decimals a reading shows (shownDecimals), the readings'
    // resolution; 0 without readings.
    int decimals = 0;
    // The readings' own float values, unchanged.
    std::optional<float> max;  // n >= 1
    std::optional<float> min;  // n >= 1
    // The figures below are computed from each reading's decimalValue.
    std::optional<double> mean;   // n >= 1
    std::optional<double> sd;     // sample standard deviation (n - 1), as the tile's S.Dev; n >= 2
    std::optional<double> range;  // max - min rounded to the resolution (decimals); n >= 1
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
    // The analysed readings carry more than one unit; unit 0 (none given)
    // goes with any.
    bool mixedUnits = false;
};

MeasurementAnalysis analyseMeasurement(const Measurement& measurement);

// The kinds of figure an analysis holds, by how precisely each is shown.
enum class AnalysisFigure {
    Reading,     // max, min: the readings' own values
    Range,       // their difference
    Mean,        // mean and standard deviation
    Percent,     // the coefficient of variation, in %
    Capability,  // Cp, Cpk, Cpu, Cpl
};

// The decimals a figure is shown with, for readings of `readingDecimals`
// (MeasurementAnalysis::decimals): readings and range in the readings' own,
// mean and standard deviation one more, the coefficient of variation and the
// capability indices 2, whatever the readings'. One rule for the analysis
// page and the workbook's number formats.
int analysisFigureDecimals(AnalysisFigure figure, int readingDecimals);
// The figure as text with those decimals, in the C locale's digits
// ("562.2", "0.85"); never "-0.00": a figure that rounds to 0 shows as 0.
QString analysisFigureText(double value, AnalysisFigure figure, int readingDecimals);

// The decimals of QString::number(value, 'g', 6), as the readings table
// shows a value: 1 for 42.5, 0 for 570, 2 for 412.25; at most 6, and 0 for
// values shown with an exponent.
int shownDecimals(double value);

// A float reading as the double of its shortest decimal form (the fewest
// digits that read back to the same float): 412.3, not 412.29998779296875.
// What the user reads is the decimal; the float only holds it.
double decimalValue(float v);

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
