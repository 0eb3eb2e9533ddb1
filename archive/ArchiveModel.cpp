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
    float sum = 0;
    for (const MeasureData_T& r : std::as_const(readings)) {
        if (!r.isNumber)
            continue;
        const float v = r.value;
        if (n == 0)
            maxValue = minValue = v;
        minValue = std::min(minValue, v);
        maxValue = std::max(maxValue, v);
        sum += v;
        ++n;
    }
    if (n == 0)
        return;
    meanValue = sum / float(n);
    // Sample standard deviation (n - 1), accumulated in double around the mean
    // so that large hardness values do not lose the spread to rounding.
    if (n > 1) {
        double squares = 0;
        for (const MeasureData_T& r : std::as_const(readings)) {
            if (!r.isNumber)
                continue;
            const double d = double(r.value) - double(meanValue);
            squares += d * d;
        }
        sDev = float(std::sqrt(squares / double(n - 1)));
    }
}
