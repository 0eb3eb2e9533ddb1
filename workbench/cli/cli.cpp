#include "cli.h"

#include "cli_device.h"
#include "cli_export.h"
#include "cli_verify.h"

#include "ArchiveFile.h"
#include "ArchiveJson.h"
#include "RecordFile.h"
#include "ProgramLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// Options that switch tesmara into command-line mode.
const char* const kActions[] = {"--help", "-h", "--version", "--dump"};

// libpng prints its own complaint about a damaged picture with
// fprintf(stderr): while a hostile file is read, the C library's stderr stream
// points at /dev/null (glibc lets a program set it). File descriptor 2 itself
// stays open, so sanitizer reports, which are written to it directly, still show.
class QuietStdioStderr
{
public:
    QuietStdioStderr() : m_saved(stderr), m_null(std::fopen("/dev/null", "w"))
    {
        if (m_null)
            stderr = m_null;
    }
    ~QuietStdioStderr()
    {
        if (m_null) {
            stderr = m_saved;
            std::fclose(m_null);
        }
    }
    QuietStdioStderr(const QuietStdioStderr&) = delete;
    QuietStdioStderr& operator=(const QuietStdioStderr&) = delete;

private:
    FILE* m_saved;
    FILE* m_null;
};

// Qt's own messages are dropped while it lives: reading a damaged picture
// makes Qt's PNG reader pass libpng's warnings on as Qt warnings, which would
// add a second line to the one error line. Standard error itself stays open,
// so a sanitizer's report (written straight to it) still shows.
class QuietQtMessages
{
public:
    QuietQtMessages() : m_previous(qInstallMessageHandler(drop)) {}
    ~QuietQtMessages() { qInstallMessageHandler(m_previous); }
    QuietQtMessages(const QuietQtMessages&) = delete;
    QuietQtMessages& operator=(const QuietQtMessages&) = delete;

private:
    static void drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler m_previous;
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
    QByteArray sha256;
    {
        const QuietQtMessages quietQt;
        const QuietStdioStderr quietLibraries;
        archives = openArchiveFile(path, &error, &report, &sha256);
    }
    QTextStream err(stderr);
    if (!archives) {
        err << "tesmara: " << error << '\n';
        return 1;
    }
    // The test records from the record file beside it; a damaged one or
    // records that find no Measurement are said on standard error.
    const OpenedRecords records = openRecordFile(path, *archives, sha256);
    QFile out;
    const QByteArray json = archivesToJson(*archives, records.records);
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(json) != json.size() || !out.flush()) {
        err << "tesmara: " << out.errorString() << '\n';
        return 1;
    }
    if (report.ignoredTrailingBytes > 0)
        err << "tesmara: " << path << ": " << report.ignoredTrailingBytes << " bytes after the last Archive ignored\n";
    if (!records.problem.isEmpty())
        err << "tesmara: " << records.problem << '\n';
    if (!report.isDamaged())
        return records.problem.isEmpty() ? 0 : 1;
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
    return isDeviceCommandLine(argc, argv) || isExportCommandLine(argc, argv) || isVerificationCommandLine(argc, argv);
}

int run(int argc, char* argv[])
{
    // The reports need a GUI application (fonts, pictures); they set up their own.
    if (isExportCommandLine(argc, argv))
        return runExport(argc, argv);
    // Positional values (--verify ID VALUE…) that the option parser would refuse.
    if (isVerificationCommandLine(argc, argv))
        return runVerification(argc, argv);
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
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Print the data file FILE as JSON and exit."),
                                  QStringLiteral("FILE"));
    parser.addOption(dump);
    // Handled before anything else (ProgramFolders.h); declared for --help.
    parser.addOption({QStringLiteral("user-folder"),
                      QStringLiteral("Work in the per-user folder (~/.local/share/qh77), as when started from the "
                                     "desktop menu; file arguments keep naming the same files.")});
    // Handled before the parser (cli_verify.cpp); declared for --help.
    parser.addOption({QStringLiteral("blocks"), QStringLiteral("Print the test blocks as JSON.")});
    parser.addOption({QStringLiteral("add-block"),
                      QStringLiteral("Add a test block: --add-block ID CERTIFIED DEVICE EXPIRES [--uncertainty U] "
                                     "[--tolerance ERROR REPEATABILITY].")});
    parser.addOption({QStringLiteral("verify"),
                      QStringLiteral("Record a verification run from typed values: --verify ID VALUE...; prints it "
                                     "as JSON, exit 0 pass, 1 fail.")});
    parser.addOption({QStringLiteral("verification-log"), QStringLiteral("Print the verification log as JSON.")});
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
