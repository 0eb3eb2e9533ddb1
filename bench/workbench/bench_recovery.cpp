// What a live reading costs the GUI thread with the recovery copy on, for a
// Measurement of 20,000 readings with the table shown: readings come every
// few milliseconds (a steady stream, faster than an instrument sends them),
// each one timed from the link handler's slot until the event loop has laid
// out and painted the result. The copy is written on a worker thread; the GUI
// thread pays for the snapshot (a shared copy) and for detaching the store on
// the next change.
//
//   bench_recovery [READINGS] [GAP_MS]      (default 1500 readings, 4 ms apart)
//
// Runs offscreen unless QT_QPA_PLATFORM names another platform.
#include "ArchiveFile.h"
#include "BenchWindow.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "RecoveryFile.h"
#include "UserPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1500;
    const int gapMs = argc > 2 ? std::max(0, atoi(argv[2])) : 4;

    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    SilentPrompts prompts;
    MainWindow window(prompts);
    window.resize(1292, 832);
    window.show();
    settle();
    const RecoveryFile* recovery = window.recoveryFile();
    if (!recovery) {
        std::fprintf(stderr, "no recovery copy could be claimed in %s\n", qPrintable(workDir.path()));
        return 1;
    }
    int writes = 0;
    QObject::connect(recovery, &RecoveryFile::writeFinished, [&writes](bool ok, const QString&) { writes += ok; });

    const int n = 20000;
    const QString file = workDir.filePath(QStringLiteral("bench.dat"));
    if (!saveArchiveFile(file, store(n)))
        return 1;
    window.openDataFileAtStart(file);
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    window.findChild<NavButton*>(QStringLiteral("pushButton_data"))->click();
    settle();

    std::vector<double> times;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(n + i)));
        settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The gap between readings: the event loop runs (timers, the
        // recovery write's end) as it does between an instrument's frames.
        QEventLoop gap;
        QTimer::singleShot(gapMs, &gap, &QEventLoop::quit);
        gap.exec();
    }
    const double seconds = double(wall.elapsed()) / 1000.0;
    // Let the last change reach the copy.
    for (int i = 0; i < 400 && recovery->hasPendingChange(); ++i) {
        QEventLoop gap;
        QTimer::singleShot(10, &gap, &QEventLoop::quit);
        gap.exec();
    }
    double sum = 0;
    for (double t : times)
        sum += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%d live readings into a Measurement of %d, %d ms apart, table shown, recovery copy on\n", count, n,
                gapMs);
    std::printf("per reading (refresh plus recovery), ms: mean %.3f  median %.3f  p99 %.3f  max %.3f\n",
                sum / double(times.size()), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back());
    std::printf("recovery writes: %d in %.1f s (delay now %d ms), copy %.2f MB\n", writes, seconds,
                recovery->currentDelayMs(), double(QFileInfo(recovery->filePath()).size()) / 1e6);
    return 0;
}
