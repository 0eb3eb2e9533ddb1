// Chart refresh times at 1,000, 5,000 and 20,000 readings, offscreen: the
// builders alone (what a refresh of a shown chart page costs before the next
// paint), then the paint that follows, and both through the window's page
// buttons. Prints the median of several runs in milliseconds.
//
//   bench_charts [RUNS [READINGS...]]      (default 5 runs; 1000 5000 20000)
#include "ChartBuilder.h"
#include "MainWindow.h"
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

// Paints the view now, as the next event-loop turn would.
void paint(QWidget* view)
{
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
        sizes = {1000, 5000, 20000};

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
    std::printf("%9s  %-10s %10s %10s %14s %14s\n", "readings", "chart", "build", "paint", "page button",
                "report image");
    int have = 0;
    for (int n : sizes) {
        const Measurement m = measurementOf(n);
        for (; have < n; ++have)
            QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(have)));
        for (int chart = 1; chart <= 2; ++chart) {
            QChartView* view = chart == 1 ? histogramView : lineView;
            const char* slot = chart == 1 ? "on_pushButton_histogram_clicked" : "on_pushButton_linechart_clicked";
            QMetaObject::invokeMethod(&window, slot);
            paint(view);
            const auto build = [&] {
                if (chart == 1)
                    buildHistogram(m, view, false);
                else
                    buildLineChart(m, view, false);
            };
            const double buildMs = medianMs(runs, build);
            const double paintMs = medianMs(runs,
                                            [&] {
                                                build();
                                                paint(view);
                                            }) -
                                   buildMs;
            const double buttonMs = medianMs(runs, [&] {
                QMetaObject::invokeMethod(&window, slot);
                paint(view);
            });
            const double reportMs = medianMs(runs, [&] { window.reportChartImage(chart); });
            std::printf("%9d  %-10s %10.1f %10.1f %14.1f %14.1f\n", n, chart == 1 ? "histogram" : "line", buildMs,
                        paintMs, buttonMs, reportMs);
            std::fflush(stdout);
        }
    }
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
