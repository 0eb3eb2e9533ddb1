// Pins down `cmake --install` into a scratch DESTDIR: the files and where they
// go (every translation the build made, launcher icons at each size, desktop
// entries and metainfo that their validators accept, the udev rule), and the
// installed programs started from other folders: they find their translations
// in the installed share folder while a file in the working directory still
// wins, the build tree's programs do not, and --user-folder (the desktop
// entries' option) makes both work in one per-user folder.
#include "AppConfig.h"
#include "ArchiveFile.h"
#include "InstallSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString buildDir()
{
    // Names the build tree that cmake --install installs from; it is empty when the variable is
    // unset.
    return qEnvironmentVariable("QH_BUILD_DIR");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeLanguage(const QString& folder, qint32 language)
{
    // Writes config.cfg into folder with the given language. The rows use 1 for English and 0 for
    // Chinese.
    AppConfig config;
    config.dataFolder = QStringLiteral("/tmp/");
    config.language = language;
    QVERIFY(writeConfigFile(folder + QStringLiteral("/config.cfg"), config));
}

}  // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles();
    void everyBuiltTranslationIsInstalled();
    void launcherIcons();
    void desktopEntries_data();
    void desktopEntries();
    void metainfoValidates();
    void udevRule();
    void helpFromAnotherFolder_data();
    void helpFromAnotherFolder();
    void portMessagesInEnglish_data();
    void portMessagesInEnglish();
    void translationsFromShareFolder_data();
    void translationsFromShareFolder();
    void userFolderOfCommandLine();
    void windowsStartInUserFolder_data();
    void windowsStartInUserFolder();

private:
    QProcessEnvironment environment(const QString& dataHome = QString()) const;

    // Lives for the whole test case and holds the DESTDIR stage, own.ts and own.qm.
    QTemporaryDir m_scratch;
    QString m_prefix;      // the installed /usr inside the DESTDIR
    QString m_ownEnglish;  // a translation file whose texts say where they came from
};

QProcessEnvironment TestInstall::environment(const QString& dataHome) const
{
    // Starts from the system environment. The offscreen platform lets the windowed programs run
    // with no display, and XDG_DATA_HOME points into the scratch folder so no user folder lands in
    // the real home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               dataHome.isEmpty() ? m_scratch.filePath(QStringLiteral("unused-data-home")) : dataHome);
    return env;
}

void TestInstall::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    const QString destdir = m_scratch.filePath(QStringLiteral("stage"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With DESTDIR and --prefix /usr, the files land in <scratch>/stage/usr.
    env.insert(QStringLiteral("DESTDIR"), destdir);
    const ToolRun install = runTool(
        qEnvironmentVariable("QH_CMAKE"),
        {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), QStringLiteral("/usr")}, QString(), env);
    // Every later test depends on this install. When initTestCase fails, Qt Test runs none of the
    // other test functions.
    QVERIFY2(install.exitCode == 0, qPrintable(install.describe()));
    m_prefix = destdir + QStringLiteral("/usr");

    // A translation of one workbench text that names its origin.
    const QString ts = m_scratch.filePath(QStringLiteral("own.ts"));
    QFile f(ts);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One QObject message whose source is the workbench's Chinese "cannot read file" text. Its
    // translation keeps %1, so the program's output shows which file supplied it.
    f.write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"en\">\n"
        "<context><name>QObject</name><message><source>无法读取文件“%1”：%2</source>"
        "<translation>working directory's own text %1</translation></message></context>\n</TS>\n");
    f.close();
    m_ownEnglish = m_scratch.filePath(QStringLiteral("own.qm"));
    // QH_LRELEASE names the lrelease program that compiles own.ts into own.qm.
    const ToolRun lrelease = runTool(qEnvironmentVariable("QH_LRELEASE"),
                                     {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), m_ownEnglish});
    QVERIFY2(lrelease.exitCode == 0 && QFile::exists(m_ownEnglish), qPrintable(lrelease.describe()));
}

void TestInstall::installedFiles()
{
    for (const QString& file : expectedInstalledFiles())
        QVERIFY2(QFileInfo(m_prefix + QLatin1Char('/') + file).isFile(), qPrintable(file));
    for (const char* program : {"tesmara", "flavet", "qh77-sim"})
        QVERIFY2(QFileInfo(m_prefix + QStringLiteral("/bin/") + program).isExecutable(), program);
    // Nothing of the tests, benchmarks or build helpers.
    const QStringList bin = QDir(m_prefix + QStringLiteral("/bin")).entryList(QDir::Files);
    QCOMPARE(bin, (QStringList{"flavet", "qh77-sim", "tesmara"}));
}

