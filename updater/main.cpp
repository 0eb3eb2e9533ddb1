// Entry point of flavet, the firmware updater: the window, or with --info or
// --upgrade a headless run that prints its results and exits.
#include "CommandLine.h"
#include "DFUMain.h"
#include "DevicePorts.h"
#include "FontStandIns.h"
#include "HiDpiPictures.h"
#include "NavButton.h"
#include "PortAccess.h"
#include "ProgramFolders.h"
#include "UpdaterLanguage.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"

#include "AppConfig.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    // From its desktop entry the updater works in the per-user folder, which
    // the workbench shares ("config.ini"); started by the workbench it simply
    // inherits that folder as its working directory.
    StartArguments start(argc, argv);
    argc = start.argc();
    argv = start.argv();
    if (start.userFolderProblem() != UserFolderProblem::None)
        qWarning("flavet: cannot use the per-user folder %s; working in %s", qPrintable(userFolder()),
                 qPrintable(QDir::currentPath()));

    // The headless modes run without a display, so they get no QApplication.
    std::unique_ptr<QCoreApplication> app;
    // A desktop scaled by 1.5 or 2 (or QT_SCALE_FACTOR) shows the same layout, sharp.
    enableHighDpi();
    if (wantsHeadless(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandLineOptions options;
    const QString problem = parseCommandLine(QCoreApplication::arguments().mid(1), &options);
    if (!problem.isEmpty()) {
        err << "flavet: " << problem << '\n' << kFlavetUsage;
        return ExitFailure;
    }
    if (options.help) {
        out << kFlavetUsage;
        return ExitOk;
    }

    SystemPortSource ports;
    if (options.headless()) {
        // The command line speaks English; the link's texts for the user (why
        // a port did not open) are translated from the English file shipped
        // with it (beside it in the build, in the share folder when installed).
        const std::unique_ptr<QTranslator> english = portAccessTranslator(
            QStringLiteral("EN"),
            programFileFolder(QStringLiteral("EN.qm"), QCoreApplication::applicationDirPath()));
        if (english)
            QCoreApplication::installTranslator(english.get());
        // Standard error carries the run's own failure lines; the developers'
        // debug lines stay out unless QT_LOGGING_RULES asks for them.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        return runCommandLine(options, ports, out, err);
    }

    // The window's "Consolas" 12 pt is the application's font, with the same
    // stand-ins as in the workbench, and its language the workbench's.
    installConsolasApplicationFont(12);
    const auto translators = installUpdaterTranslations(updaterLanguage(QString::fromLatin1(kConfigFileName)));
    // Untitled boxes and the task bar show this name, never the executable's.
    setUpdaterDisplayName();
    // Ties the window to its desktop entry and takes the installed launcher icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.nolvar.qh77.flavet"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.nolvar.qh77.flavet")));
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    DialogPrompts prompts;
    DFUMain window(prompts, ports, options.port);
    centreWindow(&window);
    window.show();
    const QString folderProblem = start.userFolderProblemText();
    if (!folderProblem.isEmpty())
        prompts.message(UserPrompts::Severity::Warning, QString(), folderProblem);
    return app->exec();
}
