// The workbench's main window: the archive store, the widget tree of its form
// and the shell behaviour (navigation button looks, page switching, connection
// status and message lines, dragging, maximising). The commands of the panels
// live in further MainWindow*.cpp files, one per panel.
#pragma once

#include "AppConfig.h"
#include "ArchiveModel.h"
#include "DeviceIdentification.h"
#include "PictureBuffer.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace Ui {
class MainWindow;
}

namespace QtCharts {
class QChartView;
}

class FormExport;
class QCloseEvent;
class QListWidgetItem;
class QMenu;
class QTimer;
class QTreeWidgetItem;
class QUrl;
class ReadingsTableModel;
class RecoveryFile;
class SettingsPanel;
class UI_Config;
class UserPrompts;
namespace tesmara {
class SerialHandle;
}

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

    // ---- Charts (MainWindowCharts.cpp) ----
    // The current Measurement's chart for the PDF report: which 1 the
    // histogram, 2 the line chart, built into its hidden report view with the
    // large axis fonts and grabbed whole (1365 x 1024). Null with no current
    // Measurement or another `which`.
    QImage reportChartImage(int which);
    // ---- end of charts ----

    // How an exported file is handed to the desktop (default:
    // QDesktopServices::openUrl); returns whether a program took it.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    void setDesktopOpener(DesktopOpener opener);
    // The open export dialog's form and the last settings dialog, while they exist.
    FormExport* exportDialogForm() const { return exportForm; }
    UI_Config* lastSettingsDialog() const { return settingsDialog; }

    // The Excel workbook of every Archive and the PDF report of the current
    // Measurement, written to the data folder under the current time and
    // opened with the desktop's handler; a file that cannot be written is
    // reported to the user and nothing is opened. The PDF needs a current
    // Measurement (without one it does nothing).
    void exportXlsFile();
    void exportPdfFile();

public slots:
    // Applies a config blob from the settings dialog; a language change shows
    // a note that it takes effect at the next start.
    void handleSettingConfig(QByteArray setting);

