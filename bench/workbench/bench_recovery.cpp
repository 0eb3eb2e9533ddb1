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

namespace {

class SilentPrompts : public UserPrompts
{
public:
    void message(Severity, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
    bool askYesNo(const QString&, const QString&, bool defaultYes) override { return defaultYes; }
    Choice askYesNoCancel(const QString&, const QString&, Choice) override { return Choice::No; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

MeasureData_T reading(int i)
{
    MeasureData_T r;
    r.value = float(400 + (i * 37) % 300) + 0.5f;
    r.unit = 1;
    r.time = QDateTime(QDate(2026, 12, 1), QTime(0, 0)).addSecs(i);
    if (i % 97 == 0) {
        r.isNumber = false;
        r.isDashed = true;
        r.text = QStringLiteral("----");
    }
    return r;
}

// Archive 0 holds a small Measurement and one of n readings.
QList<Archive> store(int n)
{
    Measurement small;
    small.name = QStringLiteral("small");
    small.readings.append(reading(1));
    Measurement big;
    big.name = QStringLiteral("big");
    big.unit = 1;
    big.upperLimit = 600;
    big.lowerLimit = 450;
    big.readings.reserve(n);
    for (int i = 0; i < n; ++i)
        big.readings.append(reading(i));
    Archive a;
    a.name = QStringLiteral("bench");
    a.measurements = {small, big};
    return {a};
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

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
