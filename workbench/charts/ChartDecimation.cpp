// Buckets of readings and the pixel columns drawn from them.
#include "ChartDecimation.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

using Bucket = ReadingBuckets::Bucket;

// Adds what `from` holds to `into`, `from` coming after `into` in the
// readings' order.
void mergeInto(Bucket& into, const Bucket& from)
{
    // A bucket with no bands holds no reading yet, so it takes `from` whole, its first value
    // included; otherwise `into` keeps its own first value and only its last value comes from
    // `from`.
    if (into.bands == 0) {
        into = from;
        return;
    }
    // Per band, the higher of the two tops; a band that only `from` has takes `from`'s top, since
    // `into`'s slot for that band holds no reading.
    for (int b = 0; b < 3; ++b) {
        const unsigned char bit = 1u << b;
        if (!(from.bands & bit))
            continue;
        into.bandMax[b] = (into.bands & bit) ? std::max(into.bandMax[b], from.bandMax[b]) : from.bandMax[b];
    }
    into.bands |= from.bands;
    into.min = std::min(into.min, from.min);
    into.max = std::max(into.max, from.max);
    into.last = from.last;
}

// The columns xMin .. xMax of a plot starting at `left`, `width` wide.
int firstColumn(double left)
{
    return int(std::floor(left));
}

// Columns run from floor(left) to ceil(left + width) - 1, never fewer than one: left 10.3 and
// width 100 give columns 10 .. 110.
int lastColumn(double left, double width)
{
    return std::max(firstColumn(left), int(std::ceil(left + width)) - 1);
}

// Bucket j's readings a .. b, counting from 1.
int firstReading(const ReadingBuckets& buckets, int j)
{
    // Bucket j holds readings j * size + 1 to (j + 1) * size, and the last bucket may hold fewer:
    // size 4 and j 2 give readings 9 .. 12.
    return j * buckets.bucketSize() + 1;
}

int lastReading(const ReadingBuckets& buckets, int j)
{
    return std::min((j + 1) * buckets.bucketSize(), buckets.readings());
}

}  // namespace

void ReadingBuckets::clear()
{
    buckets_.clear();
    bucketSize_ = 1;
    readings_ = 0;
}

void ReadingBuckets::append(float value, ChartBand band)
{
    // A count that is a multiple of the bucket size means the last bucket is full, or there is no
    // bucket yet.
    if (readings_ % bucketSize_ == 0) {
        if (buckets_.size() == kMaxBuckets)
            mergePairs();
        // Checked again because merging an odd number of buckets leaves the last one half full
        // after the size doubles, and the reading then goes into it.
        if (readings_ % bucketSize_ == 0)
            buckets_.append(Bucket());
    }
    Bucket one;
    one.bands = 1u << band;
    one.bandMax[band] = value;
    one.min = one.max = one.first = one.last = value;
    // Into a bucket with no bands yet, the reading is copied whole, which sets the bucket's first
    // value.
    mergeInto(buckets_.last(), one);
    ++readings_;
}

void ReadingBuckets::mergePairs()
{
    // Buckets 2j and 2j + 1 become bucket j, written in place because j never passes 2j: five
    // buckets become three, the fifth standing alone.
    const int merged = (buckets_.size() + 1) / 2;
    for (int j = 0; j < merged; ++j) {
        Bucket pair = buckets_.at(2 * j);
        if (2 * j + 1 < buckets_.size())
            mergeInto(pair, buckets_.at(2 * j + 1));
        buckets_[j] = pair;
    }
    buckets_.resize(merged);
    bucketSize_ *= 2;
}

QVector<BarColumn> barColumns(const ReadingBuckets& buckets, double left, double width)
{
    const int n = buckets.readings();
    if (n == 0 || !(width > 0))
        return {};
    const int xMin = firstColumn(left);
    const int xMax = lastColumn(left, width);
    // There is one column per pixel from xMin to xMax, each filled by every bucket that overlaps
    // it, then packed down to the columns that got a band.
    QVector<BarColumn> dense(xMax - xMin + 1);
    const double perReading = width / n;
    const QVector<Bucket>& all = buckets.buckets();
    for (int j = 0; j < all.size(); ++j) {
        const Bucket& bucket = all.at(j);
        // Reading k's bar spans k - 0.25 .. k + 0.25 on an axis from 0.5.
        const double start = left + (firstReading(buckets, j) - 0.75) * perReading;
        const double end = left + (lastReading(buckets, j) - 0.25) * perReading;
        const int x0 = std::max(xMin, int(std::floor(start)));
        // Every bucket reaches at least its first column, so a bar narrower than a pixel still
        // shows.
        const int x1 = std::min(xMax, std::max(x0, int(std::ceil(end)) - 1));
        for (int x = x0; x <= x1; ++x) {
            BarColumn& column = dense[x - xMin];
            for (int b = 0; b < 3; ++b) {
                const unsigned char bit = 1u << b;
                if (!(bucket.bands & bit))
                    continue;
                column.top[b] = (column.bands & bit) ? std::max(column.top[b], bucket.bandMax[b]) : bucket.bandMax[b];
            }
            column.bands |= bucket.bands;
        }
    }
    QVector<BarColumn> columns;
    for (int i = 0; i < dense.size(); ++i) {
        if (dense.at(i).bands == 0)
            continue;
        columns.append(dense.at(i));
        columns.last().x = xMin + i;
    }
    return columns;
}

QVector<TraceColumn> traceColumns(const ReadingBuckets& buckets, double left, double width)
{
    const int n = buckets.readings();
    if (n == 0)
        return {};
    const int xMin = firstColumn(left);
    const int xMax = lastColumn(left, std::max(width, 0.0));
    // Reading k sits at k on an axis from 0.5 to n + 0.5 (lineAxisRange).
    const double step = std::max(width, 0.0) / n;
    // Reading k sits (k - 0.5) steps from the left, clamped to the plot's columns: 50 readings on
    // 100 pixels put reading 1 in column 1 and reading 2 in column 3.
    const auto columnOf = [&](int k) { return qBound(xMin, int(std::floor(left + (k - 0.5) * step)), xMax); };
    QVector<TraceColumn> columns;
    const QVector<Bucket>& all = buckets.buckets();
    for (int j = 0; j < all.size(); ++j) {
        const Bucket& bucket = all.at(j);
        const int x0 = columnOf(firstReading(buckets, j));
        const int x1 = columnOf(lastReading(buckets, j));
        for (int x = x0; x <= x1; ++x) {
            // The columns of successive buckets never go back, so only the last column can be
            // shared; a bucket spanning several columns gives each of them its whole range.
            if (columns.isEmpty() || columns.last().x != x) {
                TraceColumn column;
                column.x = x;
                column.first = bucket.first;
                column.min = bucket.min;
                column.max = bucket.max;
                column.last = bucket.last;
                columns.append(column);
                continue;
            }
            TraceColumn& column = columns.last();
            column.min = std::min(column.min, bucket.min);
            column.max = std::max(column.max, bucket.max);
            column.last = bucket.last;
        }
    }
    return columns;
}
