// Prints what the reader thread costs while nothing arrives: its own CPU time
// per second of wall time, on an open quiet pseudo-terminal and with the port
// closed, for both programs' timing. Goal: under 1% of one core.
//
//   bench_reader_idle [seconds per case, default 3]
#include "PseudoTerminal.h"
#include "Serial.h"
#include "SerialThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>

namespace {

// The reader thread, telling its own pthread so its CPU clock can be read.
class MeasuredThread : public SerialThread
{
public:
    using SerialThread::SerialThread;
    std::atomic<bool> started{false};
    pthread_t handle{};
    pid_t tid = 0;

protected:
    void run() override
    {
        handle = pthread_self();
        tid = pid_t(syscall(SYS_gettid));
        started = true;
        SerialThread::run();
    }
};

double cpuSeconds(pthread_t thread)
{
    clockid_t clock;
    timespec ts{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// How often the thread went to sleep voluntarily: its wake-ups.
long wakeUps(pid_t tid)
{
    QFile status(QString("/proc/self/task/%1/status").arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toLong();
    return -1;
}

void measure(const char* name, LinkFlavour flavour, bool open, double seconds)
{
    PseudoTerminal pty;
    MeasuredThread thread(flavour);
    if (open && !thread.openPort(pty.slavePath(), 256000, serial::EightBits, serial::ParityNone, serial::StopBitsOne,
                                 serial::FlowControlNone)) {
        std::printf("%s: cannot open %s\n", name, qPrintable(pty.slavePath()));
        return;
    }
    thread.start();
    while (!thread.started)
        QThread::msleep(1);
    QThread::msleep(100);  // past start-up
    const double cpu0 = cpuSeconds(thread.handle);
    const long wake0 = wakeUps(thread.tid);
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(static_cast<unsigned long>(seconds * 1000));
    const double cpu1 = cpuSeconds(thread.handle);
    const long wake1 = wakeUps(thread.tid);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double share = (cpu1 - cpu0) / elapsed;
    std::printf("%-34s %7.3f ms CPU per s  %6.3f %% of a core  %6.1f wake-ups/s  %s\n", name, share * 1000, share * 100,
                (wake1 - wake0) / elapsed, share < 0.01 ? "ok (< 1 %)" : "OVER GOAL");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? QByteArray(argv[1]).toDouble() : 3.0;
    std::printf("Reader thread CPU time on a quiet line, %.1f s per case\n", seconds);
    measure("workbench (500/50/20/1024), open", LinkFlavour::Workbench, true, seconds);
    measure("updater (2/2/2/1024), open", LinkFlavour::Updater, true, seconds);
    measure("workbench, port closed", LinkFlavour::Workbench, false, seconds);
    measure("updater, port closed", LinkFlavour::Updater, false, seconds);
    return 0;
}
