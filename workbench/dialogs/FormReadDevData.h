// The range dialog: the user picks the first and last stored number to read,
// and OK sends the range request for readings (mode 0) or pictures (mode 1).
#pragma once

#include <QWidget>

#include <functional>

namespace Ui {
class FormReadDevData;
}

namespace tesmara {
class SerialHandle;
}

class FormReadDevData : public QWidget
{
    Q_OBJECT

public:
    explicit FormReadDevData(QWidget* parent = nullptr);
    ~FormReadDevData() override;

    // Both spin boxes get the range start..end; the first shows start, the
    // second end. A negative number leaves everything as it is.
    void setRange(int start, int end);
    // Where OK sends the request; without one OK only closes.
    void setLinkHandler(tesmara::SerialHandle* handle);
    // 0 stored readings (31 02), 1 stored pictures (33 02).
    void setMode(int readMode);
    // What OK does with the numbers (mode, first, last) instead of sending
    // the request itself: the window's instrument starts its transfer.
    using ReadFunction = std::function<void(int mode, int first, int last)>;
    void setReadFunction(ReadFunction read) { readFunction = std::move(read); }

protected:
    // Return and Enter from the spin boxes, which pass them on, press OK.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // Shows the warning line while the first number is above the last.
    void showRangeWarning(bool shown);
    // Closes the form together with the window that hosts it.
    void closeWithHost();

    Ui::FormReadDevData* ui;
    tesmara::SerialHandle* linkHandler = nullptr;
    ReadFunction readFunction;
    int startNumber = 0;
    int endNumber = 65535;
    int mode = 0;
};
