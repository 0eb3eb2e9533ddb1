// The read-only tables of the verification dialogs: one row chosen at a
// time, columns as wide as their contents.
#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

QTableWidget* makeRowTable(QWidget* parent, const char* name, const QStringList& headers);
