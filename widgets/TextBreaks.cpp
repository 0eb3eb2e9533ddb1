/*
 * Walks the text from one line-break opportunity to the next: a run that fits `width` is copied
 * whole, and a wider run is copied one character at a time with zero-width spaces between its
 * characters.
 */
#include "TextBreaks.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

QString withBreaksInLongRuns(const QString& text, const QFontMetrics& metrics, int width)
{
    QString result;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int start = 0;
    while (start < text.size()) {
        int end = breaks.toNextBoundary();
        // When no boundary follows, the run reaches the end of the text.
        if (end < 0)
            end = text.size();
        const QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run) <= width) {
            result += run;
        } else {
            // Breaks between characters, never inside a surrogate pair.
            for (int i = 0; i < run.size(); ++i) {
                result += run.at(i);
                const bool pairStarts = run.at(i).isHighSurrogate() && i + 1 < run.size();
                // Nothing is inserted after the run's last character, between a high surrogate and
                // the character after it, or before a space.
                if (!pairStarts && i + 1 < run.size() && !run.at(i + 1).isSpace())
                    result += QChar(kZeroWidthSpace);
            }
        }
        start = end;
    }
    return result;
}
