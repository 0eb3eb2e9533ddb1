// Construction of the main window, in the order the rest of the window relies
// on: the configuration files it reads, the store with its default content,
// then the panels that follow the store, and the link handler last.
#include "MainWindow.h"

#include "ui_MainWindow.h"

#include "AnalysisPanel.h"
#include "ArchiveStore.h"
#include "ChartsPanel.h"
#include "ExportPanel.h"
#include "HiDpiPictures.h"
#include "Instrument.h"
#include "InstrumentPanel.h"
#include "PicturesPanel.h"
#include "ProgramFolders.h"
#include "ReadingsPanel.h"
#include "RecordPanel.h"
#include "SettingsPanel.h"
#include "StoreEdits.h"
#include "TreePanel.h"
#include "UserPrompts.h"
#include "VerificationMarks.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

static void initResources()
{
    // The pictures live in the static workbench library; naming them here makes
    // the linker keep them.
    Q_INIT_RESOURCE(QH77);
    Q_INIT_RESOURCE(QH77_2x);
}

MainWindow::MainWindow(UserPrompts& userPrompts, PortFinder portFinder, QWidget* parent)
    : QMainWindow(parent),
      ui(new Ui::MainWindow),
      prompts(userPrompts),
      findPorts(portFinder ? std::move(portFinder) : portFinderFor(QString())),
      placeholderText(tr("请选择")),
      tableHeaders{tr("编号"), tr("日期时间"), tr("数据")},
      statisticLabels{tr("最大值"), tr("最小值"), tr("平均值"), tr("S.Dev")},
      config(AppConfig::defaults(QCoreApplication::applicationDirPath()))
{
    initResources();
    ui->setupUi(this);

    loadConfigFile();
    createDefaultContent();

    setWindowTitle(tr("QH77 里氏硬度计"));
    applyStyleSheetFile();

    readDeviceIdentification();
    setupWidgets();
    setupPanels();
    setupAccessibleNames();
    setDesktopLaunchers({}, {});
    setupRecovery();
    attachLinkHandler();
}

MainWindow::~MainWindow()
{
    // Children go in the order they came: the run dialog after the
    // instrument whose live readings it holds.
    endVerificationRun();
    delete ui;
}

void MainWindow::loadConfigFile()
{
    ConfigFileRead read = readConfigFile(QString::fromLatin1(kConfigFileName));
    switch (read.status) {
    case ConfigFileStatus::Loaded: config = read.config; break;
    case ConfigFileStatus::Damaged: qWarning() << "config.cfg is damaged; the built-in configuration is used"; break;
    case ConfigFileStatus::NotOpened:
    case ConfigFileStatus::Empty: break;
    }
}

// The store exists before the panels: each shows it as it is when created.
void MainWindow::createDefaultContent()
{
    m_store = new ArchiveStore(this);
    m_store->setObjectName(QStringLiteral("archiveStore"));
    Archive archive;
    archive.name = tr("新建档案");
    Measurement measurement;
    measurement.name = tr("新建测量");
    archive.measurements.append(measurement);
    m_store->replaceAll({archive}, true);
    // The default content is the first saved step: nothing before it to take
    // back.
    m_edits = new StoreEdits(*m_store, this);
    m_edits->setObjectName(QStringLiteral("storeEdits"));
}

