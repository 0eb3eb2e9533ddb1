// Pins down the archive store without a window: which item is current after
// each change of the tree's structure, what each change says by its signals,
// the unsaved state (marks leave it alone), the data file the store equals,
// and reading removal in one pass.
#include "ArchiveStore.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a Measurement with the given name and readings whose values count up from zero, so a
// reading can be told by its value; with readings = 3 the values are 0, 1 and 2.
Measurement measurement(const QString& name, int readings = 0)
{
    Measurement m;
    m.name = name;
    for (int i = 0; i < readings; ++i) {
        MeasureData_T r;
        r.value = float(i);
        m.readings.append(r);
    }
    return m;
}

// Archive A holding a0, a1, a2 and Archive B holding b0.
QList<Archive> twoArchives()
{
    Archive a;
    a.name = QStringLiteral("A");
    a.measurements = {measurement(QStringLiteral("a0")), measurement(QStringLiteral("a1")),
                      measurement(QStringLiteral("a2"))};
    Archive b;
    b.name = QStringLiteral("B");
    b.measurements = {measurement(QStringLiteral("b0"))};
    return {a, b};
}

// Gives the name of the current Measurement, or the current Archive's name when only an Archive is
// current, or an empty string when nothing is; rows compare against this, so "" means nothing is
// current.
QString currentName(const ArchiveStore& store)
{
    if (const Measurement* m = store.current())
        return m->name;
    if (const Archive* a = store.archive(store.currentArchive()))
        return a->name;
    return QString();
}

}  // namespace

// Each slot builds its own store, so nothing carries from one test to the next; each _data slot
// feeds rows to the slot of the same name.
class TestArchiveStore : public QObject
{
    Q_OBJECT

private slots:
    void currentFollowsStructure_data();
    void currentFollowsStructure();
    void setCurrentSaysOnlyChanges();
    void unsavedState();
    void fileFollowsStore_data();
    void fileFollowsStore();
    void removeReadings_data();
    void removeReadings();
    void readingSignalsNameTheirMeasurement();
    void changePicturesMarksUnsaved_data();
    void changePicturesMarksUnsaved();
};

// After each change the same Archive or Measurement is current wherever it
// now sits, or nothing when it went.
void TestArchiveStore::currentFollowsStructure_data()
{
    // archive and measurement name the item made current before the change; change is a command
    // word followed by one or two indices.
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("current");     // name of the current item afterwards
    QTest::addColumn<int>("currentSignals");  // currentChanged emitted by the change

    // a2 sits at index 2, and removing a0 moves it to index 1, yet a2 stays current and no
    // currentChanged is emitted, because the same item is still current.
    QTest::newRow("remove an earlier Measurement") << 0 << 2 << "removeMeasurement 0 0"
                                                   << "a2" << 0;
    // Removing the current Measurement leaves nothing current at all, not even its Archive A, and
    // says so with one currentChanged.
    QTest::newRow("remove the current Measurement") << 0 << 1 << "removeMeasurement 0 1"
                                                    << "" << 1;
    QTest::newRow("remove a later Measurement") << 0 << 1 << "removeMeasurement 0 2"
                                                << "a1" << 0;
    QTest::newRow("remove the current's Archive") << 0 << 1 << "removeArchive 0"
                                                  << "" << 1;
    // Removing A makes B the first Archive, so b0 moves from (1, 0) to (0, 0) and stays current
    // without a signal.
    QTest::newRow("remove an earlier Archive") << 1 << 0 << "removeArchive 0"
                                               << "b0" << 0;
    QTest::newRow("move the current up") << 0 << 2 << "moveMeasurementUp 0 2"
                                         << "a2" << 0;
    // Moving a2 up swaps it with the current a1, which lands at index 2 and stays current.
    QTest::newRow("move the one below up") << 0 << 1 << "moveMeasurementUp 0 2"
                                           << "a1" << 0;
    QTest::newRow("move the current's Archive up") << 1 << 0 << "moveArchiveUp 1"
                                                   << "b0" << 0;
    // Inserting at index 0 pushes a1 from index 1 to 2; a1 is still current.
    QTest::newRow("insert before the current") << 0 << 1 << "insertMeasurement 0 0"
                                               << "a1" << 0;
    QTest::newRow("insert after the current") << 0 << 1 << "insertMeasurement 0 2"
                                              << "a1" << 0;
    // Renaming the current Measurement changes what currentName gives but not which item is
    // current, so no currentChanged.
    QTest::newRow("rename") << 0 << 1 << "renameMeasurement 0 1"
                            << "renamed" << 0;
}

