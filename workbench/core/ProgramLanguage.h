// The language of the workbench's texts, for the window and the command line
// alike: the language field of "config.cfg" and the translators that show it.
// File names are resolved against the working directory; translations missing
// there come from beside the program or the installed share folder
// (ProgramFolders.h).
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class QTranslator;

// The language field of "config.cfg"; 0 when the file is absent, empty or damaged.
qint32 startupLanguage();
// Installs by language: 1 "EN.qm"; 0 "ZH.qm" (the Chinese of the few English
// source texts: report headings, file types) plus Qt's own "widgets_zh_cn.qm";
// anything else none. A file that does not load
// leaves its translator empty. The translators stay installed while the
// returned objects live.
std::vector<std::unique_ptr<QTranslator>> installTranslations(qint32 language);
