// Pins down the workbench's start-up from its working directory: the language
// taken from "config.cfg", the translations it installs, the font mapping, and
// the window built from an empty, a partial or a configured directory.
#include "AppConfig.h"
#include "DeviceIdentification.h"
#include "MainWindow.h"
#include "ProgramLanguage.h"
#include "ScriptedPrompts.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Writes the given settings to config.cfg in the current directory, which init() has made the
// test's temporary folder. QVERIFY inside a helper returns only from the helper, so a failed write
// is recorded but the calling test goes on.
void writeConfig(const AppConfig& config)
{
    QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), config));
}

// Copies a file from the folder named by the QH_BIN_DIR environment variable into the current
// directory under the same name. The existence check prints the full source path when it fails,
// and QFile::copy does not overwrite a file that is already there.
void copyFromBin(const QString& name)
{
    const QString from = qEnvironmentVariable("QH_BIN_DIR") + QLatin1Char('/') + name;
    QVERIFY2(QFile::exists(from), qPrintable(from));
    QVERIFY(QFile::copy(from, name));
}

// Gives the first column of the first top-level row of the tree named treeWidget. When that tree
// is missing or has no rows, it gives an empty string, so callers can compare the result without
// checking first.
QString topItemText(const MainWindow& window)
{
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    return tree && tree->topLevelItemCount() ? tree->topLevelItem(0)->text(0) : QString();
}

}  // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyWorkingDirectory();
    void configIniWithOnlyVid();
    void configCfgReplacesDefaults();
    void emptyOrDamagedConfigCfgMeansDefaults_data();
    void emptyOrDamagedConfigCfgMeansDefaults();
    void languageChoosesTranslations_data();
    void languageChoosesTranslations();
    void qtWidgetsSpeakChinese();
    void consolasMapsToInstalledFaces();

private:
    // Held through a pointer so that init() can make a new, empty directory for every test
    // function and cleanup() can delete it together with its contents.
    std::unique_ptr<QTemporaryDir> workDir;
    // The current directory from before the test, so that cleanup() can return to it.
    QString previousDir;
};

void TestStartup::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    // Relative paths such as config.cfg resolve inside the temporary directory from here on. If
    // the change fails, it is reported as a failure of the test function.
    QVERIFY(QDir::setCurrent(workDir->path()));
}

