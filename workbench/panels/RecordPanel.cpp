// The record form and the notes editor, following the store.
#include "RecordPanel.h"

#include "AppConfig.h"
#include "ArchiveStore.h"
#include "StoreEdits.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr int kOperatorIndex = 6;
constexpr int kNotesIndex = 11;

const TestStandard kStandards[] = {TestStandard::None, TestStandard::Iso16859_1, TestStandard::AstmA956,
                                   TestStandard::GbT17394_1};

}  // namespace

RecordPanel::RecordPanel(StoreEdits& edits, Ui::MainWindow* form, const AppConfig& config, QObject* parent)
    : QObject(parent),
      m_edits(edits),
      m_store(edits.store()),
      ui(form),
      m_config(config)
{
    // In the notes area beside the settings: the fields, then the notes
    // editor, in a form that scrolls (each label goes over its field when
    // the area is too narrow for the widest label beside a field, as in
    // English).
    auto* scroll = new QScrollArea(ui->widget_4);
    scroll->setObjectName(QStringLiteral("scrollArea_record"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form = new QWidget(scroll);
    m_form->setObjectName(QStringLiteral("widget_record"));
    auto* fields = new QFormLayout(m_form);
    m_fields = fields;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->setVerticalSpacing(4);

    m_copy = new QPushButton(tr("复制上一测量的记录"), m_form);
    m_copy->setObjectName(QStringLiteral("pushButton_copy_record"));
    m_copy->setToolTip(tr("把上一测量的记录复制到当前测量（测试位置除外）"));
    // Never what makes the form wider than its area; the tooltip says it all.
    m_copy->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_copy, &QPushButton::clicked, this, &RecordPanel::copyPreviousRecord);
    fields->addRow(m_copy);
    // A field narrower than this goes under its label instead.
    const int fieldWidth = m_form->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10;

    const QStringList keys = testRecordKeys();
    const QStringList labels = testRecordLabels();
    m_lines.resize(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        if (i == kNotesIndex) {
            // The window's notes editor becomes the record's notes field.
            ui->gridLayout_4->removeWidget(ui->plainTextEdit);
            ui->plainTextEdit->setParent(m_form);
            ui->plainTextEdit->setMinimumHeight(ui->plainTextEdit->fontMetrics().lineSpacing() * 4);
            ui->plainTextEdit->setMinimumWidth(fieldWidth);
            fields->addRow(labels.at(i), ui->plainTextEdit);
            continue;
        }
        if (i == kTestRecordStandardIndex) {
            m_standard = new QComboBox(m_form);
            m_standard->setObjectName(QStringLiteral("comboBox_record_standard"));
            m_standard->setMinimumWidth(fieldWidth);
            for (TestStandard s : kStandards)
                m_standard->addItem(s == TestStandard::None ? tr("无") : testStandardName(s));
            connect(m_standard, QOverload<int>::of(&QComboBox::activated), this, [this, i] {
                ++m_run;
                commit(i, 0);
            });
            fields->addRow(labels.at(i), m_standard);
            continue;
        }
        auto* line = new QLineEdit(m_form);
        line->setObjectName(QStringLiteral("lineEdit_record_") + keys.at(i));
        line->setMinimumWidth(fieldWidth);
        // Every change reaches the store at once (a save or an export
        // started from a button that takes no focus has it); the changes
        // until the field is finished are one step.
        // The verification fields are the workbench's to fill: shown, not edited.
        line->setReadOnly(i > kNotesIndex);
        connect(line, &QLineEdit::textEdited, this, [this, i] { commit(i, m_run); });
        connect(line, &QLineEdit::editingFinished, this, [this] { ++m_run; });
        fields->addRow(labels.at(i), line);
        m_lines[i] = line;
    }
    scroll->setWidget(m_form);
    m_fieldWidth = fieldWidth;
    for (const QString& label : labels)
        m_labelWidth = std::max(m_labelWidth, m_form->fontMetrics().horizontalAdvance(label));
    // A label wider than a narrow area breaks into lines rather than being cut.
    for (QLabel* label : m_form->findChildren<QLabel*>())
        label->setWordWrap(true);
    m_viewport = scroll->viewport();
    m_viewport->installEventFilter(this);
    fitRows();
    ui->gridLayout_4->addWidget(scroll, 0, 4, 5, 1);

    // The notes editor holds the record's notes, as the fields do: a run of
    // typing ends when the focus leaves it.
    ui->plainTextEdit->installEventFilter(this);
    connect(ui->plainTextEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            commit(kNotesIndex, m_run);
    });

    connect(&m_store, &ArchiveStore::currentChanged, this, &RecordPanel::show);
    connect(&m_store, &ArchiveStore::structureChanged, this, &RecordPanel::show);
    connect(&m_store, &ArchiveStore::recordChanged, this, [this](int a, int m) {
        if (m_store.isCurrent(a, m))
            show();
    });
    show();
}

