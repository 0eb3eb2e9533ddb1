// The texts behind the settings codes (scale system, material, unit, impact
// device, direction), the units offered for each hardness material and the
// limit range of each unit. Built where texts are needed, after the
// translator is installed; it holds no state beyond its fixed lists.
#pragma once

#include "ArchiveModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The limits a unit permits.
struct LimitRange {
    double min;
    double max;
};

class HardnessVocabulary
{
public:
    // Menu positions of the settings panel's ten lists, as menuLists() orders them.
    enum Menu {
        Menu_Scales = 0,
        Menu_HardnessMaterials = 1,
        Menu_StrengthMaterials = 2,
        Menu_UnitsFirst = 3,  // 3 to 7: the five unit lists of unitsForMaterial
        Menu_UnitsLast = 7,
        Menu_ImpactDevices = 8,
        Menu_Directions = 9,
    };

    HardnessVocabulary();

    // Code c is entry c - 1. Every text is translated (context QObject) except
    // the units.
    const QStringList& scales() const { return m_scales; }
    const QStringList& hardnessMaterials() const { return m_hardnessMaterials; }
    const QStringList& strengthMaterials() const { return m_strengthMaterials; }
    const QStringList& impactDevices() const { return m_impactDevices; }
    const QStringList& directions() const { return m_directions; }
    static QStringList units();

    // The entry of a code; the code is an unsigned byte and code - 1 wraps in
    // 8 bits, so 0 and codes past the list's end give an empty string.
    QString scaleText(quint8 code) const;
    QString impactDeviceText(quint8 code) const;
    QString directionText(quint8 code) const;
    static QString unitText(quint8 code);
    // The strength material list when the unit is 7 (σb), else the hardness one.
    QString materialText(quint8 material, quint8 unit) const;

    // The same texts for a Measurement's settings.
    QString scaleText(const Measurement& m) const { return scaleText(m.scale); }
    QString impactDeviceText(const Measurement& m) const { return impactDeviceText(m.impactDevice); }
    QString directionText(const Measurement& m) const { return directionText(m.impactDirection); }
    static QString unitText(const Measurement& m) { return unitText(m.unit); }
    QString materialText(const Measurement& m) const { return materialText(m.material, m.unit); }

    // The same texts in English from a fixed table, whatever translator is
    // installed: for files other programs read (the CSV export), which must
    // not change with the interface language, nor switch it. Empty where the
    // code has no entry, as above.
    static QString englishScaleText(quint8 code);
    static QString englishImpactDeviceText(quint8 code);
    static QString englishDirectionText(quint8 code);
    static QString englishMaterialText(quint8 material, quint8 unit);

    // The Leeb scale an impact device measures in, as the standards write it
    // (HLD, HLDC, HLDL, HLD+15, HLG, HLC); empty for an unknown device.
    static QString leebScale(quint8 impactDevice);

    // The units offered for the hardness material at list position `position`
    // (0-based, material code - 1), and the menu (3 to 7) holding that list.
    // Positions 3, 4 and 6 to 9, and any position outside the list, share the
    // two-unit list HL, HB.
    static QStringList unitsForMaterial(int position);
    static int unitMenuForMaterial(int position);

    // The limit range of a unit code (1 to 7) or of a unit's text as shown on
    // the unit button; nothing for anything else (0, past the list, "请选择").
    static std::optional<LimitRange> limitRange(quint8 unitCode);
    static std::optional<LimitRange> limitRangeForUnitText(const QString& unitText);

    // The ten lists the settings panel uses as its menus, in Menu order.
    QList<QStringList> menuLists() const;

private:
    QStringList m_scales;
    QStringList m_hardnessMaterials;
    QStringList m_strengthMaterials;
    QStringList m_impactDevices;
    QStringList m_directions;
};
