// Marking commands and limit bands.
#include "Marking.h"

#include <algorithm>

namespace {

// Shared by markReadings and unmarkReadings. Each index is checked against the current size, so
// negative or too-large positions are skipped, and a duplicate index just sets the same flag
// again.
void setMarks(Measurement& measurement, const QList<int>& indices, bool marked)
{
    const int size = measurement.readings.size();
    for (int i : indices)
        if (i >= 0 && i < size)
            measurement.readings[i].marked = marked;
}

}  // namespace

LimitBand limitBand(const Measurement& measurement, float value)
{
    const double v = double(value);
    // The lower limit is tested with >=, so a value equal to a limit is out of band. With limits
    // 400 and 600, 400.0 is Low, 600.0 is High and 400.1 is Normal.
    if (measurement.lowerLimit >= v)
        return LimitBand::Low;
    if (v >= measurement.upperLimit)
        return LimitBand::High;
    return LimitBand::Normal;
}

void markReadings(Measurement& measurement, const QList<int>& indices)
{
    setMarks(measurement, indices, true);
}

void unmarkReadings(Measurement& measurement, const QList<int>& indices)
{
    setMarks(measurement, indices, false);
}

void unmarkAllReadings(Measurement& measurement)
{
    for (MeasureData_T& r : measurement.readings)
        r.marked = false;
}

int deleteMarkedReadings(Measurement& measurement)
{
    QVector<MeasureData_T>& readings = measurement.readings;
    const auto isMarked = [](const MeasureData_T& r) { return r.marked; };
    // When no reading is marked, this returns 0 before remove_if or erase touch the vector.
    if (std::none_of(readings.cbegin(), readings.cend(), isMarked))
        return 0;
    // remove_if moves the unmarked readings to the front in their order, and the tail from kept
    // onward holds the rest. With five readings and positions 1 and 3 marked, kept is begin + 3
    // and removed is 2.
    const auto kept = std::remove_if(readings.begin(), readings.end(), isMarked);
    const int removed = int(readings.end() - kept);
    readings.erase(kept, readings.end());
    return removed;
}
