#include "UpdaterLanguage.h"

#include "AppConfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

bool updaterWantsEnglish(const QString& configPath)
{
    const ConfigFileRead read = readConfigFile(configPath);
    return read.status == ConfigFileStatus::Loaded && read.config.language == 1;
}

std::unique_ptr<QTranslator> installUpdaterTranslation(const QString& configPath, const QString& qmPath)
{
    if (!updaterWantsEnglish(configPath))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qmPath)) {
        qDebug() << "flavet: the English texts" << qmPath << "do not load; the built-in texts stay";
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
