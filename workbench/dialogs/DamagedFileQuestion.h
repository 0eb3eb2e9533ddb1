// The one box shown before anything of a damaged data file is added: which
// Archives and Measurements are damaged and where, and whether to add what
// could be read or nothing. The window's Open calls it after a tolerant read
// (openArchiveFile with a ReadReport) and before it asks anything else.
#pragma once

#include "ReadReport.h"

#include <QString>

class UserPrompts;

// The question's text for the file at `path` (translated, context MainWindow).
// Lists at most kMaxShownDamage places and says how many more there are.
QString damagedFileQuestion(const QString& path, const ReadReport& report);
constexpr int kMaxShownDamage = 12;

// True when the read may be used: the report shows no damage, or the user
// chose to add what could be read (Yes; No, the default, adds nothing).
bool acceptDamagedFile(UserPrompts& prompts, const QString& path, const ReadReport& report);
