// A workbench as a user runs it, for tst_recovery to kill: built and started
// like tesmara (the recovery question comes first), connected to the port
// given as the only argument. It prints "connected" once the link is up and
// one line per live reading as the window takes it in:
//   reading <value> <isNumber> <unit> <msecs since epoch> <text>
#include "MainWindow.h"
#include "NavButton.h"
#include "ScriptedPrompts.h"
#include "SerialHandle.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

using tesmara::SerialHandle;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: recovery_child PORT\n");
        return 2;
    }
    ScriptedPrompts prompts;
    MainWindow window(prompts, MainWindow::portFinderFor(QString::fromLocal8Bit(argv[1])));
    window.show();
    window.startUp(QString());

    auto* handler = window.findChild<tesmara::SerialHandle*>();
    QObject::connect(handler, &tesmara::SerialHandle::updateLiveData, [](const MeasureData_T& r) {
        std::printf("reading %.2f %d %d %lld %s\n", double(r.value), int(r.isNumber), int(r.unit),
                    static_cast<long long>(r.time.toDateTime().toMSecsSinceEpoch()), qPrintable(r.text));
        std::fflush(stdout);
    });
    window.findChild<NavButton*>(QStringLiteral("pushButton_connect"))->click();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.isConnected()) {
            std::printf("connected\n");
            std::fflush(stdout);
            poll.stop();
        }
    });
    poll.start(20);
    return app.exec();
}
