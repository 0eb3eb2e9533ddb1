// On-demand benchmark of analyseMeasurement and readingHistogram, which the
// analysis page runs once per reading while it is shown: time per call at
// 1,000 to 100,000 readings, with no outlier, and with 20 outliers that
// Grubbs' test removes one pass at a time. Run build/bin/bench_analysis.
// (The page as a whole, chart included: bench_window_refresh.)
#include "MeasurementAnalysis.h"
#include "ReadingHistogram.h"

#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

Measurement series(int n, int outliers)
{
    std::mt19937 random(7);
    std::normal_distribution<float> hardness(520, 8);
    Measurement m;
    m.lowerLimit = 500;
    m.upperLimit = 560;
    m.readings.reserve(n);
    for (int i = 0; i < n; ++i) {
        MeasureData_T r;
        r.unit = 1;
        r.value = i < outliers ? 700.0f + float(i) : hardness(random);
        m.readings.append(r);
    }
    return m;
}

}  // namespace

int main()
{
    for (int outliers : {0, 20}) {
        for (int n : {1000, 5000, 20000, 100000}) {
            const Measurement m = series(n, outliers);
            int rejected = 0;
            const int runs = 50;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < runs; ++i)
                rejected = int(analyseMeasurement(m).outliers->size());
            const double ms = double(timer.nsecsElapsed()) / 1e6 / runs;
            const MeasurementAnalysis analysis = analyseMeasurement(m);
            int bins = 0;
            timer.restart();
            for (int i = 0; i < runs; ++i)
                bins = readingHistogram(m, analysis).bins();
            const double histogramMs = double(timer.nsecsElapsed()) / 1e6 / runs;
            std::printf("%6d readings, %2d outliers found: %8.3f ms per analysis, %8.3f ms per histogram (%d bins)\n",
                        n, rejected, ms, histogramMs, bins);
        }
    }
    return 0;
}
