// Pins down where the programs find their files and where they work: the
// working directory before the installed share folder (found relative to the
// program, so a relocated prefix works, and absent in the build tree), the
// per-user folder that --user-folder enters with the file arguments kept
// valid, the config.ini both programs then share, and the default data folder
// of a writable and of a read-only application directory.
#include "AppConfig.h"
#include "DeviceIdentification.h"
#include "ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <unistd.h>

namespace {

// Creates the parent folders first, so callers can name files in folders that do not exist yet. A
// failed QVERIFY returns only from this helper: the failure is recorded, but the calling test
// carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write, which a successful open()
    // would not reveal.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Restores the working directory and the environment a test changes.
class Scope
{
public:
    // Records the working directory and, for each named variable, its value and whether it was set
    // at all. qgetenv gives an empty array both for an unset variable and for one set to empty, so
    // the flag is what lets the destructor tell the two apart.
    explicit Scope(const QByteArrayList& variables) : m_cwd(QDir::currentPath())
    {
        for (const QByteArray& name : variables)
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name.constData())});
    }
    ~Scope()
    {
        // Runs when the test function leaves its scope, also after a QVERIFY returns early, so the
        // next test starts in the original directory with the original environment.
        QDir::setCurrent(m_cwd);
        for (const Saved& s : m_saved) {
            // A variable that was unset before the test is unset again, not left set to an empty
            // value.
            if (s.set)
                qputenv(s.name.constData(), s.value);
            else
                qunsetenv(s.name.constData());
        }
    }
    // Copies are forbidden so that no two objects restore the same state.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    struct Saved {
        QByteArray name;
        QByteArray value;
        // True if the variable existed when the Scope was made, even with an empty value.
        bool set;
    };
    QString m_cwd;
    QList<Saved> m_saved;
};

}  // namespace

class TestProgramFolders : public QObject
{
    Q_OBJECT

private slots:
    void locateFile_data();
    void locateFile();
    void translationFromShareFolder();
    void userFolderBecomesWorkingDirectory();
    void userFolderThatCannotBeMade();
    void startArguments_data();
    void startArguments();
    void programsShareConfigIniInUserFolder();
    void dataFolderRule_data();
    void dataFolderRule();
    void dataFolderOfRealFolders();
};

// Each row says where EN.qm exists: in the working directory, beside the program in bin, or in the
// share folder. The rows fix the search order as working directory, then the program's folder,
// then the share folder, and the bare name when none of them has the file.
void TestProgramFolders::locateFile_data()
{
    QTest::addColumn<bool>("inWorkDir");
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("shareFolder");
    QTest::addColumn<bool>("inShare");
    QTest::addColumn<QString>("expected");  // "name" (the bare name), "bin" or "share"

    QTest::newRow("working directory only") << true << false << true << false << "name";
    QTest::newRow("working directory wins over the share folder") << true << false << true << true << "name";
    QTest::newRow("working directory wins over the program's folder") << true << true << true << true << "name";
    QTest::newRow("missing here, installed copy") << false << false << true << true << "share";
    QTest::newRow("missing here, beside the program") << false << true << false << false << "bin";
    QTest::newRow("beside the program wins over the share folder") << false << true << true << true << "bin";
    // The share folder exists but holds no EN.qm, so the bare name comes back just as it does with
    // no share folder at all.
    QTest::newRow("missing everywhere") << false << false << true << false << "name";
    // The build tree has no <prefix>/share/qh77, so installedShareFolder must return an empty
    // string here.
    QTest::newRow("build tree: no share folder") << false << false << false << false << "name";
}

void TestProgramFolders::locateFile()
{
    QFETCH(bool, inWorkDir);
    QFETCH(bool, besideProgram);
    QFETCH(bool, shareFolder);
    QFETCH(bool, inShare);
    QFETCH(QString, expected);

    // A relocated prefix: <prefix>/bin and <prefix>/share/qh77, anywhere.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The share folder sits at <prefix>/share/qh77 and is found from bin alone, so the test can
    // put the temporary prefix anywhere.
    const QString share = prefix.filePath(QStringLiteral("share/qh77"));
    if (shareFolder)
        QVERIFY(QDir().mkpath(share));
    if (inShare)
        writeFile(share + QStringLiteral("/EN.qm"), "installed");
    if (besideProgram)
        writeFile(bin + QStringLiteral("/EN.qm"), "beside");

    QTemporaryDir work;
    // This Scope saves only the working directory. It is declared after work, so it is destroyed
    // first and leaves the temporary folder before that folder is removed.
    const Scope scope({});
    QVERIFY(QDir::setCurrent(work.path()));
    if (inWorkDir)
        writeFile(QStringLiteral("EN.qm"), "here");

    // The share folder comes back in cleaned form when it exists and as an empty string when it
    // does not.
    QCOMPARE(installedShareFolder(bin), shareFolder ? QDir::cleanPath(share) : QString());
    const QString located = locateProgramFile(QStringLiteral("EN.qm"), bin);
    // Turns the row's tag into a path. For example, "share" gives <prefix>/share/qh77/EN.qm, "bin"
    // gives bin + "/EN.qm", and "name" gives the relative "EN.qm" unchanged.
    const QString wanted = expected == QLatin1String("share") ? QDir::cleanPath(share) + QStringLiteral("/EN.qm")
                           : expected == QLatin1String("bin") ? bin + QStringLiteral("/EN.qm")
                                                              : QStringLiteral("EN.qm");
    QCOMPARE(located, wanted);
}

