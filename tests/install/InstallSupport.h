// What the installation and package tests share: running a tool and the list
// of files an installation must hold.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    // The command and everything it printed, for a failure message.
    QString describe() const;
    QString command;
};

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString(),
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                int timeoutMs = 600000);

// Files every installation holds, relative to the prefix (no leading "/").
QStringList expectedInstalledFiles();

// The launcher icon names and the sizes rendered for them.
QStringList launcherIconNames();
QList<int> launcherIconSizes();
