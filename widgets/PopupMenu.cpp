// PopupMenu: moves itself as it appears, wherever Qt placed it: right by its
// button's width, or to just left of the button, so the menu opens next to
// the button.
#include "PopupMenu.h"

#include <QPushButton>
#include <QScreen>

PopupMenu::PopupMenu(QPushButton* button, QWidget* parent) : QMenu(parent), m_button(button) {}

void PopupMenu::showEvent(QShowEvent* event)
{
    if (m_button) {
        int x = pos().x() + m_button->width();
        if (m_side == Side::Left) {
            const int left = m_button->mapToGlobal(QPoint(0, 0)).x() - width();
            const QScreen* screen = m_button->screen();
            if (!screen || left >= screen->availableGeometry().left())
                x = left;
        }
        move(x, pos().y());
    }
    QMenu::showEvent(event);
}
