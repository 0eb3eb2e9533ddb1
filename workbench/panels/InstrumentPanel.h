// The instrument from the window's side: the link handler, connecting and
// the connection status, the read-data commands with the range dialog,
// taking in live readings and completed transfers, and the settings panel
// (showing the instrument's settings report or the current Measurement's
// settings, reading and writing them). Live readings go into the store's
// current Measurement and transfers become new Archives; what the store
// shows then follows from its signals. The settings panel follows the
// current Measurement only when the user chose it, never a change the
// program made on its own.
#pragma once

#include "ArchiveModel.h"
#include "DeviceIdentification.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>

class ArchiveStore;
struct DeviceSettings;
class QMenu;
class QTimer;
class SettingsPanel;
class UserPrompts;
namespace Ui {
class MainWindow;
}
namespace tesmara {
class SerialHandle;
}

class InstrumentPanel : public QObject
{
    Q_OBJECT

public:
    using PortFinder = std::function<QStringList(int vendorId, int productId)>;

    InstrumentPanel(ArchiveStore& store, Ui::MainWindow* ui, UserPrompts& prompts, PortFinder findPorts, DeviceIds ids,
                    const QString& placeholder, QObject* parent = nullptr);

    // Creates the link handler and connects its signals; the window's last
    // construction step, so that nothing arrives before the views are ready.
    void attachLinkHandler();
    tesmara::SerialHandle* linkHandler() const { return m_handler; }
    bool isConnected() const { return m_connected; }
    // The settings last received from the instrument.
    const Measurement& instrumentSettings() const { return m_instrumentSettings; }

    // A range question (31 01 02 or 33 01 02) has just been sent: its answer
    // opens the range dialog for mode 0 (readings) or 1 (pictures) if it
    // comes within 100 ms.
    void startRangeRequest(int mode);

    // The window's slots for the instrument, forwarded here.
    void updateComInfo(int arg);
    void updateLiveData(const MeasureData_T& reading);
    void readFromDev(const QByteArray& blob);
    void updateStartEndNumber(int start, int end);
    void clearStartEndNumber();
    void readData(int index);
    void connectClicked();
    void updateSetting(const QByteArray& report);
    void readSettingClicked();
    void writeSettingClicked();
    void upperChanged(double value);
    void lowerChanged(double value);

    // The current Measurement's settings (or the instrument's when there is
    // none) on the settings panel's buttons and limit boxes.
    void showMeasurementSettings();

signals:
    // The link handler's progress texts (the message line and the pictures
    // page's label).
    void printMsg(const QString& text);
    // A text for the message line only: why a port did not open, a write
    // that timed out.
    void message(const QString& text);
    // The settings panel's buttons and boxes were written (tests count these).
    void settingsShown();
    // The link's status report says the port is closed (each report while
    // it is): a transfer under way has been cut short.
    void portClosed();

private:
    void setupReadDataMenu();
    // Compares the report read after a write with what the write sent and
    // says the outcome on the message line.
    void checkWrite(const DeviceSettings& report);

    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    PortFinder m_findPorts;
    DeviceIds m_ids;
    QString m_placeholder;
    tesmara::SerialHandle* m_handler = nullptr;
    SettingsPanel* m_settings = nullptr;
    Measurement m_instrumentSettings;
    // The payloads of the last write, until the settings report asked for
    // after it arrives (empty: no write waits for its check).
    QList<QByteArray> m_writeToCheck;
    bool m_connected = false;
    // Live readings are arriving while no Measurement is current (and have
    // been said to be dropped).
    bool m_liveDropped = false;
    QMenu* m_readDataMenu = nullptr;
    // The range request: whether a question waits for its answer, and for
    // what (0 readings, 1 pictures). The answer's numbers go straight into the
    // range dialog.
    bool m_rangePending = false;
    int m_rangeMode = 0;
    QTimer* m_rangeTimer = nullptr;
};
