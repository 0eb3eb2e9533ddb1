// Entry point of tesmara: the command-line tools run without any window; the
// workbench otherwise starts as a desktop program.
#include "ProgramFolders.h"
#include "cli.h"
#include "startup.h"

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    // Every reading carries a local date-time, and Qt converts each one through
    // the C library. With TZ unset, glibc re-reads /etc/localtime on every
    // conversion, which makes opening a large data file about 14 times slower.
    // ":/etc/localtime" names the same zone and lets glibc load it once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));

    // The desktop entry starts the workbench with --user-folder: it then works
    // in the per-user folder, and a file it is given still opens.
    StartArguments start(argc, argv);
    if (start.userFolderProblem() != UserFolderProblem::None)
        qWarning("tesmara: cannot use the per-user folder %s; working in %s", qPrintable(userFolder()),
                 qPrintable(QDir::currentPath()));

    if (cli::isCommandLine(start.argc(), start.argv()))
        return cli::run(start.argc(), start.argv());
    return runWorkbench(start.argc(), start.argv(), start.userFolderProblem());
}
