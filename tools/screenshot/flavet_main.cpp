// Renders flavet's window as it comes up without an instrument, with the
// Chinese and English texts, into PNG files (see main.cpp for the
// workbench's). Each run starts like flavet does: from a fresh working
// directory holding a "config.cfg" with the language.
//
//   flavet-screenshot [OUTPUT_DIR]     writes flavet-zh.png and flavet-en.png, and
//                                      flavet-gone-zh.png / -en.png: started with
//                                      --port naming a device that is not there
#include "AppConfig.h"
#include "DFUMain.h"
#include "DevicePorts.h"
#include "FontStandIns.h"
#include "HiDpiPictures.h"
#include "NavButton.h"
#include "UpdaterLanguage.h"
#include "UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

namespace {

class NoPrompts : public UserPrompts
{
public:
    void message(Severity, const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "message box: %s %s\n", qPrintable(title), qPrintable(text));
    }
    bool askYesNo(const QString&, const QString&, bool defaultYes) override { return defaultYes; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

class NoPorts : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override { return {}; }
};

bool render(qint32 language, const QString& outputFile, const QString& portName)
{
    QTemporaryDir workDir;
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.language = language;
    if (!writeConfigFile(workDir.filePath(QString::fromLatin1(kConfigFileName)), config))
        return false;
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    bool saved = false;
    {
        const auto translators = installUpdaterTranslations(language);
        setUpdaterDisplayName();
        NoPrompts prompts;
        NoPorts ports;
        DFUMain window(prompts, ports, portName);
        window.show();
        QCoreApplication::processEvents();
        saved = window.grab().save(outputFile);
    }
    QDir::setCurrent(previousDir);
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    enableHighDpi();  // as the programs do
    QApplication app(argc, argv);
    installConsolasApplicationFont(12);
    NavButton::setDefaultVariant(NavButton::Variant_Updater);

    const QStringList args = QCoreApplication::arguments();
    const QDir outputDir(args.size() > 1 ? args.at(1) : QDir::currentPath());
    if (!outputDir.exists() && !QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outputDir.path()));
        return 1;
    }
    for (const char* state : {"", "-gone"}) {
        for (qint32 language : {0, 1}) {
            const QString file = outputDir.absoluteFilePath(
                QStringLiteral("flavet%1-%2.png").arg(QLatin1String(state), language == 1 ? "en" : "zh"));
            const QString port = *state ? QStringLiteral("/dev/ttyQH77-unplugged") : QString();
            if (!render(language, file, port)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}
