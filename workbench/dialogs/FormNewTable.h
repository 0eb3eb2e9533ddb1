// The name dialog of "新建档案": a line edit and "确定". The caller places the
// form in a dialog of its own and keeps the string and the result flag.
#pragma once

#include <QWidget>

namespace Ui {
class FormNewTable;
}

class FormNewTable : public QWidget
{
    Q_OBJECT

public:
    // The line edit starts with *text. "确定" writes the line edit back into
    // *text, sets *result to 0 and closes the form with its dialog; the
    // caller starts *result at -1, so any other way of closing leaves it so.
    FormNewTable(QString* text, int* result, QWidget* parent = nullptr);
    ~FormNewTable() override;

private slots:
    void on_pushButton_clicked();

private:
    Ui::FormNewTable* ui;
    QString* name;
    int* confirmed;
};
