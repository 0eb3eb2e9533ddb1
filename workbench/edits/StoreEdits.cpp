// The steps of the undo stack, one class per kind of change. Each finds its
// items by their identities in the store (other changes may have moved them)
// and does nothing when they are gone; each holds only what it changes:
// what it removed, while it is removed, or what it added, while it is
// undone.
#include "StoreEdits.h"

#include <algorithm>

namespace {

// Counts every reading across all of the archive's measurements; an archive with no measurements
// counts 0.
int readingsIn(const Archive& archive)
{
    int count = 0;
    for (const Measurement& measurement : archive.measurements)
        count += measurement.readings.size();
    return count;
}

int readingsIn(const QList<Archive>& archives)
{
    int count = 0;
    for (const Archive& archive : archives)
        count += readingsIn(archive);
    return count;
}

// The current item by identities, to be made current again later.
struct CurrentItem {
    // Identities rather than indices, so the current item is found again after other steps have
    // moved it.
    quint64 archive = 0;
    quint64 measurement = 0;

    static CurrentItem of(const ArchiveStore& store)
    {
        return {store.archiveId(store.currentArchive()),
                store.measurementId(store.currentArchive(), store.currentMeasurementIndex())};
    }
    void restore(ArchiveStore& store) const
    {
        // A measurement id of 0 means only an archive was current; an archive that no longer
        // exists gives index -1.
        if (measurement != 0) {
            const auto [a, m] = store.measurementIndex(measurement);
            store.setCurrent(a, m);
        } else {
            store.setCurrent(store.archiveIndex(archive), -1);
        }
    }
};

}  // namespace

class StoreCommand : public QUndoCommand
{
public:
    StoreCommand(StoreEdits& edits, const QString& text) : QUndoCommand(text), m_edits(edits) {}

    void redo() final
    {
        // The counter is raised around the step, so the store's contentChanged during it is not
        // treated by offStackChange as a change made outside the stack.
        ++m_edits.m_applying;
        apply(m_edits.m_store);
        --m_edits.m_applying;
    }
    void undo() final
    {
        ++m_edits.m_applying;
        takeBack(m_edits.m_store);
        --m_edits.m_applying;
    }

    // Whether the step changes what a file keeps (marks do not).
    virtual bool changesData() const { return true; }
    // How many readings an undo would remove that this step did not bring:
    // readings that went off the stack into what it added.
    virtual int readingsNotMade(const ArchiveStore&) const { return 0; }

protected:
    virtual void apply(ArchiveStore& store) = 0;
    virtual void takeBack(ArchiveStore& store) = 0;

    StoreEdits& m_edits;
};

namespace {

// ---- Tree ----

class AddArchive : public StoreCommand
{
public:
    AddArchive(StoreEdits& edits, const Archive& archive, const QString& text, bool makeCurrent)
        : StoreCommand(edits, text),
          m_archive(archive),
          m_makeCurrent(makeCurrent)
    {
    }

    int index() const { return m_index; }
    int readingsNotMade(const ArchiveStore& store) const override
    {
        // Example: an archive added with 10 readings that has since received 3 live readings
        // reports 3, which undo asks about before it removes them.
        const Archive* archive = store.archive(store.archiveIndex(m_ids.archive));
        return archive ? std::max(0, readingsIn(*archive) - m_made) : 0;
    }

protected:
    void apply(ArchiveStore& store) override
    {
        // The first apply inserts at index -1 with no ids. A redo inserts at the index it was
        // taken from, with the ids and records kept, so later steps that refer to these identities
        // still find them.
        m_index = store.insertArchive(m_index, m_archive, m_ids, m_records);
        m_ids = store.idsOf(m_index);
        m_made = readingsIn(m_archive);
        // While applied, the step holds nothing; the store owns the archive until an undo takes it
        // back.
        m_archive = Archive();  // the store holds it now
        m_records.clear();
        if (m_makeCurrent)
            store.setCurrent(m_index, -1);
    }
    void takeBack(ArchiveStore& store) override
    {
        // If the archive has already gone, the undo does nothing and the step keeps nothing.
        const int a = store.archiveIndex(m_ids.archive);
        if (a < 0)
            return;
        // As it is now, with whatever came into it since: a redo brings
        // that back too.
        m_archive = *store.archive(a);
        m_ids = store.idsOf(a);
        m_records = store.recordsOf(a);
        // The count is reset to what is taken now, so after a redo nothing counts as not made
        // until new readings come in.
        m_made = readingsIn(m_archive);
        m_index = a;
        store.removeArchive(a);
    }

private:
    Archive m_archive;
    ArchiveIds m_ids;
    QList<TestRecord> m_records;
    int m_index = -1;
    int m_made = 0;
    bool m_makeCurrent;
};

class InsertMeasurement : public StoreCommand
{
public:
    InsertMeasurement(StoreEdits& edits, quint64 archive, const Measurement& measurement)
        : StoreCommand(edits, QObject::tr("新建测量")),
          m_archive(archive),
          m_measurement(measurement)
    {
    }

