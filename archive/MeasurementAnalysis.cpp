// The analysis of a Measurement: one pass collects the analysed values, the
// figures follow from their mean and standard deviation, and Grubbs' test
// runs on a working copy from which it removes what it rejects.
#include "MeasurementAnalysis.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxShownDecimals = 6;

// Boost.Math reports bad arguments by exceptions unless told otherwise; the
// arguments here are always valid, and a program that must not crash should
// get a NaN rather than an exception if that ever changes.
using NoThrow =
    boost::math::policies::policy<boost::math::policies::domain_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

struct Value {
    double v;
    int number;  // 1-based position among all readings
};

std::optional<double> finiteOrNone(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// Mean and sample standard deviation, both in double, the deviation summed
// around the mean as the tile's S.Dev is.
std::pair<double, double> meanAndSd(const QVector<Value>& values)
{
    double sum = 0;
    for (const Value& x : values)
        sum += x.v;
    const double mean = sum / double(values.size());
    double squares = 0;
    for (const Value& x : values)
        squares += (x.v - mean) * (x.v - mean);
    const double sd = values.size() > 1 ? std::sqrt(squares / double(values.size() - 1)) : 0.0;
    return {mean, sd};
}

// The position of the value farthest from the mean (the first of equally far
// ones) when Grubbs' test rejects it, else -1.
int grubbsRejected(const QVector<Value>& values)
{
    if (values.size() < 3)
        return -1;
    const auto [mean, sd] = meanAndSd(values);
    if (!(sd > 0))
        return -1;
    int farthest = 0;
    double largest = -1;
    for (int i = 0; i < values.size(); ++i) {
        const double deviation = std::abs(values.at(i).v - mean);
        if (deviation > largest) {
            largest = deviation;
            farthest = i;
        }
    }
    return largest / sd > grubbsCriticalValue(values.size()) ? farthest : -1;
}

// Grubbs' test applied while it rejects a value and at least 3 values remain.
// The values are copied only once one is rejected: mostly none is.
QVector<int> grubbsOutliers(const QVector<Value>& values)
{
    QVector<int> outliers;
    int rejected = grubbsRejected(values);
    if (rejected < 0)
        return outliers;
    QVector<Value> rest = values;
    do {
        outliers.append(rest.at(rejected).number);
        rest.remove(rejected);
        rejected = grubbsRejected(rest);
    } while (rejected >= 0);
    std::sort(outliers.begin(), outliers.end());
    return outliers;
}

}  // namespace

int shownDecimals(double value)
{
    // 10^0 .. 10^11, exact in double.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
    const double magnitude = std::abs(value);
    // 'g' writes an exponent from 1e6 on (also for what rounds up to it,
    // 999999.7), and below 1e-4.
    if (!(magnitude > 0) || magnitude >= 999999.5 || !std::isfinite(magnitude))
        return 0;
    // The power of ten below the value, by comparison: this runs once per
    // reading, and log10 and pow cost more than the rest together.
    int exponent = 5;
    while (exponent > -5 && magnitude < (exponent >= 0 ? kPowers[exponent] : 1 / kPowers[-exponent]))
        --exponent;
    if (exponent < -4)
        return 0;
    // The six significant digits 'g' keeps, as a whole number; rounding can
    // carry into the next power of ten (0.99999996 shows as 1).
    double digits = std::round(magnitude * kPowers[5 - exponent]);
    if (digits >= 1e6) {
        digits = std::round(digits / 10);
        ++exponent;
    }
    int decimals = 5 - exponent;
    auto whole = qint64(digits);
    while (decimals > 0 && whole % 10 == 0) {
        whole /= 10;
        --decimals;
    }
    return std::clamp(decimals, 0, kMaxShownDecimals);
}

int analysisFigureDecimals(AnalysisFigure figure, int readingDecimals)
{
    const int readings = std::clamp(readingDecimals, 0, kMaxShownDecimals);
    switch (figure) {
    case AnalysisFigure::Reading:
    case AnalysisFigure::Range: return readings;
    case AnalysisFigure::Mean: return readings + 1;
    case AnalysisFigure::Percent:
    case AnalysisFigure::Capability: break;
    }
    return 2;
}

