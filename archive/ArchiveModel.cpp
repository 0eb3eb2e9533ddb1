// Statistics of a Measurement over its numeric readings.
#include "ArchiveModel.h"

#include <cmath>
#include <utility>

// Reads the readings through a const view: a Measurement copied only to be
// measured (the JSON view does that) must not deep-copy its readings.
void Measurement::computeStatistics()
{
    readingCount = readings.size();
    maxValue = minValue = meanValue = sDev = 0;
    int n = 0;
    // Summed in double: a float sum of thousands of readings near 900 loses
    // the last digits of each added value, and the mean drifts.
    double sum = 0;
    for (const MeasureData_T& r : std::as_const(readings)) {
        if (!r.isNumber)
            continue;
        const float v = r.value;
        if (n == 0)
            maxValue = minValue = v;
        minValue = std::min(minValue, v);
        maxValue = std::max(maxValue, v);
        sum += double(v);
        ++n;
    }
    if (n == 0)
        return;
    const double mean = sum / double(n);
    meanValue = float(mean);
    // Sample standard deviation (n - 1), accumulated in double around the
    // double mean so that large hardness values do not lose the spread to rounding.
    if (n > 1) {
        double squares = 0;
        for (const MeasureData_T& r : std::as_const(readings)) {
            if (!r.isNumber)
                continue;
            const double d = double(r.value) - mean;
            squares += d * d;
        }
        sDev = float(std::sqrt(squares / double(n - 1)));
    }
}
