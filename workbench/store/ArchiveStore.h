// The workbench's archive store: the Archives the user works on, which
// Measurement is current, and whether the store holds changes that no file
// has. Every change goes through one of its methods, and each says what it
// changed by a signal precise enough for a view to follow cheaply (one more
// reading is one more row, not a new table). The views only read the store
// and follow its signals; none is told by a command to refresh.
#pragma once

#include "ArchiveModel.h"
#include "TestRecord.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

// The settings of a Measurement that the settings panel shows and the tree
// menu's "同步信息到测量" copies from the instrument.
struct MeasurementSettings {
    quint8 scale = 0;
    quint8 material = 0;
    quint8 unit = 0;
    quint8 impactDevice = 0;
    quint8 impactDirection = 0;
    double upperLimit = 0;
    double lowerLimit = 0;

    static MeasurementSettings of(const Measurement& measurement);
    void applyTo(Measurement& measurement) const;
    bool operator==(const MeasurementSettings& o) const;
    bool operator!=(const MeasurementSettings& o) const { return !(*this == o); }
};

// Who an Archive and its Measurements are, whatever their positions: the
// store gives every item it holds an identity of its own, not kept in files.
// Edits that are taken back later find their items by it, after other
// changes moved them.
struct ArchiveIds {
    quint64 archive = 0;
    QList<quint64> measurements;
};

class ArchiveStore : public QObject
{
    Q_OBJECT

public:
    // Who made an item current: the user (a selection, Open, Delete) or the
    // program on its own (a Measurement it made for live readings). The
    // settings panel follows only the user's choices.
    enum class Cause { User, Program };

    explicit ArchiveStore(QObject* parent = nullptr);

    const QList<Archive>& archives() const { return m_archives; }
    int archiveCount() const { return m_archives.size(); }
    // Null for an index that names nothing.
    const Archive* archive(int a) const;
    const Measurement* measurement(int a, int m) const;

    // The current item: an Archive (measurement -1) or a Measurement of it;
    // archive -1 for none. Live readings go into the current Measurement, and
    // the views show it.
    int currentArchive() const { return m_currentArchive; }
    int currentMeasurementIndex() const { return m_currentMeasurement; }
    const Measurement* current() const { return measurement(m_currentArchive, m_currentMeasurement); }
    // Whether Measurement (a, m) is the current one (an Archive never is).
    bool isCurrent(int a, int m) const { return m >= 0 && a == m_currentArchive && m == m_currentMeasurement; }
    // Makes (a, m) current; indices that name nothing make nothing current.
    // Says so only when the item changed, or always with `evenIfSame` (the
    // user clicked the current item again).
    void setCurrent(int a, int m, Cause cause = Cause::User, bool evenIfSame = false);

    // Changes a save would keep that no file has yet. Each change sets it;
    // whoever keeps the history of changes clears it again when an undo
    // brings the store back to what the file holds.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // ---- Identities ----
    quint64 archiveId(int a) const;
    quint64 measurementId(int a, int m) const;
    ArchiveIds idsOf(int a) const;
    QList<ArchiveIds> allIds() const { return m_ids; }
    // The position of an item by its identity; -1 (and -1, -1) when the
    // store holds no such item.
    int archiveIndex(quint64 id) const;
    std::pair<int, int> measurementIndex(quint64 id) const;

    // The data file the store equals (empty: none): the one it was opened
    // from or last written to, while no other Archives joined it. Edits keep
    // it (they are unsaved changes to that file); Save proposes it.
    const QString& file() const { return m_file; }
    void setFile(const QString& file);

    // ---- Tree structure ----
    // Appends an Archive; returns its index.
    int addArchive(const Archive& archive);
    // Inserts an Archive at `at` (clamped; -1 appends) with the identities
    // given, or new ones when `ids` does not fit it, and the records of its
    // Measurements by position; returns its index.
    int insertArchive(int at, const Archive& archive, const ArchiveIds& ids = {},
                      const QList<TestRecord>& records = {});
    // Inserts a Measurement into Archive a at `at` (clamped; -1 appends),
    // with the identity `id` (0: a new one) and its record; returns its
    // index, -1 when a names no Archive.
    int insertMeasurement(int a, const Measurement& measurement, int at = -1, quint64 id = 0,
                          const TestRecord& record = {});
    // Removing the current item, or the Archive holding it, leaves nothing
    // current; the current item elsewhere stays current. The records of what
    // is removed go with it.
    void removeArchive(int a);
    void removeMeasurement(int a, int m);
    // Swaps the item with the one above it; the current item stays the same
    // Archive or Measurement. False when there is none above.
    bool moveArchiveUp(int a);
    bool moveMeasurementUp(int a, int m);
    // Names only: nothing else of the item changes.
    void renameArchive(int a, const QString& name);
    void renameMeasurement(int a, int m, const QString& name);

