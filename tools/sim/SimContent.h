// What the simulated instrument has stored: measurement records and screen
// pictures, generated from a seed so that a test can build the same set and
// compare what the workbench received with what was sent.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace sim {

// One stored record as the instrument keeps it: its settings, and its readings
// and limits as the 6-byte texts that go on the wire.
struct SimRecord {
    int number = 0;
    QDateTime time;  // whole minutes
    quint8 material = 1;
    quint8 impactDevice = 1;
    quint8 impactDirection = 1;
    quint8 unit = 1;
    QList<QByteArray> readings;  // 6 bytes each; a few are not numbers
    QByteArray upperLimit;       // 6 bytes
    QByteArray lowerLimit;       // 6 bytes
    QByteArray trailer;          // 6 bytes the instrument adds after the limits
};

struct SimPicture {
    int number = 0;
    QByteArray bmp;  // an 8-bit paletted BMP file
};

// `count` records numbered from `firstNumber`.
QList<SimRecord> generateRecords(int count, int firstNumber, quint32 seed);
// `count` pictures numbered firstNumber, firstNumber + step, ...
QList<SimPicture> generatePictures(int count, int firstNumber, int step, quint32 seed);
// One picture of the screen as the instrument would store it.
QByteArray makeBmp(int width, int height, quint32 seed);

// A text of exactly 6 bytes, right-aligned, cut when longer.
QByteArray field6(const QByteArray& text);

}  // namespace sim
