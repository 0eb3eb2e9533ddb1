// tesmara's test-block commands: the blocks a laboratory keeps, a
// verification run from typed values and the log of runs, on the same files
// as the window (the working folder, or the per-user folder with
// --user-folder).
#pragma once

namespace cli {

bool isVerificationCommandLine(int argc, char* argv[]);
// Exit status: 0 done (a run that passed), 1 a run that failed, 2 wrong
// arguments or a file that could not be read or written.
int runVerification(int argc, char* argv[]);

}  // namespace cli
