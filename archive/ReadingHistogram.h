// The distribution of a Measurement's numeric readings as a true histogram:
// Sturges' number of bins over the readings' range, the bins as wide as a
// whole number of the readings' resolution, and the normal curve fitted to
// the readings scaled to the bins' counts. Plain data for the analysis page.
#pragma once

#include "ArchiveModel.h"
#include "MeasurementAnalysis.h"

#include <QVector>

#include <optional>

// The normal distribution fitted to the readings: the analysis' mean and
// sample standard deviation.
struct NormalFit {
    double mean = 0;
    double sd = 1;
};

struct ReadingHistogram {
    int n = 0;              // readings counted: isNumber and a finite value
    int decimals = 0;       // the most decimals any of them shows in the readings table
    double resolution = 1;  // 10^-decimals
    double width = 0;       // a whole number of resolutions; 0 without readings
    // bins + 1 ascending edges; bin i holds the readings from edges[i] up to,
    // not including, edges[i + 1]; the last bin also holds its upper edge.
    // Both empty without readings.
    QVector<double> edges;
    QVector<int> counts;
    // Present with n >= 2, sd > 0 and a single unit.
    std::optional<NormalFit> fit;

    int bins() const { return counts.size(); }
    // The fitted normal scaled to the counts, n × width × density at x
    // (0 without a fit): what a bin of this width around x would hold.
    double fittedCount(double x) const;
    // fittedCount at the mean: n × width / (sd √(2π)).
    double fittedPeak() const;
};

// Bins by Sturges' rule, k = ceil(log2 n) + 1, over [min, max] of the
// readings, each of width ceil(range / k) resolutions (at least one), the
// first edge at the smallest reading; fewer than k bins where the rounded
// width covers the readings in fewer. The readings are counted as the table
// shows them (rounded to the resolution), so none falls on the wrong side of
// an edge by a float's error. All readings equal (n = 1, sd 0): one bin, one
// resolution wide, from the value. `analysis` is analyseMeasurement's of the
// same Measurement and gives the fit.
ReadingHistogram readingHistogram(const Measurement& measurement, const MeasurementAnalysis& analysis);
