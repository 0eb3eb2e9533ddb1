// Pins down the workbench started as its desktop entry does it
// ("tesmara --user-folder %f"): the window works in the per-user folder, where
// it writes "config.ini", and the file handed over by the file manager,
// named relative to the folder the program was started in, opens at start.
#include "ArchiveFile.h"
#include "MainWindow.h"
#include "ProgramFolders.h"
#include "ScriptedPrompts.h"
#include "startup.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TestDesktopStart : public QObject
{
    Q_OBJECT

private slots:
    void fileOpensInUserFolder();
};

// Builds "given.dat" in a "start" folder, points XDG_DATA_HOME into the temporary home, makes
// "start" the current folder, and passes a desktop-entry argument list ("tesmara --user-folder
// given.dat") through StartArguments before building the window.
void TestDesktopStart::fileOpensInUserFolder()
{
    QTemporaryDir home;
    const QString start = home.filePath(QStringLiteral("start"));
    QVERIFY(QDir().mkpath(start));
    Archive archive;
    archive.name = QStringLiteral("Handed over");
    archive.measurements.append(Measurement());
    archive.measurements.last().name = QStringLiteral("m1");
    QVERIFY(saveArchiveFile(start + QStringLiteral("/given.dat"), {archive}));

    // The current folder and XDG_DATA_HOME are saved here so that the last two lines can put them
    // back.
    const QString previousDir = QDir::currentPath();
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    QVERIFY(QDir::setCurrent(start));

    // The arguments are writable char arrays with a null pointer after the last one, the same
    // shape as the argv that main receives.
    char program[] = "tesmara";
    char option[] = "--user-folder";
    char file[] = "given.dat";
    char* argv[] = {program, option, file, nullptr};
    // Building StartArguments is the step that must move the current folder: right after it, the
    // current path is expected to be "data/qh77" under XDG_DATA_HOME.
    StartArguments arguments(3, argv);
    // The file name is taken from the list that StartArguments hands back, so the window gets
    // exactly what the start code kept of argv.
    QStringList args;
    for (int i = 0; i < arguments.argc(); ++i)
        args.append(QFile::decodeName(arguments.argv()[i]));

    const QString userFolder = home.filePath(QStringLiteral("data/qh77"));
    QCOMPARE(QDir::currentPath(), userFolder);
    {
        // The window lives only in this block, so it is gone before config.ini is read below.
        ScriptedPrompts prompts;
        MainWindow window(prompts);
        window.show();
        window.startUp(dataFileArgument(args));

        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.lastMessageText()));
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Handed over"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("m1"));
    }
    QCOMPARE(QSettings(userFolder + QStringLiteral("/config.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("PIDVID/PID"))
                 .toInt(),
             kWorkbenchDeviceIds.productId);
    // No config.ini in "start" shows that only the data file name was resolved there, while the
    // settings went to the user folder.
    QVERIFY(!QFile::exists(start + QStringLiteral("/config.ini")));

    QDir::setCurrent(previousDir);
    qputenv("XDG_DATA_HOME", previousData);
}

QTEST_MAIN(TestDesktopStart)
#include "tst_desktopstart.moc"
