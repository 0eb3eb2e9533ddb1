// The record file beside a data file: "NAME.dat.record.json" keeps the test
// records of NAME.dat's Measurements, since the data file's own format has no
// room for them (other programs read it as it is).
//
// UTF-8 JSON:
//   {"version": 1, "dataFile": "NAME.dat", "sha256": <the data file's SHA-256, hex>,
//    "records": [{"archive": a, "measurement": m,
//                 "fingerprint": {"name", "time", "readings", "readingsSha256"},
//                 "record": {"sample_id": …, …, "notes": …}}]}
// Only records with something in them are written. Read back, a record goes
// to the Measurement at its position when the data file is the one the
// record file was written with (its SHA-256 is the one named); otherwise
// (another file's record file, or the data file changed by another program)
// to the Measurement with its fingerprint: name, time, number of readings and
// a hash of the readings' stored bytes. A fingerprint that several
// Measurements share goes only to the one at its own position. A record that
// finds no Measurement is left out and named, never given to another one.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The record file of a data file.
QString recordFilePath(const QString& dataFile);

// The record file's bytes for `archives` with `records`, written with the
// data file whose SHA-256 is `dataSha256` (raw bytes); empty when no record
// holds anything.
QByteArray recordFileBytes(const QList<Archive>& archives, const StoreRecords& records, const QByteArray& dataSha256,
                           const QString& dataFileName = QString());

struct MatchedRecords {
    // One list per Archive, one record per Measurement.
    StoreRecords records;
    // One translated line per record that found no Measurement.
    QStringList unmatched;
    // Non-empty: the file could not be read as a record file (translated);
    // no record is taken from it.
    QString damage;
};
MatchedRecords recordsFromBytes(const QByteArray& json, const QList<Archive>& archives, const QByteArray& dataSha256);

struct OpenedRecords {
    StoreRecords records;
    // The one message for the user when the record file was damaged or some
    // of its records found no Measurement (empty otherwise).
    QString problem;
};
// Reads the record file of the data file `dataFile` (read as `archives`,
// whose bytes have the SHA-256 `dataSha256`), when there is one. With
// `keepCopy`, a record file with a problem is first copied aside as
// "NAME.dat.record-<time>.json" (named in the problem), so a later save
// over it loses nothing of it.
OpenedRecords openRecordFile(const QString& dataFile, const QList<Archive>& archives, const QByteArray& dataSha256,
                             bool keepCopy = false);
