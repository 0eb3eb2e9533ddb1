// Pins down flavet's interface language: English only when "config.cfg" in
// its working directory names English (1), its own translation file then
// turning every text of the window into English, and the built-in texts for
// anything else (Chinese, other values, a missing or damaged file).
#include "AppConfig.h"
#include "DFUMain.h"
#include "DevicePorts.h"
#include "NavButton.h"
#include "ScriptedPrompts.h"
#include "UpdaterLanguage.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

class NoPorts : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override { return {}; }
};

}  // namespace

class TestUpdaterLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void language_data();
    void language();
    void englishWindow();

private:
    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    QString qmFile() const
    {
        return qEnvironmentVariable("QH_BIN_DIR") + QLatin1Char('/') + QLatin1String(kUpdaterEnglishFile);
    }
};

void TestUpdaterLanguage::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
}

void TestUpdaterLanguage::cleanup()
{
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestUpdaterLanguage::language_data()
{
    QTest::addColumn<int>("language");  // -1: no file, -2: damaged file
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << 0 << false;
    QTest::newRow("English") << 1 << true;
    QTest::newRow("other") << 2 << false;
    QTest::newRow("no file") << -1 << false;
    QTest::newRow("damaged file") << -2 << false;
}

void TestUpdaterLanguage::language()
{
    QFETCH(int, language);
    QFETCH(bool, english);
    if (language >= 0) {
        AppConfig config;
        config.language = language;
        QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), config));
    } else if (language == -2) {
        QFile f(QStringLiteral("config.cfg"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("\x00\x00\x01\x00garbage", 11) == 11);
    }
    QCOMPARE(updaterWantsEnglish(QStringLiteral("config.cfg")), english);
    const auto translator = installUpdaterTranslation(QStringLiteral("config.cfg"), qmFile());
    QCOMPARE(translator != nullptr, english);
    // A translation file that is not there leaves the built-in texts.
    QVERIFY(!installUpdaterTranslation(QStringLiteral("config.cfg"), QStringLiteral("missing.qm")));
}

void TestUpdaterLanguage::englishWindow()
{
    AppConfig config;
    config.language = 1;
    QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), config));
    const auto translator = installUpdaterTranslation(QStringLiteral("config.cfg"), qmFile());
    QVERIFY(translator);
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    ScriptedPrompts prompts;
    NoPorts ports;
    DFUMain window(prompts, ports);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("QH77 Firmware Update Tool"));
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"PB_openfile", "Open Firmware File"},
                   {"PB_connect", "Connect Device"},
                   {"PB_downlaod", "Upgrade"},
                   {"PB_backgrade", "Downgrade (if any)"},
                   {"PB_refresh", "Refresh"}};
    for (const auto& b : buttons)
        QCOMPARE(window.findChild<QPushButton*>(QLatin1String(b.name))->text(), QString::fromLatin1(b.text));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_4"))->text(),
             QStringLiteral("Device disconnected. No firmware file"));
    // The message line names the button as the English window does.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_message"))->text(),
             QStringLiteral("No instrument found (USB ID 0483:5740). Plug it in, then press Refresh."));
    // The updater's Chinese texts have English ones too.
    QCOMPARE(QCoreApplication::translate("DFUMain", "错误"), QStringLiteral("Error"));
    QCOMPARE(QCoreApplication::translate("DFUMain", "固件校验错误"), QStringLiteral(" firmware check failed"));
}

QTEST_MAIN(TestUpdaterLanguage)
#include "tst_UpdaterLanguage.moc"
