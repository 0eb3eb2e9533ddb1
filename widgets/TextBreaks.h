// Long unbreakable runs in texts shown in narrow places: a port path such as
// /dev/serial/by-id/usb-Maker_Model_0123456789-if00 holds runs wider than a
// 200 px column, which a word-wrapping label would cut off at its edge.
#pragma once

#include <QString>

class QFontMetrics;

// The text with a zero-width space between the characters of every run
// between two line-break opportunities that is wider than `width` in
// `metrics`, so that a word-wrapping label breaks such a run where the line
// ends; everything else is left as it is (the text is unchanged when it has
// no such run).
QString withBreaksInLongRuns(const QString& text, const QFontMetrics& metrics, int width);

// The zero-width space that withBreaksInLongRuns inserts.
inline constexpr char16_t kZeroWidthSpace = 0x200B;
