// Pins down the store's undoable changes without a window: every change of
// the store's data is a step that undo takes back to the store exactly as it
// was and redo brings back exactly (one row per user action, and a row for
// every method of the store that changes it); the unsaved state across
// saves, marks, live readings and undo; the question before an undo that
// would remove live readings; steps that find their items after live
// readings moved them.
#include "ArchiveStore.h"
#include "StoreEdits.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

MeasureData_T reading(float value, bool marked = false)
{
    MeasureData_T r;
    r.value = value;
    r.unit = 1;
    r.marked = marked;
    r.text = QString::number(value);
    r.time = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(int(value));
    return r;
}

Measurement measurement(const QString& name, int readings, float from = 400)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    m.unit = 1;
    m.upperLimit = 600;
    m.lowerLimit = 300;
    for (int i = 0; i < readings; ++i)
        m.readings.append(reading(from + float(i)));
    return m;
}

QImage picture(Qt::GlobalColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A: a0 (10 readings, 2 and 3 marked, a picture), a1 (3), a2 (empty);
// B: b0 (2). Records: a1 and b0 (records() by position).
QList<Archive> fixture()
{
    Archive a;
    a.name = QStringLiteral("A");
    a.createTime = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
    a.measurements = {measurement(QStringLiteral("a0"), 10), measurement(QStringLiteral("a1"), 3, 500),
                      measurement(QStringLiteral("a2"), 0)};
    a.measurements[0].readings[2].marked = true;
    a.measurements[0].readings[3].marked = true;
    a.measurements[0].picture = picture(Qt::red);
    Archive b;
    b.name = QStringLiteral("B");
    b.createTime = a.createTime;
    b.measurements = {measurement(QStringLiteral("b0"), 2, 700)};
    return {a, b};
}

// Everything a file or a view could show of the store, and its file.
QStringList describe(const ArchiveStore& store)
{
    QStringList lines{QStringLiteral("file ") + store.file()};
    for (int a = 0; a < store.archiveCount(); ++a) {
        const Archive& archive = store.archives().at(a);
        lines << QStringLiteral("archive %1 %2").arg(archive.name, archive.createTime.toString(Qt::ISODate));
        for (int i = 0; i < archive.measurements.size(); ++i) {
            const Measurement& m = archive.measurements.at(i);
            lines << QStringLiteral("  record ") + testRecordValues(store.record(a, i)).join(QLatin1Char('|'));
            lines << QStringLiteral("  measurement %1 %2 %3/%4/%5/%6/%7 %8..%9 picture %10")
                         .arg(m.name, m.time.toString(Qt::ISODate))
                         .arg(m.scale)
                         .arg(m.material)
                         .arg(m.unit)
                         .arg(m.impactDevice)
                         .arg(m.impactDirection)
                         .arg(m.lowerLimit)
                         .arg(m.upperLimit)
                         .arg(m.picture.isNull() ? QStringLiteral("none") : QString::number(m.picture.pixel(0, 0), 16));
            for (const MeasureData_T& r : m.readings)
                lines << QStringLiteral("    %1 %2 %3 %4 %5 %6 %7")
                             .arg(r.value)
                             .arg(r.isNumber)
                             .arg(r.isDashed)
                             .arg(r.unit)
                             .arg(r.marked)
                             .arg(r.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), r.text);
        }
    }
    return lines;
}

TestRecord record(const QString& sample)
{
    TestRecord r;
    r.sampleId = sample;
    r.customer = QStringLiteral("Nolvar Steel");
    r.standard = TestStandard::Iso16859_1;
    r.notes = sample + QStringLiteral(" notes");
    return r;
}

StoreRecords records()
{
    return {{TestRecord(), record(QStringLiteral("S-a1")), TestRecord()}, {record(QStringLiteral("S-b0"))}};
}

QList<Archive> otherFile()
{
    Archive c;
    c.name = QStringLiteral("C");
    c.measurements = {measurement(QStringLiteral("c0"), 4, 800)};
    return {c};
}

