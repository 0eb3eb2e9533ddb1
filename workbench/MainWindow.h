// The workbench's main window: the archive store, the widget tree of its form
// and the shell behaviour (navigation button looks, page switching, connection
// status and message lines, dragging, maximising). The commands of the panels
// live in further MainWindow*.cpp files, one per panel.
#pragma once

#include "AppConfig.h"
#include "ArchiveModel.h"
#include "DeviceIdentification.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace Ui {
class MainWindow;
}

class QMenu;
class QTimer;
class QTreeWidgetItem;
namespace tesmara {
class SerialHandle;
}
class UserPrompts;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Lists the names of the serial ports that carry the given USB vendor and
    // product identifiers and are free, in the system's order.
    using PortFinder = std::function<QStringList(int vendorId, int productId)>;
    // The finder for a port chosen by hand (the --port option): it offers
    // that port whatever the identifiers. Without a name, the system's serial
    // ports that match the identifiers and are free.
    static PortFinder portFinderFor(const QString& portName);

    // Builds the window in the start-up order: defaults, form, "config.cfg",
    // the default Archive, fixed lists, title and "QH77.qss", "config.ini",
    // widget set-up, link handler. Every box and file dialog goes through
    // prompts; findPorts is how the connect command looks for the instrument
    // (empty: the system's serial port enumeration).
    explicit MainWindow(UserPrompts& prompts, PortFinder findPorts = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the window holds, for the program's other parts and for tests.
    const AppConfig& appConfig() const { return config; }
    DeviceIds deviceIds() const { return deviceIdentifiers; }
    const QList<Archive>& archiveStore() const { return archives; }
    int currentArchiveIndex() const { return currentArchive; }
    int currentMeasurementIndex() const { return currentMeasurementPos; }
    bool isConnected() const { return connected; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void handleUpdateCOMInfo(int arg);
    void handlePrintMsg(QString s);
    void handleUpdateLiveData(MeasureData_T reading);
    void handleReadFromDev(QByteArray s);
    void handleUpdateStartEndNumber(int start, int end);
    void handleClearStartEndNumber();
    // Entry index of the read-data menu: 0 all readings, 1 a numbered range.
    void handleReadData(int index);

    void on_pushButton_connect_clicked();
    void on_pushButton_read_data_clicked();

    void on_pushButton_maxwindow_clicked();
    void on_pushButton_data_clicked();
    void on_pushButton_histogram_clicked();
    void on_pushButton_linechart_clicked();

private:
    // Construction steps that need more than a line.
    void loadConfigFile();
    void createDefaultContent();
    void applyStyleSheetFile();
    void readDeviceIdentification();
    void setupWidgets();
    void setupNavButtons();
    void setupTable();
    // The read-data menu on pushButton_read_data and the range request's timer.
    void setupReadDataMenu();
    // Creates the link handler (SerialHandle) as a child of the window and
    // connects its signals to the handle* slots; the last construction step.
    void attachLinkHandler();
    // A range question (31 01 02 or 33 01 02) has just been sent: its answer
    // opens the range dialog for mode 0 (readings) or 1 (pictures) if it
    // comes within 100 ms.
    void startRangeRequest(int mode);

    // Shows page 0 (table), 1 (histogram) or 2 (line chart) of tabWidget_data
    // with only its page button checked.
    void selectDataView(int index);

    // The tree mirrors `archives`: top-level item i is Archive i, child j its
    // Measurement j.
    void refreshTree();
    void selectTreeItem(int archiveIndex, int measurementIndex = -1);
    // Clears the readings table and sets its headers and rows for the
    // current Measurement.
    void refreshTable();

    // The Measurement the views show and live readings go into, or nullptr.
    Measurement* currentMeasurement();

    Ui::MainWindow* ui;
    UserPrompts& prompts;
    PortFinder findPorts;

    // Shown on the settings choice buttons while nothing is chosen.
    QString placeholderText;
    QStringList tableHeaders;
    QStringList statisticLabels;
    QPixmap placeholderPicture;

    bool connected = false;
    bool maximised = false;
    bool dragging = false;
    QPoint pressPoint;
    QPoint frameOrigin;

    AppConfig config;
    DeviceIds deviceIdentifiers = kWorkbenchDeviceIds;

    QList<Archive> archives;
    // currentMeasurement() is Measurement currentMeasurementPos of Archive
    // currentArchive; -1 for none. Indices, not a pointer, so that appending to
    // or reordering the store can never leave a dangling reference.
    int currentArchive = -1;
    int currentMeasurementPos = -1;
    // The settings last received from the instrument.
    Measurement instrumentSettings;

    tesmara::SerialHandle* serialHandle = nullptr;
    QMenu* readDataMenu = nullptr;
    // The range request: the numbers of the last range answer, whether a
    // question waits for its answer, and for what (0 readings, 1 pictures).
    int rangeStart = 0;
    int rangeEnd = 65535;
    bool rangePending = false;
    int rangeMode = 0;
    QTimer* rangeTimer = nullptr;
};