    // ---- Readings ----
    void appendReading(int a, int m, const MeasureData_T& reading);
    // Removes the readings at the given indices (any order, duplicates and
    // indices past the end ignored) in one pass; returns how many went.
    int removeReadings(int a, int m, const QVector<int>& indices);
    // Puts readings back where they were: `positions` (ascending, one per
    // reading) are their indices once inserted. The inverse of a removal.
    void insertReadings(int a, int m, const QVector<int>& positions, const QVector<MeasureData_T>& readings);
    int removeMarkedReadings(int a, int m);
    // Marks are not kept in files: they change no unsaved state.
    void markReadings(int a, int m, const QList<int>& indices);
    void unmarkReadings(int a, int m, const QList<int>& indices);
    void unmarkAllReadings(int a, int m);

    // The time a Measurement was taken (its first live reading's, for one
    // made before it had readings).
    void setMeasurementTime(int a, int m, const QDateTime& time);

    // ---- Settings and picture ----
    void setSettings(int a, int m, const MeasurementSettings& settings);
    void setPicture(int a, int m, const QImage& picture);
    // Sets the pictures of several Measurements of Archive a at once, by a
    // function that changes its list of Measurements' pictures only and
    // returns how many it changed.
    int changePictures(int a, const std::function<int(QList<Measurement>&)>& change);

    // ---- Test records ----
    // Every Measurement has a record, kept by its identity, so it follows
    // the Measurement through every move; an empty one until set.
    TestRecord record(int a, int m) const;
    QList<TestRecord> recordsOf(int a) const;
    // By position, for files and exports.
    StoreRecords records() const;
    void setRecord(int a, int m, const TestRecord& record);

    // ---- Whole store ----
    // The store becomes `archives`, with its first Measurement current (the
    // user's choice: the settings panel follows). `saved`: nothing in it is
    // unsaved; `file`: the data file it now equals (empty: none).
    // `ids` gives the Archives back the identities they had (when it fits
    // them); else they get new ones. `records` by position.
    void replaceAll(const QList<Archive>& archives, bool saved, const QString& file = QString(),
                    const QList<ArchiveIds>& ids = {}, const StoreRecords& records = {});
    // Appends the Archives of the data file `file` and makes the first
    // Measurement of the store current. An empty store then equals that
    // file; Archives added to others make a store that no one file holds, so
    // a save never overwrites the file with both. Unsaved changes stay unsaved.
    // `ids` and `records` as for replaceAll.
    void appendArchives(const QList<Archive>& archives, const QString& file = QString(),
                        const QList<ArchiveIds>& ids = {}, const StoreRecords& records = {});
    // The store was written to `file`, which it now equals.
    void markSaved(const QString& file);

signals:
    // Archives or Measurements were added, removed, moved or replaced.
    void structureChanged();
    // One item's name; m -1 for the Archive's own.
    void nameChanged(int a, int m);
    void currentChanged(ArchiveStore::Cause cause);
    // Readings `from` .. end were appended to Measurement (a, m).
    void readingsAppended(int a, int m, int from);
    // Readings of (a, m) were removed or put back: numbers, statistics and
    // charts change.
    void readingsChanged(int a, int m);
    // Only marks changed: the rows' colours.
    void marksChanged(int a, int m);
    void settingsChanged(int a, int m);
    // The test record of (a, m).
    void recordChanged(int a, int m);
    // The picture of (a, m); m -1: pictures of any of Archive a's Measurements.
    void pictureChanged(int a, int m);
    // Any change a save would keep (the recovery copy follows these).
    void contentChanged();
    void modifiedChanged(bool modified);
    void fileChanged(const QString& file);

private:
    Measurement* measurementAt(int a, int m);
    void touch();
    ArchiveIds newIds(const Archive& archive);
    // Keeps the records of Archive ids' Measurements, by position; drops
    // them again.
    void keepRecords(const ArchiveIds& ids, const QList<TestRecord>& records);
    void dropRecords(const ArchiveIds& ids);
    // The first Measurement of the first Archive current, or nothing when
    // that Archive has none; said as the user's choice.
    void makeFirstCurrent();

    QList<Archive> m_archives;
    // One entry per Archive, in the same order.
    QList<ArchiveIds> m_ids;
    // The records that hold anything, by Measurement identity.
    QHash<quint64, TestRecord> m_records;
    quint64 m_lastId = 0;
    int m_currentArchive = -1;
    int m_currentMeasurement = -1;
    bool m_modified = false;
    QString m_file;
};

Q_DECLARE_METATYPE(ArchiveStore::Cause)
