// The line chart and histogram of the current Measurement.
#include "MainWindow.h"

void MainWindow::refreshCharts()
{
    // filled by the chart panel
}
