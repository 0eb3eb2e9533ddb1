// The instrument object: the link's signals come in here, in the order the
// bytes arrived, and leave as the store's changes and the signals the panels
// follow.
#include "Instrument.h"

#include "ArchiveCodec.h"
#include "ArchiveStore.h"
#include "DevicePorts.h"
#include "HardnessVocabulary.h"
#include "SerialHandle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

using tesmara::SerialHandle;

namespace {

// A live reading as the message line names it: its value or text and unit.
QString liveValueText(const MeasureData_T& reading)
{
    const QString value = reading.isNumber ? QString::number(double(reading.value), 'g', 6) : reading.text;
    return value + HardnessVocabulary::unitText(reading.unit);
}

// The instrument answers a range question at once; a later answer belongs to
// no question and opens no dialog.
constexpr int kRangeAnswerMs = 100;
// How long a write waits for the instrument's settings before it gives up.
constexpr int kWriteQuestionMs = 2000;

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

// Nothing set yet: the default Measurement as the program makes it.
bool hasNoSettings(const Measurement& m)
{
    return m.scale == 0 && m.material == 0 && m.unit == 0 && m.impactDevice == 0 && m.impactDirection == 0;
}

QString limitText(double value)
{
    return QString::number(value, 'f', 1);
}

QString materialName(const HardnessVocabulary& vocabulary, quint8 material, quint8 scale)
{
    return vocabulary.materialText(material, scale == 2 ? 7 : 1);
}

QString orNone(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

Instrument::Instrument(ArchiveStore& store, PortFinder findPorts, DeviceIds ids, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_findPorts(std::move(findPorts)),
      m_ids(ids)
{
    qRegisterMetaType<Instrument::End>();
    qRegisterMetaType<QList<Instrument::Change>>();
    qRegisterMetaType<QList<quint8>>();
    qRegisterMetaType<DeviceSettings>();
    m_rangeTimer = new QTimer(this);
    m_rangeTimer->setObjectName(QStringLiteral("rangeRequestTimer"));
    m_rangeTimer->setSingleShot(true);
    m_rangeTimer->setInterval(kRangeAnswerMs);
    connect(m_rangeTimer, &QTimer::timeout, this, &Instrument::clearRangeRequest);

    m_writeTimer = new QTimer(this);
    m_writeTimer->setObjectName(QStringLiteral("writeQuestionTimer"));
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(kWriteQuestionMs);
    connect(m_writeTimer, &QTimer::timeout, this, [this] {
        if (m_writeState != WriteState::Asking)
            return;
        m_writeState = WriteState::None;
        emit writeUnanswered();
    });
}

Instrument::~Instrument() = default;

void Instrument::attach(const ReaderTiming& timing)
{
    m_link = new SerialHandle(timing, this);
    m_link->setInform([this](const QString& text) { emit informUser(text); });
    connect(m_link, &SerialHandle::linkOpened, this, &Instrument::linkOpened);
    connect(m_link, &SerialHandle::linkClosed, this, &Instrument::linkClosed);
    connect(m_link, &SerialHandle::updateLiveData, this, &Instrument::takeLiveReading);
    connect(m_link, &SerialHandle::updateSetting, this, &Instrument::takeSettingsReport);
    connect(m_link, &SerialHandle::updateStartEndNumber, this, &Instrument::takeRangeAnswer);
    connect(m_link, &SerialHandle::recordProgress, this, &Instrument::recordProgress);
    connect(m_link, &SerialHandle::readFromDev, this, &Instrument::recordsEnded);
    connect(m_link, &SerialHandle::recordTransferDropped, this, [this] { endRecordsEarly(Outcome::Cancelled); });
    connect(m_link, &SerialHandle::pictureProgress, this, &Instrument::pictureProgress);
    connect(m_link, &SerialHandle::pictureTransferDropped, this, [this] { endPicturesEarly(Outcome::Cancelled); });
    connect(m_link, &SerialHandle::noPictures, this, [this] {
        if (m_progress.kind != Transfer::Pictures)
            return;
        End end;
        end.kind = Transfer::Pictures;
        end.noPictures = true;
        finish(end);
    });
    connect(m_link, &SerialHandle::updatePicPercent, this, &Instrument::picturePercent);
    connect(m_link, &SerialHandle::updatePic, this, [this](int arg, const QString&) {
        if (arg == 1)
            emit singlePicture(m_link->singlePicture());
        else if (arg == 2)
            picturesEnded();
    });
    connect(m_link, &SerialHandle::writeTimedOut, this, [this](const QString& port) {
        emit message(describeWriteTimeout(port, m_link->serialThread()->timing().writeTimeout));
    });
}

// ---- Connection ----

Instrument::ConnectResult Instrument::connectToInstrument()
{
    // Opened moments ago, before anything was said: never reopen under the reader.
    if (m_link->isPortOpen())
        return ConnectResult::AlreadyOpen;
    const QStringList ports = m_findPorts(m_ids.vendorId, m_ids.productId);
    if (ports.isEmpty())
        return ConnectResult::NoPort;
    if (!m_link->openPort(ports.first()))
        return ConnectResult::OpenFailed;
    m_portName = ports.first();
    send(payloads::readSettings());
    return ConnectResult::Connected;
}

PortOpenFailure Instrument::lastOpenFailure() const
{
    return m_link->lastOpenFailure();
}

void Instrument::disconnectFromInstrument()
{
    if (busy())
        cancelTransfer();
    m_link->closePort();
}

void Instrument::reportLinkState(bool open)
{
    if (open && !m_connected)
        linkOpened();
    else if (!open && m_connected)
        linkClosed();
}

void Instrument::linkOpened()
{
    // A transfer of an earlier connection whose close was never heard.
    if (busy())
        linkClosed();
    m_connected = true;
    emit connectionChanged(true);
}

void Instrument::linkClosed()
{
    const bool was = m_connected;
    m_connected = false;
    // Nothing asked for before the close will be answered.
    if (m_writeState != WriteState::None) {
        m_writeState = WriteState::None;
        m_writeTimer->stop();
    }
    m_writeToCheck.clear();
    m_settingsFor.reset();
    clearRangeRequest();
    // Every byte read before the close has been decoded by now: what the
    // transfer holds is all it will ever hold.
    const Outcome outcome = m_progress.cancelling ? Outcome::Cancelled : Outcome::Cut;
    if (m_progress.kind == Transfer::Records)
        endRecordsEarly(outcome);
    else if (m_progress.kind == Transfer::Pictures)
        endPicturesEarly(outcome);
    if (was)
        emit connectionChanged(false);
}

bool Instrument::send(const QByteArray& payload)
{
    return m_link && m_link->sendFrame(payload);
}

// ---- Settings ----

bool Instrument::requestSettings()
{
    if (!m_link->isPortOpen())
        return false;
    return send(payloads::readSettings());
}

void Instrument::takeSettingsReport(const QByteArray& bytes)
{
    const std::optional<DeviceSettings> settings = DeviceSettings::fromReport(bytes);
    if (!settings)
        return;
    m_report = settings;
    m_reasked = false;
    m_settings.scale = settings->scale;
    m_settings.material = settings->material;
    m_settings.impactDevice = settings->impactDevice;
    m_settings.impactDirection = settings->impactDirection;
    m_settings.unit = settings->unit;
    m_settings.upperLimit = settings->upperLimit();
    m_settings.lowerLimit = settings->lowerLimit();

    if (m_settingsFor) {
        const SettingsFor target = *m_settingsFor;
        m_settingsFor.reset();
        const Measurement* m = m_store.measurement(target.a, target.m);
        if (m && settings->unit == target.unit && readingsUnit(*m) == target.unit)
            applyReportTo(target.a, target.m);
    }

    switch (m_writeState) {
    case WriteState::Asking: {
        // The answer to a write's question: the panel is not overwritten with
        // it (it holds what the user wants written).
        m_writeTimer->stop();
        const QList<Change> found = changes(*settings, m_wanted);
        m_writeState = found.isEmpty() ? WriteState::None : WriteState::Confirming;
        emit writeCompared(found);
        return;
    }
    case WriteState::Checking: {
        m_writeState = WriteState::None;
        const QList<quint8> differing = payloads::unconfirmedWrites(m_writeToCheck, *settings);
        m_writeToCheck.clear();
        emit settingsReport(*settings);
        emit writeChecked(differing);
        return;
    }
    case WriteState::Confirming:
    case WriteState::None: break;
    }
    emit settingsReport(*settings);
}

void Instrument::applyReportTo(int a, int m)
{
    m_store.setSettings(a, m, MeasurementSettings::of(m_settings));
}

bool Instrument::beginWrite(const payloads::SettingsToWrite& wanted)
{
    if (!m_link->isPortOpen())
        return false;
    m_wanted = wanted;
    m_writeToCheck.clear();
    m_writeState = WriteState::Asking;
    m_writeTimer->start();
    return send(payloads::readSettings());
}

void Instrument::confirmWrite()
{
    if (m_writeState != WriteState::Confirming)
        return;
    m_writeState = WriteState::None;
    if (!m_link->isPortOpen())
        return;
    QList<QByteArray> sent;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(m_wanted)) {
        qDebug().noquote() << p.label;
        if (!send(p.payload))
            return;
        sent << p.payload;
    }
    // The instrument does not answer a write: its settings read back show
    // whether it took them.
    m_writeToCheck = sent;
    m_writeState = WriteState::Checking;
    send(payloads::readSettings());
}

void Instrument::abandonWrite()
{
    if (m_writeState == WriteState::Confirming)
        m_writeState = WriteState::None;
}

QList<Instrument::Change> Instrument::changes(const DeviceSettings& report, const payloads::SettingsToWrite& wanted)
{
    QList<QByteArray> sequence;
    for (const payloads::LabelledPayload& p : payloads::writeSettings(wanted))
        sequence << p.payload;
    const HardnessVocabulary vocabulary;
    QList<Change> out;
    for (quint8 field : payloads::unconfirmedWrites(sequence, report)) {
        Change c;
        c.field = field;
        switch (field) {
        case 0x06:
            c.from = vocabulary.scaleText(report.scale);
            c.to = vocabulary.scaleText(wanted.scale);
            break;
        case 0x01:
        case 0x02:
            c.from = materialName(vocabulary, report.material, report.scale);
            c.to = materialName(vocabulary, wanted.material, wanted.scale);
            break;
        case 0x03:
            c.from = vocabulary.directionText(report.impactDirection);
            c.to = vocabulary.directionText(wanted.impactDirection);
            break;
        case 0x04:
            c.from = QString::number(report.impacts);
            c.to = QString::number(quint8(wanted.impacts));
            break;
        case 0x05:
            c.from = HardnessVocabulary::unitText(report.unit);
            c.to = HardnessVocabulary::unitText(wanted.unit);
            break;
        case 0x07:
            c.from = limitText(report.upperLimit());
            c.to = limitText(wanted.upperLimit);
            break;
        case 0x08:
            c.from = limitText(report.lowerLimit());
            c.to = limitText(wanted.lowerLimit);
            break;
        default: break;
        }
        c.from = orNone(c.from);
        c.to = orNone(c.to);
        out << c;
    }
    return out;
}

// ---- Range question ----

bool Instrument::requestRange(int mode)
{
    if (!m_link->isPortOpen() || busy())
        return false;
    if (mode == 0)
        m_link->clearReaddataList();
    else
        m_link->clearPictures();
    if (!send(mode == 0 ? payloads::queryRecordRange() : payloads::queryPictureRange()))
        return false;
    m_rangePending = true;
    m_rangeMode = mode;
    m_rangeTimer->start();
    return true;
}

void Instrument::clearRangeRequest()
{
    m_rangePending = false;
    m_rangeMode = 0;
    m_rangeTimer->stop();
}

void Instrument::takeRangeAnswer(int start, int end)
{
    // A header that answers no question is a transfer's (recordProgress).
    if (!m_rangePending)
        return;
    const int mode = m_rangeMode;
    clearRangeRequest();
    emit rangeAnswered(mode, start, end);
}

// ---- Transfers ----

bool Instrument::startTransfer(Transfer kind, const QByteArray& request)
{
    if (!m_link->isPortOpen() || busy())
        return false;
    clearRangeRequest();
    if (kind == Transfer::Records)
        m_link->clearReaddataList();
    else
        m_link->clearPictures();
    m_progress = Progress();
    m_progress.kind = kind;
    m_transferHeard = false;
    if (!send(request)) {
        m_progress = Progress();
        return false;
    }
    emit transferStarted(kind);
    emit progressChanged();
    return true;
}

bool Instrument::readAllRecords()
{
    return startTransfer(Transfer::Records, payloads::readAllRecords());
}

bool Instrument::readAllPictures()
{
    return startTransfer(Transfer::Pictures, payloads::readAllPictures());
}

bool Instrument::readRange(int mode, int start, int end)
{
    if (mode == 0)
        return startTransfer(Transfer::Records, payloads::readRecordRange(start, end));
    return startTransfer(Transfer::Pictures, payloads::readPictureRange(start, end));
}

void Instrument::cancelTransfer()
{
    if (!busy() || m_progress.cancelling)
        return;
    if (m_progress.kind == Transfer::Records)
        m_link->dropRecordTransfer();
    else
        m_link->dropPictureTransfer();
    m_progress.cancelling = true;
    emit progressChanged();
    // Nothing came yet: nothing is on its way to wait for (a late answer is
    // dropped all the same).
    if (!m_transferHeard) {
        if (m_progress.kind == Transfer::Records)
            endRecordsEarly(Outcome::Cancelled);
        else
            endPicturesEarly(Outcome::Cancelled);
    }
}

void Instrument::recordProgress(int current, int start, int end)
{
    if (m_progress.kind != Transfer::Records || m_rangePending)
        return;
    m_transferHeard = true;
    m_progress.current = current;
    m_progress.first = start;
    m_progress.last = end;
    m_progress.whole = m_link->recordsReceived();
    emit progressChanged();
}

void Instrument::pictureProgress(int number)
{
    if (m_progress.kind != Transfer::Pictures)
        return;
    m_transferHeard = true;
    m_progress.current = number;
    m_progress.whole = m_link->wholePictures().size();
    emit progressChanged();
}

void Instrument::recordsEnded(const QByteArray& blob)
{
    if (m_progress.kind != Transfer::Records) {
        // A transfer nobody asked for here (the instrument's own): taken as
        // it comes.
        takeReceivedArchive(blob);
        return;
    }
    End end;
    end.kind = Transfer::Records;
    end.outcome = Outcome::Complete;
    end.last = m_link->recordEndNumber();
    end.firstWhole = m_link->firstWholeRecordNumber();
    end.lastWhole = m_link->lastWholeRecordNumber();
    // The decoder's Archive itself: the blob holds the same, and decoding it
    // again would only cost time at the end of a long transfer.
    end.archive = m_link->receivedArchive();
    end.whole = end.archive.measurements.size();
    m_progress = Progress();
    // One more Archive at the end; the current item and the settings panel
    // stay as they are.
    takeArchive(end.archive);
    finish(end);
}

void Instrument::endRecordsEarly(Outcome outcome)
{
    if (m_progress.kind != Transfer::Records)
        return;
    End end;
    end.kind = Transfer::Records;
    end.outcome = outcome;
    end.archive = m_link->receivedArchive();
    end.whole = end.archive.measurements.size();
    end.firstWhole = m_link->firstWholeRecordNumber();
    end.lastWhole = m_link->lastWholeRecordNumber();
    end.last = m_progress.last ? m_progress.last : m_link->recordEndNumber();
    end.archive.name = incompleteName(end.archive, end);
    // Cut: nothing more of it can come. (A cancelled transfer's late frames
    // are still being dropped.)
    if (outcome == Outcome::Cut)
        m_link->clearReaddataList();
    m_progress = Progress();
    finish(end);
}

void Instrument::picturesEnded()
{
    if (m_progress.kind != Transfer::Pictures) {
        // A sequence nobody asked for here: its pictures still fill the buffer.
        m_pictureNumbers = m_link->pictureNumbers();
        m_pictureFiles = m_link->pictures();
        return;
    }
    End end;
    end.kind = Transfer::Pictures;
    end.outcome = Outcome::Complete;
    end.pictureNumbers = m_link->pictureNumbers();
    end.pictureFiles = m_link->pictures();
    end.whole = end.pictureFiles.size();
    const QList<InstrumentDecoder::NumberedPicture> whole = m_link->wholePictures();
    if (!whole.isEmpty()) {
        end.firstWhole = whole.first().number;
        end.lastWhole = whole.last().number;
    }
    m_pictureNumbers = end.pictureNumbers;
    m_pictureFiles = end.pictureFiles;
    m_progress = Progress();
    finish(end);
}

void Instrument::endPicturesEarly(Outcome outcome)
{
    if (m_progress.kind != Transfer::Pictures)
        return;
    End end;
    end.kind = Transfer::Pictures;
    end.outcome = outcome;
    // Only pictures holding every byte their header announced, each under
    // that header's number.
    for (const InstrumentDecoder::NumberedPicture& p : m_link->wholePictures()) {
        end.pictureNumbers << p.number;
        end.pictureFiles << p.bytes;
    }
    end.whole = end.pictureFiles.size();
    if (!end.pictureNumbers.isEmpty()) {
        end.firstWhole = end.pictureNumbers.first();
        end.lastWhole = end.pictureNumbers.last();
        // With nothing whole the buffer of the last transfer stays.
        m_pictureNumbers = end.pictureNumbers;
        m_pictureFiles = end.pictureFiles;
    }
    end.last = m_progress.current;
    m_link->clearPictures();
    m_progress = Progress();
    finish(end);
}

void Instrument::finish(End end)
{
    m_transferHeard = false;
    emit progressChanged();
    emit transferEnded(end);
}

QString Instrument::incompleteName(const Archive& archive, const End& end)
{
    const QString range = end.whole > 0 ? QStringLiteral("%1–%2").arg(end.firstWhole).arg(end.lastWhole) : QString();
    const QString of = end.last > 0 ? QStringLiteral("/%1").arg(end.last) : QString();
    return archive.name + tr("（不完整 %1%2）").arg(range, of);
}

void Instrument::keepIncomplete(const End& end)
{
    if (end.kind != Transfer::Records || end.archive.measurements.isEmpty())
        return;
    takeArchive(end.archive);
}

// ---- Live readings ----

void Instrument::setLiveReadingTaker(std::function<void(const MeasureData_T&)> taker)
{
    const bool was = bool(m_liveTaker);
    m_liveTaker = std::move(taker);
    if (was != bool(m_liveTaker))
        emit liveTakerChanged(bool(m_liveTaker));
}

void Instrument::takeLiveReading(const MeasureData_T& reading)
{
    if (m_liveTaker) {
        m_liveTaker(reading);
        return;
    }
    const Measurement* current = m_store.current();
    if (!current) {
        // Nowhere to go: not kept (the instrument keeps its own copy), and
        // every such reading named on the message line.
        emit message(tr("没有选中的测量，实时数据 %1 未保存。请选择或新建测量。").arg(liveValueText(reading)));
        m_dropping = true;
        emit liveDropped(reading);
        return;
    }
    const int a = m_store.currentArchive();
    int m = m_store.currentMeasurementIndex();
    const quint8 held = readingsUnit(*current);
    // The instrument's settings are known in this reading's unit: a report
    // in another unit is out of date (its settings were changed on the
    // instrument), so they are asked for again.
    const bool reportFits = m_report && (reading.unit == 0 || m_report->unit == reading.unit);
    // (Before any report the one asked for on connecting is on its way.)
    if (reading.unit != 0 && m_report && !reportFits && !m_reasked && m_link && m_link->isPortOpen())
        m_reasked = send(payloads::readSettings());

    if (reading.unit != 0 && held != 0 && reading.unit != held) {
        // A Measurement holds one unit: a reading in another starts a new
        // Measurement right after it, named after what it holds.
        const QString previousName = current->name;
        Measurement next;
        next.name = tr("实时 %1 %2")
                        .arg(HardnessVocabulary::unitText(reading.unit),
                             reading.time.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        next.time = reading.time;
        next.unit = reading.unit;
        next.scale = reading.unit == 7 ? 2 : 1;
        if (reportFits)
            MeasurementSettings::of(m_settings).applyTo(next);
        m = m_store.insertMeasurement(a, next, m + 1);
        // The program's doing: the settings panel stays as the user left it.
        m_store.setCurrent(a, m, ArchiveStore::Cause::Program);
        emit message(tr("实时数据 %1 与测量“%2”的单位 %3 不同，已在其后新建测量“%4”接收。")
                         .arg(liveValueText(reading), previousName, HardnessVocabulary::unitText(held), next.name));
        if (!reportFits && reading.unit != 0)
            m_settingsFor = SettingsFor{a, m, reading.unit};
    } else if (current->readings.isEmpty()) {
        // The first reading of a Measurement dates it; a Measurement nothing
        // was set for yet takes the instrument's settings.
        m_store.setMeasurementTime(a, m, reading.time);
        if (hasNoSettings(*current) && reading.unit != 0) {
            if (reportFits)
                applyReportTo(a, m);
            else
                m_settingsFor = SettingsFor{a, m, reading.unit};
        }
    }
    m_store.appendReading(a, m, reading);
    // Readings are kept again: the message line no longer says otherwise.
    if (m_dropping) {
        m_dropping = false;
        emit message(liveTargetText(m_store));
    }
    emit livePlaced(a, m);
}

void Instrument::takeArchive(const Archive& archive)
{
    if (m_archiveSink)
        m_archiveSink(archive);
    else
        m_store.addArchive(archive);
}

void Instrument::takeReceivedArchive(const QByteArray& blob)
{
    QString error;
    std::optional<Archive> archive = archiveFromBytes(blob, &error);
    if (!archive) {
        qWarning().noquote() << "transfer from the instrument not taken:" << error;
        return;
    }
    takeArchive(*archive);
}

QString Instrument::liveTargetText(const ArchiveStore& store)
{
    const Measurement* current = store.current();
    if (!current)
        return tr("实时数据：不保存（没有选中的测量）");
    const quint8 unit = readingsUnit(*current);
    if (unit == 0)
        return tr("实时数据 → “%1”").arg(current->name);
    return tr("实时数据 → “%1”（%2）").arg(current->name, HardnessVocabulary::unitText(unit));
}
