/*
 * Thin wrappers that feed the updater's own translation file names and display name into the
 * shared program helpers.
 */
#include "UpdaterLanguage.h"

#include "DFUMain.h"
#include "ProgramTranslations.h"

#include <QGuiApplication>
#include <QTranslator>

qint32 updaterLanguage(const QString& configPath)
{
    return configuredLanguage(configPath);
}

std::vector<std::unique_ptr<QTranslator>> installUpdaterTranslations(qint32 language)
{
    // Destroying a returned translator removes it from the application, so the caller must keep
    // the vector alive while the window runs.
    return installProgramTranslations(language, {QString::fromLatin1(kUpdaterChineseFile)},
                                      {QStringLiteral("EN.qm"), QString::fromLatin1(kUpdaterEnglishFile)});
}

void setUpdaterDisplayName()
{
    QGuiApplication::setApplicationDisplayName(DFUMain::programName());
}
