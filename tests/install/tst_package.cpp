// Pins down the Debian package as CPack builds it from the build folder: its
// name, control fields with dependencies computed from the binaries, the file
// list once unpacked with dpkg-deb -x, stripped binaries, maintainer scripts
// that never fail where udev does not run, and lintian without errors.
#include "InstallSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs initTestCase before every other slot, and each later slot reads the package path
// and unpacked tree it leaves in the members; if initTestCase fails, the remaining slots do not
// run.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlFields();
    void fileList();
    void binariesAreStripped();
    void maintainerScriptsNeverFail_data();
    void maintainerScriptsNeverFail();
    void lintianFindsNoErrors();

private:
    QString field(const QString& name) const;

    // Holds the CPack output, the unpacked tree, the extracted control scripts and the udevadm
    // stub, all removed with the folder when the test object goes away.
    QTemporaryDir m_scratch;
    QString m_deb;
    QString m_unpacked;
};

void TestPackage::initTestCase()
{
    // Every later path is built inside this folder, so nothing can go on without it.
    QVERIFY(m_scratch.isValid());
    // The architecture in the package file name is what dpkg reports for this machine, such as
    // amd64.
    const ToolRun arch = runTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QVERIFY2(arch.exitCode == 0, qPrintable(arch.describe()));
    const QString out = m_scratch.filePath(QStringLiteral("out"));
    // CPack reads the configuration generated in the build folder, and -B sends its output into
    // the scratch folder.
    const ToolRun cpack =
        runTool(qEnvironmentVariable("QH_CPACK"),
                {QStringLiteral("--config"), qEnvironmentVariable("QH_BUILD_DIR") + "/CPackConfig.cmake",
                 QStringLiteral("-B"), out},
                qEnvironmentVariable("QH_BUILD_DIR"));
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.describe()));
    // With architecture amd64 this becomes out/qh77_<version>_amd64.deb; if any part differs, the
    // existence check below fails and prints CPack's output.
    m_deb = QStringLiteral("%1/qh77_%2_%3.deb")
                .arg(out, qEnvironmentVariable("QH_VERSION"), QString::fromUtf8(arch.out.trimmed()));
    QVERIFY2(QFile::exists(m_deb), qPrintable(cpack.describe()));

    m_unpacked = m_scratch.filePath(QStringLiteral("root"));
    // dpkg-deb -x unpacks only the data files, not the control scripts, which
    // maintainerScriptsNeverFail extracts on its own.
    const ToolRun unpack = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_unpacked});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.describe()));
}

QString TestPackage::field(const QString& name) const
{
    // Only standard output is used, trimmed of its trailing newline.
    const ToolRun run = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, name});
    return QString::fromUtf8(run.out.trimmed());
}

void TestPackage::controlFields()
{
    QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("qh77"));
    QCOMPARE(field(QStringLiteral("Version")), qEnvironmentVariable("QH_VERSION"));
    QCOMPARE(field(QStringLiteral("Section")), QStringLiteral("science"));
    // Computed from the binaries' libraries, with versions.
    const QString depends = field(QStringLiteral("Depends"));
    // Each dependency must carry a lower version bound, but only the text up to "(>=" is matched,
    // so the version itself may be anything.
    for (const char* library :
         {"libc6 (>=", "libqt5core5a (>=", "libqt5widgets5 (>=", "libqt5serialport5 (>=", "zlib1g (>="})
        QVERIFY2(depends.contains(QLatin1String(library)), qPrintable(depends));
    QVERIFY(!field(QStringLiteral("Maintainer")).isEmpty());
    // The summary once, then the long description as one indented paragraph.
    const QStringList description = field(QStringLiteral("Description")).split(QLatin1Char('\n'));
    // Requires the summary plus at least two continuation lines.
    QVERIFY(description.size() > 2);
    QVERIFY(description.at(1).startsWith(QLatin1String(" tesmara ")));
    // In Debian control syntax a line with two leading spaces is shown verbatim, so every
    // continuation line has exactly one to keep a single wrapped paragraph.
    for (const QString& line : description.mid(1))
        QVERIFY2(line.startsWith(QLatin1Char(' ')) && !line.startsWith(QLatin1String("  ")), qPrintable(line));
}

