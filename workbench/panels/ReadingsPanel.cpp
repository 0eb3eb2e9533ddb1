// The readings table, its context menu, the value labels and the statistic
// tiles, following the store.
#include "ReadingsPanel.h"

#include "ArchiveStore.h"
#include "HardnessVocabulary.h"
#include "NavButton.h"
#include "ReadingsTableModel.h"
#include "StoreEdits.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

#include <algorithm>

namespace {

// Rows holding readings are 24 pixels high and the empty rows after them 25.
// The default size is the readings' one, so that a long Measurement sets
// only the heights of its 64 empty rows, never one per reading.
constexpr int kReadingRowHeight = 24;
constexpr int kEmptyRowHeight = 25;

// What a label or tile shows while there is nothing of the current
// Measurement to show.
const QString kNoValue = QStringLiteral("---");
const QString kNoUnit = QStringLiteral("--");
const QString kNoFigure = QStringLiteral("--");

}  // namespace

ReadingsPanel::ReadingsPanel(StoreEdits& edits, Ui::MainWindow* form, const QStringList& headers,
                             const QStringList& statisticLabels, QObject* parent)
    : QObject(parent),
      m_store(edits.store()),
      m_edits(edits),
      ui(form),
      m_headers(headers),
      m_statisticLabels(statisticLabels)
{
    setupTable();
    setupMenu();
    // The store's current Measurement as it is now; the signals below bring
    // every later change.
    refreshReadingsView();

    connect(&m_store, &ArchiveStore::currentChanged, this, &ReadingsPanel::refreshReadingsView);
    connect(&m_store, &ArchiveStore::structureChanged, this, [this] {
        // The current Measurement is the same one, wherever it now sits; only
        // a table whose Measurement went needs the rows it had cleared.
        if (!m_store.current() && m_readingRows > 0)
            refreshReadingsView();
    });
    connect(&m_store, &ArchiveStore::readingsAppended, this, [this](int a, int m, int) {
        if (!m_store.isCurrent(a, m))
            return;
        // One more row; the rows the user selected stay selected. One more
        // value can make another reading an outlier, or none.
        m_model->updateOutliers();
        refreshTable(true);
        showSummary();
        emit refreshed();
    });
    connect(&m_store, &ArchiveStore::readingsChanged, this, [this](int a, int m) {
        if (m_store.isCurrent(a, m))
            refreshReadingsView();
    });
    connect(&m_store, &ArchiveStore::marksChanged, this, [this](int a, int m) {
        if (m_store.isCurrent(a, m))
            rebuildTable();
    });
    connect(&m_store, &ArchiveStore::settingsChanged, this, [this](int a, int m) {
        // The unit beside the mean is the Measurement's; a selected reading
        // shows its own, which settings do not change.
        if (m_store.isCurrent(a, m) && !ui->tableWidget->selectionModel()->hasSelection())
            showSummary();
    });
}

// Done once while the window is built: the column widths follow the table's
// width at that moment; the last column stretches (set in the form).
void ReadingsPanel::setupTable()
{
    QTableView* table = ui->tableWidget;
    m_model = new ReadingsTableModel([this] { return m_store.current(); }, table);
    m_model->setHeaderLabels(m_headers);
    table->setModel(m_model);
    const int width = table->width();
    table->setColumnWidth(0, width / 4);
    table->setColumnWidth(1, width / 3);
    table->setColumnWidth(2, width / 4);
    // The header's own minimum follows its font and style: a monospaced face
    // taller than the usual one (Noto Sans Mono standing in for "Consolas")
    // raises it above the rows' heights, which it would then override.
    table->verticalHeader()->setMinimumSectionSize(std::min(kReadingRowHeight, kEmptyRowHeight));
    table->verticalHeader()->setDefaultSectionSize(kReadingRowHeight);
    for (int row = 0; row < m_model->rowCount(); ++row)
        table->setRowHeight(row, kEmptyRowHeight);

    connect(table, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { showReadingDetail(index.row()); });
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showReadingDetail(current.row()); });
}

void ReadingsPanel::refreshTable(bool keepSelection)
{
    QTableView* table = ui->tableWidget;
    // A rebuilt table starts without selection, as a cleared one.
    if (!keepSelection)
        table->selectionModel()->clear();
    m_model->refresh();
    // Rows that were empty rows and now hold readings shrink; the 64 rows
    // after the readings are empty rows.
    const int readings = m_model->readingRows();
    for (int row = m_readingRows; row < std::min(readings, m_readingRows + ReadingsTableModel::kEmptyRows); ++row)
        table->setRowHeight(row, kReadingRowHeight);
    for (int row = readings; row < readings + ReadingsTableModel::kEmptyRows; ++row)
        table->setRowHeight(row, kEmptyRowHeight);
    m_readingRows = readings;
}

void ReadingsPanel::rebuildTable()
{
    // Without a selection the labels describe the Measurement again.
    refreshTable(false);
    showSummary();
}

void ReadingsPanel::refreshReadingsView()
{
    m_model->updateOutliers();
    refreshTable(false);
    showSummary();
    emit refreshed();
}

