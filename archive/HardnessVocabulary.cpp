// The fixed lists of the hardness vocabulary and their lookups.
#include "HardnessVocabulary.h"

#include <QObject>

namespace {

// Unit code 7, the seventh entry of units(), switches materialText and englishMaterialText to the
// strength materials; every other code, 0 included, gets the hardness materials.
constexpr quint8 kStrengthUnit = 7;

// Lowest and highest limit per unit code 1 to 7.
constexpr LimitRange kLimitRanges[] = {
    {170, 960}, {19.8, 68.5}, {59.6, 99.2}, {83, 976}, {140, 651}, {26.4, 99.5}, {700, 2700},
};

// The English of the lists HardnessVocabulary's constructor holds, in the same
// order; the English translation file gives the same texts (a test compares them).
const char* const kEnglishScales[] = {"Hardness", "Strength"};
// Indexed by material code minus one through fixedEntry, so material 1 with a hardness unit reads
// "Steel and cast steel".
const char* const kEnglishHardnessMaterials[] = {
    "Steel and cast steel", "Alloy tool steel", "Stainless steel", "Forged steel",      "Cast lead alloy",
    "Copper-zinc alloy",    "Copper-tin alloy", "Grey cast iron",  "Nodular cast iron", "Pure copper"};
// Used only when the unit code is kStrengthUnit; its order matches m_strengthMaterials.
const char* const kEnglishStrengthMaterials[] = {"High-carbon steel",
                                                 "Chromium steel",
                                                 "Chromium-vanadium steel",
                                                 "Chromium-nickel steel",
                                                 "Chromium-molybdenum steel",
                                                 "Chromium-nickel-molybdenum steel",
                                                 "Chromium-manganese-silicon steel",
                                                 "Ultra-high-strength steel",
                                                 "Stainless steel"};
// Impact device code 1 is the first entry here, as in m_impactDevices.
const char* const kEnglishImpactDevices[] = {"Type D probe",   "Type DC probe", "Type DL probe",
                                             "Type D15 probe", "Type G probe",  "Type C probe"};
const char* const kEnglishDirections[] = {"Down", "Obliquely down", "Horizontal", "Obliquely up", "Up"};
// Shares the impact device codes: leebScale(1) gives "HLD", leebScale(6) "HLC", and a code of 0 or
// above 6 gives a null string.
const char* const kLeebScales[] = {"HLD", "HLDC", "HLDL", "HLD+15", "HLG", "HLC"};

// N is taken from the array itself, so a list that grows needs no change here.
template<size_t N>
QString fixedEntry(const char* const (&list)[N], quint8 code)
{
    const quint8 index = quint8(code - 1);  // code 0 wraps to 255: no entry
    // A code past the end, such as 3 for the two scales (index 2), gives a null QString rather
    // than an empty one.
    return index < N ? QString::fromLatin1(list[index]) : QString();
}

// The unit list of settings menu 3 to 7.
QStringList unitsOfMenu(int menu)
{
    const QStringList u = HardnessVocabulary::units();  // HL HRC HRB HV HB HS σb
    // Menus 3 to 6 pick fixed positions from that order; menu 7 and any value outside 3 to 6 give
    // HL and HB. For example, menu 4 yields HL, HRC, HV.
    switch (menu) {
    case 3: return u.mid(0, 6);
    case 4: return {u[0], u[1], u[3]};
    case 5: return {u[0], u[2], u[3], u[4]};
    case 6: return {u[0], u[2], u[4]};
    default: return {u[0], u[4]};
    }
}

QString entry(const QStringList& list, quint8 code)
{
    // The wrapped index is compared with the list's int size, so codes 1 to size are valid and
    // every other code gives a null string.
    const quint8 index = quint8(code - 1);  // code 0 wraps to 255: no entry
    return index < list.size() ? list.at(index) : QString();
}

}  // namespace

