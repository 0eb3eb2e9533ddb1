// The user's changes to the archive store, each one a step that can be taken
// back and done again (Qt's undo stack), and the unsaved state that follows
// from them.
//
// Every command of the window that changes the data goes through here; the
// store's own methods stay for what is not undone step by step: live
// readings and a restored recovery copy. Such a change off the stack makes
// the saved state unreachable by undo, so the store counts as unsaved when
// the stack is away from its saved step with a change of the data between
// (marks are not kept in files), or after any change off the stack since the
// save.
#pragma once

#include "ArchiveStore.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class StoreCommand;

class StoreEdits : public QObject
{
    Q_OBJECT

public:
    explicit StoreEdits(ArchiveStore& store, QObject* parent = nullptr);
    // The stack's last signals (it clears itself as it goes) reach nothing:
    // the store may be gone already when its owner deletes its children.
    ~StoreEdits() override;

    ArchiveStore& store() { return m_store; }
    QUndoStack& stack() { return m_stack; }

    // Asked before an undo that would also remove readings the step did not
    // make (live readings that went into what it added, for instance); true
    // goes on. Without one such an undo is refused.
    void setConfirm(std::function<bool(const QString& question)> confirm) { m_confirm = std::move(confirm); }

    // Undo and redo of one step; false when there was none, or the user said
    // no.
    bool undo();
    bool redo();
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }

    // ---- Tree ----
    // Adds an Archive at the end, made current with `makeCurrent`; returns its
    // index. `text` names the step ("新建档案", a transfer …).
    int addArchive(const Archive& archive, const QString& text, bool makeCurrent = true);
    // Appends a Measurement to Archive a and makes it current; -1 when a
    // names no Archive.
    int insertMeasurement(int a, const Measurement& measurement);
    void removeArchive(int a);
    void removeMeasurement(int a, int m);
    bool moveArchiveUp(int a);
    bool moveMeasurementUp(int a, int m);
    void renameArchive(int a, const QString& name);
    void renameMeasurement(int a, int m, const QString& name);

    // ---- Readings ----
    int removeReadings(int a, int m, const QVector<int>& indices);
    int removeMarkedReadings(int a, int m);
    void markReadings(int a, int m, const QList<int>& indices);
    void unmarkReadings(int a, int m, const QList<int>& indices);
    void unmarkAllReadings(int a, int m);

    // ---- Settings and pictures ----
    void setSettings(int a, int m, const MeasurementSettings& settings, const QString& text);
    void setPicture(int a, int m, const QImage& picture, const QString& text);
    // A Measurement's test record; `text` names the step (empty: "编辑记录").
    // `typing` (non-zero) names a run of typing in one field: the changes of
    // one run on one Measurement, one after the other, are one step.
    void setRecord(int a, int m, const TestRecord& record, const QString& text = QString(), int typing = 0);
    // The pictures of several of Archive a's Measurements at once, as
    // ArchiveStore::changePictures; one step.
    int changePictures(int a, const std::function<int(QList<Measurement>&)>& change, const QString& text);

    // ---- Files ----
    // An opened file's Archives with their records: in place of the store's
    // (`clear`), the store then equal to the file, or after them. One step.
    void open(const QList<Archive>& archives, const QString& file, bool clear, const StoreRecords& records = {});
    // The store as a file holds it, with nothing before it to take back (the
    // file given at start).
    void startWith(const QList<Archive>& archives, const QString& file, const StoreRecords& records = {});
    // A recovery copy of unsaved work in place of the store: nothing before it
    // can be taken back, and no file holds it.
    void restoreCopy(const QList<Archive>& archives, const StoreRecords& records = {});
    // The store was written to `file`: this is the saved step.
    void saved(const QString& file);

    // Whether a command is being done or undone now (changes of the store
    // then belong to the stack).
    bool applying() const { return m_applying > 0; }

private:
    friend class StoreCommand;
    void push(StoreCommand* command);
    // One step setting (or clearing) the marks of `indices` whose mark
    // differs; none when none does.
    void pushMarks(int a, int m, const QList<int>& indices, bool mark, const QString& text);
    void offStackChange();
    void updateModified();

    ArchiveStore& m_store;
    QUndoStack m_stack;
    std::function<bool(const QString&)> m_confirm;
    int m_applying = 0;
};
