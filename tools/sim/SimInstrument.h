// The simulated QH77: answers the workbench's requests with the frames the
// instrument sends, and makes the frames it sends unasked (live readings, a
// single screen picture). Pure bytes in, bytes out; main.cpp does the I/O.
#pragma once

#include "SimContent.h"

#include <QByteArray>
#include <QList>

namespace sim {

struct SimSettings {
    quint8 scale = 1;
    quint8 material = 1;
    quint8 impactDevice = 1;
    quint8 impactDirection = 1;
    quint8 impacts = 5;
    quint8 unit = 1;
    quint16 upperRaw = 9600;  // tenths for units 1..6, whole units for unit 7
    quint16 lowerRaw = 1700;
};

class SimInstrument
{
public:
    SimInstrument(QList<SimRecord> records, QList<SimPicture> pictures);

    // The frames that answer one request payload (empty for settings
    // commands, which the instrument does not acknowledge, and for unknown ones).
    QByteArray answer(const QByteArray& payload);

    // A live reading of the given text (cut or padded to 6 bytes) in the
    // current unit.
    QByteArray liveReading(const QByteArray& text) const;
    // A single screen picture (command 32) with its name.
    QByteArray singlePicture(const QString& name, const QByteArray& bmp) const;

    const SimSettings& settings() const { return m_settings; }
    const QList<SimRecord>& records() const { return m_records; }
    const QList<SimPicture>& pictures() const { return m_pictures; }

    // Data frames alternate between these payload sizes: the first fits a
    // short frame, the second needs the long form.
    static constexpr int kShortChunk = 240;
    static constexpr int kLongChunk = 3000;

private:
    void setting(quint8 sub, const QByteArray& args);
    QByteArray settingsReport() const;
    QByteArray recordTransfer(int first, int last) const;
    QByteArray rangeAnswer(int first, int last) const;
    QByteArray pictureTransfer(int first, int last) const;
    QByteArray pictureData(quint8 command, const QByteArray& bmp) const;

    SimSettings m_settings;
    QList<SimRecord> m_records;
    QList<SimPicture> m_pictures;
};

}  // namespace sim