QString analysisFigureText(double value, AnalysisFigure figure, int readingDecimals)
{
    const int decimals = analysisFigureDecimals(figure, readingDecimals);
    QString text = QString::number(value, 'f', decimals);
    // -0.004 rounds to "-0.00": the sign of a figure shown as 0 says nothing.
    if (text.startsWith(QLatin1Char('-')) &&
        std::none_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        text.remove(0, 1);
    return text;
}

double decimalValue(float v)
{
    // from_chars rather than strtod: the C locale's decimal point may be a
    // comma once the program has set the user's locale.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, v).ptr;
    double decimal = v;
    std::from_chars(text, end, decimal);
    return decimal;
}

bool hasUpperLimit(const Measurement& measurement)
{
    return measurement.upperLimit > 0;
}

bool hasLowerLimit(const Measurement& measurement)
{
    return measurement.lowerLimit > 0;
}

std::optional<LimitBand> specificationBand(const Measurement& measurement, double value)
{
    const bool lower = hasLowerLimit(measurement);
    const bool upper = hasUpperLimit(measurement);
    if (!lower && !upper)
        return std::nullopt;
    if (lower && value <= measurement.lowerLimit)
        return LimitBand::Low;
    if (upper && value >= measurement.upperLimit)
        return LimitBand::High;
    return LimitBand::Normal;
}

double grubbsCriticalValue(int n, double alpha)
{
    const double count = n;
    const boost::math::students_t_distribution<double, NoThrow> student(count - 2);
    const double t = boost::math::quantile(boost::math::complement(student, alpha / (2 * count)));
    return (count - 1) / std::sqrt(count) * std::sqrt(t * t / (count - 2 + t * t));
}

MeasurementAnalysis analyseMeasurement(const Measurement& measurement)
{
    MeasurementAnalysis a;
    a.total = measurement.readings.size();

    QVector<Value> values;
    values.reserve(measurement.readings.size());
    float max = 0;
    float min = 0;
    int unit = -1;
    for (int i = 0; i < measurement.readings.size(); ++i) {
        const MeasureData_T& r = measurement.readings.at(i);
        if (!r.isNumber || !std::isfinite(r.value))
            continue;
        if (values.isEmpty())
            max = min = r.value;
        max = std::max(max, r.value);
        min = std::min(min, r.value);
        // Unit 0 is a reading the instrument gave no unit: it goes with any.
        if (r.unit != 0) {
            if (unit < 0)
                unit = r.unit;
            else if (r.unit != unit)
                a.mixedUnits = true;
        }
        // The figures are computed from the decimals the user reads, so the
        // mean is the one a spreadsheet gives over the same readings and no
        // float-to-double noise (412.29998779296875) enters it.
        const double decimal = decimalValue(r.value);
        if (a.decimals < kMaxShownDecimals)
            a.decimals = std::max(a.decimals, shownDecimals(decimal));
        values.append({decimal, i + 1});
    }
    a.n = values.size();

    const bool lower = hasLowerLimit(measurement);
    const bool upper = hasUpperLimit(measurement);
    if (lower || upper) {
        int counts[3] = {0, 0, 0};
        for (const Value& x : std::as_const(values))
            ++counts[int(*specificationBand(measurement, x.v))];
        if (lower)
            a.below = counts[int(LimitBand::Low)];
        if (upper)
            a.above = counts[int(LimitBand::High)];
        a.within = counts[int(LimitBand::Normal)];
    }

    if (!a.mixedUnits)
        a.outliers = a.n >= 3 ? grubbsOutliers(values) : QVector<int>();
    if (a.n == 0)
        return a;
    const auto [mean, sd] = meanAndSd(values);
    a.max = max;
    a.min = min;
    a.mean = mean;
    // max - min in whole resolutions: 850.2 - 411.5 is 438.7, not
    // 438.70000000000005.
    const double scale = std::pow(10.0, a.decimals);
    a.range = std::round((decimalValue(max) - decimalValue(min)) * scale) / scale;
    if (a.n >= 2) {
        a.sd = sd;
        if (mean != 0)
            a.cv = finiteOrNone(sd / mean * 100);
    }

    if (a.mixedUnits || a.n < 2 || !(sd > 0))
        return a;
    if (upper)
        a.cpu = finiteOrNone((measurement.upperLimit - mean) / (3 * sd));
    if (lower)
        a.cpl = finiteOrNone((mean - measurement.lowerLimit) / (3 * sd));
    if (upper && lower && measurement.upperLimit > measurement.lowerLimit)
        a.cp = finiteOrNone((measurement.upperLimit - measurement.lowerLimit) / (6 * sd));
    if (a.cpu && a.cpl)
        a.cpk = std::min(*a.cpu, *a.cpl);
    else
        a.cpk = a.cpu ? a.cpu : a.cpl;
    return a;
}