// One user action through the edits.
struct EditCase {
    const char* name;
    std::function<void(StoreEdits&)> act;
    bool changesData = true;
};

QVector<EditCase> editCases()
{
    MeasurementSettings synced;
    synced.scale = 1;
    synced.material = 3;
    synced.unit = 1;
    synced.impactDevice = 2;
    synced.impactDirection = 4;
    synced.upperLimit = 650;
    synced.lowerLimit = 350;
    return {
        {"new Archive", [](StoreEdits& e) { e.addArchive(otherFile().first(), QStringLiteral("new")); }},
        {"transfer", [](StoreEdits& e) { e.addArchive(otherFile().first(), QStringLiteral("read"), false); }},
        {"insert Measurement", [](StoreEdits& e) { e.insertMeasurement(1, measurement(QStringLiteral("n"), 0)); }},
        {"delete Archive", [](StoreEdits& e) { e.removeArchive(0); }},
        {"delete Measurement", [](StoreEdits& e) { e.removeMeasurement(0, 1); }},
        {"delete the first Measurement", [](StoreEdits& e) { e.removeMeasurement(0, 0); }},
        {"move Archive up", [](StoreEdits& e) { QVERIFY(e.moveArchiveUp(1)); }},
        {"move Measurement up", [](StoreEdits& e) { QVERIFY(e.moveMeasurementUp(0, 2)); }},
        {"rename Archive", [](StoreEdits& e) { e.renameArchive(1, QStringLiteral("renamed")); }},
        {"rename Measurement", [](StoreEdits& e) { e.renameMeasurement(0, 2, QStringLiteral("renamed")); }},
        {"delete readings",
         [](StoreEdits& e) {
             QCOMPARE(e.removeReadings(0, 0, {9, 1, 1, 4, 42, 0}), 4);
         }},
        {"delete marked readings", [](StoreEdits& e) { QCOMPARE(e.removeMarkedReadings(0, 0), 2); }},
        {"mark",
         [](StoreEdits& e) {
             e.markReadings(0, 0, {3, 5, 5, 7});
         },
         false},
        {"unmark",
         [](StoreEdits& e) {
             e.unmarkReadings(0, 0, {1, 2});
         },
         false},
        {"unmark all", [](StoreEdits& e) { e.unmarkAllReadings(0, 0); }, false},
        {"sync info", [synced](StoreEdits& e) { e.setSettings(0, 1, synced, QStringLiteral("sync")); }},
        {"import picture", [](StoreEdits& e) { e.setPicture(0, 1, picture(Qt::blue), QStringLiteral("import")); }},
        {"delete picture", [](StoreEdits& e) { e.setPicture(0, 0, QImage(), QStringLiteral("delete")); }},
        {"sync pictures",
         [](StoreEdits& e) {
             QCOMPARE(e.changePictures(
                          0,
                          [](QList<Measurement>& list) {
                              list[0].picture = picture(Qt::green);
                              list[2].picture = picture(Qt::yellow);
                              return 2;
                          },
                          QStringLiteral("sync")),
                      2);
         }},
        {"sync one picture",
         [](StoreEdits& e) {
             e.changePictures(
                 1,
                 [](QList<Measurement>& list) {
                     list[0].picture = picture(Qt::cyan);
                     return 1;
                 },
                 QStringLiteral("sync"));
         }},
        {"edit a record", [](StoreEdits& e) { e.setRecord(0, 2, record(QStringLiteral("S-a2"))); }},
        {"clear a record", [](StoreEdits& e) { e.setRecord(1, 0, TestRecord()); }},
        {"open, clearing", [](StoreEdits& e) { e.open(otherFile(), QStringLiteral("c.dat"), true); }},
        {"open, clearing, with records",
         [](StoreEdits& e) {
             e.open(otherFile(), QStringLiteral("c.dat"), true, {{record(QStringLiteral("S-c0"))}});
         }},
        {"open, appending", [](StoreEdits& e) { e.open(otherFile(), QStringLiteral("c.dat"), false); }},
        {"open, appending, with records",
         [](StoreEdits& e) {
             e.open(otherFile(), QStringLiteral("c.dat"), false, {{record(QStringLiteral("S-c0"))}});
         }},
    };
}

