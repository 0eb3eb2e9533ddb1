/*
 * Builds the add or edit dialog for one test block and turns its fields back into a TestBlock.
 * block() reads the widgets afresh on every call. update() runs on each change that can alter the
 * default tolerances or the OK state, and refills the tolerance boxes with the defaults while the
 * block's own tolerance is off. accept() passes the block to the commit function and closes only
 * if that returns true.
 */
#include "BlockForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One decimal, from 0 up to max. An untouched certified value of 0 therefore keeps OK disabled.
QDoubleSpinBox* spinBox(QWidget* parent, const char* name, double max, const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setRange(0, max);
    box->setSuffix(suffix);
    return box;
}

}  // namespace

// The retired flag has no field in the form; it is kept from the given block, so editing does not
// change it.
BlockForm::BlockForm(const verification::TestBlock& block, bool editing, Commit commit, QWidget* parent)
    : QDialog(parent),
      m_commit(std::move(commit)),
      m_retired(block.retired)
{
    setObjectName(QStringLiteral("blockForm"));
    setWindowTitle(editing ? tr("编辑试块") : tr("添加试块"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addLayout(fields);

    const QString hl = QStringLiteral(" HL");
    m_id = new QLineEdit(block.id, this);
    m_id->setObjectName(QStringLiteral("blockId"));
    // Read-only when editing, so an existing block's identifier, which logged runs name, cannot
    // change.
    m_id->setReadOnly(editing);
    fields->addRow(tr("编号"), m_id);
    m_certified = spinBox(this, "blockCertified", 1200, hl);
    m_certified->setValue(block.certified);
    fields->addRow(tr("标称值"), m_certified);
    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("blockDevice"));
    m_device->addItems(verification::deviceNames());
    // Code 0 (unknown device) shows as the first entry, D. Codes 1 to 6 map to indices 0 to 5,
    // which block() reverses by adding one.
    m_device->setCurrentIndex(qMax(0, int(block.device) - 1));
    fields->addRow(tr("冲击装置"), m_device);
    m_uncertainty = spinBox(this, "blockUncertainty", 100, hl);
    m_uncertainty->setValue(block.uncertainty);
    fields->addRow(tr("不确定度"), m_uncertainty);
    // A block without a valid date starts with an expiry a year from today.
    m_expires = new QDateEdit(block.expires.isValid() ? block.expires : QDate::currentDate().addYears(1), this);
    m_expires->setObjectName(QStringLiteral("blockExpires"));
    m_expires->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_expires->setCalendarPopup(true);
    fields->addRow(tr("有效期至"), m_expires);

    m_own = new QCheckBox(tr("使用本试块自己的允许值"), this);
    m_own->setObjectName(QStringLiteral("blockOwnTolerance"));
    m_own->setChecked(block.tolerance.has_value());
    fields->addRow(m_own);
    // The tolerance boxes start from the block's own tolerance or, without one, its defaults.
    const verification::Tolerance tolerance = block.toleranceUsed();
    m_error = spinBox(this, "blockToleranceError", 100, hl);
    m_error->setPrefix(QStringLiteral("± "));
    m_error->setValue(tolerance.error);
    fields->addRow(tr("允许误差"), m_error);
    m_repeatability = spinBox(this, "blockToleranceRepeatability", 100, hl);
    m_repeatability->setValue(tolerance.repeatability);
    fields->addRow(tr("允许重复性"), m_repeatability);
    m_defaults = new QLabel(this);
    m_defaults->setObjectName(QStringLiteral("blockDefaults"));
    m_defaults->setWordWrap(true);
    fields->addRow(m_defaults);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("blockOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("blockCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &BlockForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BlockForm::reject);

    // Uncertainty and expiry are not connected: they change neither the defaults nor whether OK is
    // allowed.
    connect(m_id, &QLineEdit::textChanged, this, &BlockForm::update);
    connect(m_certified, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &BlockForm::update);
    connect(m_device, qOverload<int>(&QComboBox::currentIndexChanged), this, &BlockForm::update);
    connect(m_own, &QCheckBox::toggled, this, &BlockForm::update);
    // Run once so the boxes, the defaults label and OK reflect the starting block.
    update();
}

verification::TestBlock BlockForm::block() const
{
    verification::TestBlock b;
    b.id = m_id->text().trimmed();
    b.certified = m_certified->value();
    b.device = quint8(m_device->currentIndex() + 1);
    b.uncertainty = m_uncertainty->value();
    b.expires = m_expires->date();
    if (m_own->isChecked())
        b.tolerance = verification::Tolerance{m_error->value(), m_repeatability->value()};
    b.retired = m_retired;
    return b;
}

void BlockForm::update()
{
    const verification::TestBlock b = block();
    const verification::Tolerance defaults = verification::defaultTolerance(b.device, b.certified);
    // Turning the checkbox on leaves the defaults in the boxes as a starting point for the block's
    // own values.
    m_error->setEnabled(m_own->isChecked());
    m_repeatability->setEnabled(m_own->isChecked());
    if (!m_own->isChecked()) {
        m_error->setValue(defaults.error);
        m_repeatability->setValue(defaults.repeatability);
    }
    m_defaults->setText(tr("默认允许值：误差 ±%1 HL，重复性 %2 HL").arg(defaults.error).arg(defaults.repeatability));
    // A block needs a name and a certified value; the rest has a value always.
    m_ok->setEnabled(!b.id.isEmpty() && b.certified > 0);
}

void BlockForm::accept()
{
    // accept() can be reached without pressing OK, so the condition that disables the button is
    // checked here as well.
    if (!m_ok->isEnabled())
        return;
    // A failing commit, such as a duplicate identifier, leaves the dialog open with everything
    // typed. Without a commit function, OK just closes it.
    if (m_commit && !m_commit(block()))
        return;
    QDialog::accept();
}
