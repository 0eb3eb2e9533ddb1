#include "cli.h"

#include "cli_device.h"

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
    return isDeviceCommandLine(argc, argv);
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
    addDeviceOptions(parser);
    parser.process(app);  // --help and --version print and exit here
    if (hasDeviceAction(parser))
        return runDeviceAction(parser);
    return 0;
}

}  // namespace cli