// How each method of the store that changes it is covered: by the row of
// editCases() whose step uses it, or why it is no step of its own.
const QMap<QString, QString>& coverage()
{
    static const QMap<QString, QString> rows{
        {"addArchive", "new Archive"},
        {"insertArchive", "delete Archive"},  // its undo
        {"insertMeasurement", "insert Measurement"},
        {"removeArchive", "delete Archive"},
        {"removeMeasurement", "delete Measurement"},
        {"moveArchiveUp", "move Archive up"},
        {"moveMeasurementUp", "move Measurement up"},
        {"renameArchive", "rename Archive"},
        {"renameMeasurement", "rename Measurement"},
        {"removeReadings", "delete readings"},
        {"insertReadings", "delete readings"},  // its undo
        {"removeMarkedReadings", "delete marked readings"},
        {"markReadings", "mark"},
        {"unmarkReadings", "unmark"},
        {"unmarkAllReadings", "unmark all"},
        {"setSettings", "sync info"},
        {"setPicture", "import picture"},
        {"changePictures", "sync pictures"},
        {"setRecord", "edit a record"},
        {"replaceAll", "open, clearing"},
        {"appendArchives", "open, appending"},
        {"setFile", "open, appending"},  // its undo gives the file back
        // Not steps: live readings go off the stack (appendReading, and
        // setMeasurementTime for a Measurement's first one); the current
        // item, the unsaved state and the saved file are no data.
        {"appendReading", "-"},
        {"setMeasurementTime", "-"},
        {"setCurrent", "-"},
        {"setModified", "-"},
        {"markSaved", "-"},
    };
    return rows;
}

}  // namespace

class TestStoreEdits : public QObject
{
    Q_OBJECT

private slots:
    void everyStoreChangeHasAStep();
    void undoAndRedoAreExact_data();
    void undoAndRedoAreExact();
    void unsavedState();
    void undoAsksBeforeRemovingLiveReadings_data();
    void undoAsksBeforeRemovingLiveReadings();
    void stepsFindTheirItemsAfterLiveChanges();
    void goesAfterItsStore();

private:
    void load(ArchiveStore& store) { store.replaceAll(fixture(), true, QStringLiteral("a.dat"), {}, records()); }
};

void TestStoreEdits::everyStoreChangeHasAStep()
{
    // The store's public methods that change it: not const, declared before
    // its signals.
    const QString source = QString::fromLocal8Bit(qgetenv("QH_SOURCE_DIR"));
    QVERIFY2(!source.isEmpty(), "QH_SOURCE_DIR names the source tree");
    QFile header(source + QStringLiteral("/workbench/store/ArchiveStore.h"));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    const int from = text.indexOf(QLatin1String("class ArchiveStore"));
    const int to = text.indexOf(QLatin1String("signals:"), from);
    QVERIFY(from >= 0 && to > from);
    const QString publicPart = text.mid(from, to - from);
    static const QRegularExpression method(QStringLiteral(R"(^\s+(?:void|int|bool)\s+(\w+)\(([^;]*);)"),
                                           QRegularExpression::MultilineOption);
    QStringList mutators;
    for (auto it = method.globalMatch(publicPart); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(2).contains(QLatin1String(") const")))
            mutators << match.captured(1);
    }
    QVERIFY(mutators.size() >= 20);
    QStringList rows;
    for (const EditCase& c : editCases())
        rows << QString::fromLatin1(c.name);
    for (const QString& mutator : mutators) {
        QVERIFY2(coverage().contains(mutator), qPrintable(mutator + QStringLiteral(" has no step")));
        const QString row = coverage().value(mutator);
        QVERIFY2(row == QLatin1String("-") || rows.contains(row), qPrintable(row));
    }
}

