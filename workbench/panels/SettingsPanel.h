// The instrument settings panel: five choice buttons with their popup menus,
// the impact count and the two limit boxes, and a line saying whose settings
// they are. The panel keeps no selection of its own: what it shows on the
// buttons is what it writes. It shows the instrument's settings reports and
// the current Measurement's settings when the user chose it, and turns the
// buttons back into the write-settings sequence, which the instrument sends
// only after the user agreed to the changes it lists.
#pragma once

#include "DeviceSettings.h"
#include "HardnessVocabulary.h"
#include "InstrumentPayloads.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "Instrument.h"

class ArchiveStore;
class NavButton;
class PopupMenu;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class UserPrompts;
namespace Ui {
class MainWindow;
}

struct SettingsPanelWidgets {
    NavButton* scale = nullptr;         // pushButton_hardrank_type
    NavButton* material = nullptr;      // pushButton_material_type
    NavButton* unit = nullptr;          // pushButton_hardrank_unit
    NavButton* impactDevice = nullptr;  // pushButton_impact_dev
    NavButton* direction = nullptr;     // pushButton_impact_direction
    QSpinBox* impacts = nullptr;        // spinBox_times
    QDoubleSpinBox* upper = nullptr;    // SpinBox_Hi
    QDoubleSpinBox* lower = nullptr;    // SpinBox_Low
};

class SettingsPanel : public QObject
{
    Q_OBJECT

public:
    // Builds the ten popup menus on the vocabulary's lists (as children of
    // the form's widgets) and attaches the fixed ones. `placeholder` is the
    // text of a button with nothing chosen.
    SettingsPanel(ArchiveStore& store, Instrument& instrument, Ui::MainWindow* ui, UserPrompts& prompts,
                  const QString& placeholder, QObject* parent = nullptr);

    // The window's slots for the settings panel, forwarded here.
    void readSettingClicked();
    void writeSettingClicked();
    // The current Measurement's settings (or the instrument's when there is
    // none) on the buttons and limit boxes.
    void showMeasurementSettings();

    // Entry j of list i was chosen (lists in HardnessVocabulary::Menu order).
    void choose(int list, int entry);

    // Shows a settings report on the buttons and boxes. A code 0 in a field
    // shows the placeholder for that field.
    void showReport(const DeviceSettings& report);

    // Attaches the material and unit popups that the texts now on the scale
    // and material buttons call for, for texts set from outside the panel
    // (a Measurement's settings shown on selection). Without a scale system
    // the popups stay as they are.
    void refreshMenus();

    // The limit range of the unit on the unit button, applied to both limit
    // boxes, with its maximum and minimum as the limits; nothing when the
    // button shows no unit.
    void applyLimitRange();
    // Shows the limits exactly: each box gets the range of the unit shown (the
    // boxes' start range without one), widened to hold its value; a value the
    // unit does not permit is marked with a warning colour and a tooltip
    // naming the unit's range. Crossed limits (lower above upper) are shown
    // as they are, both marked: a write would send them as they stand.
    void showLimits(double upper, double lower);
    // Keeps upper >= lower after either box changed.
    void upperChanged(double value);
    void lowerChanged(double value);

    // The settings as the buttons and boxes show them: a text that is not in
    // its list (the placeholder) gives code 0, which the sequence leaves out.
    payloads::SettingsToWrite settingsToWrite() const;

signals:
    // The buttons and boxes were written (tests count these).
    void settingsShown();
    // A text for the message line.
    void message(const QString& text);

private:
    QStringList list(int i) const { return m_lists.value(i); }
    void setUnitMenu(int list);
    void buildMenus();
    void showSource(const QString& text, const QString& tooltip);
    void writeCompared(const QList<Instrument::Change>& changes);
    void writeChecked(const QList<quint8>& differing);
    // The label the panel shows beside a written field (30 xx).
    QString fieldLabel(quint8 field) const;

    ArchiveStore& m_store;
    Instrument& m_instrument;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    QLabel* m_source = nullptr;
    SettingsPanelWidgets w;
    QString m_placeholder;
    HardnessVocabulary m_vocabulary;
    QList<QStringList> m_lists;
    QList<PopupMenu*> m_menus;
    LimitRange m_startRange;
    // Limits being shown: the order rule waits until both are in.
    bool m_showing = false;
};