void TestStartup::cleanup()
{
    // The old directory becomes current again before the temporary one is deleted, so the process
    // never keeps a removed directory as its current one.
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestStartup::emptyWorkingDirectory()
{
    // Kept in a local variable so the translators stay installed while the window is built and
    // checked. qtWidgetsSpeakChinese shows that they are uninstalled once released.
    const auto translators = installTranslations(startupLanguage());
    ScriptedPrompts prompts;
    MainWindow window(prompts);

    QCOMPARE(window.windowTitle(), QStringLiteral("未命名[*] – QH77 里氏硬度计"));
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* archive = tree->topLevelItem(0);
    QCOMPARE(archive->text(0), QStringLiteral("新建档案"));
    QCOMPARE(archive->childCount(), 1);
    QCOMPARE(archive->child(0)->text(0), QStringLiteral("新建测量"));
    // The new measurement, not its archive, must be the current item of the tree.
    QCOMPARE(tree->currentItem(), archive->child(0));
    QVERIFY(archive->isExpanded());
    QCOMPARE(window.archiveStore().size(), 1);
    QCOMPARE(window.currentArchiveIndex(), 0);
    QCOMPARE(window.currentMeasurementIndex(), 0);

    // The default data folder is data/ below the program's own folder, not below the working
    // directory.
    QCOMPARE(window.appConfig().dataFolder, QCoreApplication::applicationDirPath() + "/data/");
    QCOMPARE(window.appConfig().testerName, QStringLiteral("Nolvar tester"));
    QCOMPARE(window.appConfig().chartsChoice, 3);
    // Starting up sends nothing through the scripted prompts.
    QVERIFY(prompts.messages.isEmpty());

    // The window is expected to create config.ini in the working directory with both IDs filled
    // in.
    QSettings ini(QStringLiteral("config.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("PIDVID/VID")).toInt(), 22102);
    QCOMPARE(ini.value(QStringLiteral("PIDVID/PID")).toInt(), 4097);
    QVERIFY(window.deviceIds() == kWorkbenchDeviceIds);
    // Nothing else is written at start.
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
}

void TestStartup::configIniWithOnlyVid()
{
    {
        // The QFile closes when this block ends, so the text is on disk before the window reads
        // it.
        QFile file(QStringLiteral("config.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[PIDVID]\nVID=1155\n");
    }
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    // The VID from the file is kept, while the missing PID gets the same value an empty directory
    // gets and is written back into the file.
    QCOMPARE(window.deviceIds().vendorId, 1155);
    QCOMPARE(window.deviceIds().productId, 4097);
    QSettings ini(QStringLiteral("config.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("PIDVID/VID")).toInt(), 1155);
    QCOMPARE(ini.value(QStringLiteral("PIDVID/PID")).toInt(), 4097);
}

void TestStartup::configCfgReplacesDefaults()
{
    // Every field differs from the defaults, including an 8×8 logo and a data folder with a space
    // in it, and the whole configuration must come back equal.
    AppConfig config;
    config.logo = QImage(8, 8, QImage::Format_RGB32);
    config.logo.fill(Qt::red);
    config.testerName = QStringLiteral("李四");
    config.companyName = QStringLiteral("Testing Ltd");
    config.dataFolder = QStringLiteral("/srv/qh77 data/");
    config.chartsChoice = 1;
    // Language 2 has no translation of its own (see the unknown-language row below), yet the
    // stored value must still survive unchanged.
    config.language = 2;
    config.pictureChoice = 1;
    writeConfig(config);

    ScriptedPrompts prompts;
    MainWindow window(prompts);
    QVERIFY(window.appConfig() == config);
}

void TestStartup::emptyOrDamagedConfigCfgMeansDefaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Three files that do not hold a usable configuration: the bytes given in hex, an empty file,
    // and a file that ends early.
    QTest::newRow("empty outer array") << QByteArray::fromHex("00000000");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("cut short") << QByteArray::fromHex("0000004000000000");
}

void TestStartup::emptyOrDamagedConfigCfgMeansDefaults()
{
    QFETCH(QByteArray, bytes);
    {
        QFile file(QStringLiteral("config.cfg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be read gives language 0, which the rows of languageChoosesTranslations
    // show to be Chinese.
    QCOMPARE(startupLanguage(), 0);
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    QCOMPARE(window.appConfig().dataFolder, QCoreApplication::applicationDirPath() + "/data/");
    QCOMPARE(window.appConfig().companyName, QStringLiteral("Nolvar"));
    QCOMPARE(window.windowTitle(), QStringLiteral("未命名[*] – QH77 里氏硬度计"));
}

void TestStartup::languageChoosesTranslations_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("withEnglishFile");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("archive");
    // The minimum width of the connect button: 120 in the English rows and 0 in the Chinese ones.
    QTest::addColumn<int>("connectMinWidth");

    const QString zhTitle = QStringLiteral("未命名[*] – QH77 里氏硬度计");
    const QString zhArchive = QStringLiteral("新建档案");
    QTest::newRow("English") << 1 << true << QStringLiteral("Untitled[*] – QH77 Leeb Hardness Tester")
                             << QStringLiteral("New Archive") << 120;
    // Started from another folder: the translation beside the program.
    QTest::newRow("English, EN.qm only beside the program")
        << 1 << false << QStringLiteral("Untitled[*] – QH77 Leeb Hardness Tester") << QStringLiteral("New Archive") << 120;
    QTest::newRow("Chinese") << 0 << true << zhTitle << zhArchive << 0;
    // Language 2 falls back to the same Chinese texts as language 0.
    QTest::newRow("unknown language") << 2 << true << zhTitle << zhArchive << 0;
}

void TestStartup::languageChoosesTranslations()
{
    QFETCH(int, language);
    QFETCH(bool, withEnglishFile);
    QFETCH(QString, title);
    QFETCH(QString, archive);
    QFETCH(int, connectMinWidth);

    // Only rows with withEnglishFile copy EN.qm into the working directory. copyFromBin fails the
    // row if the file is not in QH_BIN_DIR.
    if (withEnglishFile)
        copyFromBin(QStringLiteral("EN.qm"));
    // Starts from the defaults for the program's folder and changes only the language, so only
    // that field can explain a different outcome.
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.language = language;
    writeConfig(config);

    // startupLanguage() must read the language back from config.cfg before translations are
    // installed from it.
    QCOMPARE(startupLanguage(), language);
    const auto translators = installTranslations(startupLanguage());
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(topItemText(window), archive);
    auto* connect = window.findChild<QPushButton*>(QStringLiteral("pushButton_connect"));
    QVERIFY(connect);
    QCOMPARE(connect->minimumWidth(), connectMinWidth);
}

void TestStartup::qtWidgetsSpeakChinese()
{
    copyFromBin(QStringLiteral("widgets_zh_cn.qm"));
    const QString ok = QStringLiteral("OK");
    // With no translator installed yet, Qt's own "OK" for QPlatformTheme stays in English.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
    {
        const auto translators = installTranslations(0);
        // With widgets_zh_cn.qm in the working directory, language 0 must yield exactly two
        // translators.
        QCOMPARE(translators.size(), size_t(2));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
    }
    // Released translators are uninstalled again.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
}

void TestStartup::consolasMapsToInstalledFaces()
{
    // The substitutions are installed before the font is asked for. "Consolas" must then resolve
    // to a fixed-pitch family that the font database has, and the family name is printed when it
    // does not.
    installFontSubstitutions();
    const QFontInfo info(QFont(QStringLiteral("Consolas"), 12));
    QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    QVERIFY2(QFontDatabase().hasFamily(info.family()), qPrintable(info.family()));

    // A Chinese text in the interface font draws real glyphs, not empty boxes:
    // two different characters must give two different pictures.
    auto render = [](const QString& text) {
        // Every text is drawn on its own white 40×40 image in the same font and pen, so only the
        // glyphs can make two images differ.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Consolas"), 16));
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
        return image;
    };
    const QImage li = render(QStringLiteral("里"));
    const QImage du = render(QStringLiteral("度"));
    QVERIFY(li != du);
    // An empty string draws nothing, so a glyph image equal to it would mean the character gave no
    // visible picture.
    QVERIFY(li != render(QString()));
}

// QTEST_MAIN creates the application object that the widgets need and runs each private slot, with
// init() before it and cleanup() after it.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
