// The rename dialog of the tree's items.
#include "FormRename.h"

#include "ui_FormRename.h"

#include <QDialog>

FormRename::FormRename(QString* text, QWidget* parent) : QWidget(parent), ui(new Ui::FormRename), name(text)
{
    ui->setupUi(this);
    // The edit starts with the caller's string; name keeps the pointer so the OK slot can write
    // into that same QString.
    ui->lineEdit->setText(*name);
    ui->lineEdit->setAccessibleName(tr("名称"));
}

FormRename::~FormRename()
{
    delete ui;
}

void FormRename::on_pushButton_clicked()
{
    *name = ui->lineEdit->text();
    closeDialog();
}

void FormRename::on_pushButton_2_clicked()
{
    closeDialog();
}

void FormRename::closeDialog()
{
    // Both buttons end a hosting QDialog with Accepted, so only the caller's string tells OK from
    // cancel; any other host window is just closed.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(QDialog::Accepted);
    else
        window()->close();
}
