// Texts shown in a fixed width. A text that does not fit is cut with an
// ellipsis and the whole text goes into the widget's tooltip, so nothing is
// clipped mid-glyph or painted over its neighbour, and nothing is lost.
#pragma once

#include <QString>

class QLabel;
class QWidget;

// The text as `widget` can show it in `width` pixels of its own font: the
// text itself when it fits (the tooltip is cleared), otherwise the text
// elided at its end (the tooltip is the whole text).
QString fittedText(QWidget* widget, const QString& text, int width);

// Sets a single-line label's text fitted to the label's current contents
// width (or to `width` when given).
void setFittedText(QLabel* label, const QString& text, int width = -1);
