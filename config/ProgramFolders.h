// Where both programs find the files they read by bare name, where they work
// when started from the desktop, and where the workbench puts its data by
// default. Started from a terminal in a folder of their files, the programs
// behave as they always did: every rule here only adds a fallback.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QTranslator;

// The option of the desktop entries: work in the per-user folder.
inline constexpr char kUserFolderOption[] = "--user-folder";

// The folder where an installation keeps the programs' translations and style
// sheets, found relative to the program's own folder (so a relocated prefix
// works), or an empty string when there is none, as for a program run from
// the build tree.
QString installedShareFolder(const QString& applicationDir);

// The path to open for a file that the programs resolve against the working
// directory ("EN.qm", "QH77.qss"): the bare name when the file is there, else
// the copy beside the program, else the installed copy, else the bare name.
// The one-argument form takes the running program's folder (needs a
// QCoreApplication).
QString locateProgramFile(const QString& name, const QString& applicationDir);
QString locateProgramFile(const QString& name);

// The folder holding `name` for a file that a program takes from beside
// itself whatever the working directory (the English texts of the command
// lines): the program's folder, else the installed share folder; the
// program's folder when neither has the file.
QString programFileFolder(const QString& name, const QString& applicationDir);

// Loads a translation file located as above; false when it does not load (the
// translator then stays empty).
bool loadProgramTranslation(QTranslator& translator, const QString& name);
bool loadProgramTranslation(QTranslator& translator, const QString& name, const QString& applicationDir);

// The per-user folder in the platform's application data location, shared by
// both programs so that they still share "config.ini".
QString userFolder();

// Why the per-user folder could not become the working directory.
enum class UserFolderProblem { None, NoLocation, CannotCreate, CannotEnter };

// Creates the per-user folder when missing and makes it the working
// directory. False, with the reason in *problem, when that is impossible; the
// working directory is then unchanged.
bool enterUserFolder(UserFolderProblem* problem = nullptr);

// The message telling the user that the per-user folder could not be used and
// where the program works instead, in the language of the translators
// installed when it is called.
QString userFolderProblemText(UserFolderProblem problem, const QString& folder, const QString& workingDirectory);

// The program's arguments as main() received them, with kUserFolderOption
// taken care of: when it is present it is removed, the per-user folder
// becomes the working directory, and every other argument that names an
// existing file or folder relative to the start directory (a file given by
// the desktop, a data file on the command line) is made absolute first, so it
// still names the same file. Without the option nothing changes.
class StartArguments
{
public:
    StartArguments(int argc, char* argv[]);
    StartArguments(const StartArguments&) = delete;
    StartArguments& operator=(const StartArguments&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }
    bool userFolderRequested() const { return m_requested; }
    // Why the per-user folder could not be entered; None when it was (or was
    // not asked for). The program then works in the start directory.
    UserFolderProblem userFolderProblem() const { return m_problem; }
    // The message for the user, or an empty string when there is no problem;
    // call it once the translators are installed.
    QString userFolderProblemText() const;

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_argv;
    int m_argc = 0;
    bool m_requested = false;
    UserFolderProblem m_problem = UserFolderProblem::None;
};

// Whether a folder counts as writable for the data-folder rule.
using WritableCheck = std::function<bool(const QString& folder)>;
bool isWritableFolder(const QString& folder);

// The workbench's default data folder, ending with "/": the application
// directory followed by "/data/" where the application directory itself is
// writable (the data folder need not exist yet), otherwise a folder in the
// user's documents location.
QString defaultDataFolder(const QString& applicationDir, const WritableCheck& writable = isWritableFolder);
