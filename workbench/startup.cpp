#include "startup.h"

#include <QApplication>
#include <QMainWindow>

int runWorkbench(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QObject::tr("QH77 里氏硬度计"));
    window.resize(1292, 832);
    window.show();
    return app.exec();
}
