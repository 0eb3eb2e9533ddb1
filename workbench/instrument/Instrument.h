// The instrument as the workbench knows it, without any window: the link
// handler and the connection, the last settings report, writes with the
// question before and the check after, the range question, the transfer under
// way (records or pictures) with its one end, the picture buffer, and where
// live readings go. It changes the store and says what happened through
// signals; the panels follow it and the store, and ask the user where a
// signal leaves a choice (a write's changes, an incomplete transfer).
#pragma once

#include "ArchiveModel.h"
#include "DeviceIdentification.h"
#include "DeviceSettings.h"
#include "InstrumentPayloads.h"
#include "PortAccess.h"
#include "SerialThread.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ArchiveStore;
class QTimer;
namespace tesmara {
class SerialHandle;
}

class Instrument : public QObject
{
    Q_OBJECT

public:
    using PortFinder = std::function<QStringList(int vendorId, int productId)>;

    enum class Transfer { None, Records, Pictures };
    enum class Outcome { Complete, Cut, Cancelled };

    // A transfer under way: what the instrument sends now (`current` of
    // `first` .. `last`; 0 while unknown) and how many items came whole.
    struct Progress {
        Transfer kind = Transfer::None;
        bool cancelling = false;
        int current = 0;
        int first = 0;
        int last = 0;
        int whole = 0;
    };

    // How a transfer ended, said once. Records: `archive` holds the records
    // that came whole (a complete transfer's is in the store already; an
    // incomplete one's is named as such and goes into the store only by
    // keepIncomplete). Pictures: the whole pictures with their numbers (a
    // complete sequence: everything it brought, see picturesPaired).
    struct End {
        Transfer kind = Transfer::None;
        Outcome outcome = Outcome::Complete;
        int whole = 0;
        int firstWhole = 0;  // numbers of the first and last whole item, 0 for none
        int lastWhole = 0;
        int last = 0;  // the last number the transfer was to bring, 0 unknown
        Archive archive;
        QList<int> pictureNumbers;
        QList<QByteArray> pictureFiles;
        bool noPictures = false;  // the instrument said it has none
    };

    // One field a write would change: the write payload's second byte (30 xx)
    // and the field's value in the instrument and on the panel, as text.
    struct Change {
        quint8 field = 0;
        QString from;
        QString to;
    };

    enum class ConnectResult { Connected, AlreadyOpen, NoPort, OpenFailed };

    Instrument(ArchiveStore& store, PortFinder findPorts, DeviceIds ids, QObject* parent = nullptr);
    ~Instrument() override;

    // Where an Archive the instrument sent goes: by default appended to the
    // store; the window makes it one step the user can take back.
    void setArchiveSink(std::function<void(const Archive&)> sink) { m_archiveSink = std::move(sink); }

    // Creates the link handler; nothing arrives before this.
    void attach(const ReaderTiming& timing = ReaderTiming::workbench());
    tesmara::SerialHandle* link() const { return m_link; }

    // ---- Connection ----
    // Looks for the instrument's port, opens it and asks for the settings.
    ConnectResult connectToInstrument();
    PortOpenFailure lastOpenFailure() const;
    // A transfer under way is cancelled (and ends with the close); the port
    // closes.
    void disconnectFromInstrument();
    bool isConnected() const { return m_connected; }
    // The port of the last connection (the instrument's identifier as far as
    // the workbench knows it); empty before any.
    QString portName() const { return m_portName; }
    // The link's state as a status report gives it (the window's slot).
    void reportLinkState(bool open);

    // ---- Settings ----
    bool hasSettings() const { return m_report.has_value(); }
    std::optional<DeviceSettings> lastReport() const { return m_report; }
    // The last report as Measurement settings (all 0 before any).
    const Measurement& settings() const { return m_settings; }
    bool requestSettings();
    // A write: first the instrument's settings are asked for (30 4E); their
    // answer is compared with `wanted` and said by writeCompared (no change:
    // nothing is sent), or writeUnanswered after 2 s. confirmWrite then sends
    // the whole sequence and checks it with a read-back (writeChecked).
    bool beginWrite(const payloads::SettingsToWrite& wanted);
    void confirmWrite();
    void abandonWrite();
    bool writeWaiting() const { return m_writeState != WriteState::None; }
    // The fields `wanted` would change in `report`.
    static QList<Change> changes(const DeviceSettings& report, const payloads::SettingsToWrite& wanted);

