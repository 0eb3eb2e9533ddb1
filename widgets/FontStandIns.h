// "Consolas", the interface font of both programs, is a Windows face; this
// maps it to faces a Linux machine has.
#pragma once

#include <QStringList>

// A monospaced Latin face first, then CJK faces for the Chinese glyphs.
QStringList consolasStandIns();
// Installs them as the substitutes of "Consolas" for the whole application.
void installConsolasStandIns();