void TestArchiveStore::currentFollowsStructure()
{
    QFETCH(int, archive);
    QFETCH(int, measurement);
    QFETCH(QString, change);
    QFETCH(QString, current);
    QFETCH(int, currentSignals);

    // replaceAll with true loads the Archives as saved; setCurrent runs before the spies exist, so
    // its own signal is not counted.
    ArchiveStore store;
    store.replaceAll(twoArchives(), true);
    store.setCurrent(archive, measurement);
    QSignalSpy currents(&store, &ArchiveStore::currentChanged);
    QSignalSpy structure(&store, &ArchiveStore::structureChanged);
    QSignalSpy names(&store, &ArchiveStore::nameChanged);

    // words.value(2) is an empty string for the one-index commands, and toInt turns it into 0,
    // which those commands never read.
    const QStringList words = change.split(QLatin1Char(' '));
    const int a = words.at(1).toInt();
    const int m = words.value(2).toInt();
    // insertMeasurement must return the index it inserted at; ::measurement reaches the helper
    // because the fetched int named measurement hides it.
    if (words.first() == QLatin1String("removeMeasurement"))
        store.removeMeasurement(a, m);
    else if (words.first() == QLatin1String("removeArchive"))
        store.removeArchive(a);
    else if (words.first() == QLatin1String("moveMeasurementUp"))
        QVERIFY(store.moveMeasurementUp(a, m));
    else if (words.first() == QLatin1String("moveArchiveUp"))
        QVERIFY(store.moveArchiveUp(a));
    else if (words.first() == QLatin1String("insertMeasurement"))
        QCOMPARE(store.insertMeasurement(a, ::measurement(QStringLiteral("new")), m), m);
    else if (words.first() == QLatin1String("renameMeasurement"))
        store.renameMeasurement(a, m, QStringLiteral("renamed"));

    QCOMPARE(currentName(store), current);
    QCOMPARE(currents.count(), currentSignals);
    // A rename changes a name only; everything else changes the structure.
    const bool rename = words.first().startsWith(QLatin1String("rename"));
    QCOMPARE(structure.count(), rename ? 0 : 1);
    QCOMPARE(names.count(), rename ? 1 : 0);
    // Every change in the rows, rename included, leaves the store unsaved.
    QVERIFY(store.isModified());
}

void TestArchiveStore::setCurrentSaysOnlyChanges()
{
    ArchiveStore store;
    store.replaceAll(twoArchives(), true);
    // replaceAll makes the first Measurement of the first Archive current.
    QCOMPARE(currentName(store), QStringLiteral("a0"));
    QSignalSpy currents(&store, &ArchiveStore::currentChanged);

    // Setting the item that is already current emits nothing, unless the last argument of
    // setCurrent asks for the signal anyway, as the next call does.
    store.setCurrent(0, 0);
    QCOMPARE(currents.count(), 0);
    QVERIFY(store.isCurrent(0, 0));
    QVERIFY(!store.isCurrent(0, -1));
    QVERIFY(!store.isCurrent(1, 0));
    store.setCurrent(0, 0, ArchiveStore::Cause::User, true);
    QCOMPARE(currents.count(), 1);
    // The Cause given to setCurrent comes back as the first argument of currentChanged.
    store.setCurrent(1, -1, ArchiveStore::Cause::Program);
    QCOMPARE(currents.count(), 2);
    QCOMPARE(currents.last().at(0).value<ArchiveStore::Cause>(), ArchiveStore::Cause::Program);
    // A Measurement index of -1 makes only the Archive current, so current() is null while
    // currentName falls back to B.
    QCOMPARE(store.current(), nullptr);
    QCOMPARE(currentName(store), QStringLiteral("B"));
    // An Archive is current, but no Measurement is.
    QVERIFY(!store.isCurrent(1, -1));
    // Indices that name nothing make nothing current.
    store.setCurrent(1, 5);
    // The Measurement index 5 names nothing in B, but the Archive index still does, so B stays
    // current alone.
    QCOMPARE(currentName(store), QStringLiteral("B"));
    // Archive 7 does not exist, so neither an Archive nor a Measurement is current and both
    // indices read -1.
    store.setCurrent(7, 0);
    QCOMPARE(store.currentArchive(), -1);
    QCOMPARE(store.currentMeasurementIndex(), -1);
    // None of the changes of current above marks the store unsaved.
    QVERIFY(!store.isModified());
}

