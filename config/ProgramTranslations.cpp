/*
 * Turns the configured language into installed translators: configuredLanguage reads the language
 * field through readConfigFile, and installProgramTranslations picks the file list for that
 * language, loads each file through loadProgramTranslation, installs it into QCoreApplication and
 * hands back the owning objects, whose lifetime keeps them installed.
 */
#include "ProgramTranslations.h"

#include "AppConfig.h"
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

qint32 configuredLanguage(const QString& configPath)
{
    const ConfigFileRead read = readConfigFile(configPath);
    // Any read status other than Loaded falls back to 0, so the Chinese files are chosen.
    return read.status == ConfigFileStatus::Loaded ? read.config.language : 0;
}

Translators installProgramTranslations(qint32 language, const QStringList& chinese, const QStringList& english)
{
    QStringList files;
    if (language == 1)
        files = english;
    else if (language == 0)
        files = chinese + QStringList{QString::fromLatin1(kQtChineseFile)};

    Translators installed;
    for (const QString& name : files) {
        auto translator = std::make_unique<QTranslator>();
        if (!loadProgramTranslation(*translator, name))
            qDebug() << "translation" << name << "does not load; its texts stay in their source language";
        // The translator is installed even when loading failed, so that an empty translator that
        // translates nothing is still kept in the returned list.
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
    }
    return installed;
}
