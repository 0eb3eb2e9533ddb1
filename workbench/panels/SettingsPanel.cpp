// The settings panel's rules: which list each button offers, what a choice
// changes, how a settings report is shown and what a write sends.
#include "SettingsPanel.h"

#include "NavButton.h"
#include "PopupMenu.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace {

constexpr int kStrengthUnit = 7;
// The room a choice button needs beside its text: the arrow icon, its
// spacing and the right padding.
constexpr int kArrowRoom = 60;

// Position of a 1-based code in a list of `size` entries; codes past the end
// count as the first entry, 0 has none (-1).
int positionOf(quint8 code, int size)
{
    if (code == 0)
        return -1;
    return code > size ? 0 : code - 1;
}

}  // namespace

SettingsPanel::SettingsPanel(const SettingsPanelWidgets& widgets, const QString& placeholder, QObject* parent)
    : QObject(parent),
      w(widgets),
      m_placeholder(placeholder),
      m_lists(m_vocabulary.menuLists()),
      m_startRange{w.upper->minimum(), w.upper->maximum()}
{
    QWidget* owner = w.scale->parentWidget();
    for (int i = 0; i < m_lists.size(); ++i) {
        // Each menu positions itself beside the button it belongs to; the
        // material and unit menus change buttons never, only lists.
        QPushButton* button = w.scale;
        if (i == HardnessVocabulary::Menu_HardnessMaterials || i == HardnessVocabulary::Menu_StrengthMaterials)
            button = w.material;
        else if (i >= HardnessVocabulary::Menu_UnitsFirst && i <= HardnessVocabulary::Menu_UnitsLast)
            button = w.unit;
        else if (i == HardnessVocabulary::Menu_ImpactDevices)
            button = w.impactDevice;
        else if (i == HardnessVocabulary::Menu_Directions)
            button = w.direction;
        auto* menu = new PopupMenu(button, owner);
        const QStringList& texts = m_lists.at(i);
        for (int j = 0; j < texts.size(); ++j)
            connect(menu->addAction(texts.at(j)), &QAction::triggered, this, [this, i, j] { choose(i, j); });
        m_menus.append(menu);
    }
    // Wide enough for the longest text any list can put on a button (the
    // translated ones are much longer than the Chinese), beside the arrow.
    int widest = w.scale->fontMetrics().horizontalAdvance(m_placeholder);
    for (const QStringList& texts : qAsConst(m_lists))
        for (const QString& text : texts)
            widest = qMax(widest, w.scale->fontMetrics().horizontalAdvance(text));
    for (NavButton* b : {w.scale, w.material, w.unit, w.impactDevice, w.direction}) {
        b->setMinimumWidth(qMax(b->minimumWidth(), widest + kArrowRoom));
    }
    w.scale->setMenu(m_menus.at(HardnessVocabulary::Menu_Scales));
    w.direction->setMenu(m_menus.at(HardnessVocabulary::Menu_Directions));
}

void SettingsPanel::setUnitMenu(int listIndex)
{
    w.unit->setMenu(listIndex < 0 ? nullptr : m_menus.value(listIndex));
}

void SettingsPanel::choose(int i, int j)
{
    const QStringList texts = list(i);
    switch (i) {
    case HardnessVocabulary::Menu_Scales:
        w.scale->setText(texts.value(j, m_placeholder));
        w.material->setText(m_placeholder);
        if (j == 0) {
            w.material->setMenu(m_menus.at(HardnessVocabulary::Menu_HardnessMaterials));
            w.unit->setText(m_placeholder);
        } else {
            w.material->setMenu(m_menus.at(HardnessVocabulary::Menu_StrengthMaterials));
            w.unit->setText(HardnessVocabulary::unitText(kStrengthUnit));
            applyLimitRange();
        }
        break;
    case HardnessVocabulary::Menu_HardnessMaterials:
        w.material->setText(texts.value(j, m_placeholder));
        w.unit->setText(m_placeholder);
        setUnitMenu(HardnessVocabulary::unitMenuForMaterial(j));
        break;
    case HardnessVocabulary::Menu_StrengthMaterials:
        w.material->setText(texts.value(j, m_placeholder));
        setUnitMenu(-1);
        w.unit->setText(HardnessVocabulary::unitText(kStrengthUnit));
        break;
    case HardnessVocabulary::Menu_ImpactDevices: break;
    case HardnessVocabulary::Menu_Directions: w.direction->setText(texts.value(j, m_placeholder)); break;
    default:
        if (i >= HardnessVocabulary::Menu_UnitsFirst && i <= HardnessVocabulary::Menu_UnitsLast) {
            w.unit->setText(texts.value(j, m_placeholder));
            applyLimitRange();
        }
        break;
    }
}