void TestArchiveStore::unsavedState()
{
    ArchiveStore store;
    // The spies are in place before the load, so the counts below also show that replaceAll with
    // true emits neither modifiedChanged nor contentChanged.
    QSignalSpy modified(&store, &ArchiveStore::modifiedChanged);
    QSignalSpy content(&store, &ArchiveStore::contentChanged);
    store.replaceAll(twoArchives(), true);
    QVERIFY(!store.isModified());

    // Marks are not kept in files.
    store.markReadings(0, 0, {0});
    store.unmarkAllReadings(0, 0);
    QVERIFY(!store.isModified());
    QCOMPARE(content.count(), 0);

    MeasureData_T reading;
    // Appending a reading is the first real edit: one modifiedChanged and one contentChanged.
    store.appendReading(0, 0, reading);
    QVERIFY(store.isModified());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(content.count(), 1);
    // Saving under a name returns the store to the saved state.
    store.markSaved(QStringLiteral("a.dat"));
    QVERIFY(!store.isModified());

    // A file appended to saved Archives: the store is no one file, but its
    // parts are all in files.
    store.appendArchives(twoArchives());
    QVERIFY(!store.isModified());
    // Two loaded Archives plus two appended give 4.
    QCOMPARE(store.archiveCount(), 4);
    // Unsaved changes stay unsaved when a file's Archives join them.
    store.renameArchive(0, QStringLiteral("X"));
    // The count is taken after the rename, so the one more signal comes from appendArchives alone.
    const int before = content.count();
    store.appendArchives(twoArchives());
    QVERIFY(store.isModified());
    QCOMPARE(content.count(), before + 1);
    // An empty store takes on the file.
    ArchiveStore empty;
    // An empty list loaded as unsaved still counts as modified; appending a file then makes the
    // store that file, saved, with a0 current.
    empty.replaceAll({}, false);
    QVERIFY(empty.isModified());
    empty.appendArchives(twoArchives());
    QVERIFY(!empty.isModified());
    QCOMPARE(currentName(empty), QStringLiteral("a0"));

    // A restored copy is unsaved work, yet nothing new to copy.
    ArchiveStore restored;
    QSignalSpy restoredContent(&restored, &ArchiveStore::contentChanged);
    // With false the copy loads unsaved, yet emits no contentChanged.
    restored.replaceAll(twoArchives(), false);
    QVERIFY(restored.isModified());
    QCOMPARE(restoredContent.count(), 0);

    // Settings that differ are a change; the same ones are shown again only.
    QSignalSpy settings(&store, &ArchiveStore::settingsChanged);
    // The rename left the store unsaved; saving again lets the setSettings calls be judged on
    // their own.
    store.markSaved(QStringLiteral("b.dat"));
    // Settings taken from a0 itself are equal to its own, so settingsChanged is emitted once but
    // nothing becomes unsaved.
    store.setSettings(0, 0, MeasurementSettings::of(store.archives().at(0).measurements.at(0)));
    QVERIFY(!store.isModified());
    QCOMPARE(settings.count(), 1);
    MeasurementSettings s;
    s.unit = 2;
    s.upperLimit = 60;
    // These settings differ from a0's, so the store is unsaved and a0 carries the upper limit of
    // 60 afterwards.
    store.setSettings(0, 0, s);
    QVERIFY(store.isModified());
    QCOMPARE(store.archives().at(0).measurements.at(0).upperLimit, 60.0);
}

