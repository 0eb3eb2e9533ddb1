// How long the window takes to come up (built and shown, in a fresh working
// directory), to catch up after one more live reading, for Measurements of
// 1,000, 5,000, 20,000 and 100,000 readings with each data page shown (and
// with a picture on the Measurement), and how long selecting the longest
// Measurement in the tree takes.
// Each figure is the median of repeated runs through the window's own code
// (the link handler's slot, the tree's current item), including the layout
// and painting that the event loop does before the user sees the result.
//
//   bench_window_refresh [REPEATS [READINGS...]]
//                                  (default 41 repeats; 1000 5000 20000 100000)
//
// Runs offscreen unless QT_QPA_PLATFORM names another platform. The chart
// pages cost what MainWindow::refreshCharts() costs in this build; the
// analysis page what analyseMeasurement, the histogram and its chart cost.
#include "ArchiveFile.h"
#include "BenchWindow.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "UserPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As tesmara's main() does: the C library then loads the zone once
    // instead of at every date-time the table formats.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 41;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 5000, 20000, 100000};

    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    SilentPrompts prompts;
    {
        std::vector<double> times;
        for (int i = 0; i < std::max(5, repeats / 4); ++i) {
            QTemporaryDir fresh;
            QDir::setCurrent(fresh.path());
            QElapsedTimer timer;
            timer.start();
            {
                MainWindow started(prompts);
                started.show();
                settle();
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            QDir::setCurrent(workDir.path());
        }
        std::printf("window built and shown: %.3f ms (median of %zu)\n", median(times), times.size());
    }
    MainWindow window(prompts);
    window.resize(1292, 832);
    window.show();
    settle();
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    const char* pages[] = {"pushButton_data", "pushButton_histogram", "pushButton_linechart", "pushButton_analysis"};
    const char* pageNames[] = {"table", "histogram", "line chart", "analysis"};

    std::printf("median of %d runs, milliseconds\n", repeats);
    std::printf("%-8s %-12s %s\n", "readings", "page", "refresh after one more live reading");
    for (int n : sizes) {
        const QString file = workDir.filePath(QStringLiteral("bench.dat"));
        QList<Archive> archives = store(n);
        // The instrument's screen picture on the long Measurement, as after a
        // picture sync: larger than the window's picture label.
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        archives[0].measurements[1].picture = picture;
        if (!saveArchiveFile(file, archives))
            return 1;
        window.openDataFileAtStart(file);
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        settle();
        for (int page = 0; page < 4; ++page) {
            window.findChild<NavButton*>(QLatin1String(pages[page]))->click();
            settle();
            std::vector<double> times;
            for (int i = 0; i < repeats; ++i) {
                QElapsedTimer timer;
                timer.start();
                QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(n + i)));
                settle();
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            std::printf("%-8d %-12s %8.3f\n", n, pageNames[page], median(times));
        }
        window.findChild<NavButton*>(QLatin1String(pages[0]))->click();
        settle();
    }

    // Selecting the long Measurement, coming from the small one, with the
    // table shown.
    std::vector<double> times;
    for (int i = 0; i < std::max(5, repeats / 4); ++i) {
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        settle();
        QElapsedTimer timer;
        timer.start();
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("selecting a Measurement of %d readings in the tree: %.3f\n",
                window.archiveStore().at(0).measurements.at(1).readings.size(), median(times));
    return 0;
}