    int index() const { return m_index; }
    int readingsNotMade(const ArchiveStore& store) const override
    {
        const auto [a, m] = store.measurementIndex(m_id);
        const Measurement* measurement = store.measurement(a, m);
        return measurement ? std::max(0, int(measurement->readings.size()) - m_made) : 0;
    }

protected:
    void apply(ArchiveStore& store) override
    {
        // If the target archive has gone, the measurement is not inserted and index() stays -1.
        const int a = store.archiveIndex(m_archive);
        if (a < 0)
            return;
        m_index = store.insertMeasurement(a, m_measurement, m_index, m_id, m_record);
        m_id = store.measurementId(a, m_index);
        m_made = m_measurement.readings.size();
        m_measurement = Measurement();
        m_record = TestRecord();
        // The new measurement becomes current in its archive.
        store.setCurrent(a, m_index);
    }
    void takeBack(ArchiveStore& store) override
    {
        // The measurement is found by its id, wherever it has moved since.
        const auto [a, m] = store.measurementIndex(m_id);
        if (a < 0)
            return;
        m_measurement = *store.measurement(a, m);
        m_record = store.record(a, m);
        m_made = m_measurement.readings.size();
        m_index = m;
        store.removeMeasurement(a, m);
    }

private:
    quint64 m_archive;
    Measurement m_measurement;
    TestRecord m_record;
    quint64 m_id = 0;
    int m_index = -1;
    int m_made = 0;
};

// A removed item goes back after the item that was above it (found by its
// identity: live readings may have put another in between), else where it
// was.
class RemoveArchive : public StoreCommand
{
public:
    RemoveArchive(StoreEdits& edits, const ArchiveIds& ids) : StoreCommand(edits, QObject::tr("删除")), m_ids(ids) {}

protected:
    void apply(ArchiveStore& store) override
    {
        m_index = store.archiveIndex(m_ids.archive);
        if (m_index < 0)
            return;
        // The id of the archive above is kept, so the undo can place this one after it. An id of 0
        // puts it back at the top.
        m_above = store.archiveId(m_index - 1);
        m_archive = *store.archive(m_index);
        m_ids = store.idsOf(m_index);
        m_records = store.recordsOf(m_index);
        store.removeArchive(m_index);
    }
    void takeBack(ArchiveStore& store) override
    {
        // A removal that found nothing has nothing to put back.
        if (m_index < 0)
            return;
        const int above = store.archiveIndex(m_above);
        // Example: if the archive above is now at index 3, this one goes to 4; if that archive is
        // gone, it goes to its old index.
        const int at = m_above == 0 ? 0 : above >= 0 ? above + 1 : m_index;
        store.setCurrent(store.insertArchive(at, m_archive, m_ids, m_records), -1);
        m_archive = Archive();
        m_records.clear();
    }

private:
    ArchiveIds m_ids;
    Archive m_archive;
    QList<TestRecord> m_records;
    int m_index = -1;
    quint64 m_above = 0;
};

class RemoveMeasurement : public StoreCommand
{
public:
    RemoveMeasurement(StoreEdits& edits, quint64 id) : StoreCommand(edits, QObject::tr("删除")), m_id(id) {}

protected:
    void apply(ArchiveStore& store) override
    {
        const auto [a, m] = store.measurementIndex(m_id);
        if (a < 0) {
            // An archive id of 0 records that nothing was removed, so the undo does nothing.
            m_archive = 0;
            return;
        }
        m_archive = store.archiveId(a);
        m_index = m;
        m_above = store.measurementId(a, m - 1);
        m_measurement = *store.measurement(a, m);
        m_record = store.record(a, m);
        store.removeMeasurement(a, m);
    }
    void takeBack(ArchiveStore& store) override
    {
        const int a = store.archiveIndex(m_archive);
        if (m_archive == 0 || a < 0)
            return;
        const auto [aboveArchive, above] = store.measurementIndex(m_above);
        // The measurement above counts only if it is still in the same archive; otherwise the
        // measurement goes back to its old index.
        const int at = m_above == 0 ? 0 : aboveArchive == a ? above + 1 : m_index;
        store.setCurrent(a, store.insertMeasurement(a, m_measurement, at, m_id, m_record));
        m_measurement = Measurement();
        m_record = TestRecord();
    }

private:
    quint64 m_id;
    quint64 m_archive = 0;
    int m_index = -1;
    quint64 m_above = 0;
    Measurement m_measurement;
    TestRecord m_record;
};

// Moving an item up swaps it with the one above; moving it back is the same
// swap, one place lower.
class MoveUp : public StoreCommand
{
public:
    MoveUp(StoreEdits& edits, quint64 archive, quint64 measurement)
        : StoreCommand(edits, QObject::tr("上移")),
          m_archive(archive),
          m_measurement(measurement)
    {
    }

protected:
    // The redo swaps the item with the one above it.
    void apply(ArchiveStore& store) override { swapFrom(store, 0); }
    // Example: an item moved from 3 to 2 is found at 2, and moving up position 3 swaps the other
    // item back, so the item returns to 3.
    void takeBack(ArchiveStore& store) override { swapFrom(store, 1); }

private:
    void swapFrom(ArchiveStore& store, int below)
    {
        // A measurement id of 0 means the step moves an archive.
        if (m_measurement != 0) {
            const auto [a, m] = store.measurementIndex(m_measurement);
            if (a >= 0)
                store.moveMeasurementUp(a, m + below);
        } else {
            const int a = store.archiveIndex(m_archive);
            if (a >= 0)
                store.moveArchiveUp(a + below);
        }
    }