// The file the store equals follows every whole-store change; edits leave it
// (they are that file's unsaved changes), and only a change of name is said.
void TestArchiveStore::fileFollowsStore_data()
{
    // "empty" skips replaceAll and leaves the store as constructed.
    QTest::addColumn<QString>("start");  // "empty", "file" (from a.dat) or "no file"
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("file");  // the store's file afterwards
    QTest::addColumn<int>("fileSignals");

    QTest::newRow("opened in place of Archives of no file") << "no file"
                                                            << "replaceAll b.dat"
                                                            << "b.dat" << 1;
    QTest::newRow("opened in place of another file") << "file"
                                                     << "replaceAll b.dat"
                                                     << "b.dat" << 1;
    // Opening the same file again emits no fileChanged, since the name does not change.
    QTest::newRow("opened again") << "file"
                                  << "replaceAll a.dat"
                                  << "a.dat" << 0;
    // replaceAll with no name loads a restored copy, so the store equals no file and says so once.
    QTest::newRow("replaced by a restored copy") << "file"
                                                 << "replaceAll"
                                                 << "" << 1;
    QTest::newRow("file appended to an empty store") << "empty"
                                                     << "appendArchives b.dat"
                                                     << "b.dat" << 1;
    // Once a second file joins a file's Archives the store equals neither file, so its file
    // becomes empty.
    QTest::newRow("file appended to a file's Archives") << "file"
                                                        << "appendArchives b.dat"
                                                        << "" << 1;
    // Archives of no file stay of no file; the name does not change, so nothing is emitted.
    QTest::newRow("file appended to Archives of no file") << "no file"
                                                          << "appendArchives b.dat"
                                                          << "" << 0;
    QTest::newRow("saved under a new name") << "no file"
                                            << "markSaved c.dat"
                                            << "c.dat" << 1;
    QTest::newRow("saved under another name") << "file"
                                              << "markSaved c.dat"
                                              << "c.dat" << 1;
    QTest::newRow("saved over its file") << "file"
                                         << "markSaved a.dat"
                                         << "a.dat" << 0;
    // Edits keep the file: they are that file's unsaved changes.
    QTest::newRow("a reading appended") << "file"
                                        << "appendReading"
                                        << "a.dat" << 0;
    QTest::newRow("an Archive removed") << "file"
                                        << "removeArchive"
                                        << "a.dat" << 0;
    QTest::newRow("named by hand") << "no file"
                                   << "setFile d.dat"
                                   << "d.dat" << 1;
    QTest::newRow("named by hand as it is") << "file"
                                            << "setFile a.dat"
                                            << "a.dat" << 0;
}

void TestArchiveStore::fileFollowsStore()
{
    QFETCH(QString, start);
    QFETCH(QString, change);
    QFETCH(QString, file);
    QFETCH(int, fileSignals);

    ArchiveStore store;
    // "file" loads from a.dat, "no file" loads with no name, and "empty" loads nothing.
    if (start == QLatin1String("file"))
        store.replaceAll(twoArchives(), true, QStringLiteral("a.dat"));
    else if (start == QLatin1String("no file"))
        store.replaceAll(twoArchives(), true);
    // The starting file is checked before the spy exists, so loading is not counted.
    QCOMPARE(store.file(), start == QLatin1String("file") ? QStringLiteral("a.dat") : QString());
    QSignalSpy files(&store, &ArchiveStore::fileChanged);

    const QStringList words = change.split(QLatin1Char(' '));
    const QString name = words.value(1);
    // replaceAll gets !name.isEmpty(), so a named open loads as saved and an unnamed one as a
    // restored copy; an unknown command fails the row.
    if (words.first() == QLatin1String("replaceAll"))
        store.replaceAll(twoArchives(), !name.isEmpty(), name);
    else if (words.first() == QLatin1String("appendArchives"))
        store.appendArchives(twoArchives(), name);
    else if (words.first() == QLatin1String("markSaved"))
        store.markSaved(name);
    else if (words.first() == QLatin1String("appendReading"))
        store.appendReading(0, 0, MeasureData_T());
    else if (words.first() == QLatin1String("removeArchive"))
        store.removeArchive(0);
    else if (words.first() == QLatin1String("setFile"))
        store.setFile(name);
    else
        QFAIL(qPrintable(change));

    QCOMPARE(store.file(), file);
    QCOMPARE(files.count(), fileSignals);
    // fileChanged carries the new file name as its first argument.
    if (fileSignals > 0)
        QCOMPARE(files.last().at(0).toString(), file);
}

void TestArchiveStore::removeReadings_data()
{
    QTest::addColumn<QVector<int>>("indices");
    QTest::addColumn<QVector<int>>("left");  // values of the readings left

    // The six readings have values 0 to 5, so the values left show which were removed.
    QTest::newRow("in order") << QVector<int>{1, 2} << QVector<int>{0, 3, 4, 5};
    // 5, 0 and 3 remove one reading each, the second 5 removes nothing more, and 9 and -1 name no
    // reading, so 3 are removed and 1, 2 and 4 are left.
    QTest::newRow("any order, twice, past the end") << QVector<int>{5, 0, 5, 9, -1, 3} << QVector<int>{1, 2, 4};
    QTest::newRow("all") << QVector<int>{0, 1, 2, 3, 4, 5} << QVector<int>{};
    QTest::newRow("none that exist") << QVector<int>{6, 70} << QVector<int>{0, 1, 2, 3, 4, 5};
}

