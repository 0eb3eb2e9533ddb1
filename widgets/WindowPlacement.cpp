#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QSize sizeToShow(QWidget* window)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    // A window whose size was set (its form's geometry, resize()) keeps it;
    // otherwise it comes up at its size hint.
    // Either way no smaller than its layout's minimum, which showing it enforces.
    if (window->testAttribute(Qt::WA_Resized))
        return window->size().expandedTo(window->minimumSize());
    return window->sizeHint().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
}

}  // namespace

void centreWindow(QWidget* window, const QWidget* anchor)
{
    if (!window)
        return;
    const QWidget* over = anchor && anchor->isVisible() ? anchor->window() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect target = over ? over->frameGeometry() : area;

    const QSize size = sizeToShow(window);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(target.center());
    // Never past the screen's right or bottom edge, then never past its left
    // or top edge: a window larger than the screen shows its top left.
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    window->move(placed.topLeft());
}

void growToFitLayout(QWidget* window)
{
    QLayout* layout = window ? window->layout() : nullptr;
    if (!layout)
        return;
    layout->activate();
    int needed = layout->totalMinimumSize().height();
    if (layout->hasHeightForWidth())
        needed = std::max(needed, layout->totalHeightForWidth(window->width()));
    if (window->height() < needed)
        window->resize(window->width(), needed);
}
