// tesmara's command-line mode: data-file and instrument commands that run
// without a window and report errors as one line on standard error.
#pragma once

namespace cli {

// True when the arguments ask for a command-line action (anything but the
// options the window itself understands).
bool isCommandLine(int argc, char* argv[]);

// Runs the command and returns the process exit code.
int run(int argc, char* argv[]);

}  // namespace cli