    quint64 m_archive;
    quint64 m_measurement;
};

class Rename : public StoreCommand
{
public:
    Rename(StoreEdits& edits, quint64 archive, quint64 measurement, const QString& before, const QString& after)
        : StoreCommand(edits, QObject::tr("重命名")),
          m_archive(archive),
          m_measurement(measurement),
          m_before(before),
          m_after(after)
    {
    }

protected:
    void apply(ArchiveStore& store) override { name(store, m_after); }
    void takeBack(ArchiveStore& store) override { name(store, m_before); }

private:
    void name(ArchiveStore& store, const QString& name)
    {
        if (m_measurement != 0) {
            const auto [a, m] = store.measurementIndex(m_measurement);
            // Both directions look up the item by its id and set the stored name, so undo and redo
            // repeat safely.
            store.renameMeasurement(a, m, name);
        } else {
            store.renameArchive(store.archiveIndex(m_archive), name);
        }
    }

    quint64 m_archive;
    quint64 m_measurement;
    QString m_before;
    QString m_after;
};

// ---- Readings ----

class RemoveReadings : public StoreCommand
{
public:
    // `positions` ascending, `readings` the readings at them.
    RemoveReadings(StoreEdits& edits, quint64 measurement, QVector<int> positions, QVector<MeasureData_T> readings,
                   const QString& text)
        : StoreCommand(edits, text),
          m_measurement(measurement),
          m_positions(std::move(positions)),
          m_readings(std::move(readings))
    {
    }

protected:
    void apply(ArchiveStore& store) override
    {
        const auto [a, m] = store.measurementIndex(m_measurement);
        // The measurement is made current before its readings change, so both the step and its
        // undo show where the change happened.
        store.setCurrent(a, m);
        store.removeReadings(a, m, m_positions);
    }
    void takeBack(ArchiveStore& store) override
    {
        const auto [a, m] = store.measurementIndex(m_measurement);
        store.setCurrent(a, m);
        // The positions are ascending and refer to the list before removal, so each reading goes
        // back to its old place.
        store.insertReadings(a, m, m_positions, m_readings);
    }

private:
    quint64 m_measurement;
    QVector<int> m_positions;
    QVector<MeasureData_T> m_readings;
};

// Marks set or cleared; only the readings whose mark changed are held.
class Marks : public StoreCommand
{
public:
    Marks(StoreEdits& edits, quint64 measurement, QList<int> changed, bool mark, const QString& text)
        : StoreCommand(edits, text),
          m_measurement(measurement),
          m_changed(std::move(changed)),
          m_mark(mark)
    {
    }

