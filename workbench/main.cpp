// Entry point of tesmara: the command-line tools run without any window; the
// workbench otherwise starts as a desktop program.
#include "cli.h"
#include "startup.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    // Every reading carries a local date-time, and Qt converts each one through
    // the C library. With TZ unset, glibc re-reads /etc/localtime on every
    // conversion, which makes opening a large data file about 14 times slower.
    // ":/etc/localtime" names the same zone and lets glibc load it once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));

    if (cli::isCommandLine(argc, argv))
        return cli::run(argc, argv);
    return runWorkbench(argc, argv);
}
