// The connection area, the read-data commands and the transfer bar, following
// the Instrument object and the store.
#include "InstrumentPanel.h"

#include "ArchiveStore.h"
#include "FormReadDevData.h"
#include "NavButton.h"
#include "PortAccess.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

InstrumentPanel::InstrumentPanel(ArchiveStore& store, Instrument& instrument, Ui::MainWindow* form,
                                 UserPrompts& prompts, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_instrument(instrument),
      ui(form),
      m_prompts(prompts)
{
    setupReadDataMenu();
    setupTransferBar();

    // Where live readings go, under the tree's buttons in the connection
    // column; shown while connected.
    m_live = new QLabel(ui->widget_2);
    m_live->setObjectName(QStringLiteral("label_live"));
    m_live->setWordWrap(true);
    ui->gridLayout_2->addWidget(m_live, 5, 0, 1, 3);
    m_live->hide();

    m_progressTimer = new QTimer(this);
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(0);
    connect(m_progressTimer, &QTimer::timeout, this, &InstrumentPanel::showProgress);

    // Shown once the event loop turns: clicks already queued act on what the
    // user saw when making them.
    connect(&m_instrument, &Instrument::connectionChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { showConnection(m_instrument.isConnected()); }, Qt::QueuedConnection);
    });
    connect(&m_instrument, &Instrument::liveTakerChanged, this,
            [this] { m_live->setVisible(m_shownConnected && !m_instrument.liveReadingsTaken()); });
    connect(&m_instrument, &Instrument::progressChanged, this, &InstrumentPanel::scheduleProgress);
    connect(&m_instrument, &Instrument::message, this, &InstrumentPanel::message);
    // A box opens a nested event loop; raised while a frame is handled, it
    // would let the following frames be handled before the rest of this one.
    connect(&m_instrument, &Instrument::informUser, this, [this](const QString& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { m_prompts.inform(text); }, Qt::QueuedConnection);
    });
    connect(&m_instrument, &Instrument::rangeAnswered, this, [this](int mode, int start, int end) {
        // The dialog is modal: it opens once the answer's frame is handled.
        QMetaObject::invokeMethod(
            this, [this, mode, start, end] { openRangeDialog(mode, start, end); }, Qt::QueuedConnection);
    });
    connect(&m_instrument, &Instrument::transferEnded, this, [this](const Instrument::End& end) {
        showProgress();
        if (end.kind != Instrument::Transfer::Records)
            return;
        QMetaObject::invokeMethod(
            this, [this, end] { recordsEnded(end); }, Qt::QueuedConnection);
    });

    // What the live line says follows the current Measurement, its name and
    // its unit.
    connect(&m_store, &ArchiveStore::currentChanged, this, &InstrumentPanel::showLiveTarget);
    connect(&m_store, &ArchiveStore::structureChanged, this, &InstrumentPanel::showLiveTarget);
    connect(&m_store, &ArchiveStore::nameChanged, this, &InstrumentPanel::showLiveTarget);
    connect(&m_store, &ArchiveStore::settingsChanged, this, &InstrumentPanel::showLiveTarget);
    connect(&m_store, &ArchiveStore::readingsAppended, this, [this](int a, int m, int from) {
        if (from == 0 && m_store.isCurrent(a, m))
            showLiveTarget();
    });
    connect(&m_store, &ArchiveStore::readingsChanged, this, &InstrumentPanel::showLiveTarget);
    showConnection(false);
    showProgress();
}

void InstrumentPanel::setupReadDataMenu()
{
    m_readDataMenu = new QMenu(ui->pushButton_read_data);
    const QString entries[] = {tr("读取全部数据"), tr("从编号开始..")};
    for (int i = 0; i < 2; ++i)
        connect(m_readDataMenu->addAction(entries[i]), &QAction::triggered, this, [this, i] { readData(i); });
    ui->pushButton_read_data->setMenu(m_readDataMenu);
}

void InstrumentPanel::setupTransferBar()
{
    // Between the page buttons and the pages: what is being read, how far,
    // and Cancel. Hidden while nothing is read.
    m_transferBar = new QWidget(ui->widget_3);
    m_transferBar->setObjectName(QStringLiteral("transferBar"));
    auto* layout = new QHBoxLayout(m_transferBar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_transferText = new QLabel(m_transferBar);
    m_transferText->setObjectName(QStringLiteral("transferText"));
    m_transferProgress = new QProgressBar(m_transferBar);
    m_transferProgress->setObjectName(QStringLiteral("transferProgress"));
    m_transferProgress->setTextVisible(false);
    m_transferProgress->setMaximumHeight(12);
    m_transferProgress->setFixedWidth(90);
    // The text takes the room there is and never widens the data area (the
    // message line and the tooltip have it whole).
    m_transferText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cancel = new NavButton(m_transferBar);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel_transfer"));
    m_cancel->setText(tr("取消"));
    m_cancel->setMinimumWidth(m_cancel->fontMetrics().horizontalAdvance(m_cancel->text()) + 24);
    layout->addWidget(m_transferText, 1);
    layout->addWidget(m_transferProgress);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &InstrumentPanel::cancelTransfer);
    ui->gridLayout_3->addWidget(m_transferBar, 1, 0, 1, 4);
    m_transferBar->hide();
}

void InstrumentPanel::showConnection(bool connected)
{
    m_shownConnected = connected;
    ui->label_COMinfo->setText(connected ? tr("已连接设备") : tr("未连接设备"));
    ui->pushButton_connect->setText(connected ? tr("断开连接") : tr("连接"));
    // While a verification run takes the live readings, the verification
    // line says where they go.
    m_live->setVisible(connected && !m_instrument.liveReadingsTaken());
    showLiveTarget();
    showProgress();
}

