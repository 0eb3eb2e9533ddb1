// Pins down flavet's interface language, the workbench's: Chinese unless
// "config.cfg" in its working directory names English (1), each from the
// updater's own translation file found beside the program, and the source
// texts for any other value; the window's texts, its file dialog and its
// boxes in each language.
#include "AppConfig.h"
#include "DFUMain.h"
#include "DevicePorts.h"
#include "NavButton.h"
#include "ScriptedPrompts.h"
#include "UpdaterLanguage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Reports no serial ports at all, so the window finds no instrument and shows its "not found"
// message in the expected texts.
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
    void windowTexts_data();
    void windowTexts();

private:
    // A fresh directory for each row, made current in init so every row starts without a
    // config.cfg; held by pointer so cleanup can drop it.
    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
};

// Runs before every data row of each test.
void TestUpdaterLanguage::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
}

// Switches back to the saved directory first, then deletes the temporary one, so the process never
// stays in a removed directory.
void TestUpdaterLanguage::cleanup()
{
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestUpdaterLanguage::language_data()
{
    // A value of 0 or more is written as the config's language through writeConfigFile. -1 writes
    // nothing. -2 writes raw bytes that writeConfigFile did not produce.
    QTest::addColumn<int>("written");  // -1: no file, -2: damaged file
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("upgrade");  // the Upgrade button's text
    QTest::newRow("Chinese") << 0 << 0 << QStringLiteral("升级");
    QTest::newRow("English") << 1 << 1 << QStringLiteral("Upgrade");
    // 2 is neither Chinese nor English: updaterLanguage hands it back unchanged, and "Upgrade"
    // stays its untranslated source text.
    QTest::newRow("other: the source texts") << 2 << 2 << QStringLiteral("Upgrade");
    QTest::newRow("no file: Chinese") << -1 << 0 << QStringLiteral("升级");
    QTest::newRow("damaged file: Chinese") << -2 << 0 << QStringLiteral("升级");
}

void TestUpdaterLanguage::language()
{
    QFETCH(int, written);
    QFETCH(int, language);
    QFETCH(QString, upgrade);
    if (written >= 0) {
        AppConfig config;
        config.language = written;
        QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), config));
    } else if (written == -2) {
        QFile f(QStringLiteral("config.cfg"));
        // All 11 bytes must be written, or the row fails here before the language is read.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("\x00\x00\x01\x00garbage", 11) == 11);
    }
    // The name is relative, so it is looked up in the temporary directory that init made current.
    QCOMPARE(updaterLanguage(QStringLiteral("config.cfg")), language);
    // The working directory holds no translation: they come from beside the program.
    const auto translators = installUpdaterTranslations(language);
    QCOMPARE(QCoreApplication::translate("DFUMain", "Upgrade"), upgrade);
}

void TestUpdaterLanguage::windowTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");  // title; the five buttons; status, message; dialog caption, filter;
                                             // the note's title and text; Qt's OK
    QTest::newRow("Chinese") << 0
                             << QStringList{"QH77 固件升级",
                                            "打开固件文件",
                                            "连接设备",
                                            "升级",
                                            "降级（如有）",
                                            "刷新",
                                            "设备未连接。未打开固件文件",
                                            "未找到仪器（USB ID 0483:5740）。请连接仪器，然后按“刷新”。",
                                            "打开固件文件",
                                            "二进制固件文件 (*.bin);;十六进制固件文件 (*.hex);;所有文件 (*)",
                                            "提示",
                                            "升级前请先打开固件文件。",
                                            "确定"};
    // Same order as the Chinese row; only the language differs.
    QTest::newRow("English") << 1
                             << QStringList{"QH77 Firmware Upgrade",
                                            "Open Firmware File",
                                            "Connect Device",
                                            "Upgrade",
                                            "Downgrade (if any)",
                                            "Refresh",
                                            "Device disconnected. No firmware file",
                                            "No instrument found (USB ID 0483:5740). Plug it in, then press Refresh.",
                                            "Open firmware file",
                                            "Binary firmware files (*.bin);;HEX firmware files (*.hex);;All files (*)",
                                            "Note",
                                            "Please open a firmware file before upgrading.",
                                            "OK"};
}

void TestUpdaterLanguage::windowTexts()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    // Translations are installed before the window is constructed.
    const auto translators = installUpdaterTranslations(language);
    setUpdaterDisplayName();
    // Buttons that the window's form creates pick up this default variant.
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    ScriptedPrompts prompts;
    NoPorts ports;
    DFUMain window(prompts, ports);
    window.show();
    // Open records the dialog's caption and filter in prompts. Upgrade then records a note,
    // because no firmware file was opened; the expected texts show that note.
    window.on_PB_openfile_clicked();
    window.on_PB_downlaod_clicked();
    QStringList shown{window.windowTitle()};
    // The object names are spelled as in the form, including "PB_downlaod", and their order
    // matches the expected list.
    for (const char* name : {"PB_openfile", "PB_connect", "PB_downlaod", "PB_backgrade", "PB_refresh"})
        shown << window.findChild<QPushButton*>(QLatin1String(name))->text();
    shown << window.findChild<QLabel*>(QStringLiteral("label_4"))->text()
          << window.findChild<QLabel*>(QStringLiteral("label_message"))->text() << prompts.dialogCaptions.value(0)
          << prompts.dialogFilters.value(0);
    QCOMPARE(prompts.messages.size(), 1);
    shown << prompts.messages.at(0).title << prompts.messages.at(0).text
          << QCoreApplication::translate("QPlatformTheme", "OK");
    // All 13 texts are compared at once, so a failure shows which one differs.
    QCOMPARE(shown, texts);
    // The desktop names the window and its untitled boxes as the window's title.
    QCOMPARE(QGuiApplication::applicationDisplayName(), texts.at(0));
}

QTEST_MAIN(TestUpdaterLanguage)
#include "tst_UpdaterLanguage.moc"
