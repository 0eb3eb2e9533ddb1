// Pins down that after every command every view of the window agrees with
// the store: each command of the table below runs on a window with a limit
// typed but not written, a selected and scrolled table row and the histogram
// page shown; afterwards the tree, table, count, value labels, tiles, chart,
// settings panel and picture, then the line chart and the analysis page shown
// in turn, equal those of a window built afresh for the same store and current
// item (with the same settings report), except what the command does not
// concern, which stays as it was (the table's selection and scroll position
// among them); the title's unsaved mark follows the store. Chart builds and
// settings panel writes are counted, so an extra refresh fails too.
#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "ArchiveStore.h"
#include "ChartsPanel.h"
#include "Instrument.h"
#include "NavButton.h"
#include "SettingsPanel.h"
#include "WindowFixture.h"

#include <QBarSet>
#include <QBuffer>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace QtCharts;

namespace {

MeasureData_T reading(float value, quint8 unit = 1, bool number = true)
{
    MeasureData_T r;
    r.value = number ? value : 0;
    r.isNumber = number;
    r.text = number ? QString() : QStringLiteral("----");
    r.unit = unit;
    r.time = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(int(value));
    return r;
}

Measurement measurement(const QString& name, quint8 unit, double upper, double lower, const QList<float>& values)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    m.scale = 1;
    m.material = 1;
    m.unit = unit;
    m.impactDevice = 1;
    m.impactDirection = 2;
    m.upperLimit = upper;
    m.lowerLimit = lower;
    for (float v : values)
        m.readings.append(reading(v, unit));
    return m;
}

// A: m0 (HL, 12 readings, a picture), m1 (HRC, 3 readings); B: b0 (empty).
QList<Archive> fixtureStore()
{
    Measurement m0 =
        measurement(QStringLiteral("m0"), 1, 600, 450, {500, 610, 440, 520, 480, 530, 455, 470, 590, 600, 505, 515});
    m0.readings[3] = reading(0, 1, false);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    m0.picture = picture;
    Archive a;
    a.name = QStringLiteral("A");
    a.createTime = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
    a.measurements = {m0, measurement(QStringLiteral("m1"), 2, 60, 20, {45.5f, 61, 30})};
    Archive b;
    b.name = QStringLiteral("B");
    b.createTime = a.createTime;
    b.measurements = {measurement(QStringLiteral("b0"), 1, 0, 0, {})};
    return {a, b};
}

// The instrument's settings report: steel, D, horizontal, 7 impacts, HRB,
// hardness, 80.0 / 40.0.
QByteArray instrumentReport()
{
    return QByteArray::fromHex("00 01 01 03 07 03 01 00 00 0320 0000 0190");
}

struct Views {
    QStringList tree;
    QString currentTreeItem;
    QStringList table;  // rows as the view knows them, texts and colour
    QString labels;     // count, value, unit
    QString tiles;
    QString chart;
    QString panel;
    QImage picture;
    QString pictureInfo;
    int scroll = 0;  // the table's vertical scroll position
};

// A small BMP file, as the instrument sends its pictures.
QByteArray smallBmp()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QString describeChart(QChartView* view)
{
    QStringList parts;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                QStringList values;
                for (int i = 0; i < set->count(); ++i)
                    values << QString::number(set->at(i));
                parts << set->label() + QLatin1Char(':') + set->color().name() + QLatin1Char(':') +
                             values.join(QLatin1Char(','));
            }
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            QStringList points;
            for (const QPointF& p : line->pointsVector())
                points << QStringLiteral("%1/%2").arg(p.x()).arg(p.y());
            parts << QStringLiteral("line:") + points.join(QLatin1Char(','));
        } else {
            parts << QStringLiteral("series");
        }
    }
    parts << QStringLiteral("axes:%1").arg(view->chart()->axes().size());
    return parts.join(QLatin1Char('|'));
}

