// "Consolas", the interface font of both programs, is a Windows face; this
// maps it to faces a Linux machine has.
#pragma once

#include <QStringList>

// A monospaced Latin face first, then CJK faces for the Chinese glyphs.
QStringList consolasStandIns();
// Installs them as the substitutes of "Consolas" for the whole application.
void installConsolasStandIns();
// Installs the stand-ins and makes "Consolas" at pointSize (normal weight,
// upright) the application's font. A window's own font alone is not enough:
// a window with a style sheet hands its children only the size, and boxes,
// file dialogs and popups take the application's font.
void installConsolasApplicationFont(int pointSize);
