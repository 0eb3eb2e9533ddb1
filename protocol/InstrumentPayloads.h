// Request payloads of the workbench's instrument protocol: the bytes handed to
// SerialHandle::sendFrame, which adds header, length and checksum.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct DeviceSettings;

namespace payloads {

QByteArray readSettings();                         // 30 4E
QByteArray readAllRecords();                       // 31 01 01
QByteArray queryRecordRange();                     // 31 01 02
QByteArray readRecordRange(int first, int last);   // 31 02 sh sl eh el
QByteArray readAllPictures();                      // 33 01 01
QByteArray queryPictureRange();                    // 33 01 02
QByteArray readPictureRange(int first, int last);  // 33 02 sh sl eh el

// The settings as the write command takes them: 1-based codes, 0 meaning
// "not chosen" (the panel shows its placeholder, or the text is in no list).
struct SettingsToWrite {
    quint8 scale = 0;     // 1 hardness system, 2 strength system
    quint8 material = 0;  // position in the list of that scale system
    quint8 impactDirection = 0;
    int impacts = 5;  // sent as one byte (modulo 256)
    quint8 unit = 0;
    double upperLimit = 0;  // as the panel shows it
    double lowerLimit = 0;
};

struct LabelledPayload {
    QString label;  // names the step in the debug log
    QByteArray payload;
};

// The wire form of a limit: tenths in the hardness system, whole units in the
// strength system, 0 without a scale system; truncated toward zero and taken
// modulo 65536.
quint16 encodeLimit(double limit, quint8 scale);
// Whether encodeLimit gives the limit itself rather than a wrapped number:
// 0 .. 6553.5 in the hardness system, 0 .. 65535 in the strength system, any
// value without a scale system (it is sent as 0).
bool limitFits(double limit, quint8 scale);

// The write-settings sequence, one payload per frame, in the order the
// instrument expects them: scale, material, direction, impacts, unit, upper
// and lower limit. Codes outside their lists are left out; the impacts and
// both limits are always sent.
QList<LabelledPayload> writeSettings(const SettingsToWrite& settings);

// The second bytes (30 xx) of the write payloads whose value a settings report
// read afterwards does not hold, in the order they were sent: each field is
// compared as it went over the wire (codes, the impact count's byte, the raw
// 16-bit limits). Fields that were not written are not compared.
QList<quint8> unconfirmedWrites(const QList<QByteArray>& written, const DeviceSettings& report);

}  // namespace payloads
