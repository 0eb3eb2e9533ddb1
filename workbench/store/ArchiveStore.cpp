// The archive store: every change of the Archives, of the current item and of
// the unsaved state, each followed by the signal that says what changed.
#include "ArchiveStore.h"

#include "Marking.h"

#include <algorithm>

// Copies exactly the seven fields that operator== compares and applyTo writes back. A field added
// to the struct must be added to all three, or comparisons and copies will miss it.
MeasurementSettings MeasurementSettings::of(const Measurement& measurement)
{
    MeasurementSettings s;
    s.scale = measurement.scale;
    s.material = measurement.material;
    s.unit = measurement.unit;
    s.impactDevice = measurement.impactDevice;
    s.impactDirection = measurement.impactDirection;
    s.upperLimit = measurement.upperLimit;
    s.lowerLimit = measurement.lowerLimit;
    return s;
}

void MeasurementSettings::applyTo(Measurement& measurement) const
{
    measurement.scale = scale;
    measurement.material = material;
    measurement.unit = unit;
    measurement.impactDevice = impactDevice;
    measurement.impactDirection = impactDirection;
    measurement.upperLimit = upperLimit;
    measurement.lowerLimit = lowerLimit;
}

bool MeasurementSettings::operator==(const MeasurementSettings& o) const
{
    return scale == o.scale && material == o.material && unit == o.unit && impactDevice == o.impactDevice &&
           impactDirection == o.impactDirection && upperLimit == o.upperLimit && lowerLimit == o.lowerLimit;
}

ArchiveStore::ArchiveStore(QObject* parent) : QObject(parent)
{
    // Registers Cause with Qt's meta-type system, so currentChanged(Cause) can also be delivered
    // through queued connections.
    qRegisterMetaType<ArchiveStore::Cause>();
}

const Archive* ArchiveStore::archive(int a) const
{
    // Any index outside 0..size-1, including -1, gives null. Every other lookup here builds on
    // this check.
    return a >= 0 && a < m_archives.size() ? &m_archives.at(a) : nullptr;
}

const Measurement* ArchiveStore::measurement(int a, int m) const
{
    const Archive* owner = archive(a);
    if (!owner || m < 0 || m >= owner->measurements.size())
        return nullptr;
    return &owner->measurements.at(m);
}

Measurement* ArchiveStore::measurementAt(int a, int m)
{
    // Reuses the const bounds check, then returns a writable pointer into m_archives. The pointer
    // should not be kept across structural changes.
    if (!measurement(a, m))
        return nullptr;
    return &m_archives[a].measurements[m];
}

void ArchiveStore::setCurrent(int a, int m, Cause cause, bool evenIfSame)
{
    // Bad indices are normalised. An unknown archive makes both indices -1. A known archive with
    // an unknown measurement makes the Archive itself current. For example, (0, 5) on an archive
    // of 3 measurements becomes (0, -1), and m = -7 becomes -1.
    if (!archive(a))
        a = m = -1;
    else if (m >= 0 && !measurement(a, m))
        m = -1;
    else if (m < 0)
        m = -1;
    // Without evenIfSame, an unchanged selection emits nothing.
    if (a == m_currentArchive && m == m_currentMeasurement && !evenIfSame)
        return;
    m_currentArchive = a;
    m_currentMeasurement = m;
    emit currentChanged(cause);
}

