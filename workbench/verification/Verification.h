// Checking the instrument on a certified reference test block before its
// readings are trusted: the blocks a laboratory keeps, one verification run
// judged against the block's tolerances, the log of every run (appended,
// never rewritten) and whether a new check is due. Plain values and files:
// the window and the command line use the same classes on the same files.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace verification {

// The impact devices a block can be certified for, as the instrument's codes
// (1 D, 2 DC, 3 DL, 4 D+15, 5 G, 6 C) and as their names.
QStringList deviceNames();
// 0 for a name that is none of them.
quint8 deviceCode(const QString& name);
QString deviceName(quint8 code);

// The acceptance tolerances of a block's device and hardness level, in HL:
// the largest |mean − certified value| and the largest max − min that pass.
struct Tolerance {
    double error = 0;
    double repeatability = 0;
    bool operator==(const Tolerance& o) const { return error == o.error && repeatability == o.repeatability; }
};
// The defaults instrument makers commonly publish: D and DC near 760 HL ±6 /
// 6, near 530 HL ±10 / 10 (the nearer of the two levels); the other devices
// ±12 / 12.
Tolerance defaultTolerance(quint8 device, double certified);

struct TestBlock {
    QString id;
    double certified = 0;  // HL
    quint8 device = 0;     // deviceCode()
    double uncertainty = 0;
    QDate expires;
    // Set for this block, else the defaults of its device and level.
    std::optional<Tolerance> tolerance;
    bool retired = false;

    Tolerance toleranceUsed() const { return tolerance.value_or(defaultTolerance(device, certified)); }
    QJsonObject toJson() const;
    static std::optional<TestBlock> fromJson(const QJsonObject& object);
};

// One reading of a run: its value, unit (1 HL) and impact device (0 when
// unknown), and whether it was typed rather than sent by the instrument.
struct RunReading {
    double value = 0;
    quint8 unit = 1;
    quint8 device = 0;
    bool typed = false;
};

struct RunResult {
    int count = 0;
    double mean = 0;
    double error = 0;          // mean − certified
    double repeatability = 0;  // max − min
    Tolerance tolerance;
    bool errorPasses = false;
    bool repeatabilityPasses = false;
    bool passed = false;
    // Why the run cannot pass beyond the figures (expired block, a reading in
    // another unit or of another device, no readings), in words.
    QStringList reasons;
};

// Judges readings on `block` on the day `today`: an edge value passes; a
// block past its expiry date, a reading not in HL or of another device, or a
// run without readings cannot pass.
RunResult evaluate(const TestBlock& block, const QVector<RunReading>& readings, const QDate& today);

struct Run {
    QDateTime time;
    QString operatorName;
    QString instrument;  // its identifier where known
    TestBlock block;     // as it was at the run
    QVector<RunReading> readings;
    RunResult result;

    // The identifier a Measurement's record names: time and block.
    QString identifier() const;
    QJsonObject toJson() const;
    static std::optional<Run> fromJson(const QJsonObject& object);
};

// ---- Files, in the working folder (the per-user folder with --user-folder) ----

inline constexpr const char* kBlocksFileName = "testblocks.json";
inline constexpr const char* kLogFileName = "verification.log";

// The blocks file: read whole (missing: no blocks; damaged: nullopt and why),
// written whole with an atomic replace.
std::optional<QList<TestBlock>> readBlocks(const QString& path, QString* error = nullptr);
bool writeBlocks(const QString& path, const QList<TestBlock>& blocks, QString* error = nullptr);
// Adds a block; an identifier already there is refused.
bool addBlock(const QString& path, const TestBlock& block, QString* error = nullptr);

// The log: one JSON object a line, opened for appending only; each line is
// written whole, flushed and synced before the call returns.
bool appendRun(const QString& path, const Run& run, QString* error = nullptr);
// Every whole line of the log; a last line cut short (the writer stopped
// before its end) is left out, and says so in `skipped`.
QList<Run> readLog(const QString& path, int* skipped = nullptr);

// Whether a new check is due at `now`: none yet, the last one failed, or it
// is older than `maxAgeHours` (exactly that old is still in time).
bool isOverdue(const std::optional<Run>& last, const QDateTime& now, double maxAgeHours = 24);

}  // namespace verification
