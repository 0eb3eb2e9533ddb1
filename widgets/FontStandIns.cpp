/*
 * Maps Consolas to Linux faces and then makes it the application font, installing the
 * substitutions first so the new font resolves through them.
 */
#include "FontStandIns.h"

#include <QApplication>
#include <QFont>

QStringList consolasStandIns()
{
    // Qt tries substitutes in list order.
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei Mono"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans Mono CJK SC")};
}

void installConsolasStandIns()
{
    QFont::insertSubstitutions(QStringLiteral("Consolas"), consolasStandIns());
}

void installConsolasApplicationFont(int pointSize)
{
    installConsolasStandIns();
    QApplication::setFont(QFont(QStringLiteral("Consolas"), pointSize, QFont::Normal, false));
}
