// The chart panel: the histogram and line chart pages with their page
// buttons, and the two hidden views the PDF report takes its chart pictures
// from. What a chart holds is built by ChartBuilder; this file only places the
// views and decides when to rebuild them.
#include "MainWindow.h"

#include "ChartBuilder.h"
#include "ui_MainWindow.h"

#include <QChart>
#include <QChartView>
#include <QTimer>

using QtCharts::QChart;
using QtCharts::QChartView;

namespace {

constexpr QSize kReportChartSize(1365, 1024);

QChartView* makeChartView(const QString& objectName, QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(objectName);
    view->chart()->setAnimationOptions(QChart::NoAnimation);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

void MainWindow::setupCharts()
{
    histogramView = makeChartView(QStringLiteral("histogramView"), ui->tab_2);
    ui->tab_2->layout()->addWidget(histogramView);
    histogramView->setAccessibleName(tr("直方图"));
    histogramView->setAccessibleDescription(tr("当前测量的数值读数，每个读数一根柱，颜色表示低于、介于或高于上下限"));
    lineChartView = makeChartView(QStringLiteral("lineChartView"), ui->tab_3);
    ui->tab_3->layout()->addWidget(lineChartView);
    lineChartView->setAccessibleName(tr("折线图"));
    lineChartView->setAccessibleDescription(tr("当前测量的数值读数，按顺序连成折线"));

    chartRefreshTimer = new QTimer(this);
    chartRefreshTimer->setObjectName(QStringLiteral("chartRefreshTimer"));
    chartRefreshTimer->setSingleShot(true);
    chartRefreshTimer->setInterval(0);
    connect(chartRefreshTimer, &QTimer::timeout, this, &MainWindow::refreshShownChart);

    // Never shown: the report grabs them at this size.
    reportHistogramView = makeChartView(QStringLiteral("reportHistogramView"), this);
    reportLineChartView = makeChartView(QStringLiteral("reportLineChartView"), this);
    for (QChartView* view : {reportHistogramView, reportLineChartView}) {
        view->hide();
        view->resize(kReportChartSize);
    }
}

// A chart costs more to bring up to date and draw than the table, so only
// the chart on the page shown is brought up to date; the page buttons do theirs when they show it. The
// table is refreshed at once; the chart waits for the readings that arrive
// together (the frames of one chunk from the instrument) and then takes
// them all in one go, before the window is painted again.
void MainWindow::refreshCharts()
{
    if (currentMeasurement())
        chartRefreshTimer->start();
}

void MainWindow::refreshShownChart()
{
    const Measurement* measurement = currentMeasurement();
    if (!measurement)
        return;
    switch (ui->tabWidget_data->currentIndex()) {
    case 1: buildHistogram(*measurement, histogramView, false); break;
    case 2: buildLineChart(*measurement, lineChartView, false); break;
    default: break;
    }
}

QImage MainWindow::reportChartImage(int which)
{
    const Measurement* measurement = currentMeasurement();
    if (!measurement)
        return QImage();
    QChartView* view = nullptr;
    if (which == 1) {
        view = reportHistogramView;
        buildHistogram(*measurement, view, true);
    } else if (which == 2) {
        view = reportLineChartView;
        buildLineChart(*measurement, view, true);
    } else {
        return QImage();
    }
    return chartPicture(view);
}

void MainWindow::on_pushButton_data_clicked()
{
    selectDataView(0);
}

void MainWindow::on_pushButton_histogram_clicked()
{
    if (const Measurement* measurement = currentMeasurement())
        buildHistogram(*measurement, histogramView, false);
    selectDataView(1);
}

void MainWindow::on_pushButton_linechart_clicked()
{
    if (const Measurement* measurement = currentMeasurement())
        buildLineChart(*measurement, lineChartView, false);
    selectDataView(2);
}