    // Marks do not count as data changes: updateModified skips them, so marking alone never makes
    // the store modified.
    bool changesData() const override { return false; }

protected:
    void apply(ArchiveStore& store) override { set(store, m_mark); }
    void takeBack(ArchiveStore& store) override { set(store, !m_mark); }

private:
    void set(ArchiveStore& store, bool mark)
    {
        const auto [a, m] = store.measurementIndex(m_measurement);
        store.setCurrent(a, m);
        if (mark)
            store.markReadings(a, m, m_changed);
        else
            store.unmarkReadings(a, m, m_changed);
    }

    quint64 m_measurement;
    QList<int> m_changed;
    bool m_mark;
};

// ---- Settings and pictures ----

class Settings : public StoreCommand
{
public:
    Settings(StoreEdits& edits, quint64 measurement, const MeasurementSettings& before,
             const MeasurementSettings& after, const QString& text)
        : StoreCommand(edits, text),
          m_measurement(measurement),
          m_before(before),
          m_after(after)
    {
    }

protected:
    void apply(ArchiveStore& store) override { set(store, m_after); }
    void takeBack(ArchiveStore& store) override { set(store, m_before); }

private:
    void set(ArchiveStore& store, const MeasurementSettings& settings)
    {
        const auto [a, m] = store.measurementIndex(m_measurement);
        store.setCurrent(a, m);
        store.setSettings(a, m, settings);
    }

    quint64 m_measurement;
    MeasurementSettings m_before;
    MeasurementSettings m_after;
};

// A Measurement's test record, as a whole before and after. The changes
// of one run of typing in a field are one step.
class Record : public StoreCommand
{
public:
    Record(StoreEdits& edits, quint64 measurement, const TestRecord& before, const TestRecord& after,
           const QString& text, int typing)
        : StoreCommand(edits, text),
          m_measurement(measurement),
          m_before(before),
          m_after(after),
          m_typing(typing)
    {
    }

    // QUndoStack offers a merge only between commands with the same id, so mergeWith is only ever
    // given another Record.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const Record*>(other);
        // A typing value of 0 never merges. A nonzero one merges with the next step that has the
        // same value on the same measurement.
        if (m_typing == 0 || next->m_typing != m_typing || next->m_measurement != m_measurement)
            return false;
        m_after = next->m_after;
        // Typed and taken back within the run: no step at all.
        setObsolete(m_after == m_before);
        return true;
    }

protected:
    void apply(ArchiveStore& store) override { set(store, m_after); }
    void takeBack(ArchiveStore& store) override { set(store, m_before); }

private:
    void set(ArchiveStore& store, const TestRecord& record)
    {
        const auto [a, m] = store.measurementIndex(m_measurement);
        store.setCurrent(a, m);
        // The verification marks are the instrument's, made as readings came
        // (not steps): an edit and its undo leave them as they are now.
        TestRecord kept = record;
        const TestRecord now = store.record(a, m);
        // The verification fields are copied from the current record over both the before and
        // after states.
        kept.verification = now.verification;
        kept.verificationOverdue = now.verificationOverdue;
        store.setRecord(a, m, kept);
    }

    quint64 m_measurement;
    TestRecord m_before;
    TestRecord m_after;
    int m_typing;
};

struct PictureChange {
    quint64 measurement = 0;
    QImage before;
    QImage after;
};

