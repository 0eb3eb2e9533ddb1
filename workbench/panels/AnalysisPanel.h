// The analysis page of the data area: the histogram of the store's current
// Measurement with its fitted normal curve, limits and mean (DistributionChart),
// a table of what analyseMeasurement finds in it (counts, spread, capability
// against the limits, readings out of the limits, Grubbs' outliers by reading
// number) and a line under the chart naming the outliers and mixed units.
// Like the charts it is brought up to date only while its page is shown, once
// per burst of changes, and as the page comes into view.
#pragma once

#include <QObject>

#include <memory>

class ArchiveStore;
class DistributionChart;
struct Measurement;
struct MeasurementAnalysis;
class QTimer;
namespace Ui {
class MainWindow;
}

class AnalysisPanel : public QObject
{
    Q_OBJECT

public:
    // The page of the form's tabWidget_data that holds the analysis.
    static constexpr int kAnalysisPage = 4;

    AnalysisPanel(ArchiveStore& store, Ui::MainWindow* ui, QObject* parent = nullptr);
    ~AnalysisPanel() override;

signals:
    // The chart and the table were filled anew (tests count these).
    void analysisShown();

private:
    void markStale();
    void refreshShown();
    void showChart(const Measurement* current, const MeasurementAnalysis& analysis);
    // Every row shown at once, each name whole: the table's font, row
    // height and width for its height and its texts.
    void fitTable();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The table's width with names shorter than the figures' room.
    static constexpr int kMinTableWidth = 200;
    static constexpr double kMinPointSize = 7;
    // The figures' room, in digits: "-00000.000", "100000", "12, 345".
    static constexpr int kFigureChars = 10;

    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    QTimer* m_refreshTimer = nullptr;
    std::unique_ptr<DistributionChart> m_chart;
    bool m_stale = true;
    bool m_fitting = false;
};
