// What a chart of many readings draws, bounded by the plot's size instead of
// the number of readings: the numeric readings summed up in buckets of
// consecutive readings (a live reading changes only the last one), and the
// buckets gathered into the pixel columns of a plot.
#pragma once

#include <QVector>

// The bands of the histogram, in the order of its bar sets ("nomal", "hi",
// "low").
enum ChartBand { ChartBandNormal = 0, ChartBandHigh = 1, ChartBandLow = 2 };

// Buckets of a power-of-two number of consecutive readings, bucket j holding
// readings j * bucketSize() + 1 and on (counting from 1). The size is the
// smallest that keeps the count at most kMaxBuckets, so it depends only on
// the number of readings: buckets grown one reading at a time equal buckets
// made at once. When the count would pass the limit, neighbouring buckets
// are merged in pairs: over a Measurement's growth that is constant work per
// reading.
class ReadingBuckets
{
public:
    static constexpr int kMaxBuckets = 4096;

    struct Bucket {
        float bandMax[3] = {0, 0, 0};  // the largest value per band present
        unsigned char bands = 0;       // bit b: band b is present
        float min = 0;
        float max = 0;
        float first = 0;  // the bucket's first and last reading, in order
        float last = 0;
    };

    void clear();
    void append(float value, ChartBand band);
    int readings() const { return readings_; }
    int bucketSize() const { return bucketSize_; }
    const QVector<Bucket>& buckets() const { return buckets_; }

private:
    void mergePairs();

    QVector<Bucket> buckets_;
    int bucketSize_ = 1;
    int readings_ = 0;
};

// One pixel column of a histogram drawn from buckets: per band present in
// it, the top of a bar from 0.
struct BarColumn {
    int x = 0;  // the column covers x .. x + 1
    float top[3] = {0, 0, 0};
    unsigned char bands = 0;
};

// One pixel column of a line drawn from buckets: the readings in it, as the
// line enters, its lowest and highest point, and as it leaves.
struct TraceColumn {
    int x = 0;
    float first = 0;
    float min = 0;
    float max = 0;
    float last = 0;
};

// The columns of a plot `width` pixels wide starting at `left` that the
// histogram's bars touch, left to right. The horizontal axis runs from 0.5
// to n + 0.5; the bar of reading k is centred on k and half as wide as its
// share of the axis, as a bar chart draws it. A column holds a band when one
// of that band's bars touches it.
QVector<BarColumn> barColumns(const ReadingBuckets& buckets, double left, double width);

// The columns through which the line runs, left to right; the horizontal
// axis runs from 0.5 to n + 0.5 (lineAxisRange), reading k at k.
QVector<TraceColumn> traceColumns(const ReadingBuckets& buckets, double left, double width);