// The page shown (line chart or analysis) as the user reads it.
QString describePage(WindowFixture& w)
{
    const int page = w.child<QTabWidget>("tabWidget_data")->currentIndex();
    QString text = QString::number(page) + QLatin1Char(':');
    if (page == 2)
        return text + describeChart(w.window->findChild<QChartView*>(QStringLiteral("lineChartView")));
    auto* table = w.child<QTableWidget>("tableWidget_analysis");
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            text += (table->item(row, column) ? table->item(row, column)->text() : QString()) + QLatin1Char('|');
    text += w.child<QLabel>("label_analysis_note")->text() + QLatin1Char('|');
    return text + describeChart(w.child<QChartView>("chartView_analysis"));
}

}  // namespace

class TestWindowCoherence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyViewFollowsTheStore_data();
    void everyViewFollowsTheStore();
    void undoAndRedoKeepEveryViewTrue_data();
    void undoAndRedoKeepEveryViewTrue();

private:
    // A window with the fixture's store, m0 current, the instrument's report
    // shown, then an upper limit typed, table row 5 selected and scrolled to,
    // the histogram page shown.
    void prepare(WindowFixture& w);
    Views views(WindowFixture& w) const;
    QTableView* table(WindowFixture& w) const { return w.child<QTableView>("tableWidget"); }
    // What a command needs first (a selection, marks), before the views
    // are taken; then the command itself.
    void arrange(const QString& command);
    void run(const QString& command);
    // The views of the window equal those of a window built afresh for the
    // same store and current item.
    void compareWithFresh();

    WindowFixture f;
    QString leftoverFolder;
};

void TestWindowCoherence::init()
{
    f.start();
}

void TestWindowCoherence::cleanup()
{
    f.stop();
}

void TestWindowCoherence::prepare(WindowFixture& w)
{
    w.load(fixtureStore());
    w.select(0, 0);
    QVERIFY(QMetaObject::invokeMethod(w.window.get(), "handleUpdateSetting", Q_ARG(QByteArray, instrumentReport())));
    w.child<QDoubleSpinBox>("SpinBox_Hi")->setValue(75.5);
    QTableView* view = table(w);
    view->selectRow(5);
    view->scrollTo(view->model()->index(5, 0));
    w.child<NavButton>("pushButton_histogram")->click();
    QCoreApplication::processEvents();
}

Views TestWindowCoherence::views(WindowFixture& w) const
{
    QCoreApplication::processEvents();
    Views v;
    v.tree = w.treeTexts();
    v.currentTreeItem = w.currentTreeItem();
    QTableView* view = table(w);
    // As many rows as the view was told of, each with what it paints.
    const int rows = view->verticalHeader()->count();
    v.table << QString::number(rows);
    for (int row = 0; row < std::min(rows, 20); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << view->model()->index(row, column).data().toString();
        cells << view->model()->index(row, 2).data(Qt::ForegroundRole).value<QBrush>().color().name();
        v.table << cells.join(QLatin1Char('\t'));
    }
    v.labels = w.child<QLabel>("label_test_time")->text() + QLatin1Char('|') + w.child<QLabel>("label_value")->text() +
               QLatin1Char('|') + w.child<QLabel>("label_value2")->text();
    for (const char* tile : {"pushButton_max", "pushButton_min", "pushButton_avg", "pushButton_dev"})
        v.tiles += w.child<NavButton>(tile)->text() + QLatin1Char('|');
    const int page = w.child<QTabWidget>("tabWidget_data")->currentIndex();
    v.chart = QString::number(page) + QLatin1Char(':');
    if (page == 1)
        v.chart += describeChart(w.window->findChild<QChartView*>(QStringLiteral("histogramView")));
    else if (page == 2)
        v.chart += describeChart(w.window->findChild<QChartView*>(QStringLiteral("lineChartView")));
    for (const char* button : {"pushButton_hardrank_type", "pushButton_material_type", "pushButton_hardrank_unit",
                               "pushButton_impact_dev", "pushButton_impact_direction"})
        v.panel += w.child<NavButton>(button)->text() + QLatin1Char('|');
    v.panel += QString::number(w.child<QSpinBox>("spinBox_times")->value()) + QLatin1Char('|') +
               QString::number(w.child<QDoubleSpinBox>("SpinBox_Hi")->value()) + QLatin1Char('|') +
               QString::number(w.child<QDoubleSpinBox>("SpinBox_Low")->value());
    v.picture = w.child<QLabel>("label_8")->pixmap(Qt::ReturnByValue).toImage();
    v.pictureInfo = w.child<QLabel>("label_picinfo")->text();
    v.scroll = view->verticalScrollBar()->value();
    return v;
}