void ArchiveStore::setModified(bool modified)
{
    // modifiedChanged fires only on a real transition, so touch() can call this on every edit.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

ArchiveIds ArchiveStore::newIds(const Archive& archive)
{
    ArchiveIds ids;
    // Archives and measurements share one counter starting at 1, so 0 is free to mean "none". For
    // example, a first archive with two measurements gets 1, then 2 and 3.
    ids.archive = ++m_lastId;
    for (int m = 0; m < archive.measurements.size(); ++m)
        ids.measurements.append(++m_lastId);
    return ids;
}

quint64 ArchiveStore::archiveId(int a) const
{
    // Returns 0 for an invalid index, matching the "none" value that newIds never hands out.
    return archive(a) ? m_ids.at(a).archive : 0;
}

quint64 ArchiveStore::measurementId(int a, int m) const
{
    return measurement(a, m) ? m_ids.at(a).measurements.at(m) : 0;
}

ArchiveIds ArchiveStore::idsOf(int a) const
{
    return archive(a) ? m_ids.at(a) : ArchiveIds();
}

// A linear scan; identities are unique across the whole store, so the first match is the only one.
int ArchiveStore::archiveIndex(quint64 id) const
{
    for (int a = 0; a < m_ids.size(); ++a)
        if (m_ids.at(a).archive == id)
            return a;
    return -1;
}

std::pair<int, int> ArchiveStore::measurementIndex(quint64 id) const
{
    for (int a = 0; a < m_ids.size(); ++a) {
        // Searches each archive's measurement identities in turn, returning the archive and the
        // position within it.
        const int m = m_ids.at(a).measurements.indexOf(id);
        if (m >= 0)
            return {a, m};
    }
    return {-1, -1};
}

void ArchiveStore::setFile(const QString& file)
{
    if (m_file == file)
        return;
    m_file = file;
    emit fileChanged(file);
}

void ArchiveStore::touch()
{
    // Each content edit passes through here. modified is set (signalled only the first time), and
    // contentChanged fires on every edit.
    setModified(true);
    emit contentChanged();
}

int ArchiveStore::addArchive(const Archive& archive)
{
    return insertArchive(-1, archive);
}

void ArchiveStore::keepRecords(const ArchiveIds& ids, const QList<TestRecord>& records)
{
    for (int m = 0; m < ids.measurements.size(); ++m) {
        // Missing trailing records count as empty. Empty ones are removed, so m_records holds only
        // records with content.
        const TestRecord record = m < records.size() ? records.at(m) : TestRecord();
        if (record.isEmpty())
            m_records.remove(ids.measurements.at(m));
        else
            m_records.insert(ids.measurements.at(m), record);
    }
}

void ArchiveStore::dropRecords(const ArchiveIds& ids)
{
    for (quint64 id : ids.measurements)
        m_records.remove(id);
}

int ArchiveStore::insertArchive(int at, const Archive& archive, const ArchiveIds& ids, const QList<TestRecord>& records)
{
    if (at < 0 || at > m_archives.size())
        at = m_archives.size();
    // Given identities are reused only when the archive id is non-zero and there is one per
    // measurement; otherwise the archive gets fresh ones.
    const bool fits = ids.archive != 0 && ids.measurements.size() == archive.measurements.size();
    m_archives.insert(at, archive);
    m_ids.insert(at, fits ? ids : newIds(archive));
    keepRecords(m_ids.at(at), records);
    // Keeps the same archive current by shifting its index. For example, current 2 with an insert
    // at 1 becomes 3. A current index of -1 is never shifted.
    if (m_currentArchive >= at)
        ++m_currentArchive;  // the same item stays current
    touch();
    emit structureChanged();
    return at;
}

int ArchiveStore::insertMeasurement(int a, const Measurement& measurement, int at, quint64 id,
                                    const TestRecord& record)
{
    if (!archive(a))
        return -1;
    QList<Measurement>& measurements = m_archives[a].measurements;
    if (at < 0 || at > measurements.size())
        at = measurements.size();
    measurements.insert(at, measurement);
    // id 0 asks for a fresh identity from the shared counter.
    m_ids[a].measurements.insert(at, id != 0 ? id : ++m_lastId);
    if (record.isEmpty())
        m_records.remove(m_ids.at(a).measurements.at(at));
    else
        m_records.insert(m_ids.at(a).measurements.at(at), record);
    // Same shift as for archives, limited to the current archive's measurement list.
    if (m_currentArchive == a && m_currentMeasurement >= at)
        ++m_currentMeasurement;  // the same Measurement stays current
    touch();
    emit structureChanged();
    return at;
}

void ArchiveStore::removeArchive(int a)
{
    if (!archive(a))
        return;
    // dropRecords must read m_ids.at(a) before that entry is removed. Both lists are trimmed at
    // the same index, so they stay parallel.
    m_archives.removeAt(a);
    dropRecords(m_ids.at(a));
    m_ids.removeAt(a);
    bool lostCurrent = false;
    if (m_currentArchive == a) {
        m_currentArchive = m_currentMeasurement = -1;
        lostCurrent = true;
    } else if (m_currentArchive > a) {
        --m_currentArchive;
    }
    touch();
    emit structureChanged();
    // currentChanged comes after structureChanged, so listeners already see the new tree when the
    // selection empties.
    if (lostCurrent)
        emit currentChanged(Cause::User);
}

void ArchiveStore::removeMeasurement(int a, int m)
{
    if (!measurement(a, m))
        return;
    m_archives[a].measurements.removeAt(m);
    // The record goes by identity, looked up before the identity itself is removed.
    m_records.remove(m_ids.at(a).measurements.at(m));
    m_ids[a].measurements.removeAt(m);
    bool lostCurrent = false;
    if (m_currentArchive == a && m_currentMeasurement == m) {
        m_currentArchive = m_currentMeasurement = -1;
        lostCurrent = true;
    } else if (m_currentArchive == a && m_currentMeasurement > m) {
        --m_currentMeasurement;
    }
    touch();
    emit structureChanged();
    if (lostCurrent)
        emit currentChanged(Cause::User);
}

bool ArchiveStore::moveArchiveUp(int a)
{
    if (!archive(a) || a == 0)
        return false;
    // Both lists swap together to stay parallel. Records are keyed by identity, so they need no
    // change.
    m_archives.swapItemsAt(a - 1, a);
    m_ids.swapItemsAt(a - 1, a);
    // The current index follows its item. For example, a = 3 current becomes 2; if 2 was current,
    // it becomes 3.
    if (m_currentArchive == a)
        m_currentArchive = a - 1;
    else if (m_currentArchive == a - 1)
        m_currentArchive = a;
    touch();
    emit structureChanged();
    return true;
}

bool ArchiveStore::moveMeasurementUp(int a, int m)
{
    if (!measurement(a, m) || m == 0)
        return false;
    m_archives[a].measurements.swapItemsAt(m - 1, m);
    m_ids[a].measurements.swapItemsAt(m - 1, m);
    if (m_currentArchive == a && m_currentMeasurement == m)
        m_currentMeasurement = m - 1;
    else if (m_currentArchive == a && m_currentMeasurement == m - 1)
        m_currentMeasurement = m;
    touch();
    emit structureChanged();
    return true;
}

void ArchiveStore::renameArchive(int a, const QString& name)
{
    // A same-name rename is a no-op, without touch or signal.
    if (!archive(a) || m_archives.at(a).name == name)
        return;
    m_archives[a].name = name;
    touch();
    emit nameChanged(a, -1);
}

void ArchiveStore::renameMeasurement(int a, int m, const QString& name)
{
    Measurement* target = measurementAt(a, m);
    if (!target || target->name == name)
        return;
    target->name = name;
    touch();
    emit nameChanged(a, m);
}

void ArchiveStore::appendReading(int a, int m, const MeasureData_T& reading)
{
    Measurement* target = measurementAt(a, m);
    if (!target)
        return;
    // `from` is the old size: with 4 readings, the new one is row 4.
    const int from = target->readings.size();
    target->readings.append(reading);
    touch();
    emit readingsAppended(a, m, from);
}

void ArchiveStore::setMeasurementTime(int a, int m, const QDateTime& time)
{
    Measurement* target = measurementAt(a, m);
    // Emits no dedicated signal; only touch()'s modifiedChanged and contentChanged report this
    // change.
    if (!target || target->time == time)
        return;
    target->time = time;
    touch();
}

int ArchiveStore::removeReadings(int a, int m, const QVector<int>& indices)
{
    Measurement* target = measurementAt(a, m);
    if (!target || indices.isEmpty())
        return 0;
    QVector<MeasureData_T>& readings = target->readings;
    // One flag per reading, then one compaction: linear in the Measurement
    // whatever the selection.
    QVector<bool> gone(readings.size(), false);
    int count = 0;
    for (int i : indices) {
        if (i >= 0 && i < readings.size() && !gone.at(i)) {
            gone[i] = true;
            ++count;
        }
    }
    if (count == 0)
        return 0;
    int kept = 0;
    // Keeps readings in order while closing gaps. For example, A B C D with indices {3, 1, 1}
    // flags 1 and 3, so count is 2 and A C remain.
    for (int i = 0; i < readings.size(); ++i) {
        if (gone.at(i))
            continue;
        if (kept != i)
            readings[kept] = std::move(readings[i]);
        ++kept;
    }
    readings.resize(kept);
    touch();
    emit readingsChanged(a, m);
    return count;
}

void ArchiveStore::insertReadings(int a, int m, const QVector<int>& positions, const QVector<MeasureData_T>& readings)
{
    Measurement* target = measurementAt(a, m);
    if (!target || readings.isEmpty() || positions.size() != readings.size())
        return;
    // One merge: the kept readings fill the places between the positions.
    QVector<MeasureData_T>& held = target->readings;
    QVector<MeasureData_T> merged;
    merged.reserve(held.size() + readings.size());
    int next = 0;  // the next held reading
    for (int i = 0; i < readings.size(); ++i) {
        // Held readings fill the list until it reaches the next target position. For example, held
        // A C, positions {1, 3}, readings B D gives A B C D. A position beyond what remains puts
        // its reading right after the held ones used so far.
        while (merged.size() < positions.at(i) && next < held.size())
            merged.append(std::move(held[next++]));
        merged.append(readings.at(i));
    }
    // Held readings after the last inserted one keep their order at the end.
    while (next < held.size())
        merged.append(std::move(held[next++]));
    held = std::move(merged);
    touch();
    emit readingsChanged(a, m);
}

int ArchiveStore::removeMarkedReadings(int a, int m)
{
    Measurement* target = measurementAt(a, m);
    if (!target)
        return 0;
    // Touch and signal happen only when deleteMarkedReadings reports at least one removal.
    const int removed = deleteMarkedReadings(*target);
    if (removed > 0) {
        touch();
        emit readingsChanged(a, m);
    }
    return removed;
}

void ArchiveStore::markReadings(int a, int m, const QList<int>& indices)
{
    // Marks skip touch(), so modified and contentChanged stay as they were; only marksChanged
    // fires.
    if (Measurement* target = measurementAt(a, m)) {
        ::markReadings(*target, indices);
        emit marksChanged(a, m);
    }
}

void ArchiveStore::unmarkReadings(int a, int m, const QList<int>& indices)
{
    if (Measurement* target = measurementAt(a, m)) {
        ::unmarkReadings(*target, indices);
        emit marksChanged(a, m);
    }
}

void ArchiveStore::unmarkAllReadings(int a, int m)
{
    if (Measurement* target = measurementAt(a, m)) {
        ::unmarkAllReadings(*target);
        emit marksChanged(a, m);
    }
}

void ArchiveStore::setSettings(int a, int m, const MeasurementSettings& settings)
{
    Measurement* target = measurementAt(a, m);
    if (!target)
        return;
    // Said even when nothing differs: the user asked for these settings, and
    // the panel shows them again.
    const bool differs = MeasurementSettings::of(*target) != settings;
    settings.applyTo(*target);
    if (differs)
        touch();
    emit settingsChanged(a, m);
}

void ArchiveStore::setPicture(int a, int m, const QImage& picture)
{
    Measurement* target = measurementAt(a, m);
    // Only the both-null case is a no-op. A non-null picture replaces the old one and touches,
    // even if the two images are equal.
    if (!target || (target->picture.isNull() && picture.isNull()))
        return;
    target->picture = picture;
    touch();
    emit pictureChanged(a, m);
}

int ArchiveStore::changePictures(int a, const std::function<int(QList<Measurement>&)>& change)
{
    if (!archive(a))
        return 0;
    // The callback gets the whole measurement list, and its returned count alone decides whether
    // to touch and emit pictureChanged(a, -1).
    const int changed = change(m_archives[a].measurements);
    if (changed > 0) {
        touch();
        emit pictureChanged(a, -1);
    }
    return changed;
}

TestRecord ArchiveStore::record(int a, int m) const
{
    // Invalid indices give identity 0. value() returns a default TestRecord for any identity
    // holding no record.
    return m_records.value(measurementId(a, m));
}

QList<TestRecord> ArchiveStore::recordsOf(int a) const
{
    QList<TestRecord> records;
    if (!archive(a))
        return records;
    // One entry per measurement in tree order; measurements without a record get a default one.
    for (quint64 id : m_ids.at(a).measurements)
        records.append(m_records.value(id));
    return records;
}

StoreRecords ArchiveStore::records() const
{
    StoreRecords records;
    // Outer positions line up with m_archives, matching the `records` argument of replaceAll and
    // appendArchives.
    for (int a = 0; a < m_archives.size(); ++a)
        records.append(recordsOf(a));
    return records;
}

void ArchiveStore::setRecord(int a, int m, const TestRecord& record)
{
    const quint64 id = measurementId(a, m);
    // Identity 0 means the indices name no measurement. An equal record changes nothing and emits
    // nothing.
    if (id == 0 || m_records.value(id) == record)
        return;
    if (record.isEmpty())
        m_records.remove(id);
    else
        m_records.insert(id, record);
    touch();
    emit recordChanged(a, m);
}

void ArchiveStore::makeFirstCurrent()
{
    // Only the first archive is looked at. If it has no measurements, nothing becomes current,
    // even when later archives have some.
    const bool any = !m_archives.isEmpty() && !m_archives.first().measurements.isEmpty();
    m_currentArchive = any ? 0 : -1;
    m_currentMeasurement = any ? 0 : -1;
    // Always emits, even if the selection was already (0, 0) or (-1, -1).
    emit currentChanged(Cause::User);
}

void ArchiveStore::replaceAll(const QList<Archive>& archives, bool saved, const QString& file,
                              const QList<ArchiveIds>& ids, const StoreRecords& records)
{
    m_archives = archives;
    // All or nothing: one archive whose identities do not fit gives every archive new ones.
    bool fits = ids.size() == archives.size();
    for (int a = 0; fits && a < ids.size(); ++a)
        fits = ids.at(a).archive != 0 && ids.at(a).measurements.size() == archives.at(a).measurements.size();
    m_ids.clear();
    if (fits)
        m_ids = ids;
    else
        for (const Archive& archive : archives)
            m_ids.append(newIds(archive));
    // Records are rebuilt by position. Entries beyond the number of archives are ignored.
    m_records.clear();
    for (int a = 0; a < m_ids.size() && a < records.size(); ++a)
        keepRecords(m_ids.at(a), records.at(a));
    setFile(file);
    // Unsaved (a restored copy): nothing that the copy does not already hold.
    setModified(!saved);
    emit structureChanged();
    makeFirstCurrent();
}

void ArchiveStore::appendArchives(const QList<Archive>& archives, const QString& file, const QList<ArchiveIds>& ids,
                                  const StoreRecords& records)
{
    // Captured before the append, since it decides the file and the modified state below.
    const bool wasEmpty = m_archives.isEmpty();
    m_archives.append(archives);
    for (int a = 0; a < archives.size(); ++a) {
        // Fit is judged per archive here, unlike replaceAll, so one misfit keeps the others'
        // identities.
        const bool fits = a < ids.size() && ids.at(a).archive != 0 &&
                          ids.at(a).measurements.size() == archives.at(a).measurements.size();
        m_ids.append(fits ? ids.at(a) : newIds(archives.at(a)));
        keepRecords(m_ids.last(), records.value(a));
    }
    // Appending to a non-empty store clears the file, so Save cannot propose a file that lacks the
    // earlier archives.
    setFile(wasEmpty ? file : QString());
    // An empty store now equals the file; Archives kept from before are as
    // unsaved as they were, and with them the whole store.
    if (wasEmpty)
        setModified(false);
    else if (m_modified)
        emit contentChanged();
    emit structureChanged();
    makeFirstCurrent();
}

void ArchiveStore::markSaved(const QString& file)
{
    // Each setter emits only when its value really changes.
    setFile(file);
    setModified(false);
}
