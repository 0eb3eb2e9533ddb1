// Entry point of flavet, the firmware updater.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QObject::tr("QH77 Device Firmware Upgrade tool"));
    window.resize(487, 242);
    window.show();
    return app.exec();
}
