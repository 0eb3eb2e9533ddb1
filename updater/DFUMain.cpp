// The updater's window and its workflow.
#include "DFUMain.h"

#include "CommandLine.h"
#include "DeviceIdentification.h"
#include "DevicePorts.h"
#include "PortAccess.h"
#include "SerialHandle.h"
#include "UpdateProtocol.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_DFUMain.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QTimer>

using flavet::SerialHandle;

DFUMain::DFUMain(UserPrompts& prompts, PortSource& ports, const QString& portName, QWidget* parent)
    : QWidget(parent),
      ui(new Ui::DFUMain),
      m_prompts(prompts),
      m_ports(ports),
      m_portName(portName)
{
    ui->setupUi(this);
    setWindowTitle(tr("QH77 Device Firmware Upgrade tool"));
    setFont(QFont(QStringLiteral("Consolas"), 12));
    setStyleSheet(QStringLiteral("background-color: white;"));
    ui->label->setWordWrap(true);
    ui->label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->label_2->hide();
    ui->label_message->hide();

    handler = new SerialHandle(this);
    connect(handler, &SerialHandle::updateCOMInfo, this, &DFUMain::updateCOMInfo);
    connect(handler, &SerialHandle::deviceInfo, this, &DFUMain::deviceInfo);
    connect(handler, &SerialHandle::updatePicPercent, ui->progressBar, &QProgressBar::setValue);

    // A loader that never asks for a block (or stops asking) must not keep the
    // buttons locked for as long as the port stays open.
    m_upgradeWait = new QTimer(this);
    m_upgradeWait->setSingleShot(true);
    m_upgradeWait->setInterval(kUpgradeTimeoutSeconds * 1000);
    connect(m_upgradeWait, &QTimer::timeout, this, [this] {
        stopUpgrade();
        m_prompts.message(UserPrompts::Severity::Information, tr("Note"),
                          tr("The instrument requested no firmware block for %1 seconds, so the upgrade "
                             "stopped waiting. Check the connection and start the upgrade again.")
                              .arg(m_upgradeWait->interval() / 1000.0));
    });
    connect(handler, &SerialHandle::blockAnswered, this, [this] {
        if (m_upgradeWait->isActive())
            m_upgradeWait->start();
    });
    connect(handler, &SerialHandle::blockTooLarge, this, [this](quint16 block, quint16 size) {
        stopUpgrade();
        m_prompts.message(UserPrompts::Severity::Warning, tr("错误"),
                          tr("The instrument asked for block %1 of %2 bytes, more than one frame can carry "
                             "(%3 bytes at most). The block was not sent and the upgrade cannot go on.")
                              .arg(block)
                              .arg(size)
                              .arg(LinkFrame::maxPayload(LinkFlavour::Updater) - 4));
    });

    readIdentification();
    on_PB_refresh_clicked();  // with the instrument attached this connects already

    ui->progressBar->hide();
    ui->comboBox->hide();
    refreshStatus();
    // Every line stays in view at the window's size: a message that wraps, the
    // identifier and version lines and the image's lines (down to its CRC)
    // add height as they come.
    growToFitLayout(this);
}

DFUMain::~DFUMain()
{
    delete ui;
}

void DFUMain::readIdentification()
{
    UpdaterIdentification held;
    held.ids = {VID, PID};
    held.lastPath = m_image.lastPath;
    const UpdaterIdentification read = readUpdaterIdentification(QString(), held);
    VID = read.ids.vendorId;
    PID = read.ids.productId;
    m_image.lastPath = read.lastPath;
}

void DFUMain::setMainButtonsEnabled(bool enabled)
{
    ui->PB_openfile->setEnabled(enabled);
    ui->PB_connect->setEnabled(enabled);
    ui->PB_downlaod->setEnabled(enabled);
    ui->PB_backgrade->setEnabled(enabled);
}

void DFUMain::setUpgradeWait(int milliseconds)
{
    m_upgradeWait->setInterval(milliseconds);
}

void DFUMain::stopUpgrade()
{
    m_upgradeWait->stop();
    setMainButtonsEnabled(true);
    ui->progressBar->setValue(0);
}

void DFUMain::refreshStatus()
{
    // An empty image counts as no firmware file, like none at all: there is
    // nothing to send, and the upgrade button says so instead of locking up.
    QString text;
    if (!connected) {
        ui->progressBar->hide();
        text += tr("device disconnected ");
    }
    if (!m_image.hasFirmware())
        text += tr("No Firmware file");
    if (connected && m_image.hasFirmware())
        text = tr("Ready");
    ui->label_4->setText(text);
}

