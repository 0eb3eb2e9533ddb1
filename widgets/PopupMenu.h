// The menu of a selection button that opens beside the button instead of
// below it: to its right, or to its left where the right holds fields the
// menu must not cover.
#pragma once

#include <QMenu>
#include <QPointer>

class QPushButton;

class PopupMenu : public QMenu
{
    Q_OBJECT

public:
    enum class Side { Right, Left };

    // The button is not owned; parent becomes the menu's parent.
    PopupMenu(QPushButton* button, QWidget* parent = nullptr);

    // Right by default. Left puts the menu's right edge on the button's left
    // edge, at the height Qt chose; where the screen has no room on the left,
    // the menu opens on the right.
    void setSide(Side side) { m_side = side; }
    Side side() const { return m_side; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Guarded: a button deleted before its menu must not be dereferenced.
    QPointer<QPushButton> m_button;
    Side m_side = Side::Right;
};
