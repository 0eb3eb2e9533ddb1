// The settings panel's slots: reading and writing the instrument's settings,
// showing its report, and the limit order. The rules live in SettingsPanel.
#include "MainWindow.h"

#include "DeviceSettings.h"
#include "InstrumentPayloads.h"
#include "SerialHandle.h"
#include "SettingsPanel.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QDebug>

void MainWindow::setupSettingsPanel()
{
    SettingsPanelWidgets w;
    w.scale = ui->pushButton_hardrank_type;
    w.material = ui->pushButton_material_type;
    w.unit = ui->pushButton_hardrank_unit;
    w.impactDevice = ui->pushButton_impact_dev;
    w.direction = ui->pushButton_impact_direction;
    w.impacts = ui->spinBox_times;
    w.upper = ui->SpinBox_Hi;
    w.lower = ui->SpinBox_Low;
    settingsPanel = new SettingsPanel(w, placeholderText, this);
    settingsPanel->setObjectName(QStringLiteral("settingsPanel"));
}

void MainWindow::handleUpdateSetting(QByteArray s)
{
    const std::optional<DeviceSettings> report = DeviceSettings::fromReport(s);
    if (!report)
        return;
    instrumentSettings.scale = report->scale;
    instrumentSettings.material = report->material;
    instrumentSettings.impactDevice = report->impactDevice;
    instrumentSettings.impactDirection = report->impactDirection;
    instrumentSettings.unit = report->unit;
    settingsPanel->showReport(*report);
    instrumentSettings.upperLimit = report->upperLimit();
    instrumentSettings.lowerLimit = report->lowerLimit();
}

void MainWindow::on_pushButton_read_setting_clicked()
{
    if (!serialHandle->isPortOpen()) {
        prompts.inform(tr("请先连接设备"));
        return;
    }
    serialHandle->sendFrame(payloads::readSettings());
}

void MainWindow::on_pushButton_write_setting_clicked()
{
    if (!serialHandle->isPortOpen()) {
        prompts.inform(tr("请先连接设备"));
        return;
    }
    const payloads::SettingsToWrite settings = settingsPanel->settingsToWrite();
    // The limits only mean something in a scale system and a unit: written
    // without them they would arrive as 0 and wipe the instrument's limits.
    QStringList missing;
    if (settings.scale == 0)
        missing << ui->label_18->text();
    if (settings.unit == 0)
        missing << ui->label_4->text();
    if (!missing.isEmpty()) {
        prompts.inform(tr("请先选择%1，再写入设备。没有写入任何设置。").arg(missing.join(tr("、"))));
        return;
    }
    // The instrument keeps each limit in 16 bits (tenths in the hardness
    // system): a larger value would arrive as a different, wrapped number.
    if (!payloads::limitFits(settings.upperLimit, settings.scale) ||
        !payloads::limitFits(settings.lowerLimit, settings.scale)) {
        prompts.inform(
            tr("阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），"
               "请修改阈值后再写入。没有写入任何设置。"));
        return;
    }
    for (const payloads::LabelledPayload& p : payloads::writeSettings(settings)) {
        qDebug().noquote() << p.label;
        serialHandle->sendFrame(p.payload);
    }
}

void MainWindow::on_SpinBox_Hi_valueChanged(double value)
{
    if (settingsPanel)
        settingsPanel->upperChanged(value);
}

void MainWindow::on_SpinBox_Low_valueChanged(double value)
{
    if (settingsPanel)
        settingsPanel->lowerChanged(value);
}
