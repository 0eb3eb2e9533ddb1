// flavet's command line: reading the loader's version and identifier, and a
// whole upgrade, without a window, for service benches and production lines.
#pragma once

#include <QString>
#include <QStringList>

class PortSource;
class QTextStream;

struct CommandLineOptions {
    QString port;               // empty: the port found by the USB identifiers of config.ini
    bool info = false;          // --info
    QString upgradeFile;        // --upgrade FILE
    double timeoutSeconds = 0;  // --timeout; 0 takes the mode's default
    bool help = false;

    bool headless() const { return info || !upgradeFile.isEmpty(); }
};

// Exit codes of the headless modes.
enum CommandLineExit {
    ExitOk = 0,
    ExitCheckFailed = 1,  // the loader reported a failed firmware check (status 3)
    ExitTimeout = 2,      // no answer, or no block requested, within the timeout
    ExitFailure = 3       // bad options, no port, unusable image, link lost too early
};

extern const char kFlavetUsage[];

// How long an upgrade waits for the loader's next block request, on the
// command line (unless --timeout says otherwise) and in the window.
constexpr int kUpgradeTimeoutSeconds = 60;

// Whether the raw arguments ask for a headless mode (decides the kind of
// application object before it exists).
bool wantsHeadless(int argc, char* argv[]);

// Parses the arguments after the program name. Returns an error text, empty
// when they are good.
QString parseCommandLine(const QStringList& args, CommandLineOptions* options);

// Runs --info or --upgrade on the running QCoreApplication's thread and
// returns the exit code. Progress goes to `out`, failures to `err`.
int runCommandLine(const CommandLineOptions& options, PortSource& ports, QTextStream& out, QTextStream& err);