void TestArchiveStore::removeReadings()
{
    QFETCH(QVector<int>, indices);
    QFETCH(QVector<int>, left);

    Archive archive;
    archive.measurements = {measurement(QStringLiteral("m"), 6)};
    ArchiveStore store;
    store.replaceAll({archive}, true);
    QSignalSpy removed(&store, &ArchiveStore::readingsChanged);
    // removeReadings returns how many readings it removed.
    const int count = store.removeReadings(0, 0, indices);
    QVector<int> values;
    for (const MeasureData_T& r : store.archives().at(0).measurements.at(0).readings)
        values << int(r.value);
    QCOMPARE(values, left);
    QCOMPARE(count, 6 - left.size());
    // The whole pass emits one readingsChanged, or none and no unsaved state when nothing was
    // removed.
    QCOMPARE(removed.count(), count > 0 ? 1 : 0);
    QCOMPARE(store.isModified(), count > 0);
}

void TestArchiveStore::readingSignalsNameTheirMeasurement()
{
    ArchiveStore store;
    store.replaceAll(twoArchives(), true);
    QSignalSpy appended(&store, &ArchiveStore::readingsAppended);
    QSignalSpy marks(&store, &ArchiveStore::marksChanged);
    QSignalSpy pictures(&store, &ArchiveStore::pictureChanged);
    MeasureData_T reading;
    // readingsAppended carries the Archive, the Measurement and the new reading's index; the
    // second append lands at index 1.
    store.appendReading(0, 2, reading);
    store.appendReading(0, 2, reading);
    QCOMPARE(appended.count(), 2);
    QCOMPARE(appended.at(1), (QList<QVariant>{0, 2, 1}));
    // Nowhere to go: nothing happens.
    store.appendReading(-1, -1, reading);
    store.appendReading(0, 9, reading);
    QCOMPARE(appended.count(), 2);

    // marksChanged carries the Archive and the Measurement whose readings were marked.
    store.markReadings(0, 2, {1});
    QCOMPARE(marks.at(0), (QList<QVariant>{0, 2}));
    QVERIFY(store.archives().at(0).measurements.at(2).readings.at(1).marked);

    QImage picture(4, 4, QImage::Format_RGB32);
    // Setting the same picture twice emits pictureChanged both times.
    store.setPicture(1, 0, picture);
    store.setPicture(1, 0, picture);
    QCOMPARE(pictures.count(), 2);
    QCOMPARE(pictures.at(0), (QList<QVariant>{1, 0}));
    // Removing a picture that is not there is no change.
    store.setPicture(0, 0, QImage());
    QCOMPARE(pictures.count(), 2);
}

void TestArchiveStore::changePicturesMarksUnsaved_data()
{
    QTest::addColumn<int>("changed");  // pictures the change sets
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

// Pictures synced from the instrument: any number of changed pictures, one
// included, leaves the store unsaved and says so once; none changes nothing.
void TestArchiveStore::changePicturesMarksUnsaved()
{
    // changed is how many of Archive 0's Measurements get a picture, taken from the front.
    QFETCH(int, changed);
    ArchiveStore store;
    store.replaceAll(twoArchives(), true);
    QVERIFY(!store.isModified());
    QSignalSpy pictures(&store, &ArchiveStore::pictureChanged);
    const QImage picture(4, 4, QImage::Format_RGB32);
    // The callback edits the Archive's Measurements in place and returns how many pictures it
    // changed; changePictures returns that count.
    const int count = store.changePictures(0, [&](QList<Measurement>& measurements) {
        for (int i = 0; i < changed; ++i)
            measurements[i].picture = picture;
        return changed;
    });
    QCOMPARE(count, changed);
    QCOMPARE(store.isModified(), changed > 0);
    QCOMPARE(pictures.count(), changed > 0 ? 1 : 0);
    if (changed > 0)
        QCOMPARE(pictures.at(0), (QList<QVariant>{0, -1}));
    // a0 gets a picture whenever at least one is changed, because changes start at index 0.
    QCOMPARE(store.archives().at(0).measurements.at(0).picture.isNull(), changed == 0);
}

// Runs the tests under QCoreApplication, with no window.
QTEST_GUILESS_MAIN(TestArchiveStore)
#include "tst_archivestore.moc"
