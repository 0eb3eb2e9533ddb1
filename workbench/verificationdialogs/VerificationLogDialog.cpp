/*
 * Shows the verification runs held by a VerificationStatus as a table and an error chart, filtered
 * by block. fill builds m_shown from the runs that match the filter, newest first, and fills the
 * table. drawChart then picks one block (the filter's, else the chosen row's) and charts all of
 * that block's runs, oldest first, inside their tolerance band. A filter change calls both in that
 * order, and a change of the selected row redraws only the chart. errorAxis chooses the chart's
 * symmetric vertical range and tick spacing.
 */
#include "VerificationLogDialog.h"

#include "RowTable.h"
#include "VerificationStatus.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// The order matches the header labels passed to makeRowTable in the constructor.
enum Column {
    Time,
    Operator,
    Instrument,
    Block,
    Count,
    Mean,
    Error,
    Repeatability,
    Tolerance,
    Source,
    Verdict,
    ColumnCount
};

QString figure(double value)
{
    return QString::number(value, 'f', 1);
}

}  // namespace

// Tries steps 1, 2, 5, 10, 20, 50 and so on in turn, and returns the first whose edge (wanted
// rounded up to a whole step) needs at most seven ticks; wanted is never below 1. Example: reach 8
// gives wanted 9.6. Step 1 gives edge 10 and 21 ticks, and step 2 gives 11 ticks. Step 5 gives
// edge 10 and 5 ticks, so the axis runs from -10 to 10 every 5.
ErrorAxis errorAxis(double reach)
{
    const double wanted = std::max(reach * 1.2, 1.0);
    for (double scale = 1;; scale *= 10)
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * scale;
            const double edge = std::ceil(wanted / step) * step;
            if (2 * edge / step + 1 <= 7)
                return {edge, step};
        }
}

VerificationLogDialog::VerificationLogDialog(const VerificationStatus& status, QWidget* parent)
    : QDialog(parent),
      m_status(status)
{
    setObjectName(QStringLiteral("verificationLogDialog"));
    setWindowTitle(tr("核查记录"));
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(tr("试块"), this));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("logBlockFilter"));
    m_filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filterRow->addWidget(m_filter);
    filterRow->addStretch(1);
    layout->addLayout(filterRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_table = makeRowTable(splitter, "logTable",
                           {tr("时间"), tr("操作员"), tr("仪器"), tr("试块"), tr("读数"), tr("平均值"), tr("误差"),
                            tr("重复性"), tr("允许误差 / 重复性"), tr("来源"), tr("结果")});
    m_chart = new QChartView(splitter);
    m_chart->setObjectName(QStringLiteral("errorChart"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    // Tall enough for its axis labels, title and legend.
    m_chart->setMinimumHeight(18 * fontMetrics().lineSpacing());
    splitter->addWidget(m_table);
    splitter->addWidget(m_chart);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("logStatus"));
    m_statusLine->setWordWrap(true);
    layout->addWidget(m_statusLine);

    // The filter lists each block id found in the runs once, sorted, after the all-blocks entry at
    // index 0, which fill and drawChart read as no filter.
    QStringList blocks;
    for (const verification::Run& run : m_status.runs())
        if (!blocks.contains(run.block.id))
            blocks << run.block.id;
    std::sort(blocks.begin(), blocks.end());
    m_filter->addItem(tr("全部试块"));
    m_filter->addItems(blocks);
    // A count of skipped log lines takes precedence over the empty-log message.
    if (m_status.skippedLines() > 0)
        m_statusLine->setText(tr("记录文件中有 %1 行不完整（写入时中断），未列出。").arg(m_status.skippedLines()));
    else if (m_status.runs().isEmpty())
        m_statusLine->setText(tr("还没有核查记录。"));

    connect(m_filter, qOverload<int>(&QComboBox::currentIndexChanged), this, &VerificationLogDialog::filterChosen);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &VerificationLogDialog::drawChart);
    // fill selects the newest row with the table's signals blocked, so drawChart is called here
    // directly.
    fill();
    drawChart();
    // Every column whole and the chart beneath, as far as the screen allows.
    const QRect screen = screenRect(parent);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    // The height is thirty-six lines, but no more than nine tenths of the screen.
    resize(std::max(sizeHint().width(), rowTableWidth(m_table, screen.width() * 9 / 10) + margins),
           std::min(screen.height() * 9 / 10, 36 * fontMetrics().lineSpacing()));
}

void VerificationLogDialog::filterChosen()
{
    fill();
    drawChart();
}