void ReadingsPanel::showSummary()
{
    const std::optional<Measurement> measured = showStatistics();
    if (!measured) {
        ui->label_test_time->setText(QStringLiteral("-/-"));
        ui->label_value->setText(kNoValue);
        ui->label_value2->setText(kNoUnit);
        return;
    }
    ui->label_test_time->setText(QStringLiteral("-/%1").arg(measured->readings.size()));
    // The mean of this Measurement; without one worth showing, nothing rather
    // than a figure of another Measurement.
    const QString mean = QString::number(double(measured->meanValue), 'f', 1);
    ui->label_value->setText(mean != QLatin1String("0.0") ? mean : kNoValue);
    ui->label_value2->setText(HardnessVocabulary::unitText(measured->unit));
}

void ReadingsPanel::showReadingDetail(int row)
{
    if (row < 0)
        return;
    const Measurement* measurement = m_store.current();
    if (measurement && row < measurement->readings.size()) {
        const MeasureData_T& reading = measurement->readings.at(row);
        ui->label_value->setText(reading.isNumber ? QString::number(double(reading.value), 'g', 6) : reading.text);
        ui->label_value2->setText(HardnessVocabulary::unitText(reading.unit));
        ui->label_test_time->setText(QStringLiteral("%1/%2").arg(row + 1).arg(measurement->readings.size()));
        return;
    }
    ui->label_value->setText(kNoValue);
    ui->label_value2->setText(kNoUnit);
    ui->label_test_time->setText(QStringLiteral("-/-"));
}

std::optional<Measurement> ReadingsPanel::showStatistics()
{
    NavButton* tiles[] = {ui->pushButton_max, ui->pushButton_min, ui->pushButton_avg, ui->pushButton_dev};
    const Measurement* current = m_store.current();
    if (!current) {
        for (int i = 0; i < 4; ++i)
            tiles[i]->setText(kNoFigure + QLatin1Char('\n') + m_statisticLabels.at(i));
        return std::nullopt;
    }
    // The statistics are derived and never stored: computed on a copy, which
    // shares the readings with the store.
    Measurement measured = *current;
    measured.computeStatistics();
    for (int i = 0; i < 4; ++i) {
        QString number = kNoFigure;
        if (measured.readingCount > 0) {
            const float figures[] = {measured.maxValue, measured.minValue, measured.meanValue, measured.sDev};
            number = QString::number(double(figures[i]), i == 2 ? 'f' : 'g', i == 2 ? 1 : 6);
        }
        tiles[i]->setText(number + QLatin1Char('\n') + m_statisticLabels.at(i));
    }
    return measured;
}

void ReadingsPanel::setupMenu()
{
    m_menu = new QMenu(ui->tableWidget);
    m_menu->setObjectName(QStringLiteral("tableMenu"));
    const struct {
        int index;
        QString text;
    } entries[] = {{0, tr("复制")},     {1, tr("删除")},         {4, tr("标记")},
                   {5, tr("撤销标记")}, {6, tr("撤销全部标记")}, {7, tr("删除被标记的数据")}};
    for (const auto& e : entries) {
        const int index = e.index;
        connect(m_menu->addAction(e.text), &QAction::triggered, this, [this, index] { menuClicked(index); });
        if (index == 1)
            m_menu->addSeparator();
    }
}

void ReadingsPanel::showContextMenu()
{
    m_menu->popup(QCursor::pos());
}

QList<QList<int>> ReadingsPanel::selectedReadingRanges() const
{
    QList<QList<int>> ranges;
    const int readings = m_model->readingRows();
    const QItemSelection selection = ui->tableWidget->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        QList<int> rows;
        for (int row = range.top(); row <= range.bottom() && row < readings; ++row)
            rows.append(row);
        ranges.append(rows);
    }
    return ranges;
}

void ReadingsPanel::menuClicked(int index)
{
    const Measurement* measurement = m_store.current();
    if (!measurement)
        return;
    const int a = m_store.currentArchive();
    const int m = m_store.currentMeasurementIndex();
    const QList<QList<int>> ranges = selectedReadingRanges();
    switch (index) {
    case 0: {
        QString text;
        for (const QList<int>& rows : ranges)
            text += readingsCopyText(*measurement, rows);
        QApplication::clipboard()->setText(text);
        rebuildTable();
        break;
    }
    case 1: {
        // All rows are known before the first goes, so the ranges' order
        // and overlap do not matter.
        QVector<int> rows;
        for (const QList<int>& range : ranges)
            rows += range.toVector();
        // Nothing removed (only empty rows selected): the table is rebuilt
        // all the same, as after every command of the menu.
        if (m_edits.removeReadings(a, m, rows) == 0)
            rebuildTable();
        break;
    }
    case 4:
    case 5: {
        // All the selected ranges at once: one step to take back.
        QList<int> rows;
        for (const QList<int>& range : ranges)
            rows += range;
        if (index == 4)
            m_edits.markReadings(a, m, rows);
        else
            m_edits.unmarkReadings(a, m, rows);
        break;
    }
    case 6: m_edits.unmarkAllReadings(a, m); break;
    case 7:
        if (m_edits.removeMarkedReadings(a, m) == 0)
            rebuildTable();
        break;
    default: break;
    }
}
