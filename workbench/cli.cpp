#include "cli.h"

#include "cli_device.h"
#include "cli_export.h"
#include "startup.h"

#include "ArchiveFile.h"
#include "ArchiveJson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTranslator>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

// Options that switch tesmara into command-line mode.
const char* const kActions[] = {"--help", "-h", "--version", "--dump"};

// Standard error goes to /dev/null while it lives: reading a damaged picture
// makes libpng print its own complaint straight to file descriptor 2.
class QuietStderr {
public:
    QuietStderr() : m_saved(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr()
    {
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

// --dump FILE: the data file as JSON on standard output. A file that cannot be
// read at all gives one error line and exit 1; a file damaged inside its
// Archives gives what could be read, the damaged places on standard error and
// exit 1, so a script sees both the data and that it is incomplete.
int dumpDataFile(const QString& path)
{
    QString error;
    ReadReport report;
    std::optional<QList<Archive>> archives;
    {
        const QuietStderr quiet;
        archives = openArchiveFile(path, &error, &report);
    }
    QTextStream err(stderr);
    if (!archives) {
        err << "tesmara: " << error << '\n';
        return 1;
    }
    QFile out;
    const QByteArray json = archivesToJson(*archives);
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(json) != json.size() || !out.flush()) {
        err << "tesmara: " << out.errorString() << '\n';
        return 1;
    }
    if (report.ignoredTrailingBytes > 0)
        err << "tesmara: " << path << ": " << report.ignoredTrailingBytes << " bytes after the last Archive ignored\n";
    if (!report.isDamaged())
        return 0;
    err << "tesmara: " << path << ": damaged; printed what could be read. Damaged:\n";
    for (const QString& line : report.summaryLines())
        err << "tesmara:   " << line << '\n';
    return 1;
}

}  // namespace

bool isCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* action : kActions)
            if (std::strcmp(argv[i], action) == 0)
                return true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--dump=", 7) == 0)
            return true;
    return isDeviceCommandLine(argc, argv) || isExportCommandLine(argc, argv);
}

int run(int argc, char* argv[])
{
    // The reports need a GUI application (fonts, pictures); they set up their own.
    if (isExportCommandLine(argc, argv))
        return runExport(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tesmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QH77_VERSION));
    // Messages such as a damaged file's description are the workbench's own
    // texts: they follow the language of "config.cfg" as the window does.
    const auto translators = installTranslations(startupLanguage());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QH77 hardness tester workbench"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Print the data file FILE as JSON and exit."),
                                  QStringLiteral("FILE"));
    parser.addOption(dump);
    // Handled before anything else (ProgramFolders.h); declared for --help.
    parser.addOption({QStringLiteral("user-folder"),
                      QStringLiteral("Work in the per-user folder (~/.local/share/qh77), as when started from the "
                                     "desktop menu; file arguments keep naming the same files.")});
    addDeviceOptions(parser);
    addExportOptions(parser);
    parser.process(app);  // --help and --version print and exit here
    if (parser.isSet(dump))
        return dumpDataFile(parser.value(dump));
    if (hasDeviceAction(parser))
        return runDeviceAction(parser);
    return 0;
}

}  // namespace cli
