/*
 * Sets the two verification marks on test records in the store, either for each live reading the
 * instrument places or for every Measurement of an Archive a transfer brought in. Both paths copy
 * the record, let markVerification fill an empty `verification` from the last passing run at or
 * before the first reading, and write the record back only when something changed.
 */
#include "VerificationMarks.h"

#include "ArchiveStore.h"
#include "Instrument.h"
#include "VerificationStatus.h"

VerificationMarks::VerificationMarks(ArchiveStore& store, Instrument& instrument, const VerificationStatus& status,
                                     QObject* parent)
    : QObject(parent),
      m_store(store),
      m_status(status)
{
    connect(&instrument, &Instrument::livePlaced, this, &VerificationMarks::livePlaced);
}

bool VerificationMarks::markVerification(int a, int m, TestRecord& record) const
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (!measurement || !record.verification.isEmpty())
        return false;
    // The first reading's time, or the Measurement's own time when it has none yet; an invalid
    // time leaves the record unmarked.
    const QDateTime first =
        measurement->readings.isEmpty() ? measurement->time : measurement->readings.first().time.toDateTime();
    if (!first.isValid())
        return false;
    const std::optional<verification::Run> run = m_status.lastPassingAt(first);
    if (!run)
        return false;
    record.verification = run->identifier();
    return true;
}

void VerificationMarks::livePlaced(int a, int m)
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (!measurement || measurement->readings.isEmpty())
        return;
    TestRecord record = m_store.record(a, m);
    bool changed = markVerification(a, m, record);
    // The overdue mark takes the time of the reading just placed, once, and only while the status
    // says a check is due.
    if (record.verificationOverdue.isEmpty() && m_status.overdue()) {
        record.verificationOverdue = measurement->readings.last().time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        changed = true;
    }
    if (changed)
        m_store.setRecord(a, m, record);
}

void VerificationMarks::markTransferred(int a)
{
    const Archive* archive = m_store.archive(a);
    if (!archive)
        return;
    for (int m = 0; m < archive->measurements.size(); ++m) {
        TestRecord record = m_store.record(a, m);
        if (markVerification(a, m, record))
            m_store.setRecord(a, m, record);
    }
}
