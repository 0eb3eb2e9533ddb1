// What the charts hold, as plain data: bars, points, the vertical axis' top and the ticks across.
#include "ChartBuilder.h"
#include "ChartCommon.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest numeric value, starting from 0.
float largestValue(const Measurement& measurement)
{
    float largest = 0;
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber && r.value > largest)
            largest = r.value;
    return largest;
}

}  // namespace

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

double chartAxisMax(const Measurement& measurement)
{
    return double(largestValue(measurement) + 30.0f);
}

HistogramBars histogramBars(const Measurement& measurement)
{
    HistogramBars bars;
    bars.axisMax = chartAxisMax(measurement);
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
    line.axisMax = chartAxisMax(measurement);
    for (const MeasureData_T& r : measurement.readings)
        if (r.isNumber)
            line.points.append(QPointF(line.points.size() + 1, double(r.value)));
    return line;
}

AxisRange lineAxisRange(int n)
{
    return n < 2 ? AxisRange{0.5, 1.5} : AxisRange{1.0, double(n)};
}

double wholeTickInterval(int n, double plotWidth, double labelWidth)
{
    // A quarter of a label's width between neighbouring labels, and the
    // chart's padding around each. The chart gives each label an equal share
    // of the axis' width (and elides a label wider than its share): that
    // share, and the distance between the ticks, must hold it.
    const double room = 1.25 * labelWidth + 6;
    const double perReading = plotWidth / std::max(n - 1, 1);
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