void TestInstall::everyBuiltTranslationIsInstalled()
{
    // Works from what the build made rather than the fixed list, so a translation added to the
    // build but not to the install rule is caught.
    const QFileInfoList built = QDir(qEnvironmentVariable("QH_BIN_DIR")).entryInfoList({"*.qm"}, QDir::Files);
    // With no .qm files the loop would pass without checking anything.
    QVERIFY(!built.isEmpty());
    for (const QFileInfo& qm : built) {
        const QString installed = m_prefix + QStringLiteral("/share/qh77/") + qm.fileName();
        QVERIFY2(QFile::exists(installed), qPrintable(installed));
        // Each installed copy must be byte for byte the built one.
        QCOMPARE(readFile(installed), readFile(qm.filePath()));
    }
}

void TestInstall::launcherIcons()
{
    for (const QString& icon : launcherIconNames()) {
        for (int size : launcherIconSizes()) {
            const QString png =
                QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(m_prefix).arg(size).arg(icon);
            const QImage image(png);
            QVERIFY2(!image.isNull(), qPrintable(png));
            QCOMPARE(image.size(), QSize(size, size));
            // Drawn, not blank: the middle is opaque, the rounded corner is not.
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }
}

void TestInstall::desktopEntries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("icon");
    // The workbench entry passes %f on to the program; the other entry passes no file.
    QTest::newRow("tesmara") << "com.nolvar.qh77.tesmara.desktop"
                             << "tesmara --user-folder %f"
                             << "com.nolvar.qh77.tesmara";
    QTest::newRow("flavet") << "com.nolvar.qh77.flavet.desktop"
                            << "flavet --user-folder"
                            << "com.nolvar.qh77.flavet";
}

void TestInstall::desktopEntries()
{
    QFETCH(QString, file);
    QFETCH(QString, exec);
    QFETCH(QString, icon);
    const QString path = m_prefix + QStringLiteral("/share/applications/") + file;
    // desktop-file-validate is taken from PATH. If it cannot be started, started stays false and
    // the message below says which package provides it.
    const ToolRun validate = runTool(QStringLiteral("desktop-file-validate"), {path});
    QVERIFY2(validate.started, "desktop-file-validate is missing (package desktop-file-utils)");
    // The validator must print nothing at all, so warnings fail the test too.
    QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty() && validate.err.isEmpty(),
             qPrintable(validate.describe()));

    // The desktop entry is read as an INI file, and the keys are looked up in its "Desktop Entry"
    // group.
    QSettings entry(path, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), exec);
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), icon);
    // The program named is one the package installs into bin.
    QVERIFY(QFileInfo(m_prefix + QStringLiteral("/bin/") + exec.section(QLatin1Char(' '), 0, 0)).isExecutable());
    QVERIFY(QFile::exists(m_prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") + icon + ".svg"));
}

void TestInstall::metainfoValidates()
{
    // --no-net keeps the validation offline, and --pedantic reports even minor issues.
    const ToolRun validate =
        runTool(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
                 m_prefix + QStringLiteral("/share/metainfo/com.nolvar.qh77.tesmara.metainfo.xml")});
    QVERIFY2(validate.started, "appstreamcli is missing (package appstream)");
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.describe()));
    const QByteArray xml = readFile(m_prefix + QStringLiteral("/share/metainfo/com.nolvar.qh77.tesmara.metainfo.xml"));
    for (const char* desktop : {"com.nolvar.qh77.tesmara.desktop", "com.nolvar.qh77.flavet.desktop"})
        QVERIFY2(QFile::exists(m_prefix + QStringLiteral("/share/applications/") + desktop), desktop);
    // The launchable element ties the metainfo to the workbench's desktop file, which must exist
    // in the installed tree.
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">com.nolvar.qh77.tesmara.desktop</launchable>"));
}

