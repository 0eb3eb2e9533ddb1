// The measurement store's value types: one reading (MeasureData_T), a series of
// readings with its settings (Measurement) and a folder of them (Archive).
// All are plain values: copies are independent.
#pragma once

#include "ReadingTime.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

// The small fields come first so that they share one 8-byte word: a long
// series holds hundreds of thousands of these.
struct MeasureData_T {
    float value = 0;                                  // meaningful only when isNumber
    bool isNumber = true;                             // false: shown by its text, left out of statistics
    bool isDashed = false;                            // a dashed non-number reading ("--" on the instrument)
    quint8 unit = 0;                                  // 1..7, 0 = none
    bool marked = false;                              // user mark; never stored in files
    ReadingTime time = QDateTime::currentDateTime();  // local time
    QString text = QStringLiteral("");                // empty, not null
};
Q_DECLARE_TYPEINFO(MeasureData_T, Q_MOVABLE_TYPE);

struct Measurement {
    // Oldest first. Held in one block rather than one allocation per reading:
    // live series grow long, and opening a file fills them at once.
    QVector<MeasureData_T> readings;
    QString name = QObject::tr("新建测量");
    QDateTime time = QDateTime::currentDateTime();
    // The screen picture attached to the Measurement; null when none. Held as a
    // QImage so files and transfers can be handled without a GUI.
    QImage picture;
    quint8 material = 0;
    quint8 scale = 0;  // 1 hardness system, 2 strength system
    quint8 impactDevice = 0;
    quint8 impactDirection = 0;
    quint8 unit = 0;
    double upperLimit = 0;
    double lowerLimit = 0;
    // Statistics: derived, valid right after computeStatistics(), never stored.
    float maxValue = 0;
    float minValue = 0;
    float meanValue = 0;
    float sDev = 0;
    qint32 readingCount = 0;

    void computeStatistics();
};

struct Archive {
    QString name = QObject::tr("新建档案");
    QDateTime createTime = QDateTime::currentDateTime();
    QList<Measurement> measurements;  // tree order
};

Q_DECLARE_METATYPE(MeasureData_T)
