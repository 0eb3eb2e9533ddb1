// The current Measurement's test record: a compact form in the notes area
// beside the settings (sample, customer, place, position, operator,
// standard …) that ends with the window's notes editor, now the record's
// notes. What is
// typed reaches the store at once, and the typing in a field until it is
// finished (Return, or the focus leaving it) is one undoable step; the form
// shows whatever the store says the current record is, after any change,
// undo or redo.
#pragma once

#include "TestRecord.h"

#include <QObject>
#include <QVector>

class ArchiveStore;
class QComboBox;
class QLineEdit;
class QFormLayout;
class QPushButton;
class QWidget;
class StoreEdits;
struct AppConfig;
namespace Ui {
class MainWindow;
}

class RecordPanel : public QObject
{
    Q_OBJECT

public:
    RecordPanel(StoreEdits& edits, Ui::MainWindow* ui, const AppConfig& config, QObject* parent = nullptr);

    // The form in the notes area ("widget_record").
    QWidget* form() const { return m_form; }

    // "复制上一测量的记录": the record of the Measurement above the current
    // one in its Archive, into the current one (its own position on the
    // piece stays: a series of positions on one piece shares the rest). One
    // step; nothing without a Measurement above.
    void copyPreviousRecord();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The current Measurement's record into the form.
    void show();
    // The field `index` (testRecordKeys()) of the shown Measurement's record
    // set from its editor when it changed, in the typing run `run` (0: a
    // step of its own).
    void commit(int index, int run);
    // The record with field `index` changed; a first entry into an empty
    // record fills the operator with the settings' tester name.
    TestRecord changed(const TestRecord& record, int index) const;
    std::pair<int, int> shownPosition() const;

    StoreEdits& m_edits;
    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    const AppConfig& m_config;
    QWidget* m_form = nullptr;
    // One editor per key; null at the standard's and the notes' places.
    QVector<QLineEdit*> m_lines;
    QComboBox* m_standard = nullptr;
    QPushButton* m_copy = nullptr;
    QFormLayout* m_fields = nullptr;
    QWidget* m_viewport = nullptr;
    // The widest label and the narrowest a field may be: beside each other
    // when both fit the area, else each label over its field.
    int m_labelWidth = 0;
    int m_fieldWidth = 0;
    void fitRows();
    // The Measurement the form shows, by identity: an edit finished after
    // the current item changed still goes to the one it was made on.
    quint64 m_shown = 0;
    // The current run of typing; a new one when a field is finished.
    int m_run = 1;
    // The form being filled from the store (the notes' changes are not the
    // user's then).
    bool m_showing = false;
};