// QObject::tr runs here, so the texts stay in the language that was active when the object was
// built.
HardnessVocabulary::HardnessVocabulary()
    : m_scales{QObject::tr("硬度制"), QObject::tr("强度制")},
      m_hardnessMaterials{QObject::tr("钢和铸钢"), QObject::tr("合金工具钢"), QObject::tr("不锈钢"),
                          QObject::tr("锻钢"),     QObject::tr("铸铅合金"),   QObject::tr("铜锌合金"),
                          QObject::tr("铜锡合金"), QObject::tr("灰铸铁"),     QObject::tr("球墨铸铁"),
                          QObject::tr("纯铜")},
      m_strengthMaterials{QObject::tr("高碳钢"),   QObject::tr("铬钢"),       QObject::tr("铬钒钢"),
                          QObject::tr("铬镍钢"),   QObject::tr("铬钼钢"),     QObject::tr("铬镍钼钢"),
                          QObject::tr("铬锰硅钢"), QObject::tr("超高强度钢"), QObject::tr("不锈钢")},
      m_impactDevices{QObject::tr("D型探头"),   QObject::tr("DC型探头"), QObject::tr("DL型探头"),
                      QObject::tr("D15型探头"), QObject::tr("G型探头"),  QObject::tr("C型探头")},
      m_directions{QObject::tr("下"), QObject::tr("斜下"), QObject::tr("水平"), QObject::tr("斜上"), QObject::tr("上")}
{
}

QStringList HardnessVocabulary::units()
{
    // Built once on first use; these symbols are not passed through tr.
    static const QStringList list{QStringLiteral("HL"), QStringLiteral("HRC"), QStringLiteral("HRB"),
                                  QStringLiteral("HV"), QStringLiteral("HB"),  QStringLiteral("HS"),
                                  QStringLiteral("σb")};
    return list;
}

QString HardnessVocabulary::scaleText(quint8 code) const
{
    return entry(m_scales, code);
}

QString HardnessVocabulary::impactDeviceText(quint8 code) const
{
    return entry(m_impactDevices, code);
}

QString HardnessVocabulary::directionText(quint8 code) const
{
    return entry(m_directions, code);
}

// Static, unlike the other text lookups, because the unit symbols do not depend on a translation.
QString HardnessVocabulary::unitText(quint8 code)
{
    return entry(units(), code);
}

QString HardnessVocabulary::materialText(quint8 material, quint8 unit) const
{
    return entry(unit == kStrengthUnit ? m_strengthMaterials : m_hardnessMaterials, material);
}

QString HardnessVocabulary::englishScaleText(quint8 code)
{
    return fixedEntry(kEnglishScales, code);
}

QString HardnessVocabulary::englishImpactDeviceText(quint8 code)
{
    return fixedEntry(kEnglishImpactDevices, code);
}

QString HardnessVocabulary::englishDirectionText(quint8 code)
{
    return fixedEntry(kEnglishDirections, code);
}

// The unit code, not a material code, chooses the list, so the same material number names
// different materials under σb.
QString HardnessVocabulary::englishMaterialText(quint8 material, quint8 unit)
{
    return unit == kStrengthUnit ? fixedEntry(kEnglishStrengthMaterials, material)
                                 : fixedEntry(kEnglishHardnessMaterials, material);
}

QString HardnessVocabulary::leebScale(quint8 impactDevice)
{
    return fixedEntry(kLeebScales, impactDevice);
}

QStringList HardnessVocabulary::unitsForMaterial(int position)
{
    return unitsOfMenu(unitMenuForMaterial(position));
}

// Material positions 0, 1, 2 and 5 have their own menus; every other position, negative ones
// included, falls to menu 7, so unitsForMaterial(3) is HL and HB.
int HardnessVocabulary::unitMenuForMaterial(int position)
{
    switch (position) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 5;
    case 5: return 6;
    default: return 7;
    }
}

std::optional<LimitRange> HardnessVocabulary::limitRange(quint8 unitCode)
{
    // A code of 0 wraps to 255 and fails the size check below, as does any code above 7.
    const quint8 index = quint8(unitCode - 1);
    if (index >= std::size(kLimitRanges))
        return std::nullopt;
    return kLimitRanges[index];
}

std::optional<LimitRange> HardnessVocabulary::limitRangeForUnitText(const QString& unitText)
{
    // The match must be exact, so "HV" at index 3 becomes code 4, while any text not in units()
    // gives no range.
    const int index = units().indexOf(unitText);
    if (index < 0)
        return std::nullopt;
    return limitRange(quint8(index + 1));
}

QList<QStringList> HardnessVocabulary::menuLists() const
{
    // Callers index the result by position: the scales first, then the two material lists, then
    // one list per units menu from Menu_UnitsFirst to Menu_UnitsLast, then impact devices and
    // directions.
    QList<QStringList> lists{m_scales, m_hardnessMaterials, m_strengthMaterials};
    for (int menu = Menu_UnitsFirst; menu <= Menu_UnitsLast; ++menu)
        lists.append(unitsOfMenu(menu));
    lists.append(m_impactDevices);
    lists.append(m_directions);
    return lists;
}
