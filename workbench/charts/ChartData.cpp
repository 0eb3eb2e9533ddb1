// What the charts hold, as plain data: bars, points, the round ticks up and the whole ticks across.
#include "ChartBuilder.h"
#include "ChartCommon.h"

#include <algorithm>
#include <cmath>

namespace chartcommon {

void appendBar(HistogramBars& bars, double value, ChartBand band)
{
    bars.normal.append(band == ChartBandNormal ? value : 0.0);
    bars.high.append(band == ChartBandHigh ? value : 0.0);
    bars.low.append(band == ChartBandLow ? value : 0.0);
}

ChartBand chartBand(LimitBand band)
{
    switch (band) {
    case LimitBand::Low: return ChartBandLow;
    case LimitBand::High: return ChartBandHigh;
    case LimitBand::Normal: break;
    }
    return ChartBandNormal;
}

}  // namespace chartcommon

int ValueAxisTicks::tickCount() const
{
    return int(std::lround(max / step)) + 1;
}

ValueAxisTicks valueAxisTicks(double highest)
{
    if (!(highest > 0) || !std::isfinite(highest))
        return ValueAxisTicks();
    // A little above the highest value: a bar or a point marker at the top
    // of the axis would touch or cross the plot's edge.
    const double wanted = highest * 1.04;
    int exponent = int(std::floor(std::log10(wanted / kMaxValueSteps)));
    for (;; ++exponent) {
        // Below 1, a whole number over a power of ten: 0.2 is then the
        // double nearest 0.2, and 6 steps of it 1.2, not 1.2000000000000002.
        const auto times = [exponent](double whole) {
            return exponent >= 0 ? whole * std::pow(10.0, exponent) : whole / std::pow(10.0, -exponent);
        };
        for (int factor : {1, 2, 5}) {
            const double step = times(factor);
            const double steps = std::ceil(wanted / step);
            if (steps <= kMaxValueSteps) {
                ValueAxisTicks ticks;
                ticks.step = step;
                ticks.max = times(steps * factor);
                ticks.decimals = std::max(0, -exponent);
                return ticks;
            }
        }
    }
}

ValueAxisTicks chartValueAxis(const Measurement& measurement)
{
    double highest = 0;
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber && std::isfinite(r.value))
            highest = std::max(highest, double(r.value));
    for (double limit : {measurement.upperLimit, measurement.lowerLimit})
        if (limit > 0 && std::isfinite(limit))
            highest = std::max(highest, limit);
    return valueAxisTicks(highest);
}

HistogramBars histogramBars(const Measurement& measurement)
{
    HistogramBars bars;
    bars.up = chartValueAxis(measurement);
    for (const MeasureData_T& r : measurement.readings) {
        if (!r.isNumber)
            continue;
        chartcommon::appendBar(bars, double(r.value), chartcommon::chartBand(limitBand(measurement, r.value)));
    }
    return bars;
}

LinePoints linePoints(const Measurement& measurement)
{
    LinePoints line;
    line.up = chartValueAxis(measurement);
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber)
            line.points.append(QPointF(line.points.size() + 1, double(r.value)));
    return line;
}

AxisRange lineAxisRange(int n)
{
    return AxisRange{0.5, std::max(n, 1) + 0.5};
}

double wholeTickInterval(int n, double plotWidth, double labelWidth)
{
    // A quarter of a label's width between neighbouring labels, and the
    // chart's padding around each. The chart gives each label an equal share
    // of the axis' width (and elides a label wider than its share): that
    // share, and the distance between the ticks, must hold it.
    const double room = 1.25 * labelWidth + 6;
    const double perReading = plotWidth / std::max(n, 1);
    for (double step = 1;; step *= 10)
        for (double factor : {1.0, 2.0, 5.0}) {
            const double interval = step * factor;
            const double labels = std::floor(std::max(n, 1) / interval);
            // A single label always fits.
            const bool fits = labels <= 1 || !(plotWidth > 0 && labelWidth > 0) ||
                              std::min(interval * perReading, plotWidth / labels) >= room;
            if (labels <= kMaxAxisLabels && fits)
                return interval;
        }
}