void TestInstall::udevRule()
{
    const QString rules = m_prefix + QStringLiteral("/lib/udev/rules.d/70-qh77.rules");
    // uaccess is acted on by 73-seat-late.rules: the rule must come before it.
    QVERIFY(QStringLiteral("70-qh77.rules") < QStringLiteral("73-seat-late.rules"));
    QStringList lines;
    // Blank lines and comment lines are skipped. Exactly these two rules must remain, in this
    // order.
    for (const QByteArray& line : readFile(rules).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            lines.append(QString::fromUtf8(line));
    QCOMPARE(lines, (QStringList{
                        "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"5656\", ATTRS{idProduct}==\"1001\", TAG+=\"uaccess\"",
                        "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0483\", ATTRS{idProduct}==\"5740\", TAG+=\"uaccess\"",
                    }));
}

void TestInstall::helpFromAnotherFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("expected");
    // Each program's --help output must contain this text, on stdout or stderr.
    QTest::newRow("tesmara") << "tesmara" << QByteArray("--dump <FILE>");
    QTest::newRow("flavet") << "flavet" << QByteArray("usage: flavet");
    QTest::newRow("qh77-sim") << "qh77-sim" << QByteArray("qh77-sim");
}

void TestInstall::helpFromAnotherFolder()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, expected);
    QTemporaryDir elsewhere;
    // Each program runs from an empty temporary folder with the default environment.
    const ToolRun run = runTool(m_prefix + QStringLiteral("/bin/") + program, {QStringLiteral("--help")},
                                elsewhere.path(), environment());
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QVERIFY2((run.out + run.err).contains(expected), qPrintable(run.describe()));
    // Asking for help must not create anything in the working directory.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestInstall::portMessagesInEnglish_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("action");
    QTest::newRow("tesmara") << "tesmara"
                             << "--read-settings";
    QTest::newRow("flavet") << "flavet"
                            << "--info";
}

// The command lines tell why a port did not open in English. Installed, the
// English texts are not beside the program but in the share folder.
void TestInstall::portMessagesInEnglish()
{
    QFETCH(QString, program);
    QFETCH(QString, action);
    QTemporaryDir elsewhere;
    // A path in the temporary folder that does not exist, so the port cannot open.
    const QString port = elsewhere.filePath(QStringLiteral("no-such-tty"));
    const ToolRun run = runTool(m_prefix + QStringLiteral("/bin/") + program, {QStringLiteral("--port"), port, action},
                                elsewhere.path(), environment());
    // Any nonzero exit will do here. The message on stderr must be the English text naming the
    // port.
    QVERIFY2(run.exitCode != 0, qPrintable(run.describe()));
    QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("Cannot open %1: no such device").arg(port)),
             qPrintable(run.describe()));
}

void TestInstall::translationsFromShareFolder_data()
{
    QTest::addColumn<bool>("installed");  // else the build tree's program
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ownTranslation");  // copied into the working directory as EN.qm: "", "built", "own"
    QTest::addColumn<QString>("expected");

    // The config in the working directory sets language 1 or 0. The expected text is the start of
    // the message after "tesmara: ".
    QTest::newRow("installed, English") << true << 1 << ""
                                        << "Cannot read the file";
    QTest::newRow("installed, Chinese") << true << 0 << ""
                                        << "无法读取文件";
    QTest::newRow("installed, working directory's EN.qm wins") << true << 1 << "own"
                                                               << "working directory's own text";
    // Run from another folder, the build tree's program finds EN.qm beside itself in QH_BIN_DIR.
    QTest::newRow("build tree from elsewhere: beside the program") << false << 1 << ""
                                                                   << "Cannot read the file";
    QTest::newRow("build tree beside its EN.qm") << false << 1 << "built"
                                                 << "Cannot read the file";
}

void TestInstall::translationsFromShareFolder()
{
    QFETCH(bool, installed);
    QFETCH(int, language);
    QFETCH(QString, ownTranslation);
    QFETCH(QString, expected);

    QTemporaryDir work;
    // The program started in work reads its language from this config.cfg.
    writeLanguage(work.path(), language);
    if (ownTranslation == QLatin1String("own"))
        QVERIFY(QFile::copy(m_ownEnglish, work.filePath(QStringLiteral("EN.qm"))));
    else if (ownTranslation == QLatin1String("built"))
        QVERIFY(QFile::copy(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/EN.qm"),
                            work.filePath(QStringLiteral("EN.qm"))));

    // A file that cannot be read: the workbench's own one-line message.
    const QString tesmara = installed ? m_prefix + QStringLiteral("/bin/tesmara")
                                      : qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara");
    const ToolRun failed =
        runTool(tesmara, {QStringLiteral("--dump"), QStringLiteral("missing.dat")}, work.path(), environment());
    QVERIFY2(failed.exitCode == 1, qPrintable(failed.describe()));
    QVERIFY2(QString::fromUtf8(failed.err).startsWith(QStringLiteral("tesmara: ") + expected),
             qPrintable(failed.describe()));

    // A good file prints as JSON.
    QVERIFY(saveArchiveFile(work.filePath(QStringLiteral("empty.dat")), {}));  // no Archives at all
    const ToolRun dump =
        runTool(tesmara, {QStringLiteral("--dump"), QStringLiteral("empty.dat")}, work.path(), environment());
    QVERIFY2(dump.exitCode == 0, qPrintable(dump.describe()));
    // The dump is JSON with an "archives" key even though the file holds no archives.
    QVERIFY2(dump.out.contains("\"archives\""), qPrintable(dump.describe()));
}