void MainWindow::setupPanels()
{
    treePanel = new TreePanel(*m_edits, ui, prompts, this);
    treePanel->setObjectName(QStringLiteral("treePanel"));
    treePanel->setupMenu([this](int index) { handle_tree_view_menu_clicked(index); });
    readingsPanel = new ReadingsPanel(*m_edits, ui, tableHeaders, statisticLabels, this);
    readingsPanel->setObjectName(QStringLiteral("readingsPanel"));
    chartsPanel = new ChartsPanel(*m_store, ui, this);
    chartsPanel->setObjectName(QStringLiteral("chartsPanel"));
    analysisPanel = new AnalysisPanel(*m_store, ui, this);
    analysisPanel->setObjectName(QStringLiteral("analysisPanel"));
    // The instrument is a model like the store: the panels follow both.
    m_instrument = new Instrument(*m_store, findPorts, deviceIdentifiers, this);
    m_instrument->setObjectName(QStringLiteral("instrument"));
    setupVerification();
    // A transfer's Archive is one step the user can take back; its
    // Measurements name the verification before their first reading.
    m_instrument->setArchiveSink([this](const Archive& archive) {
        const int a = m_edits->addArchive(archive, tr("读取数据"), false);
        verificationMarks->markTransferred(a);
    });
    m_edits->setConfirm([this](const QString& question) { return prompts.askYesNo(tr("撤销"), question, false); });
    instrumentPanel = new InstrumentPanel(*m_store, *m_instrument, ui, prompts, this);
    instrumentPanel->setObjectName(QStringLiteral("instrumentPanel"));
    connect(instrumentPanel, &InstrumentPanel::message, this, &MainWindow::showMessage);
    settingsPanel = new SettingsPanel(*m_store, *m_instrument, ui, prompts, placeholderText, this);
    settingsPanel->setObjectName(QStringLiteral("settingsPanel"));
    connect(settingsPanel, &SettingsPanel::message, this, &MainWindow::showMessage);
    picturesPanel = new PicturesPanel(*m_edits, ui, prompts, config, *m_instrument, this);
    picturesPanel->setObjectName(QStringLiteral("picturesPanel"));
    connect(picturesPanel, &PicturesPanel::showPageRequested, this, &MainWindow::showPicturesPage);
    connect(picturesPanel, &PicturesPanel::printMsg, this, &MainWindow::handlePrintMsg);
    // The report's chart pictures come from the hidden report views (1365 x
    // 1024, large fonts).
    exportPanel = new ExportPanel(
        *m_store, ui, prompts, config, [charts = chartsPanel](int which) { return charts->reportChartImage(which); },
        this);
    exportPanel->setObjectName(QStringLiteral("exportPanel"));
    recordPanel = new RecordPanel(*m_edits, ui, config, this);
    recordPanel->setObjectName(QStringLiteral("recordPanel"));
    connect(m_store, &ArchiveStore::fileChanged, this, &MainWindow::updateTitle);
    connect(m_store, &ArchiveStore::modifiedChanged, this, &MainWindow::updateTitle);
    connect(exportPanel, &ExportPanel::message, this, &MainWindow::showMessage);
    setupEditShortcuts();
    updateTitle();
    // Every panel shows the store as it is when it is created. The settings
    // panel keeps its start values until the instrument or the user's choice
    // brings settings.
}

void MainWindow::applyStyleSheetFile()
{
    QFile file(locateProgramFile(QStringLiteral("QH77.qss")));
    if (file.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(file.readAll()));
}

void MainWindow::readDeviceIdentification()
{
    IdentificationWrite write = IdentificationWrite::NotNeeded;
    deviceIdentifiers =
        readWorkbenchIdentification(QString::fromLatin1(kIdentificationFileName), deviceIdentifiers, &write);
    if (write == IdentificationWrite::Failed)
        qWarning() << "config.ini could not be written; using VID" << deviceIdentifiers.vendorId << "PID"
                   << deviceIdentifiers.productId << "for this run";
}

const QList<Archive>& MainWindow::archiveStore() const
{
    return m_store->archives();
}

int MainWindow::currentArchiveIndex() const
{
    return m_store->currentArchive();
}

int MainWindow::currentMeasurementIndex() const
{
    return m_store->currentMeasurementIndex();
}

bool MainWindow::isConnected() const
{
    return m_instrument->isConnected();
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_store->isModified();
}

QImage MainWindow::reportChartImage(int which)
{
    return chartsPanel->reportChartImage(which);
}

FormExport* MainWindow::exportDialogForm() const
{
    return exportPanel->dialogForm();
}

void MainWindow::setDesktopOpener(DesktopOpener opener)
{
    exportPanel->setDesktopOpener(std::move(opener));
}

void MainWindow::exportXlsFile()
{
    exportPanel->exportXlsFile();
}

void MainWindow::exportPdfFile()
{
    exportPanel->exportPdfFile();
}
