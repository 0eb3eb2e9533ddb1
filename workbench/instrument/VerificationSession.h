// One verification run while it is open: the instrument's live readings go
// into it instead of the current Measurement, readings can be typed when no
// instrument is connected, and its end appends it to the log. A live reading
// carries its unit but not the impact device: the device is the one of the
// instrument's last settings report, asked for when the run starts: the
// readings that come before its answer take their device from that answer.
#pragma once

#include "ArchiveModel.h"
#include "Verification.h"

#include <QObject>

class Instrument;

class VerificationSession : public QObject
{
    Q_OBJECT

public:
    VerificationSession(Instrument& instrument, const verification::TestBlock& block, const QString& operatorName,
                        QObject* parent = nullptr);
    // Gives live readings back to the store.
    ~VerificationSession() override;

    const verification::TestBlock& block() const { return m_block; }
    // The instrument's identifier for the log (the port; empty when unknown).
    void setInstrumentName(const QString& name) { m_instrumentName = name; }
    const QVector<verification::RunReading>& readings() const { return m_readings; }
    void addTyped(double value);
    void removeReading(int index);
    verification::RunResult result(const QDate& today = QDate::currentDate()) const;

    // The run as it stands, appended to the log at `logPath`; live readings
    // go back to the store. Nullopt (and why) when the log cannot be written:
    // the run stays open.
    std::optional<verification::Run> finish(const QString& logPath, QString* error = nullptr);
    std::optional<verification::Run> finish(const QString& logPath, const QDateTime& time, QString* error);
    // Ends the run without a log line.
    void cancel();
    bool isOpen() const { return m_open; }

signals:
    void readingsChanged();

private:
    void takeLive(const MeasureData_T& reading);
    void release();
    void takeReport();

    Instrument& m_instrument;
    verification::TestBlock m_block;
    QString m_operator;
    QString m_instrumentName;
    // The settings asked for at the start have not come yet: the live
    // readings taken meanwhile (by index) wait for their device.
    bool m_awaitingReport = false;
    QVector<int> m_waiting;
    QVector<verification::RunReading> m_readings;
    bool m_open = true;
};
