// The updater's interface language. Its texts are English or Chinese source
// texts; an English translation file of its own makes them all English when
// the workbench's "config.cfg" names English. Only the language field of that
// record is used.
#pragma once

#include <QString>

#include <memory>

class QTranslator;

inline constexpr char kUpdaterEnglishFile[] = "flavet_EN.qm";

// True when the configuration file at configPath loads and its language is 1
// (English); a missing, empty or damaged file means the built-in texts.
bool updaterWantsEnglish(const QString& configPath);

// Installs the English translation from qmPath when configPath asks for it;
// the translator stays installed while the returned object lives (null when
// nothing was installed: Chinese or untranslated, or the file did not load).
std::unique_ptr<QTranslator> installUpdaterTranslation(const QString& configPath, const QString& qmPath);
