// Data-file benchmark: a large store (2,000 Measurements of 32 readings as
// read from the instrument, plus one Measurement of 200,000 live readings) is
// encoded, saved, decoded and opened; the program prints throughput in MB/s.
//
// Opening is what a user waits for: tesmara reads the file into memory it has
// not used before, then decodes it. So the file is also opened in fresh child
// processes, each timing the read of the whole file from the warm page cache
// and the decoding of those bytes separately, and measuring peak memory
// against the file's size. (Inside one long-running process the read alone is
// no fair yardstick: once the allocator keeps the freed buffer mapped, a
// repeated read is a bare memory copy, 10 to 20 times faster than a first
// one, while decoding always builds a new store.)
//
// Like tesmara, it pins TZ to ":/etc/localtime" when TZ is unset.
//
//   bench_archive [RUNS]     best of RUNS timings and RUNS child processes (default 5)
#include "ArchiveCodec.h"
#include "ArchiveFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

QList<Archive> largeStore()
{
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0), Qt::LocalTime);
    Archive records;
    records.name = QStringLiteral("从设备上传2024-03-01");
    records.createTime = start;
    for (int i = 0; i < 2000; ++i) {
        Measurement m;
        m.name = QString::number(i + 1);
        m.time = start.addSecs(60 * i);
        m.material = 1;
        m.scale = 1;
        m.impactDevice = 1;
        m.impactDirection = 1;
        m.unit = 1;
        m.upperLimit = 600;
        m.lowerLimit = 400;
        for (int k = 0; k < 32; ++k) {
            MeasureData_T r;
            r.value = 480.0f + float((i * 7 + k * 13) % 90) + 0.5f;
            r.text = QString::number(double(r.value), 'f', 1);
            r.unit = 1;
            r.time = m.time;  // a stored record's readings carry its time
            m.readings.append(r);
        }
        records.measurements.append(m);
    }

    Archive live;
    live.name = QStringLiteral("实时测量");
    live.createTime = start;
    Measurement series;
    series.name = QStringLiteral("实时数据");
    series.time = start;
    series.unit = 1;
    for (int k = 0; k < 200000; ++k) {
        MeasureData_T r;
        r.value = 500.0f + float(k % 101) / 10.0f;
        r.unit = 1;
        r.time = start.addMSecs(qint64(k) * 1500);  // each live reading has its own time
        series.readings.append(r);
    }
    live.measurements.append(series);
    return {records, live};
}

// Best wall time of `runs` calls, in seconds.
double best(int runs, const std::function<void()>& work)
{
    double fastest = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, double(t.nsecsElapsed()) / 1e9);
    }
    return fastest;
}

qint64 statusKiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Child mode: read and decode the file once, as opening does, and print the
// nanoseconds of each and the baseline, peak and retained RSS in KiB.
int measureOpen(const char* path)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");  // resets the peak (VmHWM) to the current size
    clear.close();
    const qint64 base = statusKiB("VmRSS:");
    QElapsedTimer t;
    t.start();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
        return 1;
    }
    QByteArray bytes = file.readAll();
    const qint64 read = t.nsecsElapsed();
    t.start();
    QString error;
    const auto store = archivesFromBytes(bytes, &error);
    const qint64 decode = t.nsecsElapsed();
    bytes.clear();
    bytes.squeeze();
    const qint64 peak = statusKiB("VmHWM:");
    const qint64 kept = statusKiB("VmRSS:");
    if (!store) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%lld %lld %lld %lld %lld\n", static_cast<long long>(read), static_cast<long long>(decode),
                static_cast<long long>(base), static_cast<long long>(peak), static_cast<long long>(kept));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Measure what tesmara does: its main() pins the C library's zone the
    // same way when TZ is unset (otherwise glibc re-reads /etc/localtime on
    // every local-time conversion).
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    if (argc == 3 && std::strcmp(argv[1], "--measure-open") == 0)
        return measureOpen(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::printf("TZ %s\n", qPrintable(qEnvironmentVariable("TZ")));
    QElapsedTimer build;
    build.start();
    QList<Archive> store = largeStore();
    std::printf("store: 2 Archives, 2,001 Measurements, 264,000 readings (built in %.2f s)\n",
                double(build.elapsed()) / 1000);

    QByteArray bytes;
    const double encode = best(runs, [&] { bytes = archivesToBytes(store); });
    const double mb = double(bytes.size()) / 1e6;
    std::printf("file size               %10.2f MB\n", mb);
    std::printf("encode                  %10.1f MB/s\n", mb / encode);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.dat"));
    QString error;
    const double save = best(runs, [&] {
        if (!saveArchiveFile(path, store, &error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
    });
    std::printf("save (encode and write) %10.1f MB/s\n", mb / save);
    store.clear();

    QByteArray cached;
    const double read = best(runs, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        cached = f.readAll();
    });
    std::printf("read again, warm cache  %10.1f MB/s  (into memory the process reuses: a bare copy)\n", mb / read);
    if (cached != bytes)
        std::fprintf(stderr, "the file does not hold the encoded bytes\n");
    cached.clear();

    const double decode = best(runs, [&] {
        if (!archivesFromBytes(bytes, &error))
            std::fprintf(stderr, "decode failed: %s\n", qPrintable(error));
    });
    std::printf("decode                  %10.1f MB/s\n", mb / decode);
    // The two kinds of data apart: a stored record's readings share one time,
    // live readings each have their own, and Qt 5 builds every distinct local
    // date-time through the C library's time-zone conversion.
    const QList<Archive> parts = *archivesFromBytes(bytes);
    const char* names[] = {"decode, stored records ", "decode, live readings  "};
    for (int i = 0; i < 2; ++i) {
        const QByteArray blob = archiveToBytes(parts.at(i));
        const double t = best(runs, [&] { archiveFromBytes(blob); });
        std::printf("%s %10.1f MB/s\n", names[i], double(blob.size()) / 1e6 / t);
    }
    const double open = best(runs, [&] { openArchiveFile(path, &error); });
    std::printf("open (read and decode)  %10.1f MB/s\n", mb / open);

    // First opens, each in a fresh process: best read, best decode, and the
    // largest peak and retained memory seen.
    double firstRead = 1e30, firstDecode = 1e30, peak = 0, kept = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--measure-open"), path});
        child.waitForFinished(-1);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || f.size() != 5) {
            std::fprintf(stderr, "open in a child process failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        firstRead = std::min(firstRead, f[0].toDouble() / 1e9);
        firstDecode = std::min(firstDecode, f[1].toDouble() / 1e9);
        const double base = f[2].toDouble() * 1024 / 1e6;
        peak = std::max(peak, f[3].toDouble() * 1024 / 1e6 - base);
        kept = std::max(kept, f[4].toDouble() * 1024 / 1e6 - base);
    }
    std::printf("first open in a fresh process, best of %d:\n", runs);
    std::printf("  read, warm cache      %10.1f MB/s\n", mb / firstRead);
    std::printf("  decode                %10.1f MB/s  (%.2f of the read; goal at least 0.33)\n", mb / firstDecode,
                firstRead / firstDecode);
    std::printf("  peak memory           %10.2f MB above the start (%.2f x the file; goal under 4)\n", peak, peak / mb);
    std::printf("  store kept            %10.2f MB (%.2f x the file)\n", kept, kept / mb);
    return 0;
}
