// The analysis page: the histogram, one table row per figure ("--" where the
// figure is not defined for the readings at hand) and the note under the
// chart.
#include "AnalysisPanel.h"

#include "ArchiveStore.h"
#include "CurrentMeasurementWatch.h"
#include "DistributionChart.h"
#include "MeasurementAnalysis.h"
#include "ReadingHistogram.h"
#include "ui_MainWindow.h"

#include <QChartView>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

#include <optional>

namespace {

const QString kNoFigure = QStringLiteral("--");

QString figure(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'g', 6) : kNoFigure;
}

QString figure(const std::optional<float>& value)
{
    return value ? QString::number(double(*value), 'g', 6) : kNoFigure;
}

QString figure(const std::optional<int>& value)
{
    return value ? QString::number(*value) : kNoFigure;
}

}  // namespace

AnalysisPanel::AnalysisPanel(ArchiveStore& store, Ui::MainWindow* form, QObject* parent)
    : QObject(parent),
      m_store(store),
      ui(form)
{
    QTableWidget* table = ui->tableWidget_analysis;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("项目"), tr("数值")});
    // Beside the chart the table is narrow: the names take what they need up
    // to half of it, the values the rest; a text cut short is read
    // whole in its tooltip.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setMaximumSectionSize(table->maximumWidth() / 2);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QtCharts::QChartView* view = ui->chartView_analysis;
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(tr("分布直方图"));
    view->setAccessibleDescription(
        tr("当前测量数值读数的分布：按 Sturges 规则分组的直方图、拟合的正态分布曲线、上下限和平均值"));
    m_chart = std::make_unique<DistributionChart>(view);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &AnalysisPanel::refreshShown);

    connect(ui->tabWidget_data, &QTabWidget::currentChanged, this, &AnalysisPanel::refreshShown);
    // Capability and the readings out of the limits follow the limits.
    watchCurrentMeasurement(m_store, this, [this] { markStale(); });
}

AnalysisPanel::~AnalysisPanel() = default;

void AnalysisPanel::markStale()
{
    m_stale = true;
    if (ui->tabWidget_data->currentIndex() == kAnalysisPage)
        m_refreshTimer->start();
}

void AnalysisPanel::refreshShown()
{
    if (ui->tabWidget_data->currentIndex() != kAnalysisPage || !m_stale)
        return;
    m_stale = false;
    const Measurement* current = m_store.current();
    // Without a current Measurement every figure is "--", never another
    // Measurement's.
    const MeasurementAnalysis a = current ? analyseMeasurement(*current) : MeasurementAnalysis();
    QString outliers = kNoFigure;
    if (a.outliers) {
        QStringList numbers;
        for (int number : *a.outliers)
            numbers << QString::number(number);
        outliers = numbers.isEmpty() ? tr("无") : numbers.join(QStringLiteral(", "));
    }
    showChart(current, a);
    const QString cv = a.cv ? figure(a.cv) + QLatin1Char('%') : kNoFigure;
    const QString mixed = !current ? kNoFigure : a.mixedUnits ? tr("是（能力指数和离群值不计算）") : tr("否");
    const QList<QPair<QString, QString>> rows = {
        {tr("读数个数 n"), current ? QString::number(a.n) : kNoFigure},
        {tr("读数总数"), current ? QString::number(a.total) : kNoFigure},
        {tr("最大值"), figure(a.max)},
        {tr("最小值"), figure(a.min)},
        {tr("平均值"), figure(a.mean)},
        {tr("标准差"), figure(a.sd)},
        {tr("极差"), figure(a.range)},
        {tr("变异系数"), cv},
        {QStringLiteral("Cp"), figure(a.cp)},
        {QStringLiteral("Cpk"), figure(a.cpk)},
        {QStringLiteral("Cpu"), figure(a.cpu)},
        {QStringLiteral("Cpl"), figure(a.cpl)},
        {tr("低于下限"), figure(a.below)},
        {tr("高于上限"), figure(a.above)},
        {tr("限值之内"), figure(a.within)},
        {tr("离群值（序号）"), outliers},
        {tr("混合单位"), mixed},
    };
    // The items are made once and their texts set after: an item given the
    // text it has changes nothing, so a live reading repaints only the
    // figures that changed.
    QTableWidget* table = ui->tableWidget_analysis;
    table->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(row, column, item);
            }
            const QString& text = column == 0 ? rows.at(row).first : rows.at(row).second;
            item->setText(text);
            item->setToolTip(text);
        }
    }
    emit analysisShown();
}

void AnalysisPanel::showChart(const Measurement* current, const MeasurementAnalysis& a)
{
    if (!current) {
        m_chart->clear();
        ui->label_analysis_note->clear();
        return;
    }
    const ReadingHistogram histogram = readingHistogram(*current, a);
    m_chart->show(histogram, a.mixedUnits ? std::nullopt : a.mean, current->lowerLimit, current->upperLimit);

    QStringList notes;
    if (a.mixedUnits) {
        notes << tr("读数含多种单位：不画拟合正态分布，不计算能力指数和离群值。");
    } else {
        if (histogram.n > 0 && !histogram.fit)
            notes << tr("数值读数少于两个或全部相等：不画拟合正态分布。");
        if (a.outliers && !a.outliers->isEmpty()) {
            QStringList numbers;
            for (int number : *a.outliers)
                numbers << QString::number(number);
            notes << tr("离群值（Grubbs 检验）：第 %1 个读数").arg(numbers.join(QStringLiteral(", ")));
        }
    }
    ui->label_analysis_note->setText(notes.join(QLatin1Char(' ')));
}
