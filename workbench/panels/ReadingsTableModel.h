// The readings table's contents as a model over the current Measurement: three
// columns (number, date and time, value with unit), one row per reading and 64
// empty rows after them. Texts are made when a row is painted, so a long
// Measurement costs nothing for the rows out of sight, and a refresh after one
// more reading only tells the view about that row. Readings Grubbs' test
// rejects (analyseMeasurement) have a light amber background and a tooltip
// saying so; they are found when the readings change, not per painted cell.
#pragma once

#include "ArchiveModel.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

// "复制": one line per given row that holds a reading, as the table shows it:
// number, tab, date and time, tab, value with unit, line break. A reading that
// is not a number is copied as its text, not as the 0 stored under it.
QString readingsCopyText(const Measurement& measurement, const QList<int>& rows);

class ReadingsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Rows that always follow the readings.
    static constexpr int kEmptyRows = 64;

    // source gives the Measurement to show, or nullptr; it is asked again for
    // every text, so the model never holds a reference into the store.
    explicit ReadingsTableModel(std::function<const Measurement*()> source, QObject* parent = nullptr);

    void setHeaderLabels(const QStringList& labels);

    // Brings the rows up to date with the source: readings plus 64 rows (64
    // empty rows with no Measurement). Rows are added or
    // removed at the end only; the view repaints what it shows.
    void refresh();

    // Rows that hold readings as of the last refresh.
    int readingRows() const { return m_readings; }

    // Finds the source's outliers again; call it when the readings changed,
    // before refresh(), which repaints them.
    void updateOutliers();
    // Rows (0-based) of the readings marked as outliers, ascending.
    const QVector<int>& outlierRows() const { return m_outlierRows; }

    // The background of an outlier's cells.
    static QColor outlierBackground();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::function<const Measurement*()> m_source;
    QStringList m_headers;
    int m_rows = kEmptyRows;
    int m_readings = 0;
    QVector<int> m_outlierRows;
};
