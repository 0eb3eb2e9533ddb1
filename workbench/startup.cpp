// tesmara's entry into the desktop program, in the fixed start-up order.
#include "startup.h"

#include "AppConfig.h"
#include "FontStandIns.h"
#include "HiDpiPictures.h"
#include "MainWindow.h"
#include "ProgramFolders.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "cli_device.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QTranslator>

void installFontSubstitutions()
{
    installConsolasStandIns();
}

void applyApplicationFont()
{
    QFont font(QStringLiteral("Consolas"), 12, QFont::Normal, false);
    QApplication::setFont(font);
}

qint32 startupLanguage()
{
    ConfigFileRead read = readConfigFile(QString::fromLatin1(kConfigFileName));
    return read.status == ConfigFileStatus::Loaded ? read.config.language : 0;
}

std::vector<std::unique_ptr<QTranslator>> installTranslations(qint32 language)
{
    auto chinese = std::make_unique<QTranslator>();
    auto english = std::make_unique<QTranslator>();
    (void)loadProgramTranslation(*chinese, QStringLiteral("ZH.qm"));
    (void)loadProgramTranslation(*english, QStringLiteral("EN.qm"));

    std::vector<std::unique_ptr<QTranslator>> installed;
    if (language == 1) {
        QCoreApplication::installTranslator(english.get());
        installed.push_back(std::move(english));
    } else if (language == 0) {
        QCoreApplication::installTranslator(chinese.get());
        installed.push_back(std::move(chinese));
        auto widgets = std::make_unique<QTranslator>();
        (void)loadProgramTranslation(*widgets, QStringLiteral("widgets_zh_cn.qm"));
        QCoreApplication::installTranslator(widgets.get());
        installed.push_back(std::move(widgets));
    }
    return installed;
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

std::unique_ptr<MainWindow> startWorkbenchWindow(UserPrompts& prompts, const QStringList& arguments)
{
    const QString port = cli::portArgument(arguments);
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

    DialogPrompts prompts;
    const std::unique_ptr<MainWindow> window = startWorkbenchWindow(prompts, QCoreApplication::arguments());
    if (userFolderProblem != UserFolderProblem::None)
        prompts.message(UserPrompts::Severity::Warning, QString(),
                        userFolderProblemText(userFolderProblem, userFolder(), QDir::currentPath()));
    return app.exec();
}
