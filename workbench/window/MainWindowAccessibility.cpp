// What screen readers and UI automation find the window's controls by. A
// button or label that shows text is found by that text (Qt's accessibility
// takes it as the name while none is set), so only the controls without text
// get a name here; spin boxes are named by the label beside them.
#include "MainWindow.h"

#include "ui_MainWindow.h"

void MainWindow::setupAccessibleNames()
{
    const struct {
        QWidget* widget;
        QString name;
        QString description;
    } named[] = {
        {ui->treeWidget, tr("档案列表"), tr("档案及其测量；选中一个测量即在数据表、统计和图表中显示")},
        {ui->tableWidget, tr("测量数据表"), tr("当前测量的读数：编号、日期时间、数据；右键菜单可复制、删除和标记")},
        {ui->label_8, tr("测量图片"), QString()},
        {ui->pushButton_minwindow, tr("最小化"), QString()},
        {ui->pushButton_maxwindow, tr("最大化"), QString()},
        {ui->pushButton_closewindow, tr("关闭"), QString()},
        {ui->label_logo, tr("标志"), QString()},
    };
    for (const auto& n : named) {
        n.widget->setAccessibleName(n.name);
        if (!n.description.isEmpty())
            n.widget->setAccessibleDescription(n.description);
    }
    ui->label_16->setBuddy(ui->SpinBox_Hi);
    ui->label_17->setBuddy(ui->SpinBox_Low);
    ui->label_7->setBuddy(ui->spinBox_times);
}