class Pictures : public StoreCommand
{
public:
    Pictures(StoreEdits& edits, quint64 archive, QVector<PictureChange> changes, const QString& text)
        : StoreCommand(edits, text),
          m_archive(archive),
          m_changes(std::move(changes))
    {
    }

protected:
    void apply(ArchiveStore& store) override { set(store, true); }
    void takeBack(ArchiveStore& store) override { set(store, false); }

private:
    void set(ArchiveStore& store, bool after)
    {
        const int a = store.archiveIndex(m_archive);
        if (a < 0)
            return;
        const ArchiveIds ids = store.idsOf(a);
        // The change gets the archive's measurements and returns how many pictures it set.
        store.changePictures(a, [&](QList<Measurement>& measurements) {
            int changed = 0;
            for (const PictureChange& change : m_changes) {
                // Measurements are matched by id within the archive; one that is gone is skipped.
                const int m = ids.measurements.indexOf(change.measurement);
                if (m >= 0) {
                    measurements[m].picture = after ? change.after : change.before;
                    ++changed;
                }
            }
            return changed;
        });
    }

    quint64 m_archive;
    QVector<PictureChange> m_changes;
};

// ---- Files ----

// An opened file in place of the store's Archives.
class OpenClearing : public StoreCommand
{
public:
    OpenClearing(StoreEdits& edits, const QList<Archive>& archives, const QString& file, const StoreRecords& records)
        : StoreCommand(edits, QObject::tr("打开")),
          m_after(archives),
          m_afterRecords(records),
          m_file(file)
    {
    }

    int readingsNotMade(const ArchiveStore& store) const override
    {
        // All readings now in the store, minus those the opened file brought, are what the undo
        // would drop unasked.
        return std::max(0, readingsIn(store.archives()) - m_made);
    }

protected:
    void apply(ArchiveStore& store) override
    {
        // Everything the store holds is kept, so the undo can restore it with its ids, records,
        // file, current item and modified state.
        m_before = store.archives();
        m_beforeIds = store.allIds();
        m_beforeRecords = store.records();
        m_beforeFile = store.file();
        m_beforeCurrent = CurrentItem::of(store);
        m_beforeModified = store.isModified();
        store.replaceAll(m_after, true, m_file, m_afterIds, m_afterRecords);
        // The ids the store assigned are read back, so a redo reuses them.
        m_afterIds = store.allIds();
        m_made = readingsIn(m_after);
        m_after.clear();
        m_afterRecords.clear();
    }
    void takeBack(ArchiveStore& store) override
    {
        m_after = store.archives();
        m_afterIds = store.allIds();
        m_afterRecords = store.records();
        m_made = readingsIn(m_after);
        // The modified flag read in apply is passed back inverted, the same meaning as the true
        // passed for a freshly opened file.
        store.replaceAll(m_before, !m_beforeModified, m_beforeFile, m_beforeIds, m_beforeRecords);
        m_beforeCurrent.restore(store);
        m_before.clear();
        m_beforeRecords.clear();
    }

private:
    QList<Archive> m_after;
    StoreRecords m_afterRecords;
    QList<ArchiveIds> m_afterIds;
    QString m_file;
    int m_made = 0;
    QList<Archive> m_before;
    QList<ArchiveIds> m_beforeIds;
    StoreRecords m_beforeRecords;
    QString m_beforeFile;
    CurrentItem m_beforeCurrent;
    bool m_beforeModified = false;
};

// An opened file's Archives after the store's.
class OpenAppending : public StoreCommand
{
public:
    OpenAppending(StoreEdits& edits, const QList<Archive>& archives, const QString& file, const StoreRecords& records)
        : StoreCommand(edits, QObject::tr("打开")),
          m_added(archives),
          m_addedRecords(records),
          m_file(file)
    {
    }