void TestWindowCoherence::everyViewFollowsTheStore_data()
{
    QTest::addColumn<QString>("command");
    // Whether the settings panel shows the current item's settings afterwards
    // (else it stays as the user left it), whether the table's selection
    // stays, how many charts are built and how often the panel is written.
    QTest::addColumn<bool>("panelFollows");
    QTest::addColumn<bool>("selectionStays");
    QTest::addColumn<int>("chartBuilds");
    QTest::addColumn<int>("panelWrites");

    QTest::newRow("tree: new Archive") << "new" << true << false << 1 << 1;
    QTest::newRow("tree: insert into an Archive") << "insert" << true << false << 1 << 1;
    QTest::newRow("tree: delete the current Measurement") << "delete" << true << false << 1 << 1;
    QTest::newRow("tree: move up") << "moveUp" << true << false << 1 << 1;
    QTest::newRow("tree: rename") << "rename" << false << true << 0 << 0;
    QTest::newRow("tree: sync info into the Measurement") << "syncInfo" << true << true << 1 << 1;
    QTest::newRow("table: delete") << "tableDelete" << false << false << 1 << 0;
    QTest::newRow("table: mark") << "mark" << false << false << 0 << 0;
    QTest::newRow("table: unmark") << "unmark" << false << false << 0 << 0;
    QTest::newRow("table: unmark all") << "unmarkAll" << false << false << 0 << 0;
    QTest::newRow("table: delete marked") << "deleteMarked" << false << false << 1 << 0;
    QTest::newRow("selection with the mouse") << "click" << true << false << 1 << 1;
    QTest::newRow("selection with the arrow keys") << "arrowKey" << true << false << 1 << 1;
    QTest::newRow("a live reading") << "live" << false << true << 1 << 0;
    QTest::newRow("a completed transfer") << "transfer" << false << true << 0 << 0;
    QTest::newRow("a settings report") << "report" << false << true << 0 << 1;
    QTest::newRow("open, clearing the list") << "openClear" << true << false << 1 << 1;
    QTest::newRow("open, keeping the list") << "openKeep" << true << false << 1 << 1;
    QTest::newRow("a recovery restore") << "restore" << true << false << 1 << 1;
    QTest::newRow("picture import") << "importPicture" << false << true << 0 << 0;
    QTest::newRow("picture delete") << "deletePicture" << false << true << 0 << 0;
    QTest::newRow("picture sync without pictures") << "syncPictures" << false << true << 0 << 0;
    QTest::newRow("picture sync with pictures") << "syncPicturesFilled" << false << false << 0 << 0;
}

void TestWindowCoherence::arrange(const QString& command)
{
    if (command == QLatin1String("insert")) {
        f.select(1);
    } else if (command == QLatin1String("moveUp")) {
        f.select(0, 1);
    } else if (command == QLatin1String("syncPicturesFilled")) {
        // Picture 7 in the buffer (a transfer that ended, its automatic sync
        // declined), m1 named 7, the Archive current.
        f.window->store().renameMeasurement(0, 1, QStringLiteral("7"));
        Instrument::End end;
        end.kind = Instrument::Transfer::Pictures;
        end.pictureNumbers = {7};
        end.pictureFiles = {smallBmp()};
        f.prompts.answers.enqueue(false);
        QVERIFY(QMetaObject::invokeMethod(&f.window->instrument(), "transferEnded", Q_ARG(Instrument::End, end)));
        QTRY_COMPARE(f.prompts.questions.size(), 1);
        f.select(0);
    } else if (command == QLatin1String("syncInfo")) {
        // Settings go only into a Measurement whose readings they cannot
        // relabel: the instrument is set to HL, m0's unit, since.
        QVERIFY(QMetaObject::invokeMethod(
            f.window.get(), "handleUpdateSetting",
            Q_ARG(QByteArray, QByteArray::fromHex("00 01 01 03 07 01 01 00 00 0320 0000 0190"))));
    } else if (command == QLatin1String("unmark") || command == QLatin1String("unmarkAll") ||
               command == QLatin1String("deleteMarked")) {
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_table_view_menu_clicked", Q_ARG(int, 4)));
        table(f)->selectRow(5);
    }
    QCoreApplication::processEvents();
}