void InstrumentPanel::showLiveTarget()
{
    if (!m_instrument.isConnected())
        return;
    const QString text = Instrument::liveTargetText(m_store);
    m_live->setText(text);
    m_live->setToolTip(text);
    // Readings that go nowhere are not kept: said in the warning colour.
    m_live->setStyleSheet(m_store.current() ? QString() : QStringLiteral("color: #c62828;"));
}

void InstrumentPanel::connectClicked()
{
    if (m_shownConnected) {
        // During a transfer: Cancel, then the close.
        m_instrument.disconnectFromInstrument();
        return;
    }
    switch (m_instrument.connectToInstrument()) {
    case Instrument::ConnectResult::NoPort:
        m_prompts.inform(tr("未找到可连接的设备，请检查是否连接设备，或驱动是否正常。"));
        break;
    case Instrument::ConnectResult::OpenFailed:
        // Why, on the message line (no permission, busy, gone); the port
        // class's own text goes to the debug log.
        emit message(describeOpenFailure(m_instrument.lastOpenFailure()));
        break;
    case Instrument::ConnectResult::Connected:
    case Instrument::ConnectResult::AlreadyOpen: break;
    }
}

void InstrumentPanel::readData(int index)
{
    if (index != 0 && index != 1)
        return;
    if (!m_instrument.isConnected()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    if (index == 0)
        m_instrument.readAllRecords();
    else
        m_instrument.requestRange(0);
}

void InstrumentPanel::cancelTransfer()
{
    m_instrument.cancelTransfer();
}

void InstrumentPanel::openRangeDialog(int mode, int start, int end)
{
    auto* host = new QWidget(ui->centralWidget->window(), Qt::Window | Qt::Dialog | Qt::WindowCloseButtonHint);
    host->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new FormReadDevData(host);
    layout->addWidget(form);
    form->setRange(start, end);
    form->setLinkHandler(m_instrument.link());
    form->setMode(mode);
    form->setReadFunction([this](int m, int first, int last) { m_instrument.readRange(m, first, last); });
    host->setWindowTitle(tr("读取数据"));
    host->setWindowModality(Qt::ApplicationModal);
    centreWindow(host, ui->centralWidget->window());
    host->show();
}

void InstrumentPanel::scheduleProgress()
{
    // A transfer reports every record: the bar follows once per pass of the
    // event loop, so a chunk of many records costs one update.
    if (!m_progressTimer->isActive())
        m_progressTimer->start();
}

void InstrumentPanel::showProgress()
{
    m_progressTimer->stop();
    const Instrument::Progress& p = m_instrument.progress();
    const bool busy = p.kind != Instrument::Transfer::None;
    const bool connected = m_instrument.isConnected();
    // Reads and range questions wait for the transfer's end; the commands
    // stay enabled while disconnected, where they say to connect first.
    ui->pushButton_read_data->setEnabled(!busy);
    ui->pushButton_read_pic->setEnabled(!busy);
    m_transferBar->setVisible(busy && connected);
    if (!busy) {
        m_lastProgressText.clear();
        return;
    }
    const bool records = p.kind == Instrument::Transfer::Records;
    QString text;
    if (p.cancelling) {
        text = p.last > 0 ? tr("取消中：设备仍在发送 %1/%2").arg(p.current).arg(p.last)
                          : tr("取消中：设备仍在发送 %1").arg(p.current);
    } else if (records) {
        text = p.current > 0 ? tr("正在读取第%1/%2条数据").arg(p.current).arg(p.last) : tr("正在请求数据……");
    } else {
        text = p.current > 0 ? tr("正在读取编号%1 的图片").arg(p.current) : tr("正在请求图片……");
    }
    m_transferText->setText(text);
    m_transferText->setToolTip(text);
    m_cancel->setEnabled(!p.cancelling);
    if (records && p.last >= p.first && p.last > 0) {
        m_transferProgress->setRange(0, p.last - p.first + 1);
        m_transferProgress->setValue(qBound(0, p.current - p.first, p.last - p.first + 1));
    } else {
        // Pictures: the bar on the pictures page shows the picture's bytes.
        m_transferProgress->setRange(0, 0);
    }
    if (text != m_lastProgressText) {
        m_lastProgressText = text;
        emit message(text);
    }
}

void InstrumentPanel::recordsEnded(const Instrument::End& end)
{
    if (end.outcome == Instrument::Outcome::Complete) {
        emit message(tr("已读取 %1 条记录，已添加档案“%2”。").arg(end.whole).arg(end.archive.name));
        return;
    }
    const QString why = end.outcome == Instrument::Outcome::Cut ? tr("读取数据时连接已断开") : tr("已取消读取数据");
    if (end.whole == 0) {
        emit message(why);
        m_prompts.inform(tr("%1：没有完整收到的记录，没有添加档案。").arg(why));
        return;
    }
    const QString question = tr("%1：完整收到 %2 条记录（最后编号 %3）。\n是否保留为不完整的档案“%4”？\n"
                                "选择“否”则丢弃这些记录。")
                                 .arg(why)
                                 .arg(end.whole)
                                 .arg(end.lastWhole)
                                 .arg(end.archive.name);
    if (m_prompts.askYesNo(QString(), question, true)) {
        m_instrument.keepIncomplete(end);
        emit message(tr("已添加不完整的档案“%1”。").arg(end.archive.name));
    } else {
        emit message(tr("已丢弃 %1 条不完整的记录。").arg(end.whole));
    }
}
