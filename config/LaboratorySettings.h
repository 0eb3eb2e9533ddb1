// "laboratory.json", beside "config.cfg": what a laboratory's reports and
// instrument checks need and config.cfg (whose byte form other copies of the
// program read) has no room for: the laboratory's facts, how its reports
// decide conformity, the report template, the sequence of report numbers
// and the rules of its test-block verification.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

inline constexpr char kLaboratoryFileName[] = "laboratory.json";

enum class ReportTemplate { Standard, Laboratory };
// What the item's statement of conformity judges against the limits.
enum class ConformityBasis { Mean, EveryReading };

struct LaboratorySettings {
    QString name;
    QString address;
    QString accreditation;  // accreditation number; empty: none
    QString reportPrefix;   // of report numbers: PREFIX-yyyyMMdd-NNNN
    QString signatory;      // authorised to sign reports
    // The decision rule: 0 is simple acceptance (a value inside the limits
    // passes, the measurement uncertainty is not taken into account); more
    // is a guard band, in the Measurement's unit, that narrows the
    // acceptance zone on each side.
    double guardBand = 0;
    ConformityBasis conformity = ConformityBasis::Mean;
    ReportTemplate reportTemplate = ReportTemplate::Standard;
    // The sequence number of the last report number issued (0: none yet).
    qint64 lastReportSequence = 0;
    // Test-block verification: impacts a run asks for, and the age after
    // which the last check is overdue.
    int verificationImpacts = 5;
    double verificationMaxAgeHours = 24;

    bool operator==(const LaboratorySettings& o) const;
    bool operator!=(const LaboratorySettings& o) const { return !(*this == o); }
};

// The settings in the file; a missing file gives the defaults. A file that
// is not a settings object gives nothing (and why in *error): it is never
// written over, so nothing the user entered is lost to a damaged read.
std::optional<LaboratorySettings> readLaboratorySettings(const QString& path, QString* error = nullptr);
// Writes the whole file through an atomic replace; false (and why) when it
// could not be written, and the old file stays as it was.
bool writeLaboratorySettings(const QString& path, const LaboratorySettings& settings, QString* error = nullptr);

// The report number `sequence` of the day: "PREFIX-yyyyMMdd-NNNN" (at least
// four digits; without a prefix it starts at the date).
QString reportNumber(const QString& prefix, const QDate& date, qint64 sequence);

// Issues the next report number: under a lock on the file, reads it, counts
// the sequence up, writes it back and only then returns the number, so a
// number is never given twice, even by two programs at once or after a
// report that failed to be written. Nothing (and why) when the file cannot
// be read or written.
std::optional<QString> issueReportNumber(const QString& path, const QDate& date, QString* error = nullptr);
