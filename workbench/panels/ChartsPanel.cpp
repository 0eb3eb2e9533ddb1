// The chart panel: places the chart views and decides when to rebuild them;
// what a chart holds is built by ChartBuilder.
#include "ChartsPanel.h"

#include "ArchiveStore.h"
#include "ChartBuilder.h"
#include "CurrentMeasurementWatch.h"
#include "ui_MainWindow.h"

#include <QAbstractAxis>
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
    // A graphics view hints the size of the scene it last drew: the chart
    // fills its page, and the page's size must not follow what was drawn
    // (the data area widened by a few pixels once a chart had been shown).
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return view;
}

// Without a current Measurement a chart is empty, as before the first one
// was drawn: never another Measurement's.
void clearChart(QChartView* view)
{
    QChart* chart = view->chart();
    chart->removeAllSeries();
    for (QtCharts::QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

ChartsPanel::ChartsPanel(ArchiveStore& store, Ui::MainWindow* form, QObject* parent)
    : QObject(parent),
      m_store(store),
      ui(form)
{
    m_histogramView = makeChartView(QStringLiteral("histogramView"), ui->tab_2);
    ui->tab_2->layout()->addWidget(m_histogramView);
    m_histogramView->setAccessibleName(tr("直方图"));
    m_histogramView->setAccessibleDescription(tr("当前测量的数值读数，每个读数一根柱，颜色表示低于、介于或高于上下限"));
    m_lineChartView = makeChartView(QStringLiteral("lineChartView"), ui->tab_3);
    ui->tab_3->layout()->addWidget(m_lineChartView);
    m_lineChartView->setAccessibleName(tr("折线图"));
    m_lineChartView->setAccessibleDescription(tr("当前测量的数值读数，按顺序连成折线"));

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("chartRefreshTimer"));
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &ChartsPanel::refreshShownChart);

    // Never shown: the report grabs them at this size.
    QWidget* window = ui->centralWidget->window();
    m_reportHistogramView = makeChartView(QStringLiteral("reportHistogramView"), window);
    m_reportLineChartView = makeChartView(QStringLiteral("reportLineChartView"), window);
    for (QChartView* view : {m_reportHistogramView, m_reportLineChartView}) {
        view->hide();
        view->resize(kReportChartSize);
    }

    // A page that comes into view shows the store as it is now.
    connect(ui->tabWidget_data, &QTabWidget::currentChanged, this, &ChartsPanel::refreshShownChart);
    // The bars' colours follow the limits too.
    watchCurrentMeasurement(m_store, this, [this] { markStale(); });
}

// A chart draws one bar or point per reading, which costs far more than the
// table at thousands of readings, so only the chart on the page shown is
// brought up to date; the other is when its page is shown. The chart waits
// for the changes that arrive together (the frames of one chunk from the
// instrument) and then takes them all in one go, before the window is
// painted again.
void ChartsPanel::markStale()
{
    m_histogramStale = m_lineChartStale = true;
    const int page = ui->tabWidget_data->currentIndex();
    if (page == kHistogramPage || page == kLineChartPage)
        m_refreshTimer->start();
}

void ChartsPanel::refreshShownChart()
{
    const Measurement* current = m_store.current();
    switch (ui->tabWidget_data->currentIndex()) {
    case kHistogramPage:
        if (!m_histogramStale)
            return;
        if (current)
            buildHistogram(*current, m_histogramView, false);
        else
            clearChart(m_histogramView);
        m_histogramStale = false;
        emit chartBuilt(1);
        break;
    case kLineChartPage:
        if (!m_lineChartStale)
            return;
        if (current)
            buildLineChart(*current, m_lineChartView, false);
        else
            clearChart(m_lineChartView);
        m_lineChartStale = false;
        emit chartBuilt(2);
        break;
    default: break;
    }
}

QImage ChartsPanel::reportChartImage(int which)
{
    const Measurement* measurement = m_store.current();
    if (!measurement)
        return QImage();
    QChartView* view = nullptr;
    if (which == 1) {
        view = m_reportHistogramView;
        buildHistogram(*measurement, view, true);
    } else if (which == 2) {
        view = m_reportLineChartView;
        buildLineChart(*measurement, view, true);
    } else {
        return QImage();
    }
    return chartPicture(view);
}
