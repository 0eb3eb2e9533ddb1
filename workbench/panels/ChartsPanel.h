// The chart pages of the data area: the histogram and the line chart of the
// store's current Measurement, and the two hidden views the PDF report takes
// its chart pictures from. A chart is drawn only while its page is shown: a
// change of the current Measurement, its readings or its limits makes both
// charts stale, and the page shown is brought up to date once per burst of
// changes (at the next turn of the event loop); a page shown later is brought
// up to date as it is shown.
#pragma once

#include <QImage>
#include <QObject>

class ArchiveStore;
class QTimer;
namespace QtCharts {
class QChartView;
}
namespace Ui {
class MainWindow;
}

class ChartsPanel : public QObject
{
    Q_OBJECT

public:
    // Data pages of the form's tabWidget_data that hold a chart.
    static constexpr int kHistogramPage = 1;
    static constexpr int kLineChartPage = 2;

    ChartsPanel(ArchiveStore& store, Ui::MainWindow* ui, QObject* parent = nullptr);

    // The current Measurement's chart for the PDF report: which 1 the
    // histogram, 2 the line chart, built into its hidden report view with the
    // large axis fonts and grabbed whole (1365 x 1024). Null with no current
    // Measurement or another `which`.
    QImage reportChartImage(int which);

signals:
    // A chart page's chart was built (1 histogram, 2 line chart); tests
    // count these.
    void chartBuilt(int which);

private:
    void markStale();
    // Builds the chart of the page shown when it is stale.
    void refreshShownChart();

    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    QTimer* m_refreshTimer = nullptr;
    QtCharts::QChartView* m_histogramView = nullptr;
    QtCharts::QChartView* m_lineChartView = nullptr;
    QtCharts::QChartView* m_reportHistogramView = nullptr;
    QtCharts::QChartView* m_reportLineChartView = nullptr;
    // Whether each page's chart still shows what the store held before.
    bool m_histogramStale = true;
    bool m_lineChartStale = true;
};
