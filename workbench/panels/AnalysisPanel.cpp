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
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

#include <optional>

namespace {

const QString kNoFigure = QStringLiteral("--");

// A figure with the decimals its kind is shown with (analysisFigureText).
QString figure(const std::optional<double>& value, AnalysisFigure kind, int readingDecimals)
{
    return value ? analysisFigureText(*value, kind, readingDecimals) : kNoFigure;
}

// The readings' own floats as their shortest decimals, then as a figure.
QString figure(const std::optional<float>& value, int readingDecimals)
{
    return value ? analysisFigureText(decimalValue(*value), AnalysisFigure::Reading, readingDecimals) : kNoFigure;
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
    // Beside the chart the page is low: every row shows at once, in rows
    // as high as the table's font and in a font small enough for all of
    // them (fitTable). The names are whole, never elided, in a column as
    // wide as the widest; the values take the rest.
    table->setTextElideMode(Qt::ElideNone);
    table->setWordWrap(false);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->installEventFilter(this);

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
    // The outliers' numbers while they fit the figures' room (ten
    // characters, fitTable), else their count; the tooltip lists them all.
    QString outliers = kNoFigure;
    QString outliersTip = kNoFigure;
    if (a.outliers) {
        QStringList numbers;
        for (int number : *a.outliers)
            numbers << QString::number(number);
        outliersTip = numbers.isEmpty() ? tr("无") : numbers.join(QStringLiteral(", "));
        outliers = outliersTip.size() <= kFigureChars ? outliersTip : tr("%1 个").arg(numbers.size());
    }
    showChart(current, a);
    const int d = a.decimals;
    const QString cv = a.cv ? figure(a.cv, AnalysisFigure::Percent, d) + QLatin1Char('%') : kNoFigure;
    // What mixed units leave out is said in the tooltip and the note.
    const QString mixed = !current ? kNoFigure : a.mixedUnits ? tr("是") : tr("否");
    const QString mixedTip = a.mixedUnits ? tr("是（能力指数和离群值不计算）") : mixed;
    struct Row {
        Row(const QString& n, const QString& v, const QString& t = QString()) : name(n), value(v), tip(t) {}
        QString name;
        QString value;
        QString tip;  // the value's tooltip when it says more
    };
    const QList<Row> rows = {
        {tr("读数个数 n"), current ? QString::number(a.n) : kNoFigure},
        {tr("读数总数"), current ? QString::number(a.total) : kNoFigure},
        {tr("最大值"), figure(a.max, d)},
        {tr("最小值"), figure(a.min, d)},
        {tr("平均值"), figure(a.mean, AnalysisFigure::Mean, d)},
        {tr("标准差"), figure(a.sd, AnalysisFigure::Mean, d)},
        {tr("极差"), figure(a.range, AnalysisFigure::Range, d)},
        {tr("变异系数"), cv},
        {QStringLiteral("Cp"), figure(a.cp, AnalysisFigure::Capability, d)},
        {QStringLiteral("Cpk"), figure(a.cpk, AnalysisFigure::Capability, d)},
        {QStringLiteral("Cpu"), figure(a.cpu, AnalysisFigure::Capability, d)},
        {QStringLiteral("Cpl"), figure(a.cpl, AnalysisFigure::Capability, d)},
        {tr("低于下限"), figure(a.below)},
        {tr("高于上限"), figure(a.above)},
        {tr("限值之内"), figure(a.within)},
        {tr("离群值（序号）"), outliers, outliersTip},
        {tr("混合单位"), mixed, mixedTip},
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
            const Row& r = rows.at(row);
            item->setText(column == 0 ? r.name : r.value);
            item->setToolTip(column == 0 ? r.name : r.tip.isEmpty() ? r.value : r.tip);
        }
    }
    fitTable();
    emit analysisShown();
}

bool AnalysisPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tableWidget_analysis && event->type() == QEvent::Resize)
        fitTable();
    return QObject::eventFilter(watched, event);
}

void AnalysisPanel::fitTable()
{
    QTableWidget* table = ui->tableWidget_analysis;
    const int rows = table->rowCount();
    if (rows == 0 || m_fitting)
        return;
    m_fitting = true;
    // The largest size, up to the window's font, at which every row fits
    // the table's height; a row is the font's height and a pixel above and
    // below it. Below kMinPointSize the rows scroll instead.
    const int room = table->height() - 2 * table->frameWidth();
    QFont font = table->parentWidget()->font();
    double size = font.pointSizeF();
    int rowHeight = 0;
    for (;; size -= 0.5) {
        font.setPointSizeF(std::max(size, kMinPointSize));
        rowHeight = QFontMetrics(font).height() + 2;
        if (rowHeight * rows <= room || size <= kMinPointSize)
            break;
    }
    if (table->font() != font)
        table->setFont(font);
    QHeaderView* header = table->verticalHeader();
    // The header's minimum follows its own font: lowered first, or it would
    // hold every row at the window font's height.
    header->setMinimumSectionSize(rowHeight);
    header->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < rows; ++row)
        if (table->rowHeight(row) != rowHeight)
            table->setRowHeight(row, rowHeight);

    // As wide as the names, whole, with room for a figure of eight digits
    // beside them; the chart takes the rest.
    const QFontMetrics metrics(font);
    int names = 0;
    for (int row = 0; row < rows; ++row)
        if (const QTableWidgetItem* item = table->item(row, 0))
            names = std::max(names, metrics.horizontalAdvance(item->text()));
    // The cells' own margins: the style's focus frame on both sides.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const int values = metrics.horizontalAdvance(QString(kFigureChars, QLatin1Char('0'))) + margin;
    const int width = std::max(kMinTableWidth, names + margin + values + 2 * table->frameWidth());
    if (table->width() != width)
        table->setFixedWidth(width);
    m_fitting = false;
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
    if (histogram.n == 0) {
        // The chart is blank (no bars, no axes): say why.
        notes << tr("此测量没有数值读数，无分布可画。");
    } else if (a.mixedUnits) {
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
