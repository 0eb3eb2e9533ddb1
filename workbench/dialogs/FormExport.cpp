// The export dialog's form.
#include "FormExport.h"

#include "ui_FormExport.h"

#include <QDialog>

FormExport::FormExport(QWidget* parent) : QWidget(parent), ui(new Ui::FormExport)
{
    ui->setupUi(this);
}

FormExport::~FormExport()
{
    delete ui;
}

void FormExport::setChoice(int* target)
{
    // Only the pointer is kept, so the int must stay alive until OK is pressed.
    choice = target;
}

void FormExport::on_pushButton_clicked()
{
    if (choice)
        *choice = ui->comboBox->currentIndex();
    closeWithHost();
}

void FormExport::on_pushButton_2_clicked()
{
    closeWithHost();
}

void FormExport::closeWithHost()
{
    close();
    QWidget* host = window();
    // A form shown as its own window is only closed. Otherwise its dialog is rejected even after
    // OK, so callers read the stored choice, not the result of exec().
    if (host == this)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(host))
        dialog->reject();  // ends exec(); the choice is already stored
    else
        host->close();
}