void TestProgramFolders::translationFromShareFolder()
{
    // A real translation file, installed but not in the working directory.
    const QString built = qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/EN.qm");
    // QH_BIN_DIR must name the build folder that holds the compiled EN.qm. The message names the
    // missing path.
    QVERIFY2(QFile::exists(built), qPrintable(built));
    QTemporaryDir prefix;
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("usr/bin"))));
    // Mirrors an installed tree, usr/bin and usr/share/qh77, so the program folder passed in is
    // usr/bin.
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("usr/share/qh77"))));
    QVERIFY(QFile::copy(built, prefix.filePath(QStringLiteral("usr/share/qh77/EN.qm"))));

    QTemporaryDir work;
    const Scope scope({});
    QVERIFY(QDir::setCurrent(work.path()));
    QTranslator translator;
    // The working directory is empty, so this load can succeed only through the share folder.
    QVERIFY(loadProgramTranslation(translator, QStringLiteral("EN.qm"), prefix.filePath(QStringLiteral("usr/bin"))));
    // Translating a known source text from the MainWindow context proves the real installed file
    // was loaded, not just some file.
    QCOMPARE(translator.translate("MainWindow", "QH77 里氏硬度计"), QStringLiteral("QH77 Leeb Hardness Tester"));

    QTranslator none;
    // Given work.path() as the program folder, nothing named EN.qm exists in the working directory
    // or beside the program. The load fails and the translator stays empty.
    QVERIFY(!loadProgramTranslation(none, QStringLiteral("EN.qm"), work.path()));
    QVERIFY(none.isEmpty());
}

void TestProgramFolders::userFolderBecomesWorkingDirectory()
{
    QTemporaryDir home;
    const Scope scope({"XDG_DATA_HOME"});
    // The user folder is derived from XDG_DATA_HOME, so pointing it into the temporary folder
    // keeps the real home untouched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    const QString expected = home.filePath(QStringLiteral("data/qh77"));
    QCOMPARE(userFolder(), expected);
    // userFolder() only computes the path; the folder is created later, by enterUserFolder.
    QVERIFY(!QFileInfo::exists(expected));

    // The value is seeded with something other than None, so the test sees the call overwrite it.
    UserFolderProblem problem = UserFolderProblem::CannotEnter;
    QVERIFY(enterUserFolder(&problem));
    QCOMPARE(problem, UserFolderProblem::None);
    QCOMPARE(QDir::currentPath(), expected);
    // Entering it again (it exists now) is just as good.
    QVERIFY(QDir::setCurrent(home.path()));
    QVERIFY(enterUserFolder());
    QCOMPARE(QDir::currentPath(), expected);
}