public:
    // ---- Data files (MainWindowFile.cpp) ----
    // Opens a data file given on the command line, before the user works:
    // its Archives replace the default content, without the question of the
    // open command. A file that cannot be read is named in a box and the
    // default content stays.
    void openDataFileAtStart(const QString& path);
    // The open command for a file already chosen: reads it, asks whether to
    // clear the list, adds its Archives.
    void openDataFileAsked(const QString& path);
    // Whether the store has changed since it was last saved or opened.
    bool hasUnsavedChanges() const { return storeModified; }

    // ---- Recovery copy of unsaved work (MainWindowRecovery.cpp) ----
    // At start, before a file named on the command line is opened: when the
    // last run in this folder ended with unsaved work, says when its copy was
    // written and what it holds and asks whether to restore it. Yes makes the
    // copy the store (still unsaved); No moves the copy aside. Returns whether
    // the store was restored.
    bool offerRecovery();
    // The start after the window is shown: offerRecovery(), then the data
    // file named on the command line (if any): opened as the open command
    // would, with its question, after a restore; otherwise in place of the
    // default content (openDataFileAtStart).
    void startUp(const QString& dataFile);
    // The copy this window keeps; nullptr when every name was taken or the
    // folder cannot hold it.
    const RecoveryFile* recoveryFile() const { return recovery; }

    // How the two toolbar buttons that leave the workbench reach the desktop:
    // starting a program detached in a working directory, and showing a folder
    // in the file manager. Tests hand in recorders; empty restores the real ones.
    using ProgramStarter = std::function<bool(const QString& program, const QString& workingDirectory)>;
    using FolderShower = std::function<bool(const QUrl& folder)>;
    void setDesktopLaunchers(ProgramStarter startProgram, FolderShower showFolder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // With unsaved changes, asks whether to save them first (MainWindowFile.cpp).
    void closeEvent(QCloseEvent* event) override;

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

    // Settings panel (MainWindowSettings.cpp).
    void handleUpdateSetting(QByteArray s);
    void on_pushButton_read_setting_clicked();
    void on_pushButton_write_setting_clicked();
    void on_SpinBox_Hi_valueChanged(double value);
    void on_SpinBox_Low_valueChanged(double value);

    // Pictures (MainWindowPictures.cpp). Index of the read-pictures menu: 0
    // all, 1 a numbered range, 2 the buffer.
    void handleReadPic(int index);
    void handdleUpdatePic(int arg, QString s);
    // 0 copy / 1 save the Measurement's picture, 3 copy / 4 save the one on
    // the picture page.
    void handlePictureMunuRightClicked(int index);
    void on_pushButton_read_pic_clicked();
    void on_listWidget_itemClicked(QListWidgetItem* item);
    void on_label_screen_print_customContextMenuRequested(const QPoint& pos);
    void on_label_8_customContextMenuRequested(const QPoint& pos);
    void on_pushButton_import_pic_clicked();
    void on_pushButton_del_pic_clicked();
    // Copies the buffer's pictures into the Measurements of the tree's
    // current Archive, after asking (the tree menu's picture sync).
    void syncPicturesToArchive();

    // The updater and the data folder (MainWindowLaunch.cpp).
    void on_pushButton_download_clicked();
    void on_pushButton_data_dir_clicked();

    void on_pushButton_maxwindow_clicked();
    void on_pushButton_data_clicked();
    void on_pushButton_histogram_clicked();
    void on_pushButton_linechart_clicked();

    void on_pushButton_export_clicked();
    void on_pushButton_setting_clicked();
    // ---- Archive tree (MainWindowTree.cpp) ----
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_treeWidget_itemClicked(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_treeWidget_customContextMenuRequested(const QPoint& pos);
    // Entry index of the tree's context menu, 0 to 11.
    void handle_tree_view_menu_clicked(int index);
    void on_pushButton_new_clicked();
    void on_pushButton_insert_clicked();
    void on_pushButton_delete_clicked();
    void on_pushButton_mov_up_clicked();
    void on_pushButton_rename_clicked();

    // ---- Readings table (MainWindowTable.cpp) ----
    void on_tableWidget_customContextMenuRequested(const QPoint& pos);
    // Entry index of the table's context menu: 0, 1, 4, 5, 6 or 7.
    void handle_table_view_menu_clicked(int index);

    // ---- Data files (MainWindowFile.cpp) ----
    void on_pushButton_save_clicked();
    void on_pushButton_open_clicked();

private:
    // Construction steps that need more than a line.
    void loadConfigFile();
    void createDefaultContent();
    void applyStyleSheetFile();
    void readDeviceIdentification();
    void setupWidgets();
    void setupNavButtons();
    // The message line (`label`) and the connection status line wrap inside
    // the tree's 200 px column, so a long text never widens the column or
    // squeezes the buttons beside it.
    void setupMessageLine();
    // Shows text on the message line, whole: wrapped, and as its tooltip.
    void showMessage(const QString& text);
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

    // Settings panel: the popups on the vocabulary lists and the panel object.
    void setupSettingsPanel();

    // Pictures: the read-pictures menu, the two picture menus.
    void setupPictures();
    // Page 3 of tabWidget_data, with no page button checked.
    void showPicturesPage();
    // What follows a completed numbered transfer once its frame is handled:
    // the question about the automatic sync, the sync, the BMP files.
    void finishPictureTransfer(const PictureBuffer& received);
    // The user's message for a transfer in which announced pictures brought
    // no data: nothing of it is saved or matched.
    void informIncompletePictures(const PictureBuffer& received);
    void copyPicture(const QImage& picture);
    void savePicture(const QImage& picture);
    QImage screenPicture() const;

    // Shows page 0 (table), 1 (histogram) or 2 (line chart) of tabWidget_data
    // with only its page button checked.
    void selectDataView(int index);

    // ---- Archive tree (MainWindowTree.cpp) ----
    // The tree mirrors `archives`: top-level item i is Archive i, child j its
    // Measurement j.
    void refreshTree();
    void selectTreeItem(int archiveIndex, int measurementIndex = -1);
    void setupTreeMenu();
    // What a selected tree item does: a Measurement becomes current, an
    // Archive leaves none; then the views and the settings panel follow.
    void selectFromTreeItem(QTreeWidgetItem* item);
    // The current Measurement's settings (or the instrument's when there is
    // none) on the settings panel's buttons and limit spin boxes.
    void showMeasurementSettings();
    void showItemProperties();
    void syncInfoToMeasurement();

    // ---- Readings table (MainWindowTable.cpp) ----
    // Brings the readings table up to date with the current Measurement.
    void refreshTable();
    // The value labels for a row of the table (row -1: nothing).
    void showReadingDetail(int row);
    // The table view has no cell signals of its own: its clicked and
    // current-changed signals are connected to these by hand, so they are
    // not slots (the form would look for signals of these names).
    void on_tableWidget_cellClicked(int row, int column);
    void on_tableWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    // The one refresh after any change of the current Measurement or of its
    // readings: table, charts, statistic tiles, value labels and picture.
    void refreshMeasurementView();
    // Its two halves: what describes the readings (table, chart shown,
    // tiles, count, value labels), all that one more live reading changes,
    // and the Measurement's picture with its hint.
    void refreshReadingsView();
    void showMeasurementPicture();
    // After a table command that may have removed readings: with readings
    // gone the store is modified and the readings' view follows, else only
    // the table is refreshed.
    void refreshAfterDeletion(bool deleted);
    // The statistic tiles of the current Measurement; with no readings they
    // keep what they showed.
    void showStatistics();
    void setupTableMenu();
    // The rows of the table's selection that hold readings, in the order of
    // the selected ranges.
    QList<QList<int>> selectedReadingRanges() const;
    // Spoken names and descriptions of the controls that show no text.
    void setupAccessibleNames();

    // ---- Data files (MainWindowFile.cpp) ----
    // Every change to the store that a save would keep goes through here.
    void markStoreModified();
    // The store now equals a file (saved or opened) or its changes were
    // given up: nothing unsaved, no recovery copy.
    void markStoreClean();
    // Claims the recovery copy's name; a window that gets another name than
    // the first, or none, says so in its message line.
    void setupRecovery();
    // Makes a recovery copy's content the store, as unsaved work.
    void restoreStore(const QList<Archive>& copy);
    // The save command; true when the store was written.
    bool saveDataFile();
    void openDataFile();
    // After a file's Archives were added: the first Measurement of the first
    // Archive becomes current and the tree and views follow.
    void showOpenedStore();
    QString dataDirectory() const;

    // Exports: the data folder made ready and the file named, or an empty
    // name after telling the user why not; the written file handed to the desktop.
    QString prepareExportFile(const QString& suffix);
    void openExportedFile(const QString& fileName);
    // ---- Charts (MainWindowCharts.cpp) ----
    // Creates histogramView and lineChartView on their pages and the two
    // hidden report views.
    void setupCharts();
    // Brings the chart on the page shown up to date with the current
    // Measurement at the next turn of the event loop, once however many
    // refreshes ask for it before then (a burst of live readings draws the
    // chart once); a chart page not shown is brought up to date by its page
    // button.
    void refreshCharts();
    // What the pending refresh does.
    void refreshShownChart();
    QTimer* chartRefreshTimer = nullptr;
    QtCharts::QChartView* histogramView = nullptr;
    QtCharts::QChartView* lineChartView = nullptr;
    QtCharts::QChartView* reportHistogramView = nullptr;
    QtCharts::QChartView* reportLineChartView = nullptr;
    // ---- end of charts ----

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

    // ---- Tree, table and files ----
    QMenu* treeMenu = nullptr;
    QMenu* tableMenu = nullptr;
    ReadingsTableModel* tableModel = nullptr;
    // Reading rows of the last refresh that had a Measurement: the rows from
    // there on were drawn as empty rows.
    int tableReadingRows = 0;
    // label_picinfo's hint as the form has it, shown while no Measurement is
    // current.
    QString pictureInfoText;
    // The store differs from what was last saved or opened.
    bool storeModified = false;
    RecoveryFile* recovery = nullptr;
    bool recoveryWriteFailed = false;

    tesmara::SerialHandle* serialHandle = nullptr;
    QMenu* readDataMenu = nullptr;
    // The range request: whether a question waits for its answer, and for
    // what (0 readings, 1 pictures). The answer's numbers go straight into the
    // range dialog.
    bool rangePending = false;
    int rangeMode = 0;
    QTimer* rangeTimer = nullptr;

    FormExport* exportForm = nullptr;
    UI_Config* settingsDialog = nullptr;
    DesktopOpener openWithDesktop;

    // Settings panel.
    SettingsPanel* settingsPanel = nullptr;

    // Pictures: the buffer of the last numbered transfer and the menus (the
    // last single picture is the one label_screen_print shows).
    PictureBuffer receivedPictures;
    QMenu* readPicMenu = nullptr;
    QMenu* picturePageMenu = nullptr;
    QMenu* measurementPictureMenu = nullptr;

    // The updater and the data folder.
    ProgramStarter startProgram;
    FolderShower showFolder;
};