    int readingsNotMade(const ArchiveStore& store) const override
    {
        int now = 0;
        for (const ArchiveIds& ids : m_ids)
            if (const Archive* archive = store.archive(store.archiveIndex(ids.archive)))
                now += readingsIn(*archive);
        return std::max(0, now - m_made);
    }

protected:
    void apply(ArchiveStore& store) override
    {
        m_beforeFile = store.file();
        m_beforeCurrent = CurrentItem::of(store);
        // The appended archives start at the old count, so their ids are the tail of allIds from
        // there.
        const int first = store.archiveCount();
        store.appendArchives(m_added, m_file, m_ids, m_addedRecords);
        m_ids = store.allIds().mid(first);
        m_made = readingsIn(m_added);
        m_added.clear();
        m_addedRecords.clear();
    }
    void takeBack(ArchiveStore& store) override
    {
        m_added.clear();
        m_addedRecords.clear();
        QList<ArchiveIds> found;
        // Each archive is looked up by id before removal, since each removal shifts the indices of
        // those after it. Archives that are already gone are dropped from the step.
        for (const ArchiveIds& ids : m_ids) {
            const int a = store.archiveIndex(ids.archive);
            if (a < 0)
                continue;
            m_added.append(*store.archive(a));
            m_addedRecords.append(store.recordsOf(a));
            found.append(store.idsOf(a));
            store.removeArchive(a);
        }
        m_ids = found;
        m_made = readingsIn(m_added);
        // The undo restores the store's file name and current item as they were before the append.
        store.setFile(m_beforeFile);
        m_beforeCurrent.restore(store);
    }

private:
    QList<Archive> m_added;
    StoreRecords m_addedRecords;
    QString m_file;
    QList<ArchiveIds> m_ids;
    int m_made = 0;
    QString m_beforeFile;
    CurrentItem m_beforeCurrent;
};

}  // namespace

// ---- StoreEdits ----

StoreEdits::StoreEdits(ArchiveStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    m_stack.setObjectName(QStringLiteral("undoStack"));
    // Store changes made without a step reach offStackChange.
    connect(&m_store, &ArchiveStore::contentChanged, this, &StoreEdits::offStackChange);
    // Moving through the stack or changing its clean point recomputes the store's modified flag.
    connect(&m_stack, &QUndoStack::indexChanged, this, &StoreEdits::updateModified);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &StoreEdits::updateModified);
    // The store as it is now is the saved step, unless it holds unsaved
    // changes already.
    if (m_store.isModified())
        m_stack.resetClean();
}

StoreEdits::~StoreEdits()
{
    // The stack is destroyed after this body, and anything it emits then must not reach this
    // object's slots.
    m_stack.disconnect(this);
}

void StoreEdits::offStackChange()
{
    if (applying())
        return;
    // Nothing on the stack can take this back: no undo reaches the saved
    // state any more.
    m_stack.resetClean();
    // Changes made during a step are ignored here, because the step itself accounts for them.
    updateModified();
}

void StoreEdits::updateModified()
{
    const int clean = m_stack.cleanIndex();
    // Without a clean index the store is always modified. Otherwise only the steps between the
    // clean index and the current one are checked. Example: clean 2 and index 5 check steps 2, 3
    // and 4; if all are marks, the store is unmodified.
    bool modified = clean < 0;
    for (int i = std::min(clean, m_stack.index()); !modified && i < std::max(clean, m_stack.index()); ++i)
        modified = static_cast<const StoreCommand*>(m_stack.command(i))->changesData();
    m_store.setModified(modified);
}

void StoreEdits::push(StoreCommand* command)
{
    // QUndoStack::push runs the command's redo at once, so the change is in the store when push
    // returns.
    m_stack.push(command);
}

bool StoreEdits::undo()
{
    if (!m_stack.canUndo())
        return false;
    // The step at index-1 is the one the undo takes back.
    const auto* command = static_cast<const StoreCommand*>(m_stack.command(m_stack.index() - 1));
    const int notMade = command->readingsNotMade(m_store);
    if (notMade > 0) {
        const QString question =
            tr("撤销“%1”也会删除之后加入的 %n 个读数（实时数据或读取的数据）。是否撤销？", "", notMade)
                .arg(command->text());
        // Without a confirm callback, an undo that would drop readings is refused.
        if (!m_confirm || !m_confirm(question))
            return false;
    }
    m_stack.undo();
    return true;
}

bool StoreEdits::redo()
{
    if (!m_stack.canRedo())
        return false;
    m_stack.redo();
    return true;
}

int StoreEdits::addArchive(const Archive& archive, const QString& text, bool makeCurrent)
{
    auto* command = new AddArchive(*this, archive, text, makeCurrent);
    push(command);
    // The index is the one set by the apply that push ran.
    return command->index();
}

int StoreEdits::insertMeasurement(int a, const Measurement& measurement)
{
    if (!m_store.archive(a))
        return -1;
    auto* command = new InsertMeasurement(*this, m_store.archiveId(a), measurement);
    push(command);
    return command->index();
}

