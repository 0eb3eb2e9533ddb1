// Times the report writers and reports each one's peak memory. Every case runs
// in a child process of its own (this program with --case NAME), so that the
// peak resident size belongs to that case alone:
//
//   pdf-20000          PDF, one Measurement of 20,000 readings, no charts
//   pdf-20000-charts   the same with both chart pictures (1365 x 1024 each)
//   xlsx-20000         workbook, the same Measurement
//   xlsx-2000x32       workbook, 2,000 Measurements of 32 readings (every 10th with a
//                      320 x 240 picture)
//   xlsx-2000x32-nopic the same without pictures (what the pictures' PNG encoding costs)
//
// Usage: bench_reports [RUNS]   (default 3; the best wall and CPU times of the runs are printed)
#include "PdfReport.h"
#include "XlsExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

Measurement measurement(int readings, const QString& name, bool picture)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    m.material = 1;
    m.unit = 1;
    m.scale = 1;
    m.impactDevice = 1;
    m.impactDirection = 1;
    m.upperLimit = 900;
    m.lowerLimit = 300;
    if (picture) {
        m.picture = QImage(320, 240, QImage::Format_RGB32);
        m.picture.fill(Qt::darkCyan);
    }
    m.readings.reserve(readings);
    const QDateTime start(QDate(2026, 12, 13), QTime(9, 30));
    for (int i = 0; i < readings; ++i) {
        MeasureData_T r;
        r.isNumber = i % 50 != 49;
        r.isDashed = !r.isNumber;
        r.value = r.isNumber ? 400.0f + float(i % 2000) / 10.0f : 0.0f;
        r.text = r.isNumber ? QString() : QStringLiteral("--");
        r.unit = quint8(1 + i % 7);
        r.time = start.addSecs(i);
        m.readings.append(r);
    }
    return m;
}

QImage chart(const QColor& color)
{
    QImage image(1365, 1024, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = 0; x < 1365; x += 40)
        p.fillRect(x, 1024 - (x * 7) % 900, 30, (x * 7) % 900, color);
    return image;
}

// User plus system CPU time of this process so far, in seconds. The machine
// is shared, so the wall time alone says little about the code.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int runCase(const QString& name, const QString& folder)
{
    double cpuStart = 0;
    const QString file = folder + QLatin1Char('/') + name;
    QElapsedTimer timer;
    bool ok = false;
    if (name.startsWith(QLatin1String("pdf"))) {
        PdfReportData data;
        data.measurement = measurement(20000, QStringLiteral("bench"), true);
        data.fileName = file + QStringLiteral(".pdf");
        data.companyName = QStringLiteral("Nolvar");
        data.testerName = QStringLiteral("Nolvar tester");
        data.notes = QStringLiteral("benchmark");
        if (name.endsWith(QLatin1String("charts"))) {
            data.chartChoice = 3;
            data.histogramImage = chart(Qt::red);
            data.lineChartImage = chart(Qt::blue);
        }
        cpuStart = cpuSeconds();
        timer.start();
        ok = exportPdf(data);
    } else {
        QList<Archive> archives;
        Archive a;
        a.name = QStringLiteral("bench");
        if (name == QLatin1String("xlsx-20000")) {
            a.measurements.append(measurement(20000, QStringLiteral("bench"), true));
        } else {
            for (int i = 0; i < 2000; ++i)
                a.measurements.append(measurement(32, QStringLiteral("M%1").arg(i),
                                                  i % 10 == 0 && !name.endsWith(QLatin1String("nopic"))));
        }
        archives.append(a);
        cpuStart = cpuSeconds();
        timer.start();
        ok = exportXls(archives, file + QStringLiteral(".xlsx"));
    }
    const qint64 prepared = timer.nsecsElapsed();
    const double cpu = cpuSeconds() - cpuStart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const QString output = file + (name.startsWith(QLatin1String("pdf")) ? ".pdf" : ".xlsx");
    const qint64 bytes = QFileInfo(output).size();
    std::printf("%d %.3f %.3f %ld %lld\n", ok ? 1 : 0, double(prepared) / 1e9, cpu, long(usage.ru_maxrss),
                (long long)bytes);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // As tesmara does: glibc then loads the time zone once instead of reading
    // /etc/localtime again for every local time built.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0)
        return runCase(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir;
    std::printf("%-18s %10s %10s %14s %12s\n", "case", "wall s", "CPU s", "peak RSS MiB", "file KiB");
    for (const char* c : {"pdf-20000", "pdf-20000-charts", "xlsx-20000", "xlsx-2000x32", "xlsx-2000x32-nopic"}) {
        double best = -1;
        double bestCpu = -1;
        long peak = 0;
        long long size = 0;
        for (int run = 0; run < runs; ++run) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--case"), QString::fromLatin1(c), dir.path()});
            child.waitForFinished(-1);
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (child.exitCode() != 0 || f.size() != 5 || f.at(0) != "1") {
                std::printf("%-18s failed\n", c);
                break;
            }
            const double t = f.at(1).toDouble();
            if (best < 0 || t < best)
                best = t;
            const double cpu = f.at(2).toDouble();
            if (bestCpu < 0 || cpu < bestCpu)
                bestCpu = cpu;
            peak = std::max(peak, f.at(3).toLong());
            size = f.at(4).toLongLong();
        }
        if (best >= 0)
            std::printf("%-18s %10.3f %10.3f %14.1f %12lld\n", c, best, bestCpu, double(peak) / 1024.0, size / 1024);
    }
    return 0;
}
