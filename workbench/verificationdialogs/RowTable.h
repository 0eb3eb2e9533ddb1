// The read-only tables of the verification dialogs: one row chosen at a
// time, columns as wide as their contents.
#pragma once

#include <QRect>
#include <QStringList>

class QTableWidget;
class QWidget;

QTableWidget* makeRowTable(QWidget* parent, const char* name, const QStringList& headers);
// The width that shows every column of `table` whole, within `most`.
int rowTableWidth(const QTableWidget* table, int most);
// The available area of the screen `anchor` is on (the primary screen without one).
QRect screenRect(const QWidget* anchor);
