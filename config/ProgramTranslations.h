// The interface language of both programs: the language field of the
// workbench's "config.cfg" (0 Chinese, 1 English) and the translators that
// show it. Each program names its own translation files; Qt's own texts
// (standard buttons, file dialogs) follow the same language.
#pragma once

#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class QTranslator;

// Qt's Chinese texts for its widgets (Debian's qttranslations5-l10n
// qtbase_zh_CN.qm, copied beside the programs under this name).
inline constexpr char kQtChineseFile[] = "widgets_zh_cn.qm";

using Translators = std::vector<std::unique_ptr<QTranslator>>;

// The language field of the configuration file at configPath; 0 (Chinese)
// when the file is absent, empty or damaged.
qint32 configuredLanguage(const QString& configPath);

// Loads each named file (found as locateProgramFile finds it: working
// directory, beside the program, installed share folder) and installs by
// language: 1 the English files; 0 the Chinese files, then Qt's own Chinese
// texts; anything else nothing. A file that does not load leaves its
// translator empty and is named in a debug line. Later files take precedence
// over earlier ones. The translators stay installed while the returned
// objects live.
Translators installProgramTranslations(qint32 language, const QStringList& chinese, const QStringList& english);