void SettingsPanel::showReport(const DeviceSettings& s)
{
    // Scale: 1 or 2, larger codes count as 1; 0 leaves both the scale and
    // the material to be chosen.
    if (s.scale == 0) {
        w.scale->setText(m_placeholder);
        w.material->setText(m_placeholder);
    } else {
        choose(HardnessVocabulary::Menu_Scales, s.scale >= 3 ? 0 : s.scale - 1);
    }

    if (s.scale == 1 || s.scale >= 3) {
        const int position = positionOf(s.material, m_vocabulary.hardnessMaterials().size());
        if (position >= 0) {
            choose(HardnessVocabulary::Menu_HardnessMaterials, position);
        } else {
            // Nothing known of the material: every hardness unit stays on offer.
            w.material->setText(m_placeholder);
            setUnitMenu(HardnessVocabulary::unitMenuForMaterial(0));
        }
    } else if (s.scale == 2) {
        // A material of 10 or more counts as the first.
        const QStringList& strength = m_vocabulary.strengthMaterials();
        const int position = positionOf(s.material, strength.size());
        w.material->setText(position >= 0 ? strength.at(position) : m_placeholder);
        setUnitMenu(-1);
        w.unit->setText(HardnessVocabulary::unitText(kStrengthUnit));
    }

    const int device = positionOf(s.impactDevice, m_vocabulary.impactDevices().size());
    w.impactDevice->setText(device >= 0 ? m_vocabulary.impactDevices().at(device) : m_placeholder);
    const int direction = positionOf(s.impactDirection, m_vocabulary.directions().size());
    w.direction->setText(direction >= 0 ? m_vocabulary.directions().at(direction) : m_placeholder);

    const QStringList units = HardnessVocabulary::units();
    const int unit = positionOf(s.unit, units.size());
    w.unit->setText(unit >= 0 ? units.at(unit) : m_placeholder);
    applyLimitRange();

    w.impacts->setValue(s.impacts);
    showLimits(s.upperLimit(), s.lowerLimit());
}

void SettingsPanel::showLimits(double upper, double lower)
{
    const std::optional<LimitRange> unit =
        w.unit->text() == m_placeholder ? std::nullopt : HardnessVocabulary::limitRangeForUnitText(w.unit->text());
    const LimitRange range = unit ? *unit : m_startRange;
    // Shown as they are, but for the order rule, which holds once both are in.
    m_showing = true;
    for (auto [box, value] : {std::pair<QDoubleSpinBox*, double>{w.upper, upper}, {w.lower, lower}}) {
        const bool outside = unit && (value < range.min || value > range.max);
        box->setRange(std::min(range.min, value), std::max(range.max, value));
        box->setValue(value);
        // A limit the unit does not permit is shown, marked, and written back
        // unchanged unless the user changes it.
        box->setStyleSheet(outside ? QStringLiteral("color: #c62828;") : QString());
        box->setToolTip(outside ? tr("超出范围 %1–%2").arg(range.min).arg(range.max) : QString());
    }
    m_showing = false;
    lowerChanged(w.lower->value());
}

void SettingsPanel::refreshMenus()
{
    const int scale = m_vocabulary.scales().indexOf(w.scale->text());
    if (scale == 0) {
        w.material->setMenu(m_menus.at(HardnessVocabulary::Menu_HardnessMaterials));
        // With no known material every hardness unit stays on offer.
        const int position = m_vocabulary.hardnessMaterials().indexOf(w.material->text());
        setUnitMenu(HardnessVocabulary::unitMenuForMaterial(qMax(position, 0)));
    } else if (scale == 1) {
        w.material->setMenu(m_menus.at(HardnessVocabulary::Menu_StrengthMaterials));
        setUnitMenu(-1);
    }
}

void SettingsPanel::applyLimitRange()
{
    if (w.unit->text() == m_placeholder)
        return;
    const std::optional<LimitRange> range = HardnessVocabulary::limitRangeForUnitText(w.unit->text());
    if (!range)
        return;
    showLimits(range->max, range->min);
}

void SettingsPanel::upperChanged(double value)
{
    if (m_showing)
        return;
    if (value < w.lower->value())
        w.upper->setValue(w.lower->value());
}

void SettingsPanel::lowerChanged(double value)
{
    if (m_showing)
        return;
    if (value > w.upper->value())
        w.lower->setValue(w.upper->value());
}

payloads::SettingsToWrite SettingsPanel::settingsToWrite() const
{
    payloads::SettingsToWrite s;
    s.scale = quint8(m_vocabulary.scales().indexOf(w.scale->text()) + 1);
    const QStringList& materials = s.scale == 2 ? m_vocabulary.strengthMaterials() : m_vocabulary.hardnessMaterials();
    if (s.scale != 0)
        s.material = quint8(materials.indexOf(w.material->text()) + 1);
    if (w.direction->text() != m_placeholder)
        s.impactDirection = quint8(m_vocabulary.directions().indexOf(w.direction->text()) + 1);
    s.impacts = w.impacts->value();
    if (w.unit->text() != m_placeholder)
        s.unit = quint8(HardnessVocabulary::units().indexOf(w.unit->text()) + 1);
    s.upperLimit = w.upper->value();
    s.lowerLimit = w.lower->value();
    return s;
}
