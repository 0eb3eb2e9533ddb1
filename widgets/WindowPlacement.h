// Where top-level windows open and how big they are. Window managers without
// a placement policy (and some with one) leave a window that has no parent at
// its widget position, the screen's top left or wherever the last one was:
// the workbench's dialogs and the updater place themselves instead.
#pragma once

class QWidget;

// Moves the top-level `window` (before it is shown) so that it is centred on
// the window of `anchor`, or on the screen when there is no anchor (or it is
// not visible), and kept inside that screen's available area.
void centreWindow(QWidget* window, const QWidget* anchor = nullptr);

// Makes `window` tall enough for its layout at its current width, word-wrapped
// labels included; it never shrinks it. Call after texts changed.
void growToFitLayout(QWidget* window);
