// The menu of a selection button that opens beside the button instead of
// below it.
#pragma once

#include <QMenu>
#include <QPointer>

class QPushButton;

class PopupMenu : public QMenu
{
    Q_OBJECT

public:
    // The button is not owned; parent becomes the menu's parent.
    PopupMenu(QPushButton* button, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Guarded: a button deleted before its menu must not be dereferenced.
    QPointer<QPushButton> m_button;
};
