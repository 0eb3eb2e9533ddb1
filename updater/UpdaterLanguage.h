// The updater's interface language, the workbench's: the language field of
// "config.cfg" (Chinese when the file is missing or damaged, English for 1).
// Its source texts are English; its own translation files make them Chinese
// or word them as the workbench's English interface does.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QTranslator;

inline constexpr char kUpdaterEnglishFile[] = "flavet_EN.qm";
inline constexpr char kUpdaterChineseFile[] = "flavet_ZH.qm";

// The language of the configuration file at configPath: 0 Chinese (also for
// a missing, empty or damaged file), 1 English, anything else the source texts.
qint32 updaterLanguage(const QString& configPath);

// Installs the window's translators for `language`: Chinese, flavet_ZH.qm and
// Qt's own Chinese texts; English, the workbench's EN.qm (the link's and the
// start-up's texts, which are Chinese sources) and flavet_EN.qm over it. Each
// file is found in the working directory, beside the program or in the
// installed share folder.
std::vector<std::unique_ptr<QTranslator>> installUpdaterTranslations(qint32 language);

// The name the desktop shows for the updater's window and untitled boxes:
// the desktop entry's name in the interface language (the translated window
// title). Call after the translators.
void setUpdaterDisplayName();
