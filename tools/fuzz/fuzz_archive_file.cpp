// libFuzzer target over the data-file reader: any input must give a store or
// an error, never a crash, a hang or an allocation the input cannot justify;
// a store that was read must encode and read again.
//
// Run with QH_FUZZ_WRITE_SEEDS=DIR to write a seed corpus of valid files
// (built by the library, so they follow the format) into DIR and exit.
#include "ArchiveCodec.h"
#include "ArchiveJson.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

void writeSeed(const QDir& dir, const QString& name, const QList<Archive>& store)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(archivesToBytes(store));
}

MeasureData_T reading(float value, bool isNumber, bool isDashed, quint8 unit, const QString& text)
{
    MeasureData_T r;
    r.value = value;
    r.time = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
    r.isNumber = isNumber;
    r.isDashed = isDashed;
    r.unit = unit;
    r.text = text;
    return r;
}

void writeSeeds(const QString& path)
{
    const QDir dir(path);
    dir.mkpath(QStringLiteral("."));
    writeSeed(dir, QStringLiteral("empty.dat"), {});

    Archive plain;
    plain.measurements.append(Measurement());
    writeSeed(dir, QStringLiteral("default.dat"), {plain});

    Measurement m;
    m.name = QStringLiteral("12");
    m.time = QDateTime(QDate(2023, 5, 6), QTime(7, 8), Qt::UTC);
    m.material = 3;
    m.scale = 1;
    m.impactDevice = 2;
    m.impactDirection = 4;
    m.unit = 7;
    m.upperLimit = 2700;
    m.lowerLimit = 700;
    m.readings = {reading(512.5f, true, false, 1, QStringLiteral("512.5")),
                  reading(0, false, true, 1, QStringLiteral("------")), reading(0, false, false, 7, QString())};
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    Measurement withPicture = m;
    withPicture.name = QString();
    withPicture.picture = picture;
    Archive rich;
    rich.name = QStringLiteral("从设备上传2024-01-02");
    rich.createTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::OffsetFromUTC, 8 * 3600);
    rich.measurements = {m, withPicture};
    writeSeed(dir, QStringLiteral("rich.dat"), {rich, plain});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (const char* seeds = std::getenv("QH_FUZZ_WRITE_SEEDS")) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QString error;
    const std::optional<QList<Archive>> store = archivesFromBytes(bytes, &error);
    // The tolerant read of the same bytes: it reads whenever the strict one
    // does, then without damage, and what it keeps always saves and reads back.
    ReadReport report;
    QString tolerantError;
    const std::optional<QList<Archive>> kept = archivesFromBytes(bytes, &tolerantError, &report);
    if (store && (!kept || report.isDamaged() || kept->size() != store->size()))
        std::abort();
    if (kept) {
        for (const ReadDamage& d : report.damage)
            if (d.reason.isEmpty() || d.archive < 0 || d.archive >= kept->size())
                std::abort();  // every damage must say why and where
        report.summaryLines();
        if (!archivesFromBytes(archivesToBytes(*kept), &error)) {
            std::fprintf(stderr, "re-encoded tolerant read does not read back: %s\n", qPrintable(error));
            std::abort();
        }
    } else if (tolerantError.isEmpty()) {
        std::abort();
    }
    if (!store) {
        if (error.isEmpty())
            std::abort();  // every failure must say why
        return 0;
    }
    archivesToJson(*store);
    if (!archivesFromBytes(archivesToBytes(*store), &error)) {
        std::fprintf(stderr, "re-encoded store does not read back: %s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}
