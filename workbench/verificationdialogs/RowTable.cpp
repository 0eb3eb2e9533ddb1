/*
 * Helpers shared by the verification dialogs: one builds a read-only table that selects one whole
 * row at a time, sizes its columns to their contents and stretches the last one. One estimates the
 * width that table needs before it is shown, and one finds the usable area of the screen to size a
 * dialog against.
 */
#include "RowTable.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

QTableWidget* makeRowTable(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, headers.size(), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

int rowTableWidth(const QTableWidget* table, int most)
{
    // The starting width is the frame on both sides plus room for a vertical scroll bar, so the
    // width still holds when the rows overflow.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    // Measured from the contents: the header's own sizes are laid out only
    // once the table is shown.
    for (int c = 0; c < table->columnCount(); ++c)
        width += std::max(static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c),
                          table->horizontalHeader()->sectionSizeHint(c));
    return std::min(width, most);
}

QRect screenRect(const QWidget* anchor)
{
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
