// Every run of the verification log: a table (time, operator, instrument,
// block, readings, mean, error, repeatability, the tolerances then used,
// typed or live, the verdict), filtered by block, and the chart of one
// block's error over time inside its tolerance band (± the error tolerance
// of each run). A log whose last line was cut says so in the status line.
#pragma once

#include "Verification.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QTableWidget;
class VerificationStatus;
namespace QtCharts {
class QChartView;
}

// The error axis for errors and tolerances up to `reach` HL: symmetric,
// -edge … edge on round ticks `step` apart (1, 2, 5 × 10^k), the reach and
// a fifth more inside, and at most seven ticks, since a vertical axis gives
// each label an equal share of its height and elides one taller than that.
struct ErrorAxis {
    double edge = 1;
    double step = 1;
};
ErrorAxis errorAxis(double reach);

class VerificationLogDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationLogDialog(const VerificationStatus& status, QWidget* parent = nullptr);

    // The runs the table shows now, in its order.
    const QList<verification::Run>& shown() const { return m_shown; }
    // The block the chart shows: the filter's, else the chosen row's.
    QString chartBlock() const { return m_chartBlock; }

private:
    void fill();
    void filterChosen();
    void drawChart();

    const VerificationStatus& m_status;
    QList<verification::Run> m_shown;
    QString m_chartBlock;
    QComboBox* m_filter = nullptr;
    QTableWidget* m_table = nullptr;
    QtCharts::QChartView* m_chart = nullptr;
    QLabel* m_statusLine = nullptr;
};
