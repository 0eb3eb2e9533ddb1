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
#include <QEvent>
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
    setWindowTitle(programName());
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

    // A loader that never asks for a block (or stops asking) is told on the
    // message line; the port staying open must not leave the user guessing.
    m_upgradeWait = new QTimer(this);
    m_upgradeWait->setSingleShot(true);
    m_upgradeWait->setInterval(kUpgradeTimeoutSeconds * 1000);
    connect(m_upgradeWait, &QTimer::timeout, this, &DFUMain::upgradeSilent);
    connect(handler, &SerialHandle::blockAnswered, this, &DFUMain::blockAnswered);
    connect(handler, &SerialHandle::upgradeResult, this, [this](int status, const QString&) {
        // Status 0 after the last block ends the upgrade as the link's close
        // does; before it the loader still asks for blocks.
        if (status != 0)
            return;
        const UpgradeRun::End end = m_run.resultZero();
        if (end == UpgradeRun::End::None)
            return;
        stopUpgrade();
        reportEnd(end, false);
    });
    connect(handler, &SerialHandle::blockTooLarge, this, [this](quint16 block, quint16 size) {
        m_run.stop();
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

QString DFUMain::programName()
{
    return tr("QH77 Device Firmware Upgrade tool");
}

QString DFUMain::firmwareFileFilter()
{
    return tr("bin File") + QStringLiteral(" (*.bin);;") + tr("hex File") + QStringLiteral(" (*.hex);;") +
           tr("all file") + QStringLiteral(" (*)");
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

// A command that cannot act is disabled, so that it looks so, instead of a
// click that does nothing: Upgrade and Back-grade need the link (a closed port
// drops what they send). While the loader takes an upgrade (its command just
// sent, or blocks flowing) nothing may start another command or change the
// image; a loader silent before its first block frees them all again, one
// silent mid-transfer only Disconnect. Upgrade stays enabled without a
// firmware file: it says to open one.
void DFUMain::refreshButtons()
{
    const bool transferring = m_run.active() && !m_silent;
    const bool stalled = m_run.blocksFlowed() && m_silent;
    const bool free = !transferring && !stalled;
    ui->PB_openfile->setEnabled(free);
    ui->PB_connect->setEnabled(!transferring);
    ui->PB_downlaod->setEnabled(free && connected);
    ui->PB_backgrade->setEnabled(free && connected);
}

void DFUMain::setUpgradeWait(int milliseconds)
{
    m_upgradeWait->setInterval(milliseconds);
}

void DFUMain::passImageToHandler()
{
    handler->setImageData(m_image.imageData);
    handler->setImageCrc(m_image.imageCrc);
    handler->setImageVersion(m_image.imageVersion);
}

void DFUMain::stopUpgrade()
{
    m_upgradeWait->stop();
    m_silent = false;
    showMessage(QString());  // a silence reported during the upgrade is over
    ui->progressBar->setValue(0);
    refreshStatus();
}

void DFUMain::reportEnd(UpgradeRun::End end, bool linkClosed)
{
    if (end == UpgradeRun::End::Complete) {
        // Sent, not verified: only the loader knows whether it took the image.
        // The count is of the bytes the link took; a loader may ask for less
        // than the whole image before it ends.
        QString text;
        if (m_run.sent() == m_run.size()) {
            text = linkClosed ? tr("Upgrade finished: all %1 bytes sent; the instrument left the link.")
                              : tr("Upgrade finished: all %1 bytes sent; the instrument reported the end of "
                                   "the upgrade (status 0).");
            text = text.arg(m_run.sent());
        } else {
            text = linkClosed ? tr("Upgrade finished: %1 of %2 bytes sent; the instrument left the link.")
                              : tr("Upgrade finished: %1 of %2 bytes sent; the instrument reported the end of "
                                   "the upgrade (status 0).");
            text = text.arg(m_run.sent()).arg(m_run.size());
        }
        m_prompts.message(UserPrompts::Severity::Information, tr("Note"), text);
    } else if (end == UpgradeRun::End::Interrupted) {
        m_prompts.message(UserPrompts::Severity::Warning, tr("错误"),
                          tr("The upgrade was interrupted: the link closed after %1% of the firmware was sent "
                             "(%2 of %3 bytes). Start the instrument's loader again, connect, and repeat the "
                             "upgrade.")
                              .arg(m_run.percent())
                              .arg(m_run.sent())
                              .arg(m_run.size()));
    }
}

void DFUMain::blockAnswered(qint64 offset, int count)
{
    if (!m_run.active())
        return;
    m_run.blockAnswered(offset, count);
    // The loader asks again: whatever the silence freed is locked again.
    if (m_silent) {
        m_silent = false;
        showMessage(QString());
    }
    m_upgradeWait->start();
    refreshStatus();
}

void DFUMain::upgradeSilent()
{
    m_silent = true;
    const double seconds = m_upgradeWait->interval() / 1000.0;
    if (m_run.blocksFlowed()) {
        // Mid-transfer the loader holds half an image: nothing may start
        // another upgrade or change the image it is answered from, but the
        // user can give up by disconnecting.
        showMessage(tr("Warning: the instrument has requested no firmware block for %1 seconds (%2% sent). "
                       "The upgrade goes on if it asks again; otherwise disconnect, start the instrument's "
                       "loader again and repeat the upgrade.")
                        .arg(seconds)
                        .arg(m_run.percent()));
    } else {
        // Before the first block the loader may not be listening at all, or
        // still be erasing its memory: the buttons come back, but the upgrade
        // stays under way until the link closes.
        showMessage(tr("Warning: the instrument has requested no firmware block for %1 seconds since the "
                       "upgrade command. It may still be erasing its memory: the upgrade goes on if it asks. "
                       "Otherwise disconnect, start the instrument's loader again and repeat the upgrade.")
                        .arg(seconds));
    }
    refreshStatus();
}

void DFUMain::refreshStatus()
{
    refreshButtons();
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
    if (connected && m_run.active()) {
        if (m_run.blocksFlowed())
            text = m_silent ? tr("Sending stalled") : tr("Sending firmware");
        else
            text = m_silent ? tr("No block requested") : tr("Waiting for the instrument");
    }
    // Called at every status tick: only a new text can need more room.
    if (ui->label_4->text() == text)
        return;
    ui->label_4->setText(text);
    growToFitLayout(this);
}

bool DFUMain::event(QEvent* e)
{
    // The layout has already handled the request (it sees widget events
    // before the widget does) and holds the new sizes.
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest)
        growToFitLayout(this);
    return done;
}

void DFUMain::updateCOMInfo(int arg)
{
    UpgradeRun::End end = UpgradeRun::End::None;
    if (arg) {
        if (!connected)
            showMessage(QString());  // what kept the last attempt from connecting
        connected = true;
        ui->PB_connect->setText(tr("Disconnect"));
        ui->comboBox->hide();
        ui->PB_refresh->hide();
    } else {
        connected = false;
        end = m_run.linkClosed();
        if (end != UpgradeRun::End::None) {
            m_silent = false;
            showMessage(QString());
            passImageToHandler();  // the image opened since the upgrade began, if any
        }
        m_upgradeWait->stop();
        ui->PB_connect->setText(tr("Connect Device"));
        ui->PB_refresh->show();
        ui->label_2->hide();
        ui->label_3->hide();
    }
    refreshStatus();
    // Last: a box runs its own event loop, and the window is already in its
    // new state for the ticks that come meanwhile.
    reportEnd(end, true);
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
        // The box tells this end; the link closing afterwards adds nothing.
        m_run.stop();
        stopUpgrade();
        if (code2 == UpdateProtocol::StatusCheckFailed)
            m_prompts.message(UserPrompts::Severity::Warning, tr("错误"), info + tr("固件校验错误"));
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
    const QString path = m_prompts.openFileName(this, tr("open hex File"), dir, firmwareFileFilter());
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
    // While an upgrade is under way the loader is answered from the image
    // announced to it; the new one takes over when that upgrade ends.
    if (!m_run.active())
        passImageToHandler();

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
    if (m_run.active()) {
        // The loader is busy with the upgrade already sent (perhaps erasing
        // before its first block request); a second command would start a
        // second transfer over the first.
        m_prompts.message(UserPrompts::Severity::Information, tr("Note"),
                          tr("An upgrade is already under way on this connection; the instrument may still be "
                             "preparing for it. To start again, disconnect, start the instrument's loader "
                             "again, connect and repeat the upgrade."));
        return;
    }
    passImageToHandler();
    const bool sent = handler->sendFrame(
        UpdateProtocol::upgradeCommand(quint32(m_image.imageData.size()), m_image.imageCrc, m_image.imageVersion));
    // On a port closed since the last status tick nothing went out.
    if (sent) {
        m_run.start(m_image.imageData.size());
        m_silent = false;
        m_upgradeWait->start();
    }
    refreshStatus();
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
