// The analysis page of the data area: a table of what analyseMeasurement
// finds in the store's current Measurement (counts, spread, capability
// against the limits, readings out of the limits, Grubbs' outliers by reading
// number). Like the charts it is brought up to date only while its page is
// shown, once per burst of changes, and as the page comes into view.
#pragma once

#include <QObject>

class ArchiveStore;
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

signals:
    // The table was filled anew (tests count these).
    void analysisShown();

private:
    void markStale();
    void refreshShown();

    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    QTimer* m_refreshTimer = nullptr;
    bool m_stale = true;
};