void TestWindowCoherence::run(const QString& command)
{
    QWidget* window = f.window.get();
    const auto menu = [window](const char* slot, int index) {
        QVERIFY(QMetaObject::invokeMethod(window, slot, Q_ARG(int, index)));
    };
    if (command == QLatin1String("new")) {
        QVERIFY(WindowFixture::withModalDialog(
            [&] { f.child<NavButton>("pushButton_new")->click(); },
            [](QWidget* d) { WindowFixture::answerNameDialog(d, QStringLiteral("C"), "pushButton"); }));
    } else if (command == QLatin1String("insert")) {
        f.child<NavButton>("pushButton_insert")->click();
    } else if (command == QLatin1String("delete")) {
        f.prompts.answers.enqueue(true);
        f.child<NavButton>("pushButton_delete")->click();
    } else if (command == QLatin1String("moveUp")) {
        f.child<NavButton>("pushButton_mov_up")->click();
    } else if (command == QLatin1String("rename")) {
        QVERIFY(WindowFixture::withModalDialog(
            [&] { f.child<NavButton>("pushButton_rename")->click(); },
            [](QWidget* d) { WindowFixture::answerNameDialog(d, QStringLiteral("renamed"), "pushButton"); }));
    } else if (command == QLatin1String("syncInfo")) {
        menu("handle_tree_view_menu_clicked", 4);
    } else if (command == QLatin1String("tableDelete")) {
        menu("handle_table_view_menu_clicked", 1);
    } else if (command == QLatin1String("mark")) {
        menu("handle_table_view_menu_clicked", 4);
    } else if (command == QLatin1String("unmark")) {
        menu("handle_table_view_menu_clicked", 5);
    } else if (command == QLatin1String("unmarkAll")) {
        menu("handle_table_view_menu_clicked", 6);
    } else if (command == QLatin1String("deleteMarked")) {
        menu("handle_table_view_menu_clicked", 7);
    } else if (command == QLatin1String("click")) {
        QTreeWidgetItem* item = f.tree()->topLevelItem(0)->child(1);
        QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, f.tree()->visualItemRect(item).center());
    } else if (command == QLatin1String("arrowKey")) {
        f.tree()->setFocus();
        QTest::keyClick(f.tree(), Qt::Key_Down);
    } else if (command == QLatin1String("live")) {
        QVERIFY(QMetaObject::invokeMethod(window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading(575))));
    } else if (command == QLatin1String("transfer")) {
        Archive received;
        received.name = QStringLiteral("从设备上传");
        received.measurements = {measurement(QStringLiteral("1"), 1, 900, 100, {452, 448.5f})};
        QVERIFY(QMetaObject::invokeMethod(window, "handleReadFromDev", Q_ARG(QByteArray, archiveToBytes(received))));
    } else if (command == QLatin1String("report")) {
        QVERIFY(QMetaObject::invokeMethod(
            window, "handleUpdateSetting",
            Q_ARG(QByteArray, QByteArray::fromHex("00 02 01 05 09 01 01 00 00 2328 0000 0834"))));
    } else if (command == QLatin1String("openClear") || command == QLatin1String("openKeep")) {
        QList<Archive> other = fixtureStore();
        other.removeFirst();
        other.first().measurements.first().readings.append(reading(333));
        const QString path = f.workDir->filePath(QStringLiteral("other.dat"));
        QVERIFY(saveArchiveFile(path, other));
        f.prompts.fileNames.enqueue(path);
        f.prompts.answers.enqueue(command == QLatin1String("openClear"));
        f.child<QPushButton>("pushButton_open")->click();
    } else if (command == QLatin1String("restore")) {
        QVERIFY(f.window->offerRecovery());
    } else if (command == QLatin1String("importPicture")) {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        const QString path = f.workDir->filePath(QStringLiteral("new.png"));
        QVERIFY(picture.save(path));
        f.prompts.fileNames.enqueue(path);
        f.child<NavButton>("pushButton_import_pic")->click();
    } else if (command == QLatin1String("deletePicture")) {
        f.child<NavButton>("pushButton_del_pic")->click();
    } else if (command == QLatin1String("syncPictures")) {
        menu("handle_tree_view_menu_clicked", 11);
    } else if (command == QLatin1String("syncPicturesFilled")) {
        f.prompts.answers.enqueue(true);
        menu("handle_tree_view_menu_clicked", 11);
        QCOMPARE(f.window->store().archive(0)->measurements.at(1).picture.size(), QSize(6, 4));
    } else {
        QFAIL(qPrintable(command));
    }
}

