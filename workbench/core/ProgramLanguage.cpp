// The language of "config.cfg" and the workbench's translators.
#include "ProgramLanguage.h"

#include "AppConfig.h"
#include "ProgramTranslations.h"

#include <QTranslator>

qint32 startupLanguage()
{
    return configuredLanguage(QString::fromLatin1(kConfigFileName));
}

std::vector<std::unique_ptr<QTranslator>> installTranslations(qint32 language)
{
    // Only the workbench's own file names are given here; choosing between them by language and
    // loading them are left to installProgramTranslations.
    return installProgramTranslations(language, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
}
