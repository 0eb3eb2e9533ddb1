// Chart times at 1,000, 5,000, 20,000 and 100,000 readings, offscreen, in
// milliseconds (the median of several runs):
//   anew       building a chart page's chart for a Measurement after it
//              showed another one (tree selection), without the paint
//   paint      the paint that follows
//   live       one more live reading with the chart page shown: the window's
//              own handling, its chart refresh and the paint
//   button     the page button with the chart already up to date, and the
//              paint (switching back to the page)
//   report     the window's report picture of the current Measurement
//   fresh      the report picture made in a view of its own, as the command
//              line's export makes it
//
//   bench_charts [RUNS [READINGS...]]      (default 5 runs; 1000 5000 20000 100000)
#include "ChartBuilder.h"
#include "MainWindow.h"
#include "ReportExport.h"
#include "UserPrompts.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using QtCharts::QChartView;

namespace {

class NoPrompts : public UserPrompts
{
public:
    void message(Severity, const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&, bool defaultYes) override { return defaultYes; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

MeasureData_T reading(int i)
{
    MeasureData_T r;
    r.value = 450.0f + float((i * 37) % 200);
    if (i % 97 == 50) {
        r.isNumber = false;
        r.value = 0;
        r.text = QStringLiteral("---");
    }
    return r;
}

Measurement measurementOf(int readings)
{
    Measurement m;
    m.lowerLimit = 480;
    m.upperLimit = 620;
    for (int i = 0; i < readings; ++i)
        m.readings.append(reading(i));
    return m;
}

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What the next event-loop turn does (pending chart refreshes, layout), and
// the paint of the view.
void paint(QWidget* view)
{
    QCoreApplication::processEvents();
    view->repaint();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 5000, 20000, 100000};

    QTemporaryDir workDir;  // the window reads and writes its files here
    QDir::setCurrent(workDir.path());
    NoPrompts prompts;
    MainWindow window(prompts);
    window.resize(1292, 832);
    window.show();
    QCoreApplication::processEvents();
    auto* histogramView = window.findChild<QChartView*>(QStringLiteral("histogramView"));
    auto* lineView = window.findChild<QChartView*>(QStringLiteral("lineChartView"));

    QMetaObject::invokeMethod(&window, "on_pushButton_histogram_clicked");
    QCoreApplication::processEvents();
    std::printf("median of %d runs, ms; the window's chart views are %dx%d, the report's 1365x1024\n", runs,
                histogramView->width(), histogramView->height());
    std::printf("%9s  %-10s %9s %9s %9s %9s %9s %9s\n", "readings", "chart", "anew", "paint", "live", "button",
                "report", "fresh");
    int have = 0;
    for (int n : sizes) {
        Measurement m = measurementOf(n);
        // Another Measurement of as many readings, differing from the first
        // reading on, so that building m over it starts from nothing.
        Measurement other = m;
        other.readings.first().value += 1;
        // Fed with the table shown, so that the feed itself does not redraw
        // a chart per reading.
        QMetaObject::invokeMethod(&window, "on_pushButton_data_clicked");
        for (; have < n; ++have)
            QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(have)));
        QCoreApplication::processEvents();
        for (int chart = 1; chart <= 2; ++chart) {
            QChartView* view = chart == 1 ? histogramView : lineView;
            const char* slot = chart == 1 ? "on_pushButton_histogram_clicked" : "on_pushButton_linechart_clicked";
            const auto build = [&](const Measurement& measurement) {
                if (chart == 1)
                    buildHistogram(measurement, view, false);
                else
                    buildLineChart(measurement, view, false);
            };
            QMetaObject::invokeMethod(&window, slot);
            paint(view);
            std::vector<double> anew, painted;
            for (int i = 0; i < runs; ++i) {
                build(other);
                paint(view);
                QElapsedTimer t;
                t.start();
                build(m);
                anew.push_back(double(t.nsecsElapsed()) / 1e6);
                t.restart();
                paint(view);
                painted.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            // Back to the window's own Measurement (n readings and more).
            QMetaObject::invokeMethod(&window, slot);
            paint(view);
            const double liveMs = medianMs(runs, [&] {
                QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(have++)));
                paint(view);
            });
            const double buttonMs = medianMs(runs, [&] {
                QMetaObject::invokeMethod(&window, slot);
                paint(view);
            });
            const double reportMs = medianMs(runs, [&] { window.reportChartImage(chart); });
            AppConfig config;
            config.chartsChoice = chart;
            const double freshMs = medianMs(runs, [&] { reportChartImages(m, config); });
            std::sort(anew.begin(), anew.end());
            std::sort(painted.begin(), painted.end());
            std::printf("%9d  %-10s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", n, chart == 1 ? "histogram" : "line",
                        anew[anew.size() / 2], painted[painted.size() / 2], liveMs, buttonMs, reportMs, freshMs);
            std::fflush(stdout);
        }
    }
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