void TestWindowCoherence::everyViewFollowsTheStore()
{
    QFETCH(QString, command);
    QFETCH(bool, panelFollows);
    QFETCH(bool, selectionStays);
    QFETCH(int, chartBuilds);
    QFETCH(int, panelWrites);

    if (command == QLatin1String("restore")) {
        // A copy left by an earlier run: the fixture's store with m0 renamed.
        f.stop();
        f.workDir = std::make_unique<QTemporaryDir>();
        QList<Archive> copy = fixtureStore();
        copy[0].measurements[0].name = QStringLiteral("restored");
        QVERIFY(saveArchiveFile(f.workDir->filePath(QStringLiteral("recovery.dat")), copy));
        f.previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.workDir->path()));
        f.prompts = ScriptedPrompts();
        f.window = std::make_unique<MainWindow>(f.prompts);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    }
    prepare(f);
    arrange(command);
    if (QTest::currentTestFailed())
        return;
    const Views before = views(f);

    auto* charts = f.window->findChild<ChartsPanel*>();
    auto* settings = f.window->findChild<SettingsPanel*>();
    QVERIFY(charts && settings);
    QSignalSpy built(charts, &ChartsPanel::chartBuilt);
    QSignalSpy written(settings, &SettingsPanel::settingsShown);
    QAbstractItemModel* model = table(f)->model();
    QSignalSpy rowsChanged(model, &QAbstractItemModel::dataChanged);
    QSignalSpy rowsInserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowsRemoved(model, &QAbstractItemModel::rowsRemoved);
    if (command == QLatin1String("restore"))
        f.prompts.answers.enqueue(true);
    run(command);
    if (QTest::currentTestFailed())
        return;
    const Views after = views(f);

    // The same store and current item in a window built afresh, with the
    // same settings report, shown on the same page.
    WindowFixture fresh;
    fresh.start();
    QVERIFY(
        QMetaObject::invokeMethod(fresh.window.get(), "handleUpdateSetting", Q_ARG(QByteArray, instrumentReport())));
    if (command == QLatin1String("report"))
        QVERIFY(QMetaObject::invokeMethod(
            fresh.window.get(), "handleUpdateSetting",
            Q_ARG(QByteArray, QByteArray::fromHex("00 02 01 05 09 01 01 00 00 2328 0000 0834"))));
    ArchiveStore& store = f.window->store();
    fresh.window->store().replaceAll(store.archives(), true);
    fresh.window->store().setCurrent(store.currentArchive(), store.currentMeasurementIndex());
    if (!panelFollows) {
        // What the panel showed before the command, as the user left it.
        fresh.window->store().setCurrent(-1, -1);
        fresh.window->store().setCurrent(store.currentArchive(), store.currentMeasurementIndex(),
                                         ArchiveStore::Cause::Program);
    }
    fresh.child<NavButton>("pushButton_histogram")->click();
    const Views expected = views(fresh);

    QCOMPARE(after.tree, expected.tree);
    QCOMPARE(after.currentTreeItem, expected.currentTreeItem);
    QCOMPARE(after.tiles, expected.tiles);
    QCOMPARE(after.chart, expected.chart);
    QCOMPARE(after.pictureInfo, expected.pictureInfo);
    QCOMPARE(after.picture, expected.picture);
    QCOMPARE(after.table, expected.table);
    if (after.table != before.table)
        QVERIFY(rowsChanged.count() + rowsInserted.count() + rowsRemoved.count() > 0);
    if (panelFollows) {
        QCOMPARE(after.panel, expected.panel);
    } else if (command == QLatin1String("report")) {
        QCOMPARE(after.panel, expected.panel);
    } else {
        QCOMPARE(after.panel, before.panel);  // the typed limit stays
    }
    const bool selected = table(f)->selectionModel()->isRowSelected(5, QModelIndex());
    QCOMPARE(selected, selectionStays);
    // The selected reading's value stays on the labels, but for a live
    // reading, which shows the Measurement's count and mean.
    if (selectionStays && command != QLatin1String("live"))
        QCOMPARE(after.labels, before.labels);
    else
        QCOMPARE(after.labels, expected.labels);
    QCOMPARE(built.count(), chartBuilds);
    QCOMPARE(written.count(), panelWrites);
    // The table stays where the user scrolled it while its rows stay.
    if (selectionStays)
        QCOMPARE(after.scroll, before.scroll);
    // The title's mark, where the title has one, says whether the store holds
    // unsaved changes.
    const bool titleHasMark = f.window->windowTitle().contains(QStringLiteral("[*]"));
    QCOMPARE(f.window->isWindowModified(), titleHasMark && store.isModified());

    // The other pages, shown now, equal the fresh window's.
    for (const char* page : {"pushButton_linechart", "pushButton_analysis"}) {
        f.child<NavButton>(page)->click();
        fresh.child<NavButton>(page)->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(describePage(f), describePage(fresh));
    }
    fresh.stop();
}