void TestStoreEdits::undoAndRedoAreExact_data()
{
    QTest::addColumn<int>("which");
    const QVector<EditCase> cases = editCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TestStoreEdits::undoAndRedoAreExact()
{
    QFETCH(int, which);
    const EditCase edit = editCases().at(which);
    ArchiveStore store;
    load(store);
    StoreEdits edits(store);
    const QStringList before = describe(store);
    QVERIFY(!store.isModified());

    edit.act(edits);
    if (QTest::currentTestFailed())
        return;
    const QStringList after = describe(store);
    QVERIFY(after != before);
    QCOMPARE(edits.stack().count(), 1);
    const bool opened = QString::fromLatin1(edit.name).startsWith(QLatin1String("open, clearing"));
    // An opened file is saved as it is; marks are no unsaved change.
    QCOMPARE(store.isModified(), edit.changesData && !opened);

    QVERIFY(edits.undo());
    QCOMPARE(describe(store), before);
    QCOMPARE(store.isModified(), opened);
    QVERIFY(edits.redo());
    QCOMPARE(describe(store), after);
    QVERIFY(edits.undo());
    QCOMPARE(describe(store), before);
    // Twice round, for steps that keep what they took back.
    QVERIFY(edits.redo());
    QCOMPARE(describe(store), after);
}

void TestStoreEdits::unsavedState()
{
    ArchiveStore store;
    load(store);
    StoreEdits edits(store);
    QSignalSpy modified(&store, &ArchiveStore::modifiedChanged);

    edits.markReadings(0, 1, {0});
    QVERIFY(!store.isModified());
    edits.removeReadings(0, 1, {2});
    QVERIFY(store.isModified());
    QVERIFY(edits.undo());
    QVERIFY2(store.isModified() == false, "back at the saved step, a mark between is no change");
    QVERIFY(edits.redo());
    QVERIFY(store.isModified());

    edits.saved(QStringLiteral("a.dat"));
    QVERIFY(!store.isModified());
    QVERIFY(edits.undo());
    QVERIFY(store.isModified());
    QVERIFY(edits.redo());
    QVERIFY(!store.isModified());

    // A live reading is on no step: nothing gets back to the saved state
    // until the next save.
    store.appendReading(0, 1, reading(555));
    QVERIFY(store.isModified());
    QVERIFY(edits.undo());
    QVERIFY(store.isModified());
    QVERIFY(edits.redo());
    QVERIFY(store.isModified());
    edits.saved(QStringLiteral("a.dat"));
    QVERIFY(!store.isModified());

    // A branch away from the saved step loses it for good.
    edits.renameArchive(0, QStringLiteral("x"));
    QVERIFY(edits.undo());
    QVERIFY(!store.isModified());
    QVERIFY(edits.undo());
    QVERIFY(store.isModified());
    edits.renameArchive(1, QStringLiteral("y"));
    QVERIFY(edits.undo());
    QVERIFY(store.isModified());

    // A restored copy is unsaved work with nothing to take back.
    edits.restoreCopy(fixture());
    QVERIFY(store.isModified());
    QVERIFY(!edits.stack().canUndo());
    QVERIFY(!edits.undo());
    QVERIFY(modified.count() > 0);

    // A file given at start is the saved state, with nothing before it.
    edits.startWith(otherFile(), QStringLiteral("c.dat"));
    QVERIFY(!store.isModified());
    QVERIFY(!edits.stack().canUndo());
    QCOMPARE(store.file(), QStringLiteral("c.dat"));
}

void TestStoreEdits::undoAsksBeforeRemovingLiveReadings_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("a new Measurement") << "insert";
    QTest::newRow("a transfer's Archive") << "transfer";
    QTest::newRow("an opened file") << "open";
}

