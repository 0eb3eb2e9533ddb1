// The workbench's start-up: application object, font, translations, window.
#pragma once

#include "ProgramFolders.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class MainWindow;
class UserPrompts;

// Starts the workbench window and runs the event loop; returns its exit code.
// A data file named on the command line (tesmara FILE.dat, as a file
// manager's "Open with" starts it) is opened into the window at once. A
// problem with the per-user folder is shown to the user once the window is up.
int runWorkbench(int argc, char* argv[], UserFolderProblem userFolderProblem = UserFolderProblem::None);

// The window as tesmara starts it from its arguments, shown: --port NAME
// connects to that port instead of the search; then MainWindow::startUp()
// offers a recovery copy and opens a data file among the arguments.
std::unique_ptr<MainWindow> startWorkbenchWindow(UserPrompts& prompts, const QStringList& arguments);

// The data file among the window's arguments: the first one that is neither an
// option nor the value of --port or --timeout; empty when there is none.
QString dataFileArgument(const QStringList& arguments);
// The value of --port NAME (or --port=NAME) among the window's arguments,
// empty when there is none: the window connects to it instead of searching.
QString portArgument(const QStringList& arguments);

// The steps of start-up, shared with the tools that show the window the way
// the program does (the language and its translators: ProgramLanguage.h).

// Maps "Consolas", the interface's font, to faces a Linux machine has: a
// monospaced face first, then CJK faces for the Chinese glyphs.
void installFontSubstitutions();
// The application-wide font: "Consolas", 12 points, normal weight, upright.
void applyApplicationFont();
// The name the desktop shows for the workbench's windows and boxes (task
// bars, untitled boxes): the desktop entry's name in the interface language,
// the same text as the main window's title. Call after the translators.
void setWorkbenchDisplayName();
