// Construction of the main window, in the order the rest of the window relies
// on, and the configuration files it reads while it is built.
#include "MainWindow.h"

#include "ui_MainWindow.h"

#include "HiDpiPictures.h"
#include "ProgramFolders.h"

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

    placeholderPicture = resourcePicture(QStringLiteral(":/resource/QH77/im_sjqs.png"));
    pictureInfoText = ui->label_picinfo->text();

    setWindowTitle(tr("QH77 里氏硬度计"));
    applyStyleSheetFile();

    readDeviceIdentification();
    setupWidgets();
    setupReadDataMenu();
    setupTreeMenu();
    setupAccessibleNames();
    setupSettingsPanel();
    setupPictures();
    setDesktopLaunchers({}, {});
    // After the widgets are set up and before the link handler can deliver
    // readings.
    refreshMeasurementView();
    setupRecovery();
    attachLinkHandler();
}

MainWindow::~MainWindow()
{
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

void MainWindow::createDefaultContent()
{
    Archive archive;
    archive.name = tr("新建档案");
    Measurement measurement;
    measurement.name = tr("新建测量");
    archive.measurements.append(measurement);
    archives.append(archive);
    currentArchive = 0;
    currentMeasurementPos = 0;
    refreshTree();
    // The item is made current quietly: the views are not set up yet, and
    // the construction's own refreshMeasurementView() fills them.
    const QSignalBlocker quiet(ui->treeWidget);
    selectTreeItem(0, 0);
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

Measurement* MainWindow::currentMeasurement()
{
    if (currentArchive < 0 || currentArchive >= archives.size())
        return nullptr;
    QList<Measurement>& measurements = archives[currentArchive].measurements;
    if (currentMeasurementPos < 0 || currentMeasurementPos >= measurements.size())
        return nullptr;
    return &measurements[currentMeasurementPos];
}
