// What a Measurement tested, for whom, by whom, where and to which method:
// the test record a laboratory keeps beside the readings. A plain value; the
// data file does not hold it (its format is fixed for other programs), a
// record file beside it does (RecordFile.h).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The test methods a Leeb hardness test is done to.
enum class TestStandard { None, Iso16859_1, AstmA956, GbT17394_1 };

struct TestRecord {
    QString sampleId;     // test piece or sample identification
    QString description;  // of the test piece
    QString customer;
    QString order;         // order or job number
    QString place;         // place of testing
    QString position;      // position on the piece
    QString operatorName;  // who tested
    QString surface;       // surface condition
    TestStandard standard = TestStandard::None;
    QString deviations;    // from the method
    QString limitsSource;  // the drawing or standard the limits come from
    QString notes;
    // Written by the workbench, not typed: the last passing test-block
    // verification before the first reading ("yyyy-MM-dd hh:mm BLOCK"), and
    // the time of the first live reading taken while a verification was
    // overdue (empty: none was).
    QString verification;
    QString verificationOverdue;

    // Nothing entered: such a record is not written anywhere.
    bool isEmpty() const;
    bool operator==(const TestRecord& o) const;
    bool operator!=(const TestRecord& o) const { return !(*this == o); }
};

// The records of a list of Archives by position: records[a][m] belongs to
// Measurement m of Archive a. A list shorter than its Archive, or missing,
// stands for empty records.
using StoreRecords = QList<QList<TestRecord>>;

// The record at (a, m), empty when `records` holds none there.
TestRecord recordAt(const StoreRecords& records, int a, int m);

// The standard's own designation ("ISO 16859-1", "ASTM A956",
// "GB/T 17394.1"); empty for None. The same in every language.
QString testStandardName(TestStandard standard);
// The standard of a designation; None for an empty one, nothing for a text
// that names none.
std::optional<TestStandard> testStandardFromName(const QString& name);

// The record's fields in one fixed order, for files and tables:
//   sample_id, description, customer, order, place, position, operator,
//   surface, standard, deviations, limits_source, notes, verification,
//   verification_overdue
// The keys are the CSV columns and the record file's JSON keys.
QStringList testRecordKeys();
// The labels shown to the user (translated), in the keys' order.
QStringList testRecordLabels();
// The values in the keys' order; the standard by its designation.
QStringList testRecordValues(const TestRecord& record);
// A record from values in the keys' order (missing ones empty); nothing when
// the standard's value names no standard.
std::optional<TestRecord> testRecordFromValues(const QStringList& values);
// The text field of the key's index (every index but the standard's); null
// for the standard's and for an index out of range.
QString TestRecord::*testRecordText(int index);
// The index of the standard among the keys.
constexpr int kTestRecordStandardIndex = 8;
