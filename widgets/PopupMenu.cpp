// PopupMenu: moves itself right by its button's width as it appears, wherever
// Qt placed it, so the menu opens next to the button.
#include "PopupMenu.h"

#include <QPushButton>

PopupMenu::PopupMenu(QPushButton* button, QWidget* parent) : QMenu(parent), m_button(button) {}

void PopupMenu::showEvent(QShowEvent* event)
{
    if (m_button) {
        move(pos().x() + m_button->width(), pos().y());
    }
    QMenu::showEvent(event);
}
