// The workbench's main window: builds the form, creates the archive store and
// the panels that follow it, and connects them. The shell stays here: the
// navigation buttons' looks, page switching, the message line, dragging and
// maximising, the data files with the recovery copy, the settings dialog and
// the two buttons that leave the workbench. The form's slots (connected by
// object name) forward to the panel that does the work.
#pragma once

#include "AppConfig.h"
#include "ArchiveModel.h"
#include "DeviceIdentification.h"
#include "RecordFile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace Ui {
class MainWindow;
}

namespace QtCharts {
class QChartView;
}

class AnalysisPanel;
class ArchiveStore;
class StoreEdits;
class ChartsPanel;
class ExportPanel;
class FormExport;
class Instrument;
class InstrumentPanel;
class SettingsPanel;
class PicturesPanel;
class QCloseEvent;
class QListWidgetItem;
class QMenu;
class QTimer;
class QTreeWidgetItem;
class QUrl;
class ReadingsPanel;
class RecordPanel;
class RecoveryFile;
class TreePanel;
class UI_Config;
class UserPrompts;
class VerificationMarks;
class VerificationPanel;
class VerificationStatus;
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
    const QList<Archive>& archiveStore() const;
    ArchiveStore& store() const { return *m_store; }
    // The undoable changes of the store (undo, redo, the saved step).
    StoreEdits& edits() const { return *m_edits; }
    int currentArchiveIndex() const;
    int currentMeasurementIndex() const;
    bool isConnected() const;
    // The instrument the window talks to (tests drive it directly).
    Instrument& instrument() const { return *m_instrument; }
    // What the window knows of its verifications (the log, the rules, the
    // run open now); tests set its clock.
    VerificationStatus& verificationStatus() const { return *m_verification; }
    // The port chosen by hand at start (--port): the updater gets it too.
    void setChosenPort(const QString& port) { chosenPort = port; }

    // The current Measurement's chart for the PDF report: which 1 the
    // histogram, 2 the line chart, built into its hidden report view with the
    // large axis fonts and grabbed whole (1365 x 1024). Null with no current
    // Measurement or another `which`.
    QImage reportChartImage(int which);

    // How an exported file is handed to the desktop (default:
    // QDesktopServices::openUrl); returns whether a program took it.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    void setDesktopOpener(DesktopOpener opener);
    // The open export dialog's form and the last settings dialog, while they exist.
    FormExport* exportDialogForm() const;
    UI_Config* lastSettingsDialog() const { return settingsDialog; }

    // The Excel workbook of every Archive and the PDF report of the current
    // Measurement, written to the data folder under the current time and
    // opened with the desktop's handler; a file that cannot be written is
    // reported to the user and nothing is opened. The PDF needs a current
    // Measurement (without one a box asks to select one).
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
    bool hasUnsavedChanges() const;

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
    RecoveryFile* recoveryFile() const { return recovery; }

    // How the two toolbar buttons that leave the workbench reach the desktop:
    // starting a program detached in a working directory, and showing a folder
    // in the file manager. Tests hand in recorders; empty restores the real ones.
    using ProgramStarter =
        std::function<bool(const QString& program, const QStringList& arguments, const QString& workingDirectory)>;
    using FolderShower = std::function<bool(const QUrl& folder)>;
    void setDesktopLaunchers(ProgramStarter startProgram, FolderShower showFolder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // With unsaved changes, asks whether to save them first (MainWindowFile.cpp).
    void closeEvent(QCloseEvent* event) override;

    // The form's slots and the link handler's, each forwarded to its panel
    // (MainWindowSlots.cpp).
private slots:
    // The instrument (InstrumentPanel).
    void handleUpdateCOMInfo(int arg);
    void handlePrintMsg(QString s);
    void handleUpdateLiveData(MeasureData_T reading);
    void handleReadFromDev(QByteArray s);
    void handleUpdateStartEndNumber(int start, int end);
    void handleClearStartEndNumber();
    // Entry index of the read-data menu: 0 all readings, 1 a numbered range.
    void handleReadData(int index);
    // Stops taking the transfer under way (the transfer bar's Cancel).
    void handleCancelTransfer();

    void on_pushButton_connect_clicked();
    void on_pushButton_read_data_clicked();

    // Settings panel (InstrumentPanel).
    void handleUpdateSetting(QByteArray s);
    void on_pushButton_read_setting_clicked();
    void on_pushButton_write_setting_clicked();
    void on_SpinBox_Hi_valueChanged(double value);
    void on_SpinBox_Low_valueChanged(double value);

    // Pictures (PicturesPanel). Index of the read-pictures menu: 0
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
    // Copies the buffer's pictures into the Measurements of the current
    // Archive, after asking (the tree menu's picture sync).
    void syncPicturesToArchive();

    // The updater and the data folder (MainWindowLaunch.cpp).
    void on_pushButton_download_clicked();
    void on_pushButton_data_dir_clicked();

    // The shell's page buttons.
    void on_pushButton_maxwindow_clicked();
    void on_pushButton_data_clicked();
    void on_pushButton_histogram_clicked();
    void on_pushButton_linechart_clicked();
    void on_pushButton_analysis_clicked();

    // Export (ExportPanel) and the settings dialog.
    void on_pushButton_export_clicked();
    void on_pushButton_setting_clicked();
    // ---- Archive tree (TreePanel) ----
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_treeWidget_itemClicked(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_treeWidget_customContextMenuRequested(const QPoint& pos);
    // Entry index of the tree's context menu, 0 to 12.
    void handle_tree_view_menu_clicked(int index);
    void on_pushButton_new_clicked();
    void on_pushButton_insert_clicked();
    void on_pushButton_delete_clicked();
    void on_pushButton_mov_up_clicked();
    void on_pushButton_rename_clicked();

    // ---- Readings table (ReadingsPanel) ----
    void on_tableWidget_customContextMenuRequested(const QPoint& pos);
    // Entry index of the table's context menu: 0, 1, 4, 5, 6 or 7.
    void handle_table_view_menu_clicked(int index);

    // ---- Test-block verification (MainWindowVerification.cpp) ----
    void on_action_test_blocks_triggered();
    void on_action_verify_triggered();
    void on_action_verification_log_triggered();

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
    // The panels, created on the store and connected to the shell.
    void setupPanels();
    // The message line (`label`) and the connection status line wrap inside
    // the tree's 200 px column, so a long text never widens the column or
    // squeezes the buttons beside it.
    void setupMessageLine();
    // Shows text on the message line, whole: wrapped, and as its tooltip.
    void showMessage(const QString& text);
    // Connects the link handler's signals to the window's slots; the last
    // construction step.
    void attachLinkHandler();
    // Spoken names and descriptions of the controls that show no text.
    void setupAccessibleNames();

    // The verification status, the marks it leaves on records and the
    // connection area's verification line (MainWindowVerification.cpp).
    void setupVerification();
    // Opens `dialog` for one use, over the window, or raises the one of its
    // kind that is open already.
    void showVerificationDialog(QWidget* dialog);
    // Ends a run still open, while the instrument and the status it tells are
    // there (the window's destruction).
    void endVerificationRun();

    // Shows page 0 (table), 1 (histogram) or 2 (line chart) of tabWidget_data
    // with only its page button checked; -1 checks none.
    void selectDataView(int index);
    // Page 3 of tabWidget_data, with no page button checked.
    void showPicturesPage();
    // The tree menu's "同步信息到测量": the instrument's last settings into
    // the current Measurement.
    void syncInfoToMeasurement();

    // ---- Data files (MainWindowFile.cpp) ----
    // Claims the recovery copy's name; a window that gets another name than
    // the first, or none, says so in its message line. The copy follows the
    // store's changes and goes when the store is saved.
    void setupRecovery();
    // The save command; true when the store was written. It proposes the file
    // the store equals, when there is one.
    bool saveDataFile();
    // Ctrl+S: straight to the file the store equals, without a dialog; with
    // none, the save command's dialog asks for a name.
    bool saveToCurrentFile();
    // Writes the store to `path`; a failure is said in a box.
    bool writeDataFile(const QString& path);
    // The window's shortcuts for undo, redo and save (MainWindowFile.cpp).
    void setupEditShortcuts();
    void undoEdit();
    void redoEdit();
    void saveShortcut();
    // With unsaved changes, asks whether to save them first (Yes / No /
    // Cancel); true when the caller may go on (saved, or given up).
    bool askToSaveChanges(const QString& title, const QString& question);
    // The window's title names the file the store equals: "<file>[*] – "
    // before the title, "*" while unsaved.
    void updateTitle();
    // A recovery copy made the store, as unsaved work of no file.
    void restoreCopy(const QList<Archive>& copy, const StoreRecords& records);
    // The record file of the data file `path` read as `archives`; its
    // problem, if any, said in one box.
    OpenedRecords openRecords(const QString& path, const QList<Archive>& archives, const QByteArray& sha256);
    void openDataFile();
    QString dataDirectory() const;

    Ui::MainWindow* ui;
    UserPrompts& prompts;
    PortFinder findPorts;

    // Shown on the settings choice buttons while nothing is chosen.
    QString placeholderText;
    QStringList tableHeaders;
    QStringList statisticLabels;

    bool maximised = false;
    bool dragging = false;
    QPoint pressPoint;
    QPoint frameOrigin;

    AppConfig config;
    DeviceIds deviceIdentifiers = kWorkbenchDeviceIds;

    ArchiveStore* m_store = nullptr;
    StoreEdits* m_edits = nullptr;
    TreePanel* treePanel = nullptr;
    ReadingsPanel* readingsPanel = nullptr;
    AnalysisPanel* analysisPanel = nullptr;
    ChartsPanel* chartsPanel = nullptr;
    Instrument* m_instrument = nullptr;
    InstrumentPanel* instrumentPanel = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    PicturesPanel* picturesPanel = nullptr;
    ExportPanel* exportPanel = nullptr;
    RecordPanel* recordPanel = nullptr;
    VerificationStatus* m_verification = nullptr;
    VerificationMarks* verificationMarks = nullptr;
    VerificationPanel* verificationPanel = nullptr;

    RecoveryFile* recovery = nullptr;
    bool recoveryWriteFailed = false;

    UI_Config* settingsDialog = nullptr;

    // The updater and the data folder.
    QString chosenPort;
    ProgramStarter startProgram;
    FolderShower showFolder;
};
