// The readings view of the data page: the readings table with its context
// menu, the value labels, the reading count and the four statistic tiles. It
// shows the store's current Measurement and follows the store's signals: one
// more reading is one more row and new tiles, a deletion or another current
// Measurement a new table.
#pragma once

#include "ArchiveModel.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class ArchiveStore;
class StoreEdits;
class QMenu;
class ReadingsTableModel;
namespace Ui {
class MainWindow;
}

class ReadingsPanel : public QObject
{
    Q_OBJECT

public:
    ReadingsPanel(StoreEdits& edits, Ui::MainWindow* ui, const QStringList& headers, const QStringList& statisticLabels,
                  QObject* parent = nullptr);

    // The table's context menu at the cursor, and what its entries do: 0
    // copy, 1 delete, 4 mark, 5 unmark, 6 unmark all, 7 delete the marked.
    void showContextMenu();
    void menuClicked(int index);

    // The statistic tiles of the current Measurement; "--" without readings.
    // Returns the Measurement with its statistics computed (none without a
    // current Measurement).
    std::optional<Measurement> showStatistics();
    // The value labels for a row of the table (row -1: nothing).
    void showReadingDetail(int row);

signals:
    // The view was brought up to date (tests count these).
    void refreshed();

private:
    // The whole view anew for the current Measurement: table (without
    // selection), tiles, count and value labels.
    void refreshReadingsView();
    void setupTable();
    void setupMenu();
    // The table's rows follow the Measurement: `keepSelection` for readings
    // only appended, which leave the rows the user selected where they are.
    void refreshTable(bool keepSelection);
    void showSummary();
    // After a command of the table's menu: the table rebuilt without
    // selection, and the labels showing the Measurement.
    void rebuildTable();
    // The rows of the table's selection that hold readings, in the order of
    // the selected ranges.
    QList<QList<int>> selectedReadingRanges() const;

    ArchiveStore& m_store;
    // Every change of the data goes through here, as a step the user can take back.
    StoreEdits& m_edits;
    Ui::MainWindow* ui;
    QStringList m_headers;
    QStringList m_statisticLabels;
    ReadingsTableModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    // Reading rows of the last refresh: the rows from there on were drawn as
    // empty rows.
    int m_readingRows = 0;
};
