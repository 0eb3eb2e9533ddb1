/*
 * Elides text to a pixel width in the widget's own font, and keeps the full text in the tooltip
 * only while it is cut.
 */
#include "FittedText.h"

#include <QFontMetrics>
#include <QLabel>

QString fittedText(QWidget* widget, const QString& text, int width)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (metrics.horizontalAdvance(text) <= width) {
        widget->setToolTip(QString());
        return text;
    }
    widget->setToolTip(text);
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

void setFittedText(QLabel* label, const QString& text, int width)
{
    // A negative width, the default, takes the label's contents width at call time, so the layout
    // should have sized it first.
    label->setText(fittedText(label, text, width >= 0 ? width : label->contentsRect().width()));
}
