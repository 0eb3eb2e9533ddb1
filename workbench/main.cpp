// Entry point of tesmara: the command-line tools run without any window; the
// workbench otherwise starts as a desktop program.
#include "cli.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    if (cli::isCommandLine(argc, argv))
        return cli::run(argc, argv);
    return runWorkbench(argc, argv);
}
