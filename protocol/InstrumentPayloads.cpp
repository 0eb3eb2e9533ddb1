// Builds the request payloads; the lists' sizes decide which codes the
// instrument can take.
#include "InstrumentPayloads.h"

#include "DeviceSettings.h"

#include <cmath>

namespace payloads {

namespace {

// Entries of the instrument's code lists (hardness and strength materials,
// impact directions, units); a code beyond them is not sent.
constexpr int kHardnessMaterials = 10;
constexpr int kStrengthMaterials = 9;
constexpr int kDirections = 5;
constexpr int kUnits = 7;

// Each list element becomes one byte of the payload, in order; reserving first avoids regrowing
// the array.
QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    out.reserve(int(list.size()));
    for (quint8 b : list)
        out.append(char(b));
    return out;
}

// Both numbers go high byte first and keep only their low 16 bits: first 300 and last 1 give 01 2C
// 00 01 after the command and 0x02.
QByteArray range(quint8 command, int first, int last)
{
    return bytes({command, 0x02, quint8(first >> 8), quint8(first), quint8(last >> 8), quint8(last)});
}

// Codes are 1-based, so 0 (not chosen) and anything past the list's size fail: with 5 directions,
// 1 to 5 pass and 6 does not.
bool inList(quint8 code, int size)
{
    return code >= 1 && code <= size;
}

// The limit travels as the last two bytes, high first, after two zero bytes; unconfirmedWrites
// reads it back from bytes 4 and 5.
QByteArray limitPayload(quint8 sub, quint16 raw)
{
    return bytes({0x30, sub, 0x00, 0x00, quint8(raw >> 8), quint8(raw)});
}

}  // namespace

QByteArray readSettings()
{
    return bytes({0x30, 0x4E});
}
QByteArray readAllRecords()
{
    return bytes({0x31, 0x01, 0x01});
}
QByteArray queryRecordRange()
{
    return bytes({0x31, 0x01, 0x02});
}
QByteArray readRecordRange(int first, int last)
{
    return range(0x31, first, last);
}
QByteArray readAllPictures()
{
    return bytes({0x33, 0x01, 0x01});
}
QByteArray queryPictureRange()
{
    return bytes({0x33, 0x01, 0x02});
}
QByteArray readPictureRange(int first, int last)
{
    return range(0x33, first, last);
}

// Example: 412.37 in the hardness system gives 4123.7, truncated to 4123 (10 1B on the wire); in
// the strength system -5 stays -5, which fmod leaves negative, so adding 65536 gives 65531.
quint16 encodeLimit(double limit, quint8 scale)
{
    double v;
    if (scale == 1)
        v = limit * 10;
    else if (scale == 2)
        v = limit;
    else
        return 0;
    if (!std::isfinite(v))
        return 0;
    // fmod keeps huge values defined where a cast to an integer would not be.
    double wrapped = std::fmod(std::trunc(v), 65536.0);
    if (wrapped < 0)
        wrapped += 65536.0;
    return quint16(wrapped);
}

bool limitFits(double limit, quint8 scale)
{
    if (scale != 1 && scale != 2)
        return true;
    // Uses the same scaling and truncation as encodeLimit, so 6553.59 in the hardness system
    // becomes 65535 and fits, while 6553.7 becomes 65537 and does not.
    const double v = std::trunc(scale == 1 ? limit * 10 : limit);
    return std::isfinite(v) && v >= 0 && v <= 65535;
}

QList<LabelledPayload> writeSettings(const SettingsToWrite& s)
{
    QList<LabelledPayload> out;
    // The scale goes first; with a scale of 0 or above 2 neither the scale nor the material
    // payload goes out.
    if (s.scale == 1)
        out.append({QStringLiteral("硬度"), bytes({0x30, 0x06, 0x01})});
    else if (s.scale == 2)
        out.append({QStringLiteral("强度"), bytes({0x30, 0x06, 0x02})});

    // The material code is checked against the list of the chosen system and sent with that
    // system's own subcommand, 0x01 or 0x02.
    if (s.scale == 1 && inList(s.material, kHardnessMaterials))
        out.append({QStringLiteral("材料"), bytes({0x30, 0x01, s.material})});
    else if (s.scale == 2 && inList(s.material, kStrengthMaterials))
        out.append({QStringLiteral("材料"), bytes({0x30, 0x02, s.material})});

    if (inList(s.impactDirection, kDirections))
        out.append({QStringLiteral("测试方向"), bytes({0x30, 0x03, s.impactDirection})});

    // The cast keeps the low byte, so 300 impacts go out as 44.
    out.append({QStringLiteral("测试次数"), bytes({0x30, 0x04, quint8(s.impacts)})});

    if (inList(s.unit, kUnits))
        out.append({QStringLiteral("单位"), bytes({0x30, 0x05, s.unit})});

    // Without a scale system both limits are still sent, encoded as 0.
    out.append({QStringLiteral("上限"), limitPayload(0x07, encodeLimit(s.upperLimit, s.scale))});
    out.append({QStringLiteral("下限"), limitPayload(0x08, encodeLimit(s.lowerLimit, s.scale))});
    return out;
}

QList<quint8> unconfirmedWrites(const QList<QByteArray>& written, const DeviceSettings& report)
{
    QList<quint8> differing;
    for (const QByteArray& b : written) {
        // Payloads too short to carry a code, or not starting with 0x30, are not compared.
        if (b.size() < 3 || quint8(b.at(0)) != 0x30)
            continue;
        const quint8 sub = quint8(b.at(1));
        const quint8 code = quint8(b.at(2));
        // Only six-byte payloads carry a raw value; it is compared only for subcommands 0x07 and
        // 0x08.
        const int raw = b.size() >= 6 ? (quint8(b.at(4)) << 8 | quint8(b.at(5))) : -1;
        bool held = true;
        switch (sub) {
        case 0x06: held = report.scale == code; break;
        case 0x01:
        case 0x02: held = report.material == code; break;
        case 0x03: held = report.impactDirection == code; break;
        case 0x04: held = report.impacts == code; break;
        case 0x05: held = report.unit == code; break;
        case 0x07: held = report.upperRaw == raw; break;
        case 0x08: held = report.lowerRaw == raw; break;
        // Subcommands this switch does not know count as held.
        default: break;
        }
        // A subcommand that was written twice can appear twice in the result.
        if (!held)
            differing.append(sub);
    }
    return differing;
}

}  // namespace payloads
