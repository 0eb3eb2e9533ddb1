// The rename dialog: a line edit above "确定" and "取消". The caller places
// the form in a dialog of its own and keeps the string.
#pragma once

#include <QWidget>

namespace Ui {
class FormRename;
}

class FormRename : public QWidget
{
    Q_OBJECT

public:
    // The line edit starts with *text; "确定" writes it back, "取消" leaves
    // *text as it was. Either closes the dialog.
    explicit FormRename(QString* text, QWidget* parent = nullptr);
    ~FormRename() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void closeDialog();

    Ui::FormRename* ui;
    QString* name;
};