void StoreEdits::removeArchive(int a)
{
    if (m_store.archive(a))
        push(new RemoveArchive(*this, m_store.idsOf(a)));
}

void StoreEdits::removeMeasurement(int a, int m)
{
    if (m_store.measurement(a, m))
        push(new RemoveMeasurement(*this, m_store.measurementId(a, m)));
}

bool StoreEdits::moveArchiveUp(int a)
{
    // The first archive cannot move up, and an invalid index pushes nothing.
    if (!m_store.archive(a) || a == 0)
        return false;
    push(new MoveUp(*this, m_store.archiveId(a), 0));
    return true;
}

bool StoreEdits::moveMeasurementUp(int a, int m)
{
    if (!m_store.measurement(a, m) || m == 0)
        return false;
    push(new MoveUp(*this, m_store.archiveId(a), m_store.measurementId(a, m)));
    return true;
}

void StoreEdits::renameArchive(int a, const QString& name)
{
    const Archive* archive = m_store.archive(a);
    // Renaming to the same name pushes no step.
    if (archive && archive->name != name)
        push(new Rename(*this, m_store.archiveId(a), 0, archive->name, name));
}

void StoreEdits::renameMeasurement(int a, int m, const QString& name)
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (measurement && measurement->name != name)
        push(new Rename(*this, m_store.archiveId(a), m_store.measurementId(a, m), measurement->name, name));
}

int StoreEdits::removeReadings(int a, int m, const QVector<int>& indices)
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (!measurement)
        return 0;
    QVector<int> positions;
    for (int i : indices)
        if (i >= 0 && i < measurement->readings.size())
            positions.append(i);
    // Example: indices {5, 2, 9, 2, -1} on 6 readings give positions {2, 5}.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.isEmpty())
        return 0;
    QVector<MeasureData_T> removed;
    removed.reserve(positions.size());
    // The readings are copied in ascending position order, matching positions one to one.
    for (int i : positions)
        removed.append(measurement->readings.at(i));
    push(new RemoveReadings(*this, m_store.measurementId(a, m), positions, std::move(removed), tr("删除读数")));
    return positions.size();
}

int StoreEdits::removeMarkedReadings(int a, int m)
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (!measurement)
        return 0;
    QVector<int> positions;
    QVector<MeasureData_T> removed;
    // Every marked reading, in order, is removed in one step.
    for (int i = 0; i < measurement->readings.size(); ++i) {
        if (measurement->readings.at(i).marked) {
            positions.append(i);
            removed.append(measurement->readings.at(i));
        }
    }
    if (positions.isEmpty())
        return 0;
    const int count = positions.size();
    push(new RemoveReadings(*this, m_store.measurementId(a, m), std::move(positions), std::move(removed),
                            tr("删除被标记的数据")));
    return count;
}

namespace {

// The readings at `indices` (once each, past the end left out) whose mark is
// not `mark` yet.
QList<int> marksToChange(const Measurement& measurement, const QList<int>& indices, bool mark)
{
    // seen keeps a repeated index from being counted twice.
    QVector<bool> seen(measurement.readings.size(), false);
    QList<int> changed;
    for (int i : indices) {
        if (i < 0 || i >= measurement.readings.size() || seen.at(i))
            continue;
        seen[i] = true;
        if (measurement.readings.at(i).marked != mark)
            changed.append(i);
    }
    return changed;
}

}  // namespace

void StoreEdits::pushMarks(int a, int m, const QList<int>& indices, bool mark, const QString& text)
{
    if (const Measurement* measurement = m_store.measurement(a, m)) {
        const QList<int> changed = marksToChange(*measurement, indices, mark);
        // If no mark would change, no step is pushed.
        if (!changed.isEmpty())
            push(new Marks(*this, m_store.measurementId(a, m), changed, mark, text));
    }
}

void StoreEdits::markReadings(int a, int m, const QList<int>& indices)
{
    pushMarks(a, m, indices, true, tr("标记"));
}

void StoreEdits::unmarkReadings(int a, int m, const QList<int>& indices)
{
    pushMarks(a, m, indices, false, tr("撤销标记"));
}

