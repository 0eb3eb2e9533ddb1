// The workbench's start-up: application object, font, translations, window.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class QTranslator;

// Starts the workbench window and runs the event loop; returns its exit code.
// A data file named on the command line (tesmara FILE.dat, as a file
// manager's "Open with" starts it) is opened into the window at once.
int runWorkbench(int argc, char* argv[]);

// The data file among the window's arguments: the first one that is neither an
// option nor the value of --port or --timeout; empty when there is none.
QString dataFileArgument(const QStringList& arguments);

// The steps of start-up, shared with the tools that show the window the way
// the program does. All file names are resolved against the working directory.

// Maps "Consolas", the interface's font, to faces a Linux machine has: a
// monospaced face first, then CJK faces for the Chinese glyphs.
void installFontSubstitutions();
// The application-wide font: "Consolas", 12 points, normal weight, upright.
void applyApplicationFont();
// The language field of "config.cfg"; 0 when the file is absent, empty or damaged.
qint32 startupLanguage();
// Loads "ZH.qm" and "EN.qm" and installs by language: 1 English; 0 Chinese plus
// Qt's own "widgets_zh_cn.qm"; anything else none. A file that does not load
// leaves its translator empty. The translators stay installed while the
// returned objects live.
std::vector<std::unique_ptr<QTranslator>> installTranslations(qint32 language);
