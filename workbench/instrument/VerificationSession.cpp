/*
 * Collects one verification run's readings. The constructor takes the instrument's live readings
 * away from the store and asks for fresh settings. takeLive keeps only numeric readings, leaving
 * the impact device open for those that come before the settings report, and takeReport fills
 * those in. finish evaluates the readings, appends the run to the log and only then releases the
 * live readings; cancel and the destructor release them too.
 */
#include "VerificationSession.h"

#include "Instrument.h"

VerificationSession::VerificationSession(Instrument& instrument, const verification::TestBlock& block,
                                         const QString& operatorName, QObject* parent)
    : QObject(parent),
      m_instrument(instrument),
      m_block(block),
      m_operator(operatorName)
{
    m_instrument.setLiveReadingTaker([this](const MeasureData_T& reading) { takeLive(reading); });
    // The impact device of the readings to come: the report on hand may be
    // older than a change made on the instrument since.
    connect(&m_instrument, &Instrument::settingsReport, this, &VerificationSession::takeReport);
    // When the question cannot be sent, no report is awaited and readings take the device of the
    // report on hand.
    m_awaitingReport = m_instrument.requestSettings();
}

VerificationSession::~VerificationSession()
{
    release();
}

void VerificationSession::release()
{
    // Only while open, so a second call (finish, then the destructor) does not clear a taker set
    // since.
    if (m_open)
        m_instrument.setLiveReadingTaker({});
    m_open = false;
}

void VerificationSession::takeLive(const MeasureData_T& reading)
{
    verification::RunReading taken;
    // A text reading ("------") is no value: left out.
    if (!reading.isNumber)
        return;
    taken.value = double(reading.value);
    taken.unit = reading.unit;
    const std::optional<DeviceSettings> report = m_instrument.lastReport();
    if (m_awaitingReport || !report)
        m_waiting.append(m_readings.size());
    else
        taken.device = report->impactDevice;
    m_readings.append(taken);
    emit readingsChanged();
}

void VerificationSession::takeReport()
{
    // Any settings report ends the wait, not only the answer to this session's question.
    m_awaitingReport = false;
    const std::optional<DeviceSettings> report = m_instrument.lastReport();
    if (!report || m_waiting.isEmpty())
        return;
    for (int index : qAsConst(m_waiting))
        m_readings[index].device = report->impactDevice;
    m_waiting.clear();
    emit readingsChanged();
}

void VerificationSession::addTyped(double value)
{
    verification::RunReading typed;
    typed.value = value;
    typed.typed = true;
    m_readings.append(typed);
    emit readingsChanged();
}

void VerificationSession::removeReading(int index)
{
    if (index < 0 || index >= m_readings.size())
        return;
    m_readings.removeAt(index);
    // The waiting readings after it move up by one.
    m_waiting.removeAll(index);
    // For example, waiting {1, 4} with reading 2 removed becomes {1, 3}; with reading 1 removed it
    // becomes {3}.
    for (int& waiting : m_waiting)
        if (waiting > index)
            --waiting;
    emit readingsChanged();
}

verification::RunResult VerificationSession::result(const QDate& today) const
{
    return verification::evaluate(m_block, m_readings, today);
}

std::optional<verification::Run> VerificationSession::finish(const QString& logPath, QString* error)
{
    return finish(logPath, QDateTime::currentDateTime(), error);
}

std::optional<verification::Run> VerificationSession::finish(const QString& logPath, const QDateTime& time,
                                                             QString* error)
{
    verification::Run run;
    run.time = time;
    run.operatorName = m_operator;
    run.instrument = m_instrumentName;
    run.block = m_block;
    run.readings = m_readings;
    run.result = result(run.time.date());
    // On failure release is skipped, so the run keeps its readings and can be finished again.
    if (!verification::appendRun(logPath, run, error))
        return std::nullopt;
    release();
    return run;
}

void VerificationSession::cancel()
{
    release();
}