void TestPackage::fileList()
{
    QStringList files;
    // Hidden and System also collect dot files and special files; mid strips the root and its
    // slash, so <root>/usr/bin/tesmara becomes usr/bin/tesmara.
    QDirIterator it(m_unpacked, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(m_unpacked.size() + 1));
    // The list's entries sit below usr/ in the package, hence the prefix.
    for (const QString& file : expectedInstalledFiles())
        QVERIFY2(files.contains(QStringLiteral("usr/") + file), qPrintable(file + " missing from " + files.join(' ')));
    // Nothing else but further translations or style sheets in the share folder.
    for (const QString& file : files) {
        // mid(4) drops "usr/" so the path compares in the list's own form.
        const bool known = expectedInstalledFiles().contains(file.mid(4));
        const bool shared = file.startsWith(QLatin1String("usr/share/qh77/")) &&
                            (file.endsWith(QLatin1String(".qm")) || file.endsWith(QLatin1String(".qss")));
        QVERIFY2(known || shared, qPrintable(file));
    }
    // Every translation the build made is in the package.
    for (const QString& qm : QDir(qEnvironmentVariable("QH_BIN_DIR")).entryList({"*.qm"}, QDir::Files))
        QVERIFY2(files.contains(QStringLiteral("usr/share/qh77/") + qm), qPrintable(qm));
    // The folders a package creates are world-readable and not group-writable.
    QDirIterator dirs(m_unpacked, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext()) {
        const QFileInfo dir(dirs.next());
        // Of these four bits exactly read and execute for others must be set: 0755 passes, 0775
        // fails on group write, and 0750 fails on the missing other bits.
        QCOMPARE(dir.permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther | QFile::ExeOther),
                 QFile::ReadOther | QFile::ExeOther);
    }
}

void TestPackage::binariesAreStripped()
{
    for (const char* program : {"tesmara", "flavet", "qh77-sim"}) {
        const ToolRun file =
            runTool(QStringLiteral("file"), {QStringLiteral("-b"), m_unpacked + "/usr/bin/" + program});
        // Checked first, so a missing file tool is reported as such rather than as an unstripped
        // binary.
        QVERIFY2(file.started, "file is missing (package file)");
        // The leading comma keeps "not stripped" from matching, since that output reads ", not
        // stripped".
        QVERIFY2(file.out.contains("ELF") && file.out.contains(", stripped"), qPrintable(file.describe()));
    }
}

void TestPackage::maintainerScriptsNeverFail_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("argument");
    QTest::newRow("postinst configure") << "postinst"
                                        << "configure";
    QTest::newRow("postrm remove") << "postrm"
                                   << "remove";
    QTest::newRow("postrm purge") << "postrm"
                                  << "purge";
}

void TestPackage::maintainerScriptsNeverFail()
{
    QFETCH(QString, script);
    QFETCH(QString, argument);
    // The scratch folder lasts across data rows, so the control folder is extracted on the first
    // row and reused by the rest.
    const QString control = m_scratch.filePath(QStringLiteral("control"));
    if (!QFile::exists(control)) {
        const ToolRun extract = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), m_deb, control});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.describe()));
    }
    const QString path = control + QLatin1Char('/') + script;
    // dpkg runs maintainer scripts directly, so they must be executable.
    QVERIFY(QFileInfo(path).isExecutable());
    // A udevadm that fails whenever it is called, as in a container without
    // udev: wherever this runs (with udev or without), the script succeeds.
    const QString stubs = m_scratch.filePath(QStringLiteral("stubs"));
    QVERIFY(QDir().mkpath(stubs));
    QFile udevadm(stubs + QStringLiteral("/udevadm"));
    QVERIFY(udevadm.open(QIODevice::WriteOnly));
    // The stub logs each call to a calls file beside itself and then fails, showing both whether
    // the script called it and whether it survives the failure.
    udevadm.write("#!/bin/sh\necho \"udevadm $*\" >> \"$(dirname \"$0\")/calls\"\nexit 1\n");
    udevadm.close();
    // Without the execute bit, the shell's PATH lookup would skip the stub.
    QVERIFY(udevadm.setPermissions(udevadm.permissions() | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Placed first, the stub shadows any real udevadm further down PATH.
    env.insert(QStringLiteral("PATH"), stubs + QLatin1Char(':') + env.value(QStringLiteral("PATH")));

    const ToolRun run = runTool(path, {argument}, QString(), env);
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    // Any output counts as a failure, so a script that prints an error yet exits 0 is caught too.
    QVERIFY2(run.out.isEmpty() && run.err.isEmpty(), qPrintable(run.describe()));
    // udevadm is asked only where udev runs (its control socket exists).
    const bool udevRuns = QFileInfo(QStringLiteral("/run/udev/control")).exists();
    // With udev running, calls are allowed and not checked; only without udev must the calls file
    // be absent.
    if (!udevRuns)
        QVERIFY(!QFile::exists(stubs + QStringLiteral("/calls")));
}

void TestPackage::lintianFindsNoErrors()
{
    // --fail-on error makes lintian exit non-zero only for errors, and a display limit of 0 lifts
    // the cap on how many instances of a tag are shown.
    const ToolRun lintian =
        runTool(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"),
                                            QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_deb});
    QVERIFY2(lintian.started, "lintian is missing (package lintian)");
    // Warnings stay visible in the test's output.
    for (const QByteArray& line : lintian.out.split('\n'))
        if (!line.isEmpty())
            qInfo("%s", line.constData());
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.describe()));
    // Error lines start with "E: ", either at the very start of the output or after a newline.
    QVERIFY2(!lintian.out.contains("\nE: ") && !lintian.out.startsWith("E: "), qPrintable(lintian.describe()));
}

// Runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
