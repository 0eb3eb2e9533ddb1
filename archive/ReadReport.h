// What a tolerant read of a data file met: the damaged places it read around,
// with texts the window shows in one box before it adds anything.
//
// A data file is a list of archive blobs. The list itself (the Archive count
// and each blob's length) is the outer level: damage there leaves no trusted
// way to find the Archives, so nothing is read. Inside an Archive's blob the
// reader keeps what it can: every Archive and Measurement it reaches, with the
// fields read before the damage; a reading is kept only when it reads whole.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One damaged place. Positions are 0-based list positions in the file; -1
// where the damage is in the enclosing item's own fields.
struct ReadDamage {
    int archive = -1;
    int measurement = -1;
    int reading = -1;
    qint64 offset = 0;  // byte position in the file
    QString reason;     // translated, e.g. "数据提前结束（…）"
    // The enclosing Archive's and Measurement's names as far as they were
    // read (null when the damage came before them).
    QString archiveName;
    QString measurementName;

    // "档案 2“钢板” / 测量 1“第一组” / 读数 3，第 123 字节：…" (translated).
    QString text() const;
};

struct ReadReport {
    QList<ReadDamage> damage;  // in file order
    // Bytes after the last Archive: ignored, not damage (nothing is lost).
    qint64 ignoredTrailingBytes = 0;

    bool isDamaged() const { return !damage.isEmpty(); }
    // One line per damaged Archive or Measurement (the damaged readings of
    // one Measurement share one line, with how many and where the first one
    // is), in file order, translated.
    QStringList summaryLines() const;
};
