// The settings panel's rules: which list each button offers, what a choice
// changes, how a settings report is shown and what a write sends.
#include "SettingsPanel.h"

#include "ArchiveStore.h"
#include "NavButton.h"
#include "PopupMenu.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QDoubleSpinBox>
#include <QLabel>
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

namespace {

SettingsPanelWidgets widgetsOf(Ui::MainWindow* ui)
{
    SettingsPanelWidgets w;
    w.scale = ui->pushButton_hardrank_type;
    w.material = ui->pushButton_material_type;
    w.unit = ui->pushButton_hardrank_unit;
    w.impactDevice = ui->pushButton_impact_dev;
    w.direction = ui->pushButton_impact_direction;
    w.impacts = ui->spinBox_times;
    w.upper = ui->SpinBox_Hi;
    w.lower = ui->SpinBox_Low;
    return w;
}

}  // namespace

SettingsPanel::SettingsPanel(ArchiveStore& store, Instrument& instrument, Ui::MainWindow* form, UserPrompts& prompts,
                             const QString& placeholder, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_instrument(instrument),
      ui(form),
      m_prompts(prompts),
      w(widgetsOf(form)),
      m_placeholder(placeholder),
      m_lists(m_vocabulary.menuLists()),
      m_startRange{w.upper->minimum(), w.upper->maximum()}
{
    buildMenus();

    // Whose settings the panel shows, in the free cells under the limits.
    m_source = new QLabel(ui->widget_4);
    m_source->setObjectName(QStringLiteral("label_settings_source"));
    m_source->setWordWrap(true);
    // As wide as the limit labels above it: a long name wraps (and is cut,
    // whole in the tooltip) instead of widening the panel.
    m_source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_source->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->gridLayout_4->addWidget(m_source, 3, 2, 2, 1);
    showSource(tr("起始设置"), QString());

    // The user's choice of a current item (a selection, Open, Delete) shows
    // its settings; an item the program made current on its own leaves the
    // panel as the user left it.
    connect(&m_store, &ArchiveStore::currentChanged, this, [this](ArchiveStore::Cause cause) {
        if (cause == ArchiveStore::Cause::User)
            showMeasurementSettings();
    });
    connect(&m_store, &ArchiveStore::settingsChanged, this, [this](int a, int m) {
        if (m_store.isCurrent(a, m))
            showMeasurementSettings();
    });
    connect(&m_instrument, &Instrument::settingsReport, this, [this](const DeviceSettings& report) {
        showReport(report);
        showSource(tr("设备的设置"), QString());
        emit settingsShown();
    });
    connect(&m_instrument, &Instrument::writeCompared, this, [this](const QList<Instrument::Change>& changes) {
        // The question opens a nested event loop: it waits until the frame
        // that brought the answer is handled.
        QMetaObject::invokeMethod(
            this, [this, changes] { writeCompared(changes); }, Qt::QueuedConnection);
    });
    connect(&m_instrument, &Instrument::writeUnanswered, this,
            [this] { m_prompts.inform(tr("设备没有回答设置查询，设备的设置未知。没有写入任何设置。")); });
    connect(&m_instrument, &Instrument::writeChecked, this, &SettingsPanel::writeChecked);
}

void SettingsPanel::buildMenus()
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
        // The direction button sits in the bottom row: a menu on its right
        // would lie over the limits and the read and write buttons.
        if (button == w.direction)
            menu->setSide(PopupMenu::Side::Left);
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
    if (lower > upper) {
        const QString crossed = tr("下限 %1 高于上限 %2").arg(lower, 0, 'f', 1).arg(upper, 0, 'f', 1);
        for (QDoubleSpinBox* box : {w.upper, w.lower}) {
            box->setStyleSheet(QStringLiteral("color: #c62828;"));
            box->setToolTip(crossed);
        }
    }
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

// ---- Showing, reading and writing ----

void SettingsPanel::showSource(const QString& text, const QString& tooltip)
{
    m_source->setText(text);
    m_source->setToolTip(tooltip.isEmpty() ? text : tooltip);
}

void SettingsPanel::showMeasurementSettings()
{
    const Measurement* current = m_store.current();
    const Measurement& shown = current ? *current : m_instrument.settings();
    const auto show = [this](NavButton* button, const QString& text) {
        button->setText(text.isEmpty() ? m_placeholder : text);
    };
    show(w.scale, m_vocabulary.scaleText(shown.scale));
    show(w.material, m_vocabulary.materialText(shown.material, shown.unit));
    show(w.unit, HardnessVocabulary::unitText(shown.unit));
    show(w.impactDevice, m_vocabulary.impactDeviceText(shown.impactDevice));
    show(w.direction, m_vocabulary.directionText(shown.impactDirection));
    // The choice buttons offer the lists that go with the texts now shown,
    // and the limit boxes the range of the unit shown (the panel's one rule).
    refreshMenus();
    showLimits(shown.upperLimit, shown.lowerLimit);
    if (current) {
        // A long name is cut here; the tooltip has it whole.
        const QString name = m_source->fontMetrics().elidedText(current->name, Qt::ElideMiddle, 80);
        showSource(tr("测量“%1”的设置").arg(name), tr("测量“%1”的设置").arg(current->name));
    } else {
        showSource(m_instrument.hasSettings() ? tr("设备的设置") : tr("起始设置"), QString());
    }
    emit settingsShown();
}

void SettingsPanel::readSettingClicked()
{
    if (!m_instrument.isConnected()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    m_instrument.requestSettings();
}

void SettingsPanel::writeSettingClicked()
{
    if (!m_instrument.isConnected()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    const payloads::SettingsToWrite settings = settingsToWrite();
    // The limits only mean something in a scale system and a unit: written
    // without them they would arrive as 0 and wipe the instrument's limits.
    QStringList missing;
    if (settings.scale == 0)
        missing << ui->label_18->text();
    if (settings.unit == 0)
        missing << ui->label_4->text();
    if (!missing.isEmpty()) {
        m_prompts.inform(tr("请先选择%1，再写入设备。没有写入任何设置。").arg(missing.join(tr("、"))));
        return;
    }
    // The instrument keeps each limit in 16 bits (tenths in the hardness
    // system): a larger value would arrive as a different, wrapped number.
    if (!payloads::limitFits(settings.upperLimit, settings.scale) ||
        !payloads::limitFits(settings.lowerLimit, settings.scale)) {
        m_prompts.inform(
            tr("阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），"
               "请修改阈值后再写入。没有写入任何设置。"));
        return;
    }
    // The instrument's settings first: the user sees what the write changes.
    m_instrument.beginWrite(settings);
}

void SettingsPanel::writeCompared(const QList<Instrument::Change>& changes)
{
    if (changes.isEmpty()) {
        emit message(tr("设备的设置与面板相同，没有写入。"));
        return;
    }
    QStringList lines;
    for (const Instrument::Change& c : changes)
        lines << tr("%1 %2 → %3").arg(fieldLabel(c.field), c.from, c.to);
    const bool yes =
        m_prompts.askYesNo(QString(), tr("写入设备将更改：%1。是否写入？").arg(lines.join(tr("，"))), false);
    if (yes) {
        m_instrument.confirmWrite();
    } else {
        m_instrument.abandonWrite();
        emit message(tr("没有写入任何设置。"));
    }
}

QString SettingsPanel::fieldLabel(quint8 field) const
{
    const QLabel* label = nullptr;
    switch (field) {
    case 0x06: label = ui->label_18; break;
    case 0x01:
    case 0x02: label = ui->label_3; break;
    case 0x03: label = ui->label_6; break;
    case 0x04: label = ui->label_7; break;
    case 0x05: label = ui->label_4; break;
    case 0x07: label = ui->label_16; break;
    case 0x08: label = ui->label_17; break;
    default: break;
    }
    return label ? label->text() : QString();
}

void SettingsPanel::writeChecked(const QList<quint8>& differing)
{
    if (differing.isEmpty()) {
        emit message(tr("已写入"));
        return;
    }
    // Each field by the label the panel shows beside it.
    QStringList fields;
    for (quint8 sub : differing) {
        const QString label = fieldLabel(sub);
        if (!label.isEmpty() && !fields.contains(label))
            fields << label;
    }
    emit message(tr("写入后设备报告的设置不同：%1").arg(fields.join(tr("、"))));
}