void TestWindowCoherence::compareWithFresh()
{
    const Views now = views(f);
    WindowFixture fresh;
    fresh.start();
    ArchiveStore& store = f.window->store();
    fresh.window->store().replaceAll(store.archives(), true);
    fresh.window->store().setCurrent(store.currentArchive(), store.currentMeasurementIndex());
    fresh.child<NavButton>("pushButton_histogram")->click();
    const Views expected = views(fresh);
    QCOMPARE(now.tree, expected.tree);
    QCOMPARE(now.currentTreeItem, expected.currentTreeItem);
    QCOMPARE(now.tiles, expected.tiles);
    QCOMPARE(now.chart, expected.chart);
    QCOMPARE(now.table, expected.table);
    QCOMPARE(now.picture, expected.picture);
    QCOMPARE(now.pictureInfo, expected.pictureInfo);
    QCOMPARE(f.window->isWindowModified(), store.isModified());
    fresh.stop();
}

void TestWindowCoherence::undoAndRedoKeepEveryViewTrue_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"new", "insert", "delete", "moveUp", "rename", "syncInfo", "tableDelete", "mark",
                                "unmark", "unmarkAll", "deleteMarked", "transfer", "openClear", "openKeep",
                                "importPicture", "deletePicture", "syncPicturesFilled"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestWindowCoherence::undoAndRedoKeepEveryViewTrue()
{
    QFETCH(QString, command);
    // The store as a file keeps it, with the marks (which a file does not).
    const auto state = [this] {
        QByteArray bytes = archivesToBytes(f.window->store().archives());
        for (const Archive& archive : f.window->store().archives())
            for (const Measurement& m : archive.measurements)
                for (const MeasureData_T& r : m.readings)
                    bytes += r.marked ? '1' : '0';
        return bytes + f.window->store().file().toUtf8();
    };
    prepare(f);
    arrange(command);
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = state();
    const bool modifiedBefore = f.window->store().isModified();
    run(command);
    if (QTest::currentTestFailed())
        return;
    const QByteArray after = state();
    QVERIFY(after != before);
    compareWithFresh();

    // Undo from the tree's menu, redo with Ctrl+Y.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 13)));
    QCOMPARE(state(), before);
    QCOMPARE(f.window->store().isModified(), modifiedBefore);
    compareWithFresh();
    // (Without a window manager the window is made active by hand.)
    QApplication::setActiveWindow(f.window.get());
    QTest::keyClick(f.tree(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(state(), after);
    compareWithFresh();
}

QTEST_MAIN(TestWindowCoherence)
#include "tst_windowcoherence.moc"
