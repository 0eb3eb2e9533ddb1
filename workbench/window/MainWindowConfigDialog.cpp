// The settings dialog from the window's side: opening it on the window's
// record and applying the record it hands back.
#include "MainWindow.h"

#include "UI_Config.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDebug>

void MainWindow::on_pushButton_setting_clicked()
{
    const QByteArray blob = appConfigToBlob(config);
    auto* dialog = new UI_Config(prompts, QCoreApplication::applicationDirPath());
    // Each dialog lives until it is closed; the window only points at the last.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    settingsDialog = dialog;
    connect(dialog, &UI_Config::handleSettingConfig, this, &MainWindow::handleSettingConfig);
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (settingsDialog == dialog)
            settingsDialog = nullptr;
    });
    dialog->loadConfig(blob);
    dialog->setWindowModality(Qt::ApplicationModal);
    centreWindow(dialog, this);
    dialog->show();
}

void MainWindow::handleSettingConfig(QByteArray setting)
{
    const std::optional<AppConfig> read = appConfigFromBlob(setting);
    if (!read) {
        qDebug() << "handleSettingConfig: the settings record does not read; nothing changes";
        return;
    }
    const qint32 previousLanguage = config.language;
    config = *read;
    if (config.language == previousLanguage)
        return;
    // The running interface keeps its language; the note says when it
    // changes, wholly in the language chosen, down to its button.
    if (config.language == 0)
        prompts.note(QStringLiteral("信息"), QStringLiteral("语言设置会在软件下次启动时生效"), QStringLiteral("确定"));
    else if (config.language == 1)
        prompts.note(QStringLiteral("Note"),
                     QStringLiteral("The language Settings take effect the next time the software starts"),
                     QStringLiteral("OK"));
}