void DFUMain::updateCOMInfo(int arg)
{
    if (arg) {
        connected = true;
        ui->PB_connect->setText(tr("Disconnect"));
        ui->comboBox->hide();
        ui->PB_refresh->hide();
        showMessage(QString());
    } else {
        connected = false;
        m_upgradeWait->stop();
        ui->PB_connect->setText(tr("Connect Device"));
        ui->PB_refresh->show();
        setMainButtonsEnabled(true);
        ui->label_2->hide();
        ui->label_3->hide();
    }
    refreshStatus();
}

void DFUMain::sendFileFrame(uint16_t Frame, uint16_t len)
{
    if (!m_image.hasFirmware())
        return;
    handler->sendFrame(UpdateProtocol::blockAnswer(m_image.imageData, Frame, len));
}

void DFUMain::deviceInfo(uint16_t type, uint16_t code2, QString info)
{
    switch (type) {
    case UpdateProtocol::Result:
        m_upgradeWait->stop();
        if (code2 == UpdateProtocol::StatusCheckFailed)
            m_prompts.message(UserPrompts::Severity::Warning, tr("错误"), info + tr("固件校验错误"));
        setMainButtonsEnabled(true);
        ui->progressBar->setValue(0);
        break;
    case UpdateProtocol::Version:
        ui->label_3->setText(tr("Device Current Version ") + info);
        ui->label_3->show();
        break;
    case UpdateProtocol::Identifier:
        ui->label_2->setText(tr("Device UUID ") + info);
        ui->label_2->show();
        break;
    case UpdateProtocol::BlockSent: ui->progressBar->show(); break;
    default: break;
    }
    growToFitLayout(this);
}

void DFUMain::on_PB_connect_clicked()
{
    if (connected) {
        handler->closePort();
        return;
    }
    connectPort(ui->comboBox->currentText());
}

void DFUMain::connectPort(const QString& name)
{
    // The user pressed a button (or the window just came up): a port that
    // does not open must say why where they look, not only in the debug log.
    if (name.isEmpty()) {
        showMessage(noInstrumentText());
    } else if (handler->openPort(name)) {
        showMessage(QString());
    } else {
        showMessage(describeOpenFailure(handler->lastOpenFailure()));
    }
    // Sent whether or not the port opened: on a closed port they are dropped.
    handler->scheduleQueries();
}

QString DFUMain::noInstrumentText() const
{
    return tr("No instrument found (USB ID %1:%2). Plug it in, then press refresh.")
        .arg(VID, 4, 16, QLatin1Char('0'))
        .arg(PID, 4, 16, QLatin1Char('0'));
}

void DFUMain::showMessage(const QString& text)
{
    ui->label_message->setText(text);
    ui->label_message->setVisible(!text.isEmpty());
    growToFitLayout(this);
}

void DFUMain::on_PB_openfile_clicked()
{
    readIdentification();
    const QString dir = m_image.lastPath.isEmpty() ? QCoreApplication::applicationDirPath() : m_image.lastPath;
    const QString path = m_prompts.openFileName(this, tr("open hex File"), dir,
                                                QStringLiteral("bin File(*.bin);;hex File(*.hex);;all file(*.*)"));
    if (path.isEmpty()) {
        refreshStatus();
        return;
    }

    const QStringList lines = m_image.load(path);
    UpdaterIdentification held;
    held.ids = {VID, PID};
    held.lastPath = m_image.lastPath;
    if (!writeUpdaterIdentification(QString(), held))
        qDebug() << "config.ini not written";
    handler->setImageData(m_image.imageData);
    handler->setImageCrc(m_image.imageCrc);
    handler->setImageVersion(m_image.imageVersion);

    ui->label->clear();
    ui->label->setText(lines.join(QLatin1Char('\n')));
    refreshStatus();
    growToFitLayout(this);
}

void DFUMain::on_PB_downlaod_clicked()
{
    if (!m_image.hasFirmware()) {
        m_prompts.message(UserPrompts::Severity::Information, tr("Note"),
                          tr("Please open upgrade Firmware file before upgrade"));
        return;
    }
    setMainButtonsEnabled(false);
    m_upgradeWait->start();
    handler->sendFrame(
        UpdateProtocol::upgradeCommand(quint32(m_image.imageData.size()), m_image.imageCrc, m_image.imageVersion));
}

void DFUMain::on_PB_refresh_clicked()
{
    const QString found = findInstrumentPort(m_portName, m_ports, VID, PID);
    ui->comboBox->clear();
    if (found.isEmpty()) {
        ui->comboBox->show();
        ui->PB_refresh->show();
        showMessage(noInstrumentText());
        return;
    }
    ui->comboBox->addItem(found);
    ui->comboBox->hide();
    ui->PB_refresh->hide();
    if (connected)
        handler->closePort();
    else
        connectPort(ui->comboBox->currentText());
}

void DFUMain::on_PB_backgrade_clicked()
{
    handler->sendFrame(UpdateProtocol::backgradeCommand());
}
