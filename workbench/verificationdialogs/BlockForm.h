// The form of one test block, for adding a block or editing one: its
// identifier (fixed once the block exists: the log names it), certified
// value and impact device, uncertainty, expiry date, and either the default
// tolerances of its device and level or its own. OK hands the block to a
// commit function; when that fails (a duplicate, a file not written) the
// form stays open with everything typed.
#pragma once

#include "Verification.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BlockForm : public QDialog
{
    Q_OBJECT

public:
    using Commit = std::function<bool(const verification::TestBlock&)>;

    // `block` fills the form; `editing` keeps its identifier as it is.
    BlockForm(const verification::TestBlock& block, bool editing, Commit commit, QWidget* parent = nullptr);

    verification::TestBlock block() const;

    void accept() override;

private:
    void update();

    Commit m_commit;
    bool m_retired = false;
    QLineEdit* m_id = nullptr;
    QDoubleSpinBox* m_certified = nullptr;
    QComboBox* m_device = nullptr;
    QDoubleSpinBox* m_uncertainty = nullptr;
    QDateEdit* m_expires = nullptr;
    QCheckBox* m_own = nullptr;
    QDoubleSpinBox* m_error = nullptr;
    QDoubleSpinBox* m_repeatability = nullptr;
    QLabel* m_defaults = nullptr;
    QPushButton* m_ok = nullptr;
};