    // ---- Range question and transfers ----
    // 31 01 02 (mode 0) or 33 01 02 (mode 1); an answer within 100 ms comes
    // as rangeAnswered.
    bool requestRange(int mode);
    void clearRangeRequest();
    bool rangePending() const { return m_rangePending; }
    bool readAllRecords();
    bool readAllPictures();
    // Mode 0 records, 1 pictures, numbers start .. end.
    bool readRange(int mode, int start, int end);
    // Stops taking the transfer under way. The instrument cannot be told to
    // stop: its frames of this transfer are dropped until its end or the
    // close, then the transfer ends as cancelled. A transfer of which nothing
    // came yet ends at once.
    void cancelTransfer();
    bool busy() const { return m_progress.kind != Transfer::None; }
    const Progress& progress() const { return m_progress; }
    // Adds an incomplete record transfer's Archive to the store.
    void keepIncomplete(const End& end);
    // The name an incomplete record transfer's Archive gets.
    static QString incompleteName(const Archive& archive, const End& end);

    // ---- Pictures ----
    // The buffer of the last picture transfer (index-aligned when paired).
    const QList<int>& pictureNumbers() const { return m_pictureNumbers; }
    const QList<QByteArray>& pictureFiles() const { return m_pictureFiles; }

    // ---- Live readings and received data (also the window's slots) ----
    // While set, live readings go to `taker` instead of the store (a
    // verification run takes them); an empty function gives them back.
    void setLiveReadingTaker(std::function<void(const MeasureData_T&)> taker);
    bool liveReadingsTaken() const { return bool(m_liveTaker); }
    void takeLiveReading(const MeasureData_T& reading);
    // An Archive received as a blob (a completed transfer's form).
    void takeReceivedArchive(const QByteArray& blob);
    // An Archive from the instrument into the store, through the sink.
    void takeArchive(const Archive& archive);
    // A settings report's data (command 02), and a record header's numbers
    // (the answer to a range question when one waits).
    void takeSettingsReport(const QByteArray& bytes);
    void takeRangeAnswer(int start, int end);

    // Where live readings go now: the current Measurement, or none.
    static QString liveTargetText(const ArchiveStore& store);

signals:
    void connectionChanged(bool connected);
    void settingsReport(const DeviceSettings& report);
    // The answer to beginWrite's question: the changes (empty: none).
    void writeCompared(const QList<Instrument::Change>& changes);
    void writeUnanswered();
    // The read-back after a write: the fields the instrument does not hold.
    void writeChecked(const QList<quint8>& differing);
    void rangeAnswered(int mode, int start, int end);
    void transferStarted(Instrument::Transfer kind);
    void progressChanged();
    void transferEnded(const Instrument::End& end);
    void picturePercent(int percent);
    void singlePicture(const QByteArray& bmp);
    // A live reading went into Measurement (a, m), or was not kept.
    void livePlaced(int a, int m);
    // Live readings went to a taker, or came back to the store.
    void liveTakerChanged(bool taken);
    void liveDropped(const MeasureData_T& reading);
    // A text for the message line.
    void message(const QString& text);
    // A text the user must see in a box ("设备上没有图片！"), said while a
    // frame is handled: shown once it is done.
    void informUser(const QString& text);

private:
    enum class WriteState { None, Asking, Confirming, Checking };

    bool send(const QByteArray& payload);
    bool startTransfer(Transfer kind, const QByteArray& request);
    void finish(End end);
    void linkOpened();
    void linkClosed();
    void recordProgress(int current, int start, int end);
    void recordsEnded(const QByteArray& blob);
    void picturesEnded();
    void pictureProgress(int number);
    void endRecordsEarly(Outcome outcome);
    void endPicturesEarly(Outcome outcome);
    void applyReportTo(int a, int m);

    ArchiveStore& m_store;
    std::function<void(const Archive&)> m_archiveSink;
    std::function<void(const MeasureData_T&)> m_liveTaker;
    PortFinder m_findPorts;
    DeviceIds m_ids;
    tesmara::SerialHandle* m_link = nullptr;
    bool m_connected = false;
    QString m_portName;

    std::optional<DeviceSettings> m_report;
    Measurement m_settings;

    WriteState m_writeState = WriteState::None;
    payloads::SettingsToWrite m_wanted;
    QList<QByteArray> m_writeToCheck;
    QTimer* m_writeTimer = nullptr;

    bool m_rangePending = false;
    int m_rangeMode = 0;
    QTimer* m_rangeTimer = nullptr;
    // Mode of the range read sent last: its answer's numbers.
    Progress m_progress;
    // Something of the transfer came (a header): a cancel must wait for its end.
    bool m_transferHeard = false;

    QList<int> m_pictureNumbers;
    QList<QByteArray> m_pictureFiles;

    // A live reading whose unit the last report does not have: the settings
    // were asked for again, and the answer goes to this Measurement.
    struct SettingsFor {
        int a = -1;
        int m = -1;
        quint8 unit = 0;
    };
    std::optional<SettingsFor> m_settingsFor;
    // The settings were asked for again since the last report.
    bool m_reasked = false;
    // The last live reading was not kept.
    bool m_dropping = false;
};

Q_DECLARE_METATYPE(Instrument::End)
Q_DECLARE_METATYPE(Instrument::Change)
Q_DECLARE_METATYPE(DeviceSettings)
