// The laboratory's test report of one Measurement: what a laboratory working
// to ISO/IEC 17025 issues and signs. A unique report number and "page k of n"
// on every page, the laboratory, the customer, the item and the method, the
// individual values in Leeb notation, the statistics, a statement of
// conformity with the decision rule behind it, the instrument's verification,
// the statements every such report carries and the signatory; "End of report"
// after its last line. A4 pages at 300 dpi, the report fonts embedded.
#pragma once

#include "LaboratorySettings.h"
#include "PdfReport.h"
#include "TestRecord.h"

#include <QDate>
#include <QString>

struct LaboratoryReportData {
    // The Measurement, file, logo, charts, picture and notes, as the
    // standard report takes them.
    PdfReportData report;
    TestRecord record;
    LaboratorySettings laboratory;
    QString reportNumber;
    QDate reportDate;
};

// A value as a laboratory writes it: in Leeb notation when the unit is HL
// ("570 HLD", the impact device's letters; "570 HL" when the device is not
// known), else with its unit and the scale it was converted from
// ("45.2 HRC (converted from HLD)"). `value` is the figure as text.
QString leebNotation(const QString& value, quint8 unit, quint8 impactDevice);

// Whether the Leeb scale of an impact device is one ISO 16859-1 names (HLD,
// HLS, HLE, HLDL, HLD+15, HLC, HLG).
bool isIso16859Scale(quint8 impactDevice);

// The decision rule in words.
QString decisionRuleText(const LaboratorySettings& laboratory, const Measurement& measurement);

// The item's statement of conformity against the Measurement's limits, by
// the settings' basis (the mean, or every reading) and decision rule. A
// value on a limit is inside; a guard band narrows the acceptance zone by its
// width on each side that has a limit.
struct Conformity {
    enum Verdict { NoLimits, NoReadings, MixedUnits, Conforms, Below, Above, Outside };
    Verdict verdict = NoLimits;
    QString statement;  // in words, for the report
};
Conformity conformityStatement(const Measurement& measurement, const LaboratorySettings& laboratory);

// Paints the report and writes it to data.report.fileName; the file appears
// only when complete. False and a translated reason in *error otherwise.
bool exportLaboratoryPdf(const LaboratoryReportData& data, QString* error = nullptr);
