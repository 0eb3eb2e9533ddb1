// What the undo history costs on a long Measurement: 50 steps (deleting
// readings here and there, marking and unmarking, renaming, deleting the
// marked ones) on a Measurement of 100,000 readings, then every step undone
// and redone. Prints the data's size in memory, the process's peak above its
// start (each step should hold only what it changed: the peak stays under
// twice the data) and how long each phase took.
//
//   bench_undo [READINGS]     (default 100000)
#include "ArchiveStore.h"
#include "StoreEdits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 where there is none.
qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return 0;
}

double mib(qint64 kib)
{
    return double(kib) / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const qint64 start = statusKiB("VmRSS");

    ArchiveStore store;
    {
        Archive archive;
        Measurement measurement;
        measurement.readings.reserve(count);
        for (int i = 0; i < count; ++i) {
            MeasureData_T r;
            r.value = 400.0f + float(i % 3000) / 10.0f;
            r.unit = 1;
            r.text = QString::number(double(r.value), 'f', 1);
            measurement.readings.append(r);
        }
        archive.measurements.append(measurement);
        store.replaceAll({archive}, true, QStringLiteral("bench.dat"));
    }
    const qint64 data = statusKiB("VmRSS") - start;
    StoreEdits edits(store);

    QElapsedTimer timer;
    timer.start();
    int steps = 0;
    for (int round = 0; steps < 50; ++round) {
        const int size = store.measurement(0, 0)->readings.size();
        QVector<int> some;
        for (int k = 0; k < 50; ++k)
            some.append((k * 1999 + round * 7) % size);
        edits.removeReadings(0, 0, some);
        ++steps;
        QList<int> marks;
        for (int k = 0; k < 1000; ++k)
            marks.append((k * 97 + round) % size);
        edits.markReadings(0, 0, marks);
        ++steps;
        if (round % 2 == 0) {
            edits.removeMarkedReadings(0, 0);
        } else {
            edits.unmarkAllReadings(0, 0);
        }
        ++steps;
        edits.renameMeasurement(0, 0, QStringLiteral("step %1").arg(round));
        ++steps;
        edits.setSettings(0, 0, [round] {
            MeasurementSettings s;
            s.unit = 1;
            s.upperLimit = 600 + round;
            return s;
        }(), QStringLiteral("settings"));
        ++steps;
    }
    const qint64 doneMs = timer.restart();
    while (edits.undo()) {
    }
    const qint64 undoMs = timer.restart();
    while (edits.redo()) {
    }
    const qint64 redoMs = timer.elapsed();
    const qint64 peak = statusKiB("VmHWM") - start;

    std::printf("readings                %d\n", count);
    std::printf("steps                   %d (on the stack: %d)\n", steps, edits.stack().count());
    std::printf("data in memory          %.1f MiB\n", mib(data));
    std::printf("peak above start        %.1f MiB (%.2f x the data)\n", mib(peak), double(peak) / double(data));
    std::printf("now above start         %.1f MiB\n", mib(statusKiB("VmRSS") - start));
    std::printf("50 steps                %lld ms\n", static_cast<long long>(doneMs));
    std::printf("undo all                %lld ms\n", static_cast<long long>(undoMs));
    std::printf("redo all                %lld ms\n", static_cast<long long>(redoMs));
    return 0;
}
