// The name dialog of a new Archive.
#include "FormNewTable.h"

#include "ui_FormNewTable.h"

#include <QDialog>

FormNewTable::FormNewTable(QString* text, int* result, QWidget* parent)
    : QWidget(parent),
      ui(new Ui::FormNewTable),
      name(text),
      confirmed(result)
{
    ui->setupUi(this);
    // Both pointers are dereferenced without checks and are not owned, so they must stay valid for
    // the form's whole life.
    ui->lineEdit->setText(*name);
    ui->lineEdit->setAccessibleName(tr("档案名称"));
}

FormNewTable::~FormNewTable()
{
    delete ui;
}

void FormNewTable::on_pushButton_clicked()
{
    *name = ui->lineEdit->text();
    *confirmed = 0;
    close();
    // The values are written before accept(), so they are in place when the dialog's exec()
    // returns.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
    else
        window()->close();
}