void TestProgramFolders::userFolderThatCannotBeMade()
{
    // A data location below a plain file cannot hold folders, even for root.
    QTemporaryDir home;
    writeFile(home.filePath(QStringLiteral("file")), "x");
    const Scope scope({"XDG_DATA_HOME"});
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("file"))));
    // A known starting directory lets the test check that a failed attempt leaves the working
    // directory unchanged.
    QVERIFY(QDir::setCurrent(home.path()));

    // Seeded with None, so CannotCreate must come from the call itself.
    UserFolderProblem problem = UserFolderProblem::None;
    QVERIFY(!enterUserFolder(&problem));
    QCOMPARE(problem, UserFolderProblem::CannotCreate);
    QCOMPARE(QDir::currentPath(), home.path());

    // Mutable arrays, because argv is an array of char* and not of const char*.
    char program[] = "tesmara";
    char option[] = "--user-folder";
    char* argv[] = {program, option, nullptr};
    // Constructing StartArguments acts on --user-folder at once. The option is removed from argv
    // even when the folder cannot be made, which leaves argc 1 with only the program name.
    StartArguments start(2, argv);
    QVERIFY(start.userFolderRequested());
    QCOMPARE(start.userFolderProblem(), UserFolderProblem::CannotCreate);
    QCOMPARE(start.argc(), 1);
    QCOMPARE(QDir::currentPath(), home.path());

    // What the user is told names the folder and where the program works
    // instead, in the interface's language.
    const QString folder = home.filePath(QStringLiteral("file/qh77"));
    // Without a translator the text is the Chinese source. %1 is the folder that could not be made
    // and %2 the directory the run works in instead.
    QCOMPARE(start.userFolderProblemText(),
             QStringLiteral("无法创建个人文件夹“%1”（磁盘已满或没有写入权限？）。本次运行的配置文件在“%2”中读写。")
                 .arg(folder, home.path()));
    QTranslator english;
    QVERIFY(english.load(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/EN.qm")));
    // The translator is installed only around the call and removed before the comparison. A
    // failing QCOMPARE returns at once and would otherwise leave the destroyed english object
    // installed.
    QCoreApplication::installTranslator(&english);
    const QString text = start.userFolderProblemText();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(text, QStringLiteral("The personal folder “%1” cannot be created (is the disk full, or is writing not "
                                  "allowed?). This run reads and writes its configuration files in “%2”.")
                       .arg(folder, home.path()));
    // The free function returns an empty string when there is no problem.
    QCOMPARE(userFolderProblemText(UserFolderProblem::None, folder, home.path()), QString());
}

void TestProgramFolders::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");  // after the program name; "@" is the start directory
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("entersUserFolder");

    // Without the option even relative names stay as they are, because the working directory does
    // not change.
    QTest::newRow("terminal: nothing changes")
        << QStringList{"file.dat", "--port", "ttyUSB0"} << QStringList{"file.dat", "--port", "ttyUSB0"} << false;
    QTest::newRow("desktop entry without a file") << QStringList{"--user-folder"} << QStringList{} << true;
    QTest::newRow("desktop entry with an absolute file")
        << QStringList{"--user-folder", "@/file.dat"} << QStringList{"@/file.dat"} << true;
    // A relative name of an existing file becomes absolute against the start directory, so it
    // still names the same file after the working directory moves.
    QTest::newRow("relative file made absolute")
        << QStringList{"--user-folder", "file.dat"} << QStringList{"@/file.dat"} << true;
    QTest::newRow("relative file in a sub-folder")
        << QStringList{"sub/inner.dat", "--user-folder"} << QStringList{"@/sub/inner.dat"} << true;
    // The option may stand anywhere. Other options, option values such as ttyUSB0, and names like
    // missing.dat that name no file in the start directory pass through unchanged.
    QTest::newRow("options and names of nothing stay")
        << QStringList{"--user-folder", "--dump", "file.dat", "--port", "ttyUSB0", "missing.dat"}
        << QStringList{"--dump", "@/file.dat", "--port", "ttyUSB0", "missing.dat"} << true;
    // After "--", a name starting with a dash counts as a file and is made absolute like any
    // other.
    QTest::newRow("after --, a name with a dash is a file")
        << QStringList{"--user-folder", "--", "-dash.dat"} << QStringList{"--", "@/-dash.dat"} << true;
}

void TestProgramFolders::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QFETCH(bool, entersUserFolder);

    QTemporaryDir home;
    const QString start = home.filePath(QStringLiteral("start"));
    // The three files exist in the start directory, so the relative names in the rows can resolve
    // to them.
    writeFile(start + QStringLiteral("/file.dat"), "x");
    writeFile(start + QStringLiteral("/sub/inner.dat"), "y");
    writeFile(start + QStringLiteral("/-dash.dat"), "z");
    const Scope scope({"XDG_DATA_HOME"});
    // xdg does not exist yet, so entering the user folder must create xdg/qh77 along with its
    // parent.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("xdg"))));
    QVERIFY(QDir::setCurrent(start));

    // storage owns the bytes and argv only points into them, so storage must stay unchanged while
    // result reads argv.
    QList<QByteArray> storage{"tesmara"};
    for (const QString& a : arguments)
        storage.append(QFile::encodeName(QString(a).replace(QLatin1Char('@'), start)));
    std::vector<char*> argv;
    for (QByteArray& a : storage)
        argv.push_back(a.data());
    // A terminating null, as in a real C argv.
    argv.push_back(nullptr);

    // For {"--user-folder", "file.dat"}, argc is 3 going in. The result should be {"tesmara",
    // "<start>/file.dat"} with argc 2.
    StartArguments result(static_cast<int>(storage.size()), argv.data());
    QStringList got;
    // Starts at 1 to skip the program name, which is checked on its own below.
    for (int i = 1; i < result.argc(); ++i)
        got.append(QFile::decodeName(result.argv()[i]));
    // The shortened argv must still end in a null pointer at index argc.
    QCOMPARE(result.argv()[result.argc()], nullptr);
    QCOMPARE(QString::fromLocal8Bit(result.argv()[0]), QStringLiteral("tesmara"));
    QStringList want;
    for (const QString& e : expected)
        want.append(QString(e).replace(QLatin1Char('@'), start));
    QCOMPARE(got, want);
    QCOMPARE(result.userFolderRequested(), entersUserFolder);
    QCOMPARE(result.userFolderProblem(), UserFolderProblem::None);
    QVERIFY(result.userFolderProblemText().isEmpty());
    // With the option the process ends up in xdg/qh77; without it, it stays in the start
    // directory.
    QCOMPARE(QDir::currentPath(), entersUserFolder ? home.filePath(QStringLiteral("xdg/qh77")) : start);
}

