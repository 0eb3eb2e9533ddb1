#include "cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace cli {

namespace {

// Options that switch tesmara into command-line mode.
const char* const kActions[] = {"--help", "-h", "--version"};

}  // namespace

bool isCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* action : kActions)
            if (std::strcmp(argv[i], action) == 0)
                return true;
    return false;
}

int run(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tesmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QH77_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QH77 hardness tester workbench"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);  // --help and --version print and exit here
    return 0;
}

}  // namespace cli