void TestInstall::userFolderOfCommandLine()
{
    // The start folder says Chinese, the user folder English: the messages
    // show which folder the program works in, and a relative file argument
    // still names the file in the start folder.
    QTemporaryDir start;
    QTemporaryDir dataHome;
    // The user folder is created beforehand so that it can hold an English config, while the start
    // folder holds a Chinese one.
    const QString userFolder = dataHome.filePath(QStringLiteral("qh77"));
    writeLanguage(start.path(), 0);
    QVERIFY(QDir().mkpath(userFolder));
    writeLanguage(userFolder, 1);
    QVERIFY(saveArchiveFile(start.filePath(QStringLiteral("empty.dat")), {}));

    const QString tesmara = m_prefix + QStringLiteral("/bin/tesmara");
    const ToolRun dump =
        runTool(tesmara, {QStringLiteral("--user-folder"), QStringLiteral("--dump"), QStringLiteral("empty.dat")},
                start.path(), environment(dataHome.path()));
    // The relative empty.dat still resolves to the start folder although the process works in the
    // user folder.
    QVERIFY2(dump.exitCode == 0 && dump.out.contains("\"archives\""), qPrintable(dump.describe()));

    const ToolRun missing =
        runTool(tesmara, {QStringLiteral("--user-folder"), QStringLiteral("--dump"), QStringLiteral("gone.dat")},
                start.path(), environment(dataHome.path()));
    QVERIFY2(missing.exitCode == 1, qPrintable(missing.describe()));
    // The English text proves the program read its config from the user folder.
    QVERIFY2(missing.err.startsWith("tesmara: Cannot read the file"), qPrintable(missing.describe()));

    // Without the option the start folder is the working directory, as always.
    const ToolRun terminal = runTool(tesmara, {QStringLiteral("--dump"), QStringLiteral("gone.dat")}, start.path(),
                                     environment(dataHome.path()));
    // Without --user-folder, the Chinese config of the start folder applies.
    QVERIFY2(QString::fromUtf8(terminal.err).startsWith(QStringLiteral("tesmara: 无法读取文件")),
             qPrintable(terminal.describe()));
}

void TestInstall::windowsStartInUserFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("vendorId");
    // The vendor identifier each program is expected to write under PIDVID/VID.
    QTest::newRow("tesmara") << "tesmara" << 22102;
    QTest::newRow("flavet") << "flavet" << 1155;
}

void TestInstall::windowsStartInUserFolder()
{
    QFETCH(QString, program);
    QFETCH(int, vendorId);
    // As from the desktop menu: the per-user folder does not exist yet; the
    // window writes its device identifiers into "config.ini" there.
    QTemporaryDir start;
    QTemporaryDir dataHome;
    // <dataHome>/qh77 does not exist yet, so the program must create it before writing config.ini.
    const QString ini = dataHome.filePath(QStringLiteral("qh77/config.ini"));
    // A bare QProcess, because runTool waits for the end and a window does not exit by itself.
    QProcess window;
    window.setProcessEnvironment(environment(dataHome.path()));
    window.setWorkingDirectory(start.path());
    window.start(m_prefix + QStringLiteral("/bin/") + program, {QStringLiteral("--user-folder")});
    QVERIFY(window.waitForStarted());
    // Polls for up to 120 s until config.ini has content or the process has ended.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(ini).size() > 0 || window.state() == QProcess::NotRunning, 120000);
    // The state is recorded before kill. If the window had already exited, its stderr becomes the
    // failure message.
    const bool stillRunning = window.state() == QProcess::Running;
    window.kill();
    window.waitForFinished();
    QVERIFY2(stillRunning, window.readAllStandardError().constData());
    QSettings settings(ini, QSettings::IniFormat);
    // The written vendor identifier must match the row's value.
    QCOMPARE(settings.value(QStringLiteral("PIDVID/VID")).toInt(), vendorId);
    // The start folder stays empty, because the window worked only in the user folder.
    QVERIFY(QDir(start.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
