// tesmara's entry into the desktop program, in the fixed start-up order.
#include "startup.h"

#include "FontStandIns.h"
#include "HiDpiPictures.h"
#include "MainWindow.h"
#include "ProgramFolders.h"
#include "ProgramLanguage.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QTranslator>

void installFontSubstitutions()
{
    installConsolasStandIns();
}

void setWorkbenchDisplayName()
{
    QGuiApplication::setApplicationDisplayName(QCoreApplication::translate("MainWindow", "QH77 里氏硬度计"));
}

void applyApplicationFont()
{
    QFont font(QStringLiteral("Consolas"), 12, QFont::Normal, false);
    QApplication::setFont(font);
}

QString dataFileArgument(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--port") || a == QLatin1String("--timeout")) {
            ++i;  // its value
            continue;
        }
        if (a == QLatin1String("--"))  // everything after it is a file
            return arguments.value(i + 1);
        if (a.startsWith(QLatin1Char('-')))
            continue;
        return a;
    }
    return {};
}

QString portArgument(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--port"))
            return arguments.value(i + 1);
        if (a.startsWith(QLatin1String("--port=")))
            return a.mid(7);
    }
    return {};
}

std::unique_ptr<MainWindow> startWorkbenchWindow(UserPrompts& prompts, const QStringList& arguments)
{
    const QString port = portArgument(arguments);
    auto window = std::make_unique<MainWindow>(prompts, MainWindow::portFinderFor(port));
    window->setChosenPort(port);
    centreWindow(window.get());
    window->show();
    // Unsaved work of a run that ended unexpectedly comes first, then the
    // file named on the command line.
    window->startUp(dataFileArgument(arguments));
    return window;
}

int runWorkbench(int argc, char* argv[], UserFolderProblem userFolderProblem)
{
    // A desktop scaled by 1.5 or 2 (or QT_SCALE_FACTOR) shows the same layout, sharp.
    enableHighDpi();
    QApplication app(argc, argv);
    // Ties the window to its desktop entry (task bars, Wayland) and takes the
    // installed launcher icon; run from the build tree there is none.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.nolvar.qh77.tesmara"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.nolvar.qh77.tesmara")));
    installFontSubstitutions();
    applyApplicationFont();
    const auto translators = installTranslations(startupLanguage());
    // A box without a title shows this name, never the executable's.
    setWorkbenchDisplayName();

    DialogPrompts prompts;
    const std::unique_ptr<MainWindow> window = startWorkbenchWindow(prompts, QCoreApplication::arguments());
    if (userFolderProblem != UserFolderProblem::None)
        prompts.message(UserPrompts::Severity::Warning, QString(),
                        userFolderProblemText(userFolderProblem, userFolder(), QDir::currentPath()));
    return app.exec();
}
