// How long reading all stored records takes through the window compared with
// the command line, against the same simulated instrument (qh77-sim beside
// this program): `tesmara --read-all` as its own process, and the window's
// read-data command from the request to the transfer's end (the Archive in
// the store). Also the longest the window's event loop went without turning
// during the window's transfer (a 10 ms timer's largest gap): how long the
// window stopped painting and answering Cancel.
//
//   bench_transfer [RECORDS...]     (default 1000 10000)
//
// Runs offscreen unless QT_QPA_PLATFORM names another platform.
#include "ArchiveStore.h"
#include "BenchWindow.h"
#include "Instrument.h"
#include "MainWindow.h"
#include "NavButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace bench;

namespace {

QString binFile(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// The simulator serving `records` records; its device path, empty on failure.
QString startSimulator(QProcess& sim, int records)
{
    sim.setProgram(binFile("qh77-sim"));
    sim.setArguments(
        {QStringLiteral("--records"), QString::number(records), QStringLiteral("--pictures"), QStringLiteral("0")});
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    if (!sim.waitForStarted(10000))
        return {};
    while (!sim.canReadLine() && sim.waitForReadyRead(10000)) {
    }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

double commandLineSeconds(const QString& port, const QString& output)
{
    QProcess tesmara;
    tesmara.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer t;
    t.start();
    tesmara.start(binFile("tesmara"),
                  {QStringLiteral("--port"), port, QStringLiteral("--read-all"), QStringLiteral("--output"), output});
    if (!tesmara.waitForFinished(600000) || tesmara.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e9;
}

struct WindowRun {
    double seconds = -1;
    double longestGapMs = 0;
    int records = 0;
};

WindowRun windowSeconds(const QString& port)
{
    SilentPrompts prompts;
    MainWindow window(prompts, MainWindow::portFinderFor(port));
    window.show();
    Instrument& instrument = window.instrument();
    window.findChild<NavButton*>(QStringLiteral("pushButton_connect"))->click();
    QElapsedTimer wait;
    wait.start();
    while (!instrument.hasSettings() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!instrument.isConnected())
        return {};

    WindowRun run;
    bool ended = false;
    QObject::connect(&instrument, &Instrument::transferEnded, [&](const Instrument::End& end) {
        ended = true;
        run.records = end.whole;
    });
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, gap.nsecsElapsed() / 1e6);
        gap.restart();
    });
    QElapsedTimer t;
    t.start();
    gap.start();
    ticker.start();
    instrument.readAllRecords();
    while (!ended && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    run.seconds = t.nsecsElapsed() / 1e9;
    ticker.stop();
    instrument.disconnectFromInstrument();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]).toInt();
    if (counts.isEmpty())
        counts = {1000, 10000};

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::printf("%-8s %14s %12s %7s %16s\n", "records", "command line", "window", "ratio", "longest gap");
    for (int n : counts) {
        QProcess sim;
        const QString port = startSimulator(sim, n);
        if (!port.startsWith(QLatin1Char('/'))) {
            std::fprintf(stderr, "qh77-sim did not start\n");
            return 1;
        }
        const double cli = commandLineSeconds(port, dir.filePath(QStringLiteral("read.dat")));
        const WindowRun win = windowSeconds(port);
        sim.kill();
        sim.waitForFinished(5000);
        if (cli < 0 || win.seconds < 0 || win.records != n) {
            std::fprintf(stderr, "a read failed (command line %.2f s, window %d of %d records)\n", cli, win.records, n);
            return 1;
        }
        std::printf("%-8d %12.2f s %10.2f s %7.2f %13.1f ms\n", n, cli, win.seconds, win.seconds / cli,
                    win.longestGapMs);
    }
    return 0;
}