void TestStoreEdits::undoAsksBeforeRemovingLiveReadings()
{
    QFETCH(QString, step);
    ArchiveStore store;
    load(store);
    StoreEdits edits(store);
    const QStringList before = describe(store);
    // The step, then three live readings into what it added.
    int a = 0;
    int m = 0;
    if (step == QLatin1String("insert")) {
        m = edits.insertMeasurement(0, measurement(QStringLiteral("new"), 0));
    } else if (step == QLatin1String("transfer")) {
        a = edits.addArchive(otherFile().first(), QStringLiteral("read"), false);
    } else {
        edits.open(otherFile(), QStringLiteral("c.dat"), true);
    }
    for (int i = 0; i < 3; ++i)
        store.appendReading(a, m, reading(900 + float(i)));
    const QStringList withLive = describe(store);

    QStringList questions;
    bool answer = false;
    edits.setConfirm([&](const QString& question) {
        questions << question;
        return answer;
    });
    QVERIFY(!edits.undo());
    QCOMPARE(describe(store), withLive);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(QLatin1String(" 3 ")), qPrintable(questions.first()));

    answer = true;
    QVERIFY(edits.undo());
    QCOMPARE(describe(store), before);
    QVERIFY(edits.redo());
    QCOMPARE(describe(store), withLive);
    // What the redo brought back is the step's own now: no second question.
    QVERIFY(edits.undo());
    QCOMPARE(questions.size(), 2);

    // Without anyone to ask, such an undo is refused.
    QVERIFY(edits.redo());
    store.appendReading(a, m, reading(950));
    edits.setConfirm({});
    QVERIFY(!edits.undo());
}

void TestStoreEdits::stepsFindTheirItemsAfterLiveChanges()
{
    ArchiveStore store;
    load(store);
    StoreEdits edits(store);
    edits.renameMeasurement(0, 1, QStringLiteral("renamed"));
    edits.removeReadings(0, 1, {0});
    edits.removeMeasurement(0, 2);
    // Live readings in another unit put a Measurement in front of them.
    store.insertMeasurement(0, measurement(QStringLiteral("live"), 1, 20), 0);
    QVERIFY(edits.undo());  // a2 back after a1, its neighbour above
    QCOMPARE(store.archive(0)->measurements.at(3).name, QStringLiteral("a2"));
    QVERIFY(edits.undo());
    QCOMPARE(store.archive(0)->measurements.at(2).readings.size(), 3);
    QCOMPARE(store.archive(0)->measurements.at(0).readings.size(), 1);
    QVERIFY(edits.undo());
    QCOMPARE(store.archive(0)->measurements.at(2).name, QStringLiteral("a1"));
    QCOMPARE(store.archive(0)->measurements.at(0).name, QStringLiteral("live"));

    // Gone with a restored copy: a step that finds nothing changes nothing.
    edits.renameArchive(1, QStringLiteral("x"));
    const quint64 b = store.archiveId(1);
    store.removeArchive(1);
    QCOMPARE(store.archiveIndex(b), -1);
    const QStringList now = describe(store);
    QVERIFY(edits.undo());
    QCOMPARE(describe(store), now);
}

void TestStoreEdits::goesAfterItsStore()
{
    // As in the window: the store is created first, so its owner deletes it
    // first; the stack, which clears itself as it goes, must not reach it
    // then. This test runs under the sanitizers too (it carries their label),
    // where any touch of the store after it is gone fails the run.
    auto* owner = new QObject;
    auto* store = new ArchiveStore(owner);
    load(*store);
    auto* edits = new StoreEdits(*store, owner);
    edits->renameArchive(0, QStringLiteral("x"));
    edits->renameArchive(1, QStringLiteral("y"));
    QVERIFY(edits->undo());
    QCOMPARE(edits->stack().index(), 1);
    delete owner;
}

QTEST_MAIN(TestStoreEdits)
#include "tst_storeedits.moc"
