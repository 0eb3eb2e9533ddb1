// The histogram of a Measurement. The readings are counted in whole
// resolutions (the value times 10^decimals, rounded), so bins, edges and
// counts are exact for the values the table shows; the edges are turned
// back into values only at the end.
#include "ReadingHistogram.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxDecimals = 6;
constexpr double kSqrtTwoPi = 2.5066282746310002;

// Sturges' k = ceil(log2 n) + 1 for n >= 1, without floating point.
int sturgesBins(int n)
{
    int k = 1;
    while ((qint64(1) << (k - 1)) < qint64(n))
        ++k;
    return k;
}

}  // namespace

double ReadingHistogram::fittedCount(double x) const
{
    if (!fit)
        return 0;
    const double z = (x - fit->mean) / fit->sd;
    return double(n) * width * std::exp(-0.5 * z * z) / (fit->sd * kSqrtTwoPi);
}

double ReadingHistogram::fittedPeak() const
{
    return fit ? fittedCount(fit->mean) : 0;
}

ReadingHistogram readingHistogram(const Measurement& measurement, const MeasurementAnalysis& analysis)
{
    ReadingHistogram h;
    QVector<double> values;
    values.reserve(measurement.readings.size());
    for (const MeasureData_T& r : measurement.readings) {
        if (!r.isNumber || !std::isfinite(r.value))
            continue;
        values.append(double(r.value));
        if (h.decimals < kMaxDecimals)
            h.decimals = std::max(h.decimals, shownDecimals(double(r.value)));
    }
    h.n = values.size();
    if (h.n == 0)
        return h;
    const double scale = std::pow(10.0, h.decimals);
    h.resolution = 1 / scale;

    // In whole resolutions from here on.
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    for (double& v : values) {
        v = std::round(v * scale);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    const double range = highest - lowest;
    const int k = sturgesBins(h.n);
    const double width = std::max(1.0, std::ceil(range / k));
    const int bins = int(std::min(double(k), std::floor(range / width) + 1));
    h.counts.fill(0, bins);
    for (double v : values) {
        const double bin = std::floor((v - lowest) / width);
        ++h.counts[int(std::clamp(bin, 0.0, double(bins - 1)))];
    }
    h.edges.reserve(bins + 1);
    for (int i = 0; i <= bins; ++i)
        h.edges.append((lowest + i * width) / scale);
    h.width = width / scale;

    if (h.n >= 2 && !analysis.mixedUnits && analysis.mean && analysis.sd && *analysis.sd > 0)
        h.fit = NormalFit{*analysis.mean, *analysis.sd};
    return h;
}
