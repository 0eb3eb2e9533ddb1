// The window's side of the instrument: connecting, the read-data commands with
// the range dialog, and taking in live readings and completed transfers.
#include "MainWindow.h"

#include "ArchiveCodec.h"
#include "DevicePorts.h"
#include "FormReadDevData.h"
#include "InstrumentPayloads.h"
#include "PortAccess.h"
#include "SerialHandle.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QDebug>
#include <QMenu>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

using tesmara::SerialHandle;

namespace {

// The instrument answers a range question at once; a later answer belongs to
// no request and opens no dialog.
constexpr int kRangeAnswerMs = 100;

}  // namespace

MainWindow::PortFinder MainWindow::portFinderFor(const QString& portName)
{
    return [portName](int vendorId, int productId) {
        const QString port = findInstrumentPort(portName, SystemPortSource(), vendorId, productId);
        return port.isEmpty() ? QStringList() : QStringList{port};
    };
}

void MainWindow::attachLinkHandler()
{
    serialHandle = new SerialHandle(this);
    // A box opens a nested event loop; raised while a frame is handled, it
    // would let the following frames be handled before the rest of this one.
    // So the box waits until the frame is done.
    serialHandle->setInform([this](const QString& t) {
        QMetaObject::invokeMethod(
            this, [this, t] { prompts.inform(t); }, Qt::QueuedConnection);
    });
    connect(serialHandle, &SerialHandle::updateCOMInfo, this, &MainWindow::handleUpdateCOMInfo);
    connect(serialHandle, &SerialHandle::updateLiveData, this, &MainWindow::handleUpdateLiveData);
    connect(serialHandle, &SerialHandle::updatePicPercent, ui->progressBar, &QProgressBar::setValue);
    connect(serialHandle, &SerialHandle::readFromDev, this, &MainWindow::handleReadFromDev);
    connect(serialHandle, &SerialHandle::printMsg, this, &MainWindow::handlePrintMsg);
    connect(serialHandle, &SerialHandle::updateStartEndNumber, this, &MainWindow::handleUpdateStartEndNumber);
    connect(serialHandle, &SerialHandle::updateSetting, this, &MainWindow::handleUpdateSetting);
    connect(serialHandle, &SerialHandle::updatePic, this, &MainWindow::handdleUpdatePic);
    // A write that the port did not take in time: the link is being closed.
    connect(serialHandle, &SerialHandle::writeTimedOut, this, [this](const QString& port) {
        handlePrintMsg(describeWriteTimeout(port, serialHandle->serialThread()->timing().writeTimeout));
    });
}

void MainWindow::setupReadDataMenu()
{
    readDataMenu = new QMenu(ui->pushButton_read_data);
    const QString entries[] = {tr("读取全部数据"), tr("从编号开始..")};
    for (int i = 0; i < 2; ++i)
        connect(readDataMenu->addAction(entries[i]), &QAction::triggered, this, [this, i] { handleReadData(i); });
    ui->pushButton_read_data->setMenu(readDataMenu);

    rangeTimer = new QTimer(this);
    rangeTimer->setObjectName(QStringLiteral("rangeRequestTimer"));
    rangeTimer->setSingleShot(true);
    rangeTimer->setInterval(kRangeAnswerMs);
    connect(rangeTimer, &QTimer::timeout, this, &MainWindow::handleClearStartEndNumber);
}

void MainWindow::on_pushButton_connect_clicked()
{
    if (connected) {
        serialHandle->closePort();
        return;
    }
    // Opened by a click moments ago, before the status report caught up: a
    // second click must neither reopen the port under the reader nor close
    // the fresh connection.
    if (serialHandle->isPortOpen())
        return;
    // Only a connection needs the ports: the search probes every candidate
    // port, which is no work to do for a disconnect.
    const QStringList ports = findPorts(deviceIdentifiers.vendorId, deviceIdentifiers.productId);
    if (ports.isEmpty()) {
        prompts.inform(tr("未找到可连接的设备，请检查是否连接设备，或驱动是否正常。"));
        return;
    }
    // A port that does not open says why on the message line (no permission,
    // busy, gone); the port class's own text goes to the debug log.
    if (!serialHandle->openPort(ports.first())) {
        handlePrintMsg(describeOpenFailure(serialHandle->lastOpenFailure()));
        return;
    }
    serialHandle->sendFrame(payloads::readSettings());
}

void MainWindow::on_pushButton_read_data_clicked()
{
    handleReadData(0);
}

void MainWindow::handleReadData(int index)
{
    if (index != 0 && index != 1)
        return;
    if (!serialHandle->isPortOpen()) {
        prompts.inform(tr("请先连接设备"));
        return;
    }
    serialHandle->clearReaddataList();
    if (index == 0) {
        serialHandle->sendFrame(payloads::readAllRecords());
        return;
    }
    serialHandle->sendFrame(payloads::queryRecordRange());
    startRangeRequest(0);
}

void MainWindow::startRangeRequest(int mode)
{
    rangePending = true;
    rangeMode = mode;
    rangeTimer->start();
}

void MainWindow::handleClearStartEndNumber()
{
    rangePending = false;
    rangeMode = 0;
}

void MainWindow::handleUpdateStartEndNumber(int start, int end)
{
    // An answer that no question waits for opens nothing.
    if (!rangePending)
        return;

    auto* host = new QWidget(this, Qt::Window | Qt::Dialog | Qt::WindowCloseButtonHint);
    host->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new FormReadDevData(host);
    layout->addWidget(form);
    form->setRange(start, end);
    form->setLinkHandler(serialHandle);
    form->setMode(rangeMode);

    host->setWindowTitle(tr("读取数据"));
    rangePending = false;
    host->setWindowModality(Qt::ApplicationModal);
    centreWindow(host, this);
    host->show();
}

void MainWindow::handleUpdateLiveData(MeasureData_T reading)
{
    Measurement* measurement = currentMeasurement();
    if (!measurement)
        return;
    measurement->readings.append(reading);
    markStoreModified();
    // One more row, the tiles and the chart shown; the Measurement's picture
    // has not changed and is not scaled again.
    refreshReadingsView();
}

void MainWindow::handleReadFromDev(QByteArray s)
{
    QString error;
    std::optional<Archive> archive = archiveFromBytes(s, &error);
    if (!archive) {
        qWarning().noquote() << "transfer from the instrument not taken:" << error;
        return;
    }
    // Rebuilding the tree drops its current item; the user's selection is put
    // back where it was, below the unchanged Archives.
    int top = -1;
    int child = -1;
    if (QTreeWidgetItem* item = ui->treeWidget->currentItem()) {
        if (QTreeWidgetItem* parent = item->parent()) {
            top = ui->treeWidget->indexOfTopLevelItem(parent);
            child = parent->indexOfChild(item);
        } else {
            top = ui->treeWidget->indexOfTopLevelItem(item);
        }
    }
    archives.append(*archive);
    markStoreModified();
    refreshTree();
    if (top >= 0)
        selectTreeItem(top, child);
}
