// The readings table's model and the texts it shares with the copy command.
#include "ReadingsTableModel.h"

#include "MeasurementAnalysis.h"
#include "ReadingText.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

// One format for the date and time column and for copied lines, so a pasted line reads the same as
// its row in the table.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

}  // namespace

QString readingsCopyText(const Measurement& measurement, const QList<int>& rows)
{
    QString text;
    for (int row : rows) {
        // Rows past the readings, such as the empty rows after them, add no line; duplicates in
        // `rows` are copied once for each time they appear.
        if (row < 0 || row >= measurement.readings.size())
            continue;
        const MeasureData_T& reading = measurement.readings.at(row);
        // The number is 1-based, as in the first column: with rows {2, 0}, the third reading's
        // line comes first, then the first reading's.
        text += QString::number(row + 1) + QLatin1Char('\t') + reading.time.toString(kTimeFormat) + QLatin1Char('\t') +
                readingValueText(reading) + QLatin1Char('\n');
    }
    return text;
}

ReadingsTableModel::ReadingsTableModel(std::function<const Measurement*()> source, QObject* parent)
    : QAbstractTableModel(parent),
      m_source(std::move(source))
{
}

void ReadingsTableModel::setHeaderLabels(const QStringList& labels)
{
    m_headers = labels;
    // With three columns this announces sections 0 to 2, the whole header row.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QColor ReadingsTableModel::outlierBackground()
{
    return QColor(255, 224, 150);
}

void ReadingsTableModel::updateOutliers()
{
    // Cleared first, so when there is no Measurement or no outlier result, no row stays
    // highlighted from the previous readings.
    m_outlierRows.clear();
    const Measurement* measurement = m_source();
    if (!measurement)
        return;
    const std::optional<QVector<int>> numbers = analyseMeasurement(*measurement).outliers;
    if (!numbers)
        return;
    // Reading numbers are 1-based, as the first column shows them.
    for (int number : *numbers)
        m_outlierRows.append(number - 1);
}

void ReadingsTableModel::refresh()
{
    const Measurement* measurement = m_source();
    m_readings = measurement ? measurement->readings.size() : 0;
    // Example: 10 readings give 74 rows. If the model had 80 rows, rows 74 to 79 are removed. With
    // no Measurement it has 64 rows.
    const int rows = m_readings + kEmptyRows;
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    // Every row is marked changed, because marks and outliers of earlier readings may differ after
    // a refresh; the view repaints only the cells it shows.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int ReadingsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ReadingsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ReadingsTableModel::data(const QModelIndex& index, int role) const
{
    // Checking the count from the last refresh first answers empty rows without calling the
    // source.
    if (!index.isValid() || index.row() >= m_readings)
        return {};
    const Measurement* measurement = m_source();
    // The store may have changed since the last refresh; a row is shown only
    // while both agree that it holds a reading.
    if (!measurement || index.row() >= measurement->readings.size())
        return {};
    const MeasureData_T& reading = measurement->readings.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString::number(index.row() + 1);
        case 1: return reading.time.toString(kTimeFormat);
        case 2: return readingValueText(reading);
        default: return {};
        }
    case Qt::ForegroundRole:
        if (reading.marked)
            return QBrush(QColor(Qt::blue));
        return {};
    case Qt::BackgroundRole:
        // The binary search depends on m_outlierRows being in ascending order.
        if (std::binary_search(m_outlierRows.begin(), m_outlierRows.end(), index.row()))
            return QBrush(outlierBackground());
        return {};
    case Qt::ToolTipRole:
        if (std::binary_search(m_outlierRows.begin(), m_outlierRows.end(), index.row()))
            return tr("Grubbs 检验判为离群值（显著性 0.05）");
        return {};
    default: return {};
    }
}

QVariant ReadingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    // Row headers count from 1, also on the empty rows.
    return QString::number(section + 1);
}

Qt::ItemFlags ReadingsTableModel::flags(const QModelIndex& index) const
{
    // Rows are selectable but never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
