// The instrument's settings report (command 02), read field by field.
#pragma once

#include <QByteArray>
#include <optional>

struct DeviceSettings {
    quint8 material = 0;  // 1-based, in the list of the scale system
    quint8 impactDevice = 0;
    quint8 impactDirection = 0;
    quint8 impacts = 0;
    quint8 unit = 0;
    quint8 scale = 0;      // 1 hardness system, 2 strength system
    quint16 upperRaw = 0;  // tenths for units 1..6, whole units for unit 7
    quint16 lowerRaw = 0;

    // At least 15 bytes are a report; shorter data is none.
    static std::optional<DeviceSettings> fromReport(const QByteArray& data);

    // The limits as the settings panel shows them: tenths divided by 10 for
    // unit codes up to 6, as sent for unit 7, and 0 for any larger code.
    double upperLimit() const { return shownLimit(upperRaw); }
    double lowerLimit() const { return shownLimit(lowerRaw); }

private:
    double shownLimit(quint16 raw) const;
};
