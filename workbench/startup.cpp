// tesmara's entry into the desktop program, in the fixed start-up order.
#include "startup.h"

#include "AppConfig.h"
#include "MainWindow.h"
#include "cli_device.h"
#include "UserPrompts.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Consolas"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei Mono"),
                                QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans Mono CJK SC")});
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
    (void)chinese->load(QStringLiteral("ZH.qm"));
    (void)english->load(QStringLiteral("EN.qm"));

    std::vector<std::unique_ptr<QTranslator>> installed;
    if (language == 1) {
        QCoreApplication::installTranslator(english.get());
        installed.push_back(std::move(english));
    } else if (language == 0) {
        QCoreApplication::installTranslator(chinese.get());
        installed.push_back(std::move(chinese));
        auto widgets = std::make_unique<QTranslator>();
        (void)widgets->load(QStringLiteral("widgets_zh_cn.qm"));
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
        if (a == QLatin1String("--")) // everything after it is a file
            return arguments.value(i + 1);
        if (a.startsWith(QLatin1Char('-')))
            continue;
        return a;
    }
    return {};
}

int runWorkbench(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    applyApplicationFont();
    const auto translators = installTranslations(startupLanguage());

    DialogPrompts prompts;
    // --port NAME connects to that port instead of searching by USB identifiers.
    const QStringList arguments = QCoreApplication::arguments();
    MainWindow window(prompts, MainWindow::portFinderFor(cli::portArgument(arguments)));
    window.show();
    // Unsaved work of a run that ended unexpectedly comes first, then the
    // file named on the command line.
    window.startUp(dataFileArgument(arguments));
    return app.exec();
}
