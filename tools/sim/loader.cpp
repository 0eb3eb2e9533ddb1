#include "loader.h"

#include <QTextStream>

int runLoader(int, const QStringList&)
{
    QTextStream(stderr) << "loader mode is not available in this build\n";
    return 2;
}
