// The simulator's firmware-loader mode: plays the instrument's loader for the
// updater on the master side of a pseudo-terminal.
#pragma once

#include <QStringList>

// Serves the loader protocol on masterFd until the transfer is done (the
// simulator then leaves the link) or it is stopped; `options` are the
// command-line options that follow --loader. Returns the process exit code.
int runLoader(int masterFd, const QStringList& options);