void VerificationLogDialog::fill()
{
    const QString block = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    m_shown.clear();
    for (const verification::Run& run : m_status.runs())
        if (block.isEmpty() || run.block.id == block)
            m_shown.append(run);
    // The newest first.
    std::stable_sort(m_shown.begin(), m_shown.end(),
                     [](const verification::Run& a, const verification::Run& b) { return a.time > b.time; });
    // Signals stay off while the rows are rebuilt and the first row is selected, so drawChart does
    // not run on a partly filled table; callers draw afterwards.
    const QSignalBlocker quiet(m_table);
    m_table->clearContents();
    m_table->setRowCount(m_shown.size());
    for (int r = 0; r < m_shown.size(); ++r) {
        const verification::Run& run = m_shown.at(r);
        int typed = 0;
        for (const verification::RunReading& reading : run.readings)
            typed += reading.typed ? 1 : 0;
        // Typed readings are counted: none typed shows live, all typed shows typed, and a mix
        // shows both.
        const QString source = typed == 0 ? tr("实时") : typed == run.readings.size() ? tr("输入") : tr("实时和输入");
        const QString texts[ColumnCount] = {
            run.time.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
            run.operatorName,
            run.instrument,
            run.block.id,
            QString::number(run.readings.size()),
            figure(run.result.mean),
            figure(run.result.error),
            figure(run.result.repeatability),
            QStringLiteral("±%1 / %2")
                .arg(figure(run.result.tolerance.error), figure(run.result.tolerance.repeatability)),
            source,
            run.result.passed ? tr("合格") : tr("不合格"),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Only the verdict cell is coloured. When the run has reasons, they appear as that
            // cell's tooltip, one per line.
            if (c == Verdict)
                item->setForeground(run.result.passed ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28));
            if (c == Verdict && !run.result.reasons.isEmpty())
                item->setToolTip(run.result.reasons.join(QLatin1Char('\n')));
            m_table->setItem(r, c, item);
        }
    }
    if (!m_shown.isEmpty())
        m_table->selectRow(0);
}

void VerificationLogDialog::drawChart()
{
    QString block = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    const int row = m_table->currentRow();
    // With no filter, the chart follows the chosen row's block. With nothing chosen, block stays
    // empty, no run matches, and the chart is drawn untitled with no points.
    if (block.isEmpty() && row >= 0 && row < m_shown.size())
        block = m_shown.at(row).block.id;
    m_chartBlock = block;

    QList<verification::Run> runs;
    for (const verification::Run& run : m_status.runs())
        if (run.block.id == block)
            runs.append(run);
    // The runs are sorted oldest first so the line runs left to right; the stable sort keeps the
    // log order of runs with equal times.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const verification::Run& a, const verification::Run& b) { return a.time < b.time; });

    auto* chart = new QChart;
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(block.isEmpty() ? QString() : tr("试块 %1 的误差").arg(block));
    auto* error = new QLineSeries;
    error->setObjectName(QStringLiteral("errorSeries"));
    error->setName(tr("误差 (HL)"));
    error->setPointsVisible(true);
    QPen line(QColor(0x15, 0x65, 0xc0));
    line.setWidthF(2);
    error->setPen(line);
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    // reach starts at 1 and grows to the largest absolute error or error tolerance among the runs,
    // so the axis holds both the line and the band.
    double reach = 1;
    for (const verification::Run& run : runs) {
        const qreal t = qreal(run.time.toMSecsSinceEpoch());
        error->append(t, run.result.error);
        upper->append(t, run.result.tolerance.error);
        lower->append(t, -run.result.tolerance.error);
        reach = std::max({reach, std::abs(run.result.error), run.result.tolerance.error});
    }
    // The band is filled between each run's plus and minus tolerance, so a tolerance that changed
    // between runs shows in the band's width.
    auto* band = new QAreaSeries(upper, lower);
    band->setObjectName(QStringLiteral("toleranceBand"));
    band->setName(tr("允许误差"));
    band->setColor(QColor(0x43, 0xa0, 0x47, 60));
    band->setBorderColor(QColor(0x43, 0xa0, 0x47));
    chart->addSeries(band);
    chart->addSeries(error);

    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("MM-dd hh:mm"));
    auto* value = new QValueAxis;
    const auto [edge, step] = errorAxis(reach);
    value->setRange(-edge, edge);
    // The tick count follows from the axis: edge 10 with step 5 gives 2·10/5 + 1 = 5 ticks, at
    // -10, -5, 0, 5 and 10.
    value->setTickCount(int(std::lround(2 * edge / step)) + 1);
    value->setLabelFormat(QStringLiteral("%.0f"));
    if (!runs.isEmpty()) {
        // One run still gets a visible stretch of time.
        const QDateTime first = runs.first().time;
        const QDateTime last = runs.last().time;
        // The range adds half an hour on either side of the runs. There are two time labels for no
        // run or one run, three for two runs, and four from three runs on.
        time->setRange(first.addSecs(-1800), (last > first ? last : first).addSecs(1800));
    }
    // Few enough time labels that each keeps its whole width.
    time->setTickCount(std::min(4, std::max(2, int(runs.size()) + 1)));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    // Each series is attached to both axes, which must already have been added to the chart.
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(band), static_cast<QAbstractSeries*>(error)}) {
        series->attachAxis(time);
        series->attachAxis(value);
    }
    QChart* old = m_chart->chart();
    m_chart->setChart(chart);
    // QChartView::setChart releases the chart it replaces without deleting it, so the previous
    // chart is deleted here once the view no longer shows it.
    delete old;
}