void RecordPanel::fitRows()
{
    const int spacing = std::max(0, m_fields->horizontalSpacing()) + 8;
    const auto policy = m_labelWidth + spacing + m_fieldWidth > m_viewport->width() ? QFormLayout::WrapAllRows
                                                                                     : QFormLayout::DontWrapRows;
    if (m_fields->rowWrapPolicy() != policy)
        m_fields->setRowWrapPolicy(policy);
}

bool RecordPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fitRows();
    if (watched == ui->plainTextEdit && event->type() == QEvent::FocusOut)
        ++m_run;
    return QObject::eventFilter(watched, event);
}

std::pair<int, int> RecordPanel::shownPosition() const
{
    return m_store.measurementIndex(m_shown);
}

void RecordPanel::show()
{
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    const bool any = m_store.current() != nullptr;
    const quint64 shown = m_store.measurementId(a, m);
    if (shown != m_shown)
        ++m_run;  // typing on another Measurement is another step
    m_shown = shown;
    m_showing = true;
    const TestRecord record = m_store.record(a, m);
    const QStringList values = testRecordValues(record);
    for (int i = 0; i < m_lines.size(); ++i) {
        if (QLineEdit* line = m_lines.at(i)) {
            // Only a change: setting the same text would move the cursor of
            // the field being edited.
            if (line->text() != values.at(i))
                line->setText(values.at(i));
            line->setEnabled(any);
        }
    }
    // The operator a new record gets, shown until one is entered.
    m_lines.at(kOperatorIndex)->setPlaceholderText(record.isEmpty() ? m_config.testerName : QString());
    {
        const QSignalBlocker blocker(m_standard);
        m_standard->setCurrentIndex(int(std::find(std::begin(kStandards), std::end(kStandards), record.standard) -
                                        std::begin(kStandards)));
    }
    m_standard->setEnabled(any);
    if (ui->plainTextEdit->toPlainText() != record.notes)
        ui->plainTextEdit->setPlainText(record.notes);
    ui->plainTextEdit->setEnabled(any);
    m_showing = false;
    m_copy->setEnabled(any && m > 0);
}

TestRecord RecordPanel::changed(const TestRecord& record, int index) const
{
    TestRecord next = record;
    if (index == kTestRecordStandardIndex)
        next.standard = kStandards[qBound(0, m_standard->currentIndex(), int(std::size(kStandards)) - 1)];
    else if (index == kNotesIndex)
        next.notes = ui->plainTextEdit->toPlainText();
    else if (QString TestRecord::*field = testRecordText(index))
        next.*field = m_lines.at(index)->text();
    // The operator of a new record is the tester of the settings, unless
    // the user's first entry is the operator.
    if (record.isEmpty() && next != record && index != kOperatorIndex && next.operatorName.isEmpty())
        next.operatorName = m_config.testerName;
    return next;
}

void RecordPanel::commit(int index, int run)
{
    const auto [a, m] = shownPosition();
    if (!m_store.measurement(a, m))
        return;
    const TestRecord before = m_store.record(a, m);
    const TestRecord after = changed(before, index);
    if (after != before)
        m_edits.setRecord(a, m, after, QString(), run);
}

void RecordPanel::copyPreviousRecord()
{
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    if (!m_store.measurement(a, m) || m < 1)
        return;
    const TestRecord own = m_store.record(a, m);
    TestRecord copy = m_store.record(a, m - 1);
    // The position and the verification belong to this Measurement alone.
    copy.position = own.position;
    copy.verification = own.verification;
    copy.verificationOverdue = own.verificationOverdue;
    ++m_run;
    m_edits.setRecord(a, m, copy, tr("复制上一测量的记录"));
}
