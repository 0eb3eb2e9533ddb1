// tesmara's instrument commands on the command line: read records, settings
// and pictures, write settings, stream live readings, all without a window.
#pragma once

class QCommandLineParser;

namespace cli {

// True when the arguments hold one of the instrument actions (--read-all,
// --read-range, --read-settings, --write-settings, --read-pictures, --live).
// --port alone is not an action: the window takes it.
bool isDeviceCommandLine(int argc, char* argv[]);

// Declares the instrument options, so that --help lists them and the parser
// accepts them.
void addDeviceOptions(QCommandLineParser& parser);
bool hasDeviceAction(const QCommandLineParser& parser);
// Runs the one action given; needs a QCoreApplication. Returns the exit code:
// 0 done, 1 failed (port, time-out, file), 2 wrong arguments.
int runDeviceAction(const QCommandLineParser& parser);

}  // namespace cli
