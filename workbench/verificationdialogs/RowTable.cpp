#include "RowTable.h"

#include <QHeaderView>
#include <QTableWidget>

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