void TestProgramFolders::programsShareConfigIniInUserFolder()
{
    // Each program resolves "config.ini" against its working directory; in the
    // user folder the updater's first start writes its identifiers, which the
    // workbench started there later reads.
    QTemporaryDir home;
    const Scope scope({"XDG_DATA_HOME"});
    // The user folder becomes <home>/qh77.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QVERIFY(enterUserFolder());

    IdentificationWrite write = IdentificationWrite::NotNeeded;
    // The updater's first read in an empty folder writes its identifiers into config.ini, resolved
    // against the working directory.
    readUpdaterIdentification(QString(), {}, &write);
    QCOMPARE(write, IdentificationWrite::Written);
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("qh77/config.ini"))));

    // Leaving and entering again stands for the second program, started later in the same user
    // folder.
    QVERIFY(QDir::setCurrent(home.path()));
    QVERIFY(enterUserFolder());
    // The workbench offers its own defaults, but it gets the identifiers the updater wrote and
    // writes nothing itself.
    QCOMPARE(readWorkbenchIdentification(QString(), kWorkbenchDeviceIds, &write), kUpdaterDeviceIds);
    QCOMPARE(write, IdentificationWrite::NotNeeded);
}

void TestProgramFolders::dataFolderRule_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");  // "@" the application directory, "~" the home folder

    QTest::newRow("writable application directory") << true << "@/data/";
    QTest::newRow("read-only application directory") << false << "~/Documents/QH77/";
}

void TestProgramFolders::dataFolderRule()
{
    QFETCH(bool, writable);
    QFETCH(QString, expected);

    // The writability check is injected: root may write anywhere, so a folder
    // without write bits proves nothing when the tests run as root.
    QTemporaryDir home;
    // HOME and XDG_CONFIG_HOME both point into the temporary folder, so neither the read-only
    // fallback nor any config lookup touches the real home. Scope restores both.
    const Scope scope({"HOME", "XDG_CONFIG_HOME"});
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // This folder need not exist, because writability is decided by the injected check.
    const QString appDir = QStringLiteral("/opt/qh77/bin");
    QStringList asked;
    // The lambda records each folder it is asked about and answers with the row's value.
    const QString folder = defaultDataFolder(appDir, [&](const QString& dir) {
        asked.append(dir);
        return writable;
    });
    // The check is made once, on the application directory itself and not on its data subfolder.
    QCOMPARE(asked, QStringList{appDir});
    // For example, writable gives "/opt/qh77/bin/data/" and read-only gives
    // "<home>/Documents/QH77/".
    QCOMPARE(folder, QString(expected).replace(QLatin1Char('@'), appDir).replace(QLatin1Char('~'), home.path()));
    // AppConfig::defaults must choose the same folder when given the same check.
    QCOMPARE(AppConfig::defaults(appDir, [&](const QString&) { return writable; }).dataFolder, folder);
}

void TestProgramFolders::dataFolderOfRealFolders()
{
    QTemporaryDir app;
    // Writable, with no "data" folder yet: the data folder goes there all the same.
    QCOMPARE(defaultDataFolder(app.path()), app.path() + QStringLiteral("/data/"));
    // Choosing the data folder does not create it.
    QVERIFY(!QFileInfo::exists(app.filePath(QStringLiteral("data"))));
    // A folder that does not exist cannot be written into.
    QVERIFY(!isWritableFolder(app.filePath(QStringLiteral("missing"))));

    if (geteuid() == 0)
        return;  // root writes into read-only folders; dataFolderRule covers that case
    // Leaves the owner only read and execute, without write.
    QVERIFY(QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(!isWritableFolder(app.path()));
    // HOME is not redirected in this test, so only the tail of the path can be checked.
    QVERIFY(defaultDataFolder(app.path()).endsWith(QStringLiteral("/QH77/")));
    // Gives write permission back, so the folder is left as it was before it is removed.
    QVERIFY(QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A QCoreApplication without a GUI is enough, and it is needed for installTranslator.
QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
