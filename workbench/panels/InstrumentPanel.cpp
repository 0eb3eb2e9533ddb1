// The window's side of the instrument: connecting, the read-data commands
// with the range dialog, live readings and completed transfers, and the
// settings panel's commands. The settings panel's rules live in SettingsPanel.
#include "InstrumentPanel.h"

#include "ArchiveCodec.h"
#include "ArchiveStore.h"
#include "DeviceSettings.h"
#include "FormReadDevData.h"
#include "HardnessVocabulary.h"
#include "InstrumentPayloads.h"
#include "NavButton.h"
#include "PortAccess.h"
#include "ReadingText.h"
#include "SerialHandle.h"
#include "SettingsPanel.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QDebug>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

using tesmara::SerialHandle;

namespace {

// The instrument answers a range question at once; a later answer belongs to
// no request and opens no dialog.
constexpr int kRangeAnswerMs = 100;

}  // namespace

InstrumentPanel::InstrumentPanel(ArchiveStore& store, Ui::MainWindow* form, UserPrompts& prompts, PortFinder findPorts,
                                 DeviceIds ids, const QString& placeholder, QObject* parent)
    : QObject(parent),
      m_store(store),
      ui(form),
      m_prompts(prompts),
      m_findPorts(std::move(findPorts)),
      m_ids(ids),
      m_placeholder(placeholder)
{
    SettingsPanelWidgets w;
    w.scale = ui->pushButton_hardrank_type;
    w.material = ui->pushButton_material_type;
    w.unit = ui->pushButton_hardrank_unit;
    w.impactDevice = ui->pushButton_impact_dev;
    w.direction = ui->pushButton_impact_direction;
    w.impacts = ui->spinBox_times;
    w.upper = ui->SpinBox_Hi;
    w.lower = ui->SpinBox_Low;
    m_settings = new SettingsPanel(w, m_placeholder, this);
    m_settings->setObjectName(QStringLiteral("settingsPanel"));
    setupReadDataMenu();

    // The user's choice of a current item (a selection, Open, Delete) shows
    // its settings; an item the program made current on its own leaves the
    // panel as the user left it.
    connect(&m_store, &ArchiveStore::currentChanged, this, [this](ArchiveStore::Cause cause) {
        if (cause == ArchiveStore::Cause::User)
            showMeasurementSettings();
    });
    connect(&m_store, &ArchiveStore::settingsChanged, this, [this](int a, int m) {
        if (m_store.isCurrent(a, m))
            showMeasurementSettings();
    });
}

void InstrumentPanel::attachLinkHandler()
{
    m_handler = new SerialHandle(this);
    // A box opens a nested event loop; raised while a frame is handled, it
    // would let the following frames be handled before the rest of this one.
    // So the box waits until the frame is done.
    m_handler->setInform([this](const QString& t) {
        QMetaObject::invokeMethod(
            this, [this, t] { m_prompts.inform(t); }, Qt::QueuedConnection);
    });
    connect(m_handler, &SerialHandle::printMsg, this, &InstrumentPanel::printMsg);
    connect(m_handler, &SerialHandle::updatePicPercent, ui->progressBar, &QProgressBar::setValue);
    // A write that the port did not take in time: the link is being closed.
    connect(m_handler, &SerialHandle::writeTimedOut, this, [this](const QString& port) {
        emit message(describeWriteTimeout(port, m_handler->serialThread()->timing().writeTimeout));
    });
}

void InstrumentPanel::setupReadDataMenu()
{
    m_readDataMenu = new QMenu(ui->pushButton_read_data);
    const QString entries[] = {tr("读取全部数据"), tr("从编号开始..")};
    for (int i = 0; i < 2; ++i)
        connect(m_readDataMenu->addAction(entries[i]), &QAction::triggered, this, [this, i] { readData(i); });
    ui->pushButton_read_data->setMenu(m_readDataMenu);

    m_rangeTimer = new QTimer(this);
    m_rangeTimer->setObjectName(QStringLiteral("rangeRequestTimer"));
    m_rangeTimer->setSingleShot(true);
    m_rangeTimer->setInterval(kRangeAnswerMs);
    connect(m_rangeTimer, &QTimer::timeout, this, &InstrumentPanel::clearStartEndNumber);
}

void InstrumentPanel::updateComInfo(int arg)
{
    m_connected = arg != 0;
    ui->label_COMinfo->setText(m_connected ? tr("已连接设备") : tr("未连接设备"));
    ui->pushButton_connect->setText(m_connected ? tr("断开连接") : tr("连接"));
    // A report asked for before the port closed never comes.
    if (!m_connected) {
        m_writeToCheck.clear();
        emit portClosed();
    }
    if (!m_connected && m_handler && m_handler->recordTransferOngoing()) {
        // The port closed in the middle of a record transfer: the records
        // that came make no Archive, and nothing keeps saying "reading".
        const int received = m_handler->recordsReceived();
        const int last = m_handler->lastRecordNumber();
        m_handler->clearReaddataList();
        ui->progressBar->setValue(0);
        emit printMsg(QStringLiteral("     "));
        m_prompts.inform(tr("读取数据时连接已断开：已收到 %1 条记录（最后编号 %2），没有添加档案。请重新连接后再读取。")
                             .arg(received)
                             .arg(last));
    }
}

