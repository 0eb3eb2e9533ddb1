// Field positions of the settings report.
#include "DeviceSettings.h"

// Bytes 0, 7, 8, 11 and 12 are skipped. Each limit is big-endian, so 0x03 0xE8 at offsets 9 and 10
// gives upperRaw 1000, shown as 100.0 for unit 3.
std::optional<DeviceSettings> DeviceSettings::fromReport(const QByteArray& data)
{
    if (data.size() < 15)
        return std::nullopt;
    auto at = [&data](int i) { return quint8(data.at(i)); };
    DeviceSettings s;
    s.material = at(1);
    s.impactDevice = at(2);
    s.impactDirection = at(3);
    s.impacts = at(4);
    s.unit = at(5);
    s.scale = at(6);
    s.upperRaw = quint16(at(9) << 8 | at(10));
    s.lowerRaw = quint16(at(13) << 8 | at(14));
    return s;
}

double DeviceSettings::shownLimit(quint16 raw) const
{
    if (unit <= 6)
        return raw / 10.0;
    if (unit == 7)
        return raw;
    return 0;
}