void StoreEdits::unmarkAllReadings(int a, int m)
{
    QList<int> all;
    if (const Measurement* measurement = m_store.measurement(a, m))
        for (int i = 0; i < measurement->readings.size(); ++i)
            all.append(i);
    // Every index is passed; marksToChange keeps only the marked ones.
    pushMarks(a, m, all, false, tr("撤销全部标记"));
}

void StoreEdits::setSettings(int a, int m, const MeasurementSettings& settings, const QString& text)
{
    const Measurement* measurement = m_store.measurement(a, m);
    if (!measurement)
        return;
    const MeasurementSettings before = MeasurementSettings::of(*measurement);
    if (before == settings) {
        // Nothing to take back; the panel still shows them again.
        m_store.setSettings(a, m, settings);
        return;
    }
    push(new Settings(*this, m_store.measurementId(a, m), before, settings, text));
}

void StoreEdits::setRecord(int a, int m, const TestRecord& record, const QString& text, int typing)
{
    if (!m_store.measurement(a, m))
        return;
    const TestRecord before = m_store.record(a, m);
    // An unchanged record pushes no step; an empty text gets the default step name.
    if (before != record)
        push(new Record(*this, m_store.measurementId(a, m), before, record, text.isEmpty() ? tr("编辑记录") : text,
                        typing));
}

void StoreEdits::setPicture(int a, int m, const QImage& picture, const QString& text)
{
    const Measurement* measurement = m_store.measurement(a, m);
    // Nothing happens only when both the old and new pictures are null.
    if (!measurement || (measurement->picture.isNull() && picture.isNull()))
        return;
    push(new Pictures(*this, m_store.archiveId(a), {{m_store.measurementId(a, m), measurement->picture, picture}},
                      text));
}

int StoreEdits::changePictures(int a, const std::function<int(QList<Measurement>&)>& change, const QString& text)
{
    const Archive* archive = m_store.archive(a);
    if (!archive)
        return 0;
    // Tried on a copy of the list (the readings stay shared with the
    // store's): only the pictures the change set are kept.
    QList<Measurement> changed = archive->measurements;
    // The count is the change's own return value; zero or less means nothing is pushed.
    const int count = change(changed);
    if (count <= 0)
        return 0;
    const ArchiveIds ids = m_store.idsOf(a);
    QVector<PictureChange> changes;
    for (int m = 0; m < changed.size() && m < archive->measurements.size(); ++m) {
        const QImage& before = archive->measurements.at(m).picture;
        const QImage& after = changed.at(m).picture;
        // A picture counts as changed when its cache key differs, or when exactly one side is
        // null.
        if (before.cacheKey() != after.cacheKey() || before.isNull() != after.isNull())
            changes.append({ids.measurements.at(m), before, after});
    }
    if (changes.isEmpty())
        return 0;
    push(new Pictures(*this, ids.archive, std::move(changes), text));
    return count;
}

void StoreEdits::open(const QList<Archive>& archives, const QString& file, bool clear, const StoreRecords& records)
{
    const bool wasEmpty = m_store.archives().isEmpty();
    if (clear)
        push(new OpenClearing(*this, archives, file, records));
    else
        push(new OpenAppending(*this, archives, file, records));
    // The store now equals the file: the saved step.
    if (clear || wasEmpty)
        m_stack.setClean();
}

void StoreEdits::startWith(const QList<Archive>& archives, const QString& file, const StoreRecords& records)
{
    // The replacement is not treated as an off-stack change, so the clean index is not reset.
    ++m_applying;
    m_store.replaceAll(archives, true, file, {}, records);
    --m_applying;
    m_stack.clear();
    // The new contents count as saved, and there are no earlier steps to return to.
    m_stack.setClean();  // (clearing an empty stack leaves its clean state alone)
    updateModified();
}

void StoreEdits::restoreCopy(const QList<Archive>& archives, const StoreRecords& records)
{
    // No applying guard here: offStackChange runs too. The stack is then cleared and left with no
    // clean index, so the restored copy counts as unsaved.
    m_store.replaceAll(archives, false, QString(), {}, records);
    m_stack.clear();
    m_stack.resetClean();
    updateModified();
}

void StoreEdits::saved(const QString& file)
{
    m_store.markSaved(file);
    // The current index becomes the saved state, so undoing past it marks the store modified
    // again.
    m_stack.setClean();
    updateModified();
}
