// Running tools for the installation tests, and the expected file list.
#include "InstallSupport.h"

#include <QProcess>

QString ToolRun::describe() const
{
    // The command line, the exit code, then stdout followed by stderr. The exit code stays -1 if
    // the process did not start or did not exit normally.
    return QStringLiteral("%1\nexit %2\n%3%4")
        .arg(command)
        .arg(exitCode)
        .arg(QString::fromUtf8(out), QString::fromUtf8(err));
}

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                const QProcessEnvironment& environment, int timeoutMs)
{
    ToolRun run;
    // The joined command is only for messages. QProcess gets the arguments as a list, with no
    // shell in between.
    run.command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    // Waits up to 60 s for the start. On failure, err holds Qt's error text and started stays
    // false.
    if (!p.waitForStarted(60000)) {
        run.err = p.errorString().toUtf8();
        return run;
    }
    run.started = true;
    // After the timeout the process is killed and given 10 s to end. The note in err comes first,
    // followed by whatever stderr held.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        run.err = "did not finish in time\n";
    }
    run.out = p.readAllStandardOutput();
    run.err += p.readAllStandardError();
    // Only a normal exit sets exitCode; a crash or a killed process leaves -1.
    if (p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    return run;
}

QStringList launcherIconNames()
{
    return {QStringLiteral("com.nolvar.qh77.tesmara"), QStringLiteral("com.nolvar.qh77.flavet")};
}

QList<int> launcherIconSizes()
{
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QStringList expectedInstalledFiles()
{
    QStringList files{
        QStringLiteral("bin/tesmara"),
        QStringLiteral("bin/flavet"),
        QStringLiteral("bin/qh77-sim"),
        QStringLiteral("share/qh77/EN.qm"),
        QStringLiteral("share/qh77/ZH.qm"),
        QStringLiteral("share/qh77/flavet_EN.qm"),
        QStringLiteral("share/qh77/flavet_ZH.qm"),
        QStringLiteral("share/qh77/widgets_zh_cn.qm"),
        QStringLiteral("share/applications/com.nolvar.qh77.tesmara.desktop"),
        QStringLiteral("share/applications/com.nolvar.qh77.flavet.desktop"),
        QStringLiteral("share/metainfo/com.nolvar.qh77.tesmara.metainfo.xml"),
        QStringLiteral("lib/udev/rules.d/70-qh77.rules"),
        QStringLiteral("share/doc/qh77/copyright"),
        QStringLiteral("share/doc/qh77/changelog.gz"),
        QStringLiteral("share/man/man1/tesmara.1.gz"),
        QStringLiteral("share/man/man1/flavet.1.gz"),
        QStringLiteral("share/man/man1/qh77-sim.1.gz"),
    };
    // Each icon name gets one PNG per size plus one scalable SVG. That is 2 × (8 + 1) = 18 files
    // added to the 17 listed, 35 in all.
    for (const QString& icon : launcherIconNames()) {
        for (int size : launcherIconSizes())
            files.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon));
        files.append(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon));
    }
    return files;
}
