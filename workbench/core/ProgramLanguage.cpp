// The language of "config.cfg" and the workbench's translators.
#include "ProgramLanguage.h"

#include "AppConfig.h"
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QTranslator>

qint32 startupLanguage()
{
    ConfigFileRead read = readConfigFile(QString::fromLatin1(kConfigFileName));
    return read.status == ConfigFileStatus::Loaded ? read.config.language : 0;
}

std::vector<std::unique_ptr<QTranslator>> installTranslations(qint32 language)
{
    auto chinese = std::make_unique<QTranslator>();
    auto english = std::make_unique<QTranslator>();
    (void)loadProgramTranslation(*chinese, QStringLiteral("ZH.qm"));
    (void)loadProgramTranslation(*english, QStringLiteral("EN.qm"));

    std::vector<std::unique_ptr<QTranslator>> installed;
    if (language == 1) {
        QCoreApplication::installTranslator(english.get());
        installed.push_back(std::move(english));
    } else if (language == 0) {
        QCoreApplication::installTranslator(chinese.get());
        installed.push_back(std::move(chinese));
        auto widgets = std::make_unique<QTranslator>();
        (void)loadProgramTranslation(*widgets, QStringLiteral("widgets_zh_cn.qm"));
        QCoreApplication::installTranslator(widgets.get());
        installed.push_back(std::move(widgets));
    }
    return installed;
}