void InstrumentPanel::connectClicked()
{
    if (m_connected) {
        m_handler->closePort();
        return;
    }
    // Opened by a click moments ago, before the status report caught up: a
    // second click must neither reopen the port under the reader nor close
    // the fresh connection.
    if (m_handler->isPortOpen())
        return;
    // Only a connection needs the ports: the search probes every candidate
    // port, which is no work to do for a disconnect.
    const QStringList ports = m_findPorts(m_ids.vendorId, m_ids.productId);
    if (ports.isEmpty()) {
        m_prompts.inform(tr("未找到可连接的设备，请检查是否连接设备，或驱动是否正常。"));
        return;
    }
    // A port that does not open says why on the message line (no permission,
    // busy, gone); the port class's own text goes to the debug log.
    if (!m_handler->openPort(ports.first())) {
        emit message(describeOpenFailure(m_handler->lastOpenFailure()));
        return;
    }
    m_handler->sendFrame(payloads::readSettings());
}

void InstrumentPanel::readData(int index)
{
    if (index != 0 && index != 1)
        return;
    if (!m_handler->isPortOpen()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    m_handler->clearReaddataList();
    if (index == 0) {
        m_handler->sendFrame(payloads::readAllRecords());
        return;
    }
    m_handler->sendFrame(payloads::queryRecordRange());
    startRangeRequest(0);
}

void InstrumentPanel::startRangeRequest(int mode)
{
    m_rangePending = true;
    m_rangeMode = mode;
    m_rangeTimer->start();
}

void InstrumentPanel::clearStartEndNumber()
{
    m_rangePending = false;
    m_rangeMode = 0;
}

void InstrumentPanel::updateStartEndNumber(int start, int end)
{
    // An answer that no question waits for opens nothing.
    if (!m_rangePending)
        return;

    auto* host = new QWidget(ui->centralWidget->window(), Qt::Window | Qt::Dialog | Qt::WindowCloseButtonHint);
    host->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new FormReadDevData(host);
    layout->addWidget(form);
    form->setRange(start, end);
    form->setLinkHandler(m_handler);
    form->setMode(m_rangeMode);

    host->setWindowTitle(tr("读取数据"));
    m_rangePending = false;
    host->setWindowModality(Qt::ApplicationModal);
    centreWindow(host, ui->centralWidget->window());
    host->show();
}

namespace {

// The unit a Measurement's readings are in: that of its last reading with a
// unit, else the Measurement's own; 0 for none.
quint8 readingsUnit(const Measurement& measurement)
{
    for (int i = measurement.readings.size() - 1; i >= 0; --i) {
        if (measurement.readings.at(i).unit != 0)
            return measurement.readings.at(i).unit;
    }
    return measurement.unit;
}

}  // namespace

void InstrumentPanel::updateLiveData(const MeasureData_T& reading)
{
    const Measurement* current = m_store.current();
    if (!current) {
        // Nowhere to go: not kept, and said once for a run of such readings.
        if (!m_liveDropped)
            emit printMsg(tr("没有选中的测量，实时数据 %1 未保存。请选择或新建测量。").arg(readingValueText(reading)));
        m_liveDropped = true;
        return;
    }
    m_liveDropped = false;
    const int a = m_store.currentArchive();
    int m = m_store.currentMeasurementIndex();
    // A Measurement holds one unit: a reading in another starts a new
    // Measurement right after it, which takes this and the following ones.
    // Unit 0 (none) goes with any.
    const quint8 held = readingsUnit(*current);
    if (reading.unit != 0 && held != 0 && reading.unit != held) {
        const QString previousName = current->name;
        Measurement next;
        if (m_instrumentSettings.unit == reading.unit)
            MeasurementSettings::of(m_instrumentSettings).applyTo(next);
        m = m_store.insertMeasurement(a, next, m + 1);
        // The program's doing: the settings panel stays as the user left it.
        m_store.setCurrent(a, m, ArchiveStore::Cause::Program);
        emit printMsg(tr("实时数据 %1 与测量“%2”的单位 %3 不同，已在其后新建测量“%4”接收。")
                          .arg(readingValueText(reading), previousName, HardnessVocabulary::unitText(held),
                               m_store.current()->name));
    }
    m_store.appendReading(a, m, reading);
}

void InstrumentPanel::readFromDev(const QByteArray& blob)
{
    QString error;
    std::optional<Archive> archive = archiveFromBytes(blob, &error);
    if (!archive) {
        qWarning().noquote() << "transfer from the instrument not taken:" << error;
        return;
    }
    // One more Archive at the end; the current item, the table's selection
    // and the settings panel stay as they are.
    m_store.addArchive(*archive);
}

void InstrumentPanel::updateSetting(const QByteArray& report)
{
    const std::optional<DeviceSettings> settings = DeviceSettings::fromReport(report);
    if (!settings)
        return;
    m_instrumentSettings.scale = settings->scale;
    m_instrumentSettings.material = settings->material;
    m_instrumentSettings.impactDevice = settings->impactDevice;
    m_instrumentSettings.impactDirection = settings->impactDirection;
    m_instrumentSettings.unit = settings->unit;
    m_settings->showReport(*settings);
    m_instrumentSettings.upperLimit = settings->upperLimit();
    m_instrumentSettings.lowerLimit = settings->lowerLimit();
    emit settingsShown();
    if (!m_writeToCheck.isEmpty())
        checkWrite(*settings);
}

void InstrumentPanel::checkWrite(const DeviceSettings& report)
{
    const QList<quint8> differing = payloads::unconfirmedWrites(m_writeToCheck, report);
    m_writeToCheck.clear();
    if (differing.isEmpty()) {
        emit message(tr("已写入"));
        return;
    }
    // Each field by the label the panel shows beside it.
    QStringList fields;
    for (quint8 sub : differing) {
        const QLabel* label = nullptr;
        switch (sub) {
        case 0x06: label = ui->label_18; break;
        case 0x01:
        case 0x02: label = ui->label_3; break;
        case 0x03: label = ui->label_6; break;
        case 0x04: label = ui->label_7; break;
        case 0x05: label = ui->label_4; break;
        case 0x07: label = ui->label_16; break;
        case 0x08: label = ui->label_17; break;
        default: break;
        }
        if (label)
            fields << label->text();
    }
    emit message(tr("写入后设备报告的设置不同：%1").arg(fields.join(tr("、"))));
}

void InstrumentPanel::readSettingClicked()
{
    if (!m_handler->isPortOpen()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    m_handler->sendFrame(payloads::readSettings());
}

void InstrumentPanel::writeSettingClicked()
{
    if (!m_handler->isPortOpen()) {
        m_prompts.inform(tr("请先连接设备"));
        return;
    }
    const payloads::SettingsToWrite settings = m_settings->settingsToWrite();
    // The limits only mean something in a scale system and a unit: written
    // without them they would arrive as 0 and wipe the instrument's limits.
    QStringList missing;
    if (settings.scale == 0)
        missing << ui->label_18->text();
    if (settings.unit == 0)
        missing << ui->label_4->text();
    if (!missing.isEmpty()) {
        m_prompts.inform(tr("请先选择%1，再写入设备。没有写入任何设置。").arg(missing.join(tr("、"))));
        return;
    }
    // The instrument keeps each limit in 16 bits (tenths in the hardness
    // system): a larger value would arrive as a different, wrapped number.
    if (!payloads::limitFits(settings.upperLimit, settings.scale) ||
        !payloads::limitFits(settings.lowerLimit, settings.scale)) {
        m_prompts.inform(
            tr("阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），"
               "请修改阈值后再写入。没有写入任何设置。"));
        return;
    }
    QList<QByteArray> sent;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(settings)) {
        qDebug().noquote() << p.label;
        m_handler->sendFrame(p.payload);
        sent << p.payload;
    }
    // The instrument does not answer a write: its settings read back show
    // whether it took them.
    m_writeToCheck = sent;
    m_handler->sendFrame(payloads::readSettings());
}

void InstrumentPanel::upperChanged(double value)
{
    m_settings->upperChanged(value);
}

void InstrumentPanel::lowerChanged(double value)
{
    m_settings->lowerChanged(value);
}

void InstrumentPanel::showMeasurementSettings()
{
    const Measurement* current = m_store.current();
    const Measurement& shown = current ? *current : m_instrumentSettings;
    const HardnessVocabulary vocabulary;
    const auto show = [this](NavButton* button, const QString& text) {
        button->setText(text.isEmpty() ? m_placeholder : text);
    };
    show(ui->pushButton_hardrank_type, vocabulary.scaleText(shown.scale));
    show(ui->pushButton_material_type, vocabulary.materialText(shown.material, shown.unit));
    show(ui->pushButton_hardrank_unit, HardnessVocabulary::unitText(shown.unit));
    show(ui->pushButton_impact_dev, vocabulary.impactDeviceText(shown.impactDevice));
    show(ui->pushButton_impact_direction, vocabulary.directionText(shown.impactDirection));
    // The choice buttons offer the lists that go with the texts now shown,
    // and the limit boxes the range of the unit shown (the panel's one rule).
    m_settings->refreshMenus();
    m_settings->showLimits(shown.upperLimit, shown.lowerLimit);
    emit settingsShown();
}
