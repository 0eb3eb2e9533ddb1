// The export dialog's form: the user picks Excel (0), PDF (1) or CSV (2); OK writes the
// choice to where the caller points and closes the dialog, Cancel only closes.
#pragma once

#include <QWidget>

namespace Ui {
class FormExport;
}

class FormExport : public QWidget
{
    Q_OBJECT

public:
    explicit FormExport(QWidget* parent = nullptr);
    ~FormExport() override;

    // Where OK stores the combo box's index; null (the start) stores nothing.
    void setChoice(int* choice);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // Closes the form and the dialog that holds it, which ends its modal loop.
    void closeWithHost();

    Ui::FormExport* ui;
    int* choice = nullptr;
};
