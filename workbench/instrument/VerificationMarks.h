// The verification marks on the records of Measurements the instrument
// fills: `verification` names the last passing run at or before the
// Measurement's first reading, `verificationOverdue` the time of the first
// live reading taken while a check was due. Set once, never overwritten.
//
// The marks go straight into the store, not through the undo history: they
// are made by the readings' arrival, as the readings themselves are, and a
// user's undo must not take back what the instrument did (StoreEdits' record
// steps leave these two fields as the store holds them).
#pragma once

#include <QObject>

class ArchiveStore;
class Instrument;
class VerificationStatus;
struct TestRecord;

class VerificationMarks : public QObject
{
    Q_OBJECT

public:
    VerificationMarks(ArchiveStore& store, Instrument& instrument, const VerificationStatus& status,
                      QObject* parent = nullptr);

    // Marks every Measurement of Archive a that a transfer brought in.
    void markTransferred(int a);

private:
    void livePlaced(int a, int m);
    // Sets `verification` from the first reading's time when it is empty;
    // true when it changed.
    bool markVerification(int a, int m, TestRecord& record) const;

    ArchiveStore& m_store;
    const VerificationStatus& m_status;
};
