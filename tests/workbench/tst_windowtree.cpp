// Pins down the archive tree as the user works it: selection makes a
// Measurement current, the five buttons and twelve menu entries with their
// edge cases, the name dialogs, the info boxes, the settings panel written by
// a selection, and the accessible names of the data views.
#include "ItemInfoText.h"
#include "NavButton.h"
#include "WindowFixture.h"

#include "ArchiveStore.h"

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

// Each private slot below is run by QtTest as one test. init and cleanup wrap every test function,
// and every data row, so each row starts from a newly started window and leaves nothing behind.
class TestWindowTree : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void startsWithDefaultContent();
    void selectionMakesMeasurementCurrent();
    void insert_data();
    void insert();
    void newArchiveDialog_data();
    void newArchiveDialog();
    void moveUp_data();
    void moveUp();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void rename_data();
    void rename();
    void propertiesBoxes();
    void syncInfo();
    void syncInfoKeepsReadingsTrue();
    void syncPicturesWithEmptyBuffer();
    void contextMenuEntries();
    void settingsPanelFollowsSelection();
    void infoTexts();
    void accessibleNames();
    void columnSpansTheTree();

private:
    void loadThree();
    // The index counts the tree menu's entries with separators skipped. The tests use 0 for a new
    // archive, 1 for a new measurement, 4 for syncing info, 6 for properties, 10 for PDF export
    // and 11 for picture sync. The slot is looked up by name through the meta-object, so a renamed
    // slot or a changed argument type makes invokeMethod return false and fails the QVERIFY.
    void menu(int index)
    {
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, index)));
    }
    // The button is found by object name on the window and clicked, so this runs the same path a
    // user's click would.
    void click(const char* button) { f.child<NavButton>(button)->click(); }

    // The single fixture is shared by every test function. init and cleanup start and stop it
    // around each one.
    WindowFixture f;
};

// Archive "A" with Measurements a1, a2, a3 (a2 with two readings), Archive "B"
// with b1.
void TestWindowTree::loadThree()
{
    // Tests that pass (archive, measurement) indexes rely on this exact layout. For example (0, 1)
    // is a2 with its two readings, (0, 2) is a3, (1, 0) is b1 and (1) alone is Archive B.
    f.load({archiveWith(QStringLiteral("A"),
                        {measurementWith(QStringLiteral("a1"), {}),
                         measurementWith(QStringLiteral("a2"), {numberReading(500), numberReading(520)}),
                         measurementWith(QStringLiteral("a3"), {})}),
            archiveWith(QStringLiteral("B"), {measurementWith(QStringLiteral("b1"), {})})});
}

void TestWindowTree::startsWithDefaultContent()
{
    // A fresh start shows one Archive holding one Measurement, both under their default names.
    QCOMPARE(f.tree()->headerItem()->text(0), QStringLiteral("QH77 PC"));
    // treeTexts reads the tree depth-first and indents children by two spaces, so the expected
    // lists below are flat pictures of the whole tree.
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量"}));
    // Paths read "archive/measurement" for a child and "archive" for a top-level item. They are
    // empty when nothing is current, as the later rows expect.
    QCOMPARE(f.currentTreeItem(), QStringLiteral("0/0"));
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/0"));
    QTreeWidgetItem* top = f.tree()->topLevelItem(0);
    QVERIFY(top->isExpanded());
    // Only selectable and enabled are set, so items cannot be edited in place, checked or dragged.
    QCOMPARE(top->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(top->child(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The default content loaded at start does not count as a change to save.
    QVERIFY(!f.window->hasUnsavedChanges());
}

void TestWindowTree::selectionMakesMeasurementCurrent()
{
    loadThree();
    // Selecting a2 makes it the shown Measurement. The part after the slash in label_test_time is
    // its reading count: "-/2" here, "-/1" with one reading and "-/-" with none current.
    f.select(0, 1);
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/1"));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/2"));
    QCOMPARE(f.child<QTableView>("tableWidget")->model()->rowCount(), 2 + 64);
    // A click on the item already current runs the same way.
    QTreeWidgetItem* item = f.tree()->topLevelItem(1)->child(0);
    // The click goes through the viewport at the item's centre, so the mouse path, not only
    // setCurrentItem, has to update the current Measurement.
    QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, f.tree()->visualItemRect(item).center());
    QCOMPARE(f.currentMeasurement(), QStringLiteral("1/0"));
    // select with only an archive index selects the Archive row itself. That leaves no current
    // Measurement, and the views fall back to "-/-".
    f.select(1);
    QCOMPARE(f.currentMeasurement(), QString());
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/-"));
}

void TestWindowTree::insert_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("current");

    // Insert depends on what is selected. With a Measurement selected it does nothing. With an
    // Archive selected it appends a default Measurement under it, at 1/1 here. With nothing
    // selected it appends a default Archive at top level, at index 2.
    QTest::newRow("measurement selected: nothing")
        << 0 << 1 << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1"} << QStringLiteral("0/1");
    QTest::newRow("archive selected: a measurement")
        << 1 << -1 << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1", "  新建测量"} << QStringLiteral("1/1");
    QTest::newRow("nothing selected: an archive")
        << -1 << -1 << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1", "新建档案"} << QStringLiteral("2");
}

void TestWindowTree::insert()
{
    QFETCH(int, archive);
    QFETCH(int, measurement);
    QFETCH(QStringList, tree);
    QFETCH(QString, current);

    loadThree();
    // A negative archive stands for no selection, made by clearing the current item rather than
    // selecting a row.
    if (archive >= 0)
        f.select(archive, measurement);
    else
        f.tree()->setCurrentItem(nullptr);
    // This checks the precondition: the current path is empty exactly when the row asked for no
    // selection.
    QCOMPARE(f.currentTreeItem().isEmpty(), archive < 0);
    click("pushButton_insert");
    QCOMPARE(f.treeTexts(), tree);
    QCOMPARE(f.currentTreeItem(), current);
    // Only the rows that changed the tree mark the work unsaved. Archive 0 is the no-op row
    // (false), while archive 1 and archive -1 both added an item (true).
    QCOMPARE(f.window->hasUnsavedChanges(), archive != 0);
    // The same through the menu entry.
    if (archive < 0) {
        f.tree()->setCurrentItem(nullptr);
        menu(1);
        QCOMPARE(f.treeTexts().size(), tree.size() + 1);
    }
}

void TestWindowTree::newArchiveDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("tree");

    // An empty name is accepted as it is and gives a top-level row with empty text. Closing the
    // dialog adds nothing.
    QTest::newRow("confirmed") << QStringLiteral("Q1") << QStringLiteral("pushButton")
                               << QStringList{"新建档案", "  新建测量", "Q1"};
    QTest::newRow("confirmed empty") << QString() << QStringLiteral("pushButton")
                                     << QStringList{"新建档案", "  新建测量", ""};
    QTest::newRow("closed") << QStringLiteral("Q1") << QStringLiteral("close") << QStringList{"新建档案", "  新建测量"};
}

void TestWindowTree::newArchiveDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, tree);

    QString title;
    QString prefilled;
    // withModalDialog runs the first lambda, which opens a modal dialog, and hands that dialog to
    // the second lambda. It returns whether any dialog appeared. Title and prefilled text are read
    // before answering, since the dialog is gone afterwards.
    const bool shown =
        WindowFixture::withModalDialog([&] { menu(0); },
                                       [&](QWidget* dialog) {
                                           title = dialog->windowTitle();
                                           prefilled = dialog->findChild<QLineEdit*>()->text();
                                           // The answer types the given text and then presses the
                                           // button named by object name. "pushButton" confirms in
                                           // these rows and "close" dismisses.
                                           WindowFixture::answerNameDialog(dialog, typed, qPrintable(button));
                                       });
    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("新建档案"));
    QCOMPARE(prefilled, QStringLiteral("新建档案"));
    QCOMPARE(f.treeTexts(), tree);
    // Three rows means an Archive was added. It becomes current at index 1 and, being an Archive,
    // leaves no current Measurement. Otherwise the default Measurement stays current.
    if (tree.size() == 3) {
        QCOMPARE(f.currentTreeItem(), QStringLiteral("1"));
        QCOMPARE(f.currentMeasurement(), QString());
    } else {
        QCOMPARE(f.currentTreeItem(), QStringLiteral("0/0"));
    }
}

void TestWindowTree::moveUp_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("current");

    // Nothing moves: the item stays current.
    QTest::newRow("first child") << 0 << 0 << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1"}
                                 << QStringLiteral("0/0");
    // The selection stays on the row index, not on the moved item. After a3 moves up, 0/2 holds
    // a2. After B moves above A, "1" is A.
    QTest::newRow("third child") << 0 << 2 << QStringList{"A", "  a1", "  a3", "  a2", "B", "  b1"}
                                 << QStringLiteral("0/2");
    QTest::newRow("second archive") << 1 << -1 << QStringList{"B", "  b1", "A", "  a1", "  a2", "  a3"}
                                    << QStringLiteral("1");
    QTest::newRow("first archive") << 0 << -1 << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1"}
                                   << QStringLiteral("0");
}

void TestWindowTree::moveUp()
{
    QFETCH(int, archive);
    QFETCH(int, measurement);
    QFETCH(QStringList, tree);
    QFETCH(QString, current);

    loadThree();
    f.select(archive, measurement);
    click("pushButton_mov_up");
    QCOMPARE(f.treeTexts(), tree);
    QCOMPARE(f.currentTreeItem(), current);
    // Only real moves mark the work unsaved. Tracing the rows: (0,0) gives false, (0,2) gives
    // true, (1,-1) gives true and (0,-1) gives false.
    QCOMPARE(f.window->hasUnsavedChanges(), measurement > 0 || (measurement < 0 && archive > 0));
    // Only the third-child row ends with 0/2 current, and only there is the swapped Measurement
    // checked in the store and the views.
    if (current == QLatin1String("0/2")) {
        // The row left by a3 holds a2 now, and a2 is what the views show.
        QCOMPARE(f.currentMeasurement(), QStringLiteral("0/2"));
        QCOMPARE(f.window->archiveStore().at(0).measurements.at(2).name, QStringLiteral("a2"));
        QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/2"));
    }
}

void TestWindowTree::deleteAsksFirst_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("current");

    const QStringList all{"A", "  a1", "  a2", "  a3", "B", "  b1"};
    // The confirmation is asked in every row, even with nothing selected. After a deletion no tree
    // item is current.
    QTest::newRow("no") << 0 << 1 << false << all << QStringLiteral("0/1");
    QTest::newRow("nothing selected") << -1 << -1 << true << all << QString();
    QTest::newRow("measurement") << 0 << 1 << true << QStringList{"A", "  a1", "  a3", "B", "  b1"} << QString();
    QTest::newRow("archive") << 0 << -1 << true << QStringList{"B", "  b1"} << QString();
}

void TestWindowTree::deleteAsksFirst()
{
    QFETCH(int, archive);
    QFETCH(int, measurement);
    QFETCH(bool, yes);
    QFETCH(QStringList, tree);
    QFETCH(QString, current);

    loadThree();
    if (archive >= 0)
        f.select(archive, measurement);
    else
        f.tree()->setCurrentItem(nullptr);
    // The fixture answers the confirmation from this queue. The queue must be filled before the
    // click, because the question is asked during it.
    f.prompts.answers.enqueue(yes);
    click("pushButton_delete");
    // Exactly one question is asked per click, with this fixed text.
    QCOMPARE(f.prompts.questions, QStringList{"数据删除后无法恢复，是否继续删除？"});
    QCOMPARE(f.treeTexts(), tree);
    QCOMPARE(f.currentTreeItem(), current);
    // These are the rows where something was actually removed.
    if (yes && archive >= 0) {
        QCOMPARE(f.currentMeasurement(), QString());
        // The views show no Measurement, never the deleted one.
        QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/-"));
        QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("---"));
        // The first row's third column is empty, so the table no longer holds the deleted
        // Measurement's data.
        QCOMPARE(f.child<QTableView>("tableWidget")->model()->index(0, 2).data().toString(), QString());
        QVERIFY(f.window->hasUnsavedChanges());
    } else {
        QVERIFY(!f.window->hasUnsavedChanges());
    }
}

void TestWindowTree::rename_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");

    // The last column is the name expected in the store afterwards. Only "pushButton" applies the
    // typed "新名"; "pushButton_2" and closing keep the old name.
    QTest::newRow("measurement, 确定") << 0 << 2 << QStringLiteral("pushButton") << QStringLiteral("新名");
    QTest::newRow("measurement, 取消") << 0 << 2 << QStringLiteral("pushButton_2") << QStringLiteral("a3");
    QTest::newRow("archive, 确定") << 1 << -1 << QStringLiteral("pushButton") << QStringLiteral("新名");
    QTest::newRow("archive, closed") << 1 << -1 << QStringLiteral("close") << QStringLiteral("B");
}

void TestWindowTree::rename()
{
    QFETCH(int, archive);
    QFETCH(int, measurement);
    QFETCH(QString, button);
    QFETCH(QString, name);

    loadThree();
    f.select(archive, measurement);
    QString prefilled;
    QRect dialogBox;
    QVERIFY(WindowFixture::withModalDialog([&] { click("pushButton_rename"); },
                                           [&](QWidget* dialog) {
                                               // The geometry is taken from the dialog's top-level
                                               // window, the box that was placed on screen.
                                               dialogBox = dialog->window()->geometry();
                                               prefilled = dialog->findChild<QLineEdit*>()->text();
                                               WindowFixture::answerNameDialog(dialog, QStringLiteral("新名"),
                                                                               qPrintable(button));
                                           }));
    const QList<Archive>& store = f.window->archiveStore();
    // The name is read from the store rather than the tree, so the model and the view are each
    // checked: the store here, the tree text below.
    const QString stored =
        measurement >= 0 ? store.at(archive).measurements.at(measurement).name : store.at(archive).name;
    // The dialog opens prefilled with the selected item's current name.
    QCOMPARE(prefilled, measurement >= 0 ? QStringLiteral("a3") : QStringLiteral("B"));
    QCOMPARE(stored, name);
    // The dialog opened over the middle of the window (the offscreen screen
    // is smaller than the window: as near to it as the screen allows); the
    // tree shows the name, and all of it as the tooltip (a long one is elided
    // in the column).
    const QPoint middle = f.window->geometry().center();
    // Slack allows a few pixels either way for a window frame that was not yet known when the box
    // was placed.
    const QRect area = f.window->screen()->availableGeometry();
    // (Client areas, give or take a frame that was not known when it was placed.)
    const int slack = 4;
    // On failure the message prints the box's top-left corner.
    QVERIFY2(area.adjusted(-slack, -slack, slack, slack).contains(dialogBox),
             qPrintable(QStringLiteral("%1,%2").arg(dialogBox.x()).arg(dialogBox.y())));
    // The expected centre is the window's middle clamped so the box fits the available area. For
    // example, with the area's x running 0 to 799, a box 400 wide and the window middle at x 900:
    // clamp(900, 200, 599) is 599, and the dialog's centre must lie within 4 of it.
    QVERIFY(std::abs(dialogBox.center().x() - std::clamp(middle.x(), area.left() + dialogBox.width() / 2,
                                                         area.right() - dialogBox.width() / 2)) <= slack);
    QVERIFY(std::abs(dialogBox.center().y() - std::clamp(middle.y(), area.top() + dialogBox.height() / 2,
                                                         area.bottom() - dialogBox.height() / 2)) <= slack);
    // The tree text and the tooltip both carry the stored name in full.
    QCOMPARE(f.tree()->currentItem()->text(0), name);
    QCOMPARE(f.tree()->currentItem()->toolTip(0), name);
    // Renaming keeps the same item current.
    QCOMPARE(f.currentTreeItem(),
             measurement >= 0 ? QStringLiteral("%1/%2").arg(archive).arg(measurement) : QString::number(archive));
    // Only a confirmed new name counts as a change. Cancelling or closing leaves nothing to save.
    QCOMPARE(f.window->hasUnsavedChanges(), name == QStringLiteral("新名"));

    // With nothing selected there is no dialog.
    f.tree()->setCurrentItem(nullptr);
    // With nothing selected no dialog may open, so withModalDialog must return false. The closing
    // lambda only matters if a stray dialog did appear.
    QVERIFY(!WindowFixture::withModalDialog([&] { click("pushButton_rename"); }, [](QWidget* d) { d->close(); }));
}

void TestWindowTree::propertiesBoxes()
{
    // The boxes carry the program's name, as the desktop shows it.
    const QString programName = QStringLiteral("QH77 里氏硬度计");
    // The display name is set on the application before anything is shown, so the message boxes
    // take it as their title.
    QGuiApplication::setApplicationDisplayName(programName);
    loadThree();
    // The store is copied before any interaction, so the expected info texts come from the data
    // exactly as loaded.
    const QList<Archive> store = f.window->archiveStore();
    QTreeWidgetItem* top = f.tree()->topLevelItem(0);
    f.select(0, 1);

    // Double-clicking an Archive leaves no current Measurement.
    const QPoint onTop = f.tree()->visualItemRect(top).center();
    // The single click makes the Archive current first. The double-click then opens exactly one
    // box holding the Archive's info text.
    QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, onTop);
    QTest::mouseDClick(f.tree()->viewport(), Qt::LeftButton, {}, onTop);
    QCOMPARE(f.currentMeasurement(), QString());
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.messages.last().title, programName);
    QCOMPARE(f.prompts.messages.last().text, archiveInfoText(store.at(0)));

    // Entry 10 is the PDF export. With no current Measurement it refuses with a message instead of
    // exporting.
    menu(10);
    QCOMPARE(f.prompts.lastMessageText(), QStringLiteral("请选择需要导出的list数据"));

    // "属性" of the current Measurement: its box, and the views go on
    // showing it.
    f.select(0, 1);
    menu(6);
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/1"));
    QCOMPARE(f.prompts.messages.last().title, programName);
    QCOMPARE(f.prompts.messages.last().text, measurementInfoText(store.at(0).measurements.at(1)));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/2"));

    // With nothing selected, "属性" shows no box at all: the message count stays where it was.
    const int shown = f.prompts.messages.size();
    f.tree()->setCurrentItem(nullptr);
    menu(6);
    QCOMPARE(f.prompts.messages.size(), shown);
}

void TestWindowTree::syncInfo()
{
    // Non-zero codes and limits make any overwrite by the sync visible in the checks below.
    Measurement coded = measurementWith(QStringLiteral("m"), {});
    coded.unit = 2;
    coded.scale = 1;
    coded.upperLimit = 60;
    coded.lowerLimit = 30;
    f.load({archiveWith(QStringLiteral("A"), {coded})});

    // With only the Archive selected, the sync refuses with an untitled message, changes nothing
    // and marks nothing unsaved.
    f.select(0);  // the Archive: no current Measurement
    menu(4);
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.messages.last().title, QString());
    QCOMPARE(f.prompts.lastMessageText(), QStringLiteral("请选择需要同步的list数据"));
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).unit, quint8(2));
    QVERIFY(!f.window->hasUnsavedChanges());

    // Before any settings report there is nothing to take: refused, said why,
    // the Measurement's settings as they were.
    f.select(0, 0);
    menu(4);
    QCOMPARE(f.prompts.messages.size(), 2);
    QVERIFY(f.prompts.lastMessageText().contains(QStringLiteral("还没有收到设备的设置")));
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).unit, quint8(2));
    QVERIFY(!f.window->hasUnsavedChanges());

    // A report in HRB (unit 3), hardness, 80.0 / 40.0: a Measurement without
    // readings takes it.
    QVERIFY(
        QMetaObject::invokeMethod(f.window.get(), "handleUpdateSetting",
                                  Q_ARG(QByteArray, QByteArray::fromHex("00 01 01 03 07 03 01 00 00 0320 0000 0190"))));
    f.select(0, 0);
    menu(4);
    const Measurement& synced = f.window->archiveStore().at(0).measurements.at(0);
    // The Measurement takes the report's unit, scale and upper limit. The panel's unit button then
    // shows HRB, so a sync also refreshes the settings panel.
    QCOMPARE(synced.unit, quint8(3));
    QCOMPARE(synced.scale, quint8(1));
    QCOMPARE(synced.upperLimit, 80.0);
    // The confirmation box is titled "同步完成" and shows the updated Measurement's info text.
    QCOMPARE(f.prompts.messages.last().title, QStringLiteral("同步完成"));
    QCOMPARE(f.prompts.messages.last().text, measurementInfoText(synced));
    QCOMPARE(f.child<NavButton>("pushButton_hardrank_unit")->text(), QStringLiteral("HRB"));
    QVERIFY(f.window->hasUnsavedChanges());
}

// Settings never relabel readings: HL readings under a report in HRB are
// refused, readings in the report's unit take it.
void TestWindowTree::syncInfoKeepsReadingsTrue()
{
    // Both readings and the Measurement itself are in unit 1.
    MeasureData_T hl;
    hl.value = 520;
    hl.unit = 1;
    Measurement m = measurementWith(QStringLiteral("m"), {hl, hl});
    m.unit = 1;
    m.upperLimit = 900;
    f.load({archiveWith(QStringLiteral("A"), {m})});
    QVERIFY(
        QMetaObject::invokeMethod(f.window.get(), "handleUpdateSetting",
                                  Q_ARG(QByteArray, QByteArray::fromHex("00 01 01 03 07 03 01 00 00 0320 0000 0190"))));
    f.select(0, 0);
    // The count is taken first, so exactly one new message is required.
    const int shown = f.prompts.messages.size();
    menu(4);
    QCOMPARE(f.prompts.messages.size(), shown + 1);
    // The refusal names the report's unit and says nothing was synced. On failure the actual
    // message text is printed.
    QVERIFY2(f.prompts.lastMessageText().contains(QStringLiteral("HRB")) &&
                 f.prompts.lastMessageText().contains(QStringLiteral("没有同步")),
             qPrintable(f.prompts.lastMessageText()));
    // A refused sync leaves both the unit and the upper limit as they were.
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).unit, quint8(1));
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).upperLimit, 900.0);

    // The same report in HL goes in.
    QVERIFY(
        QMetaObject::invokeMethod(f.window.get(), "handleUpdateSetting",
                                  Q_ARG(QByteArray, QByteArray::fromHex("00 01 01 03 07 01 01 00 00 2328 0000 0834"))));
    f.select(0, 0);
    menu(4);
    // A report in the readings' own unit is accepted. Afterwards the limits are the values
    // asserted here.
    QCOMPARE(f.prompts.messages.last().title, QStringLiteral("同步完成"));
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).upperLimit, 900.0);
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).lowerLimit, 210.0);
}

void TestWindowTree::syncPicturesWithEmptyBuffer()
{
    // Entry 11 is the pictures panel's sync: with nothing read it says so.
    const int before = f.prompts.messages.size();
    // On a fresh window nothing has been read from the device, so the picture sync only reports
    // that its buffer is empty.
    menu(11);
    QCOMPARE(f.prompts.messages.size(), before + 1);
    QCOMPARE(f.prompts.lastMessageText(), QStringLiteral("缓冲区没有数据，请先从设备上读取。"));
}

void TestWindowTree::contextMenuEntries()
{
    // The menu is found by object name. Separators are recorded as "-" so they keep their place in
    // the list.
    auto* menu = f.window->findChild<QMenu*>(QStringLiteral("treeMenu"));
    QVERIFY(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts,
             (QStringList{"新建档案", "新建测量", "删除", "上移", "同步信息到测量", "重命名", "-", "属性", "保存",
                          "打开", "导出excel文件", "导出PDF", "同步图片数据", "导出CSV文件", "-", "撤销", "重做"}));
    // Nothing to take back yet.
    QAction* undo = menu->actions().at(15);
    QAction* redo = menu->actions().at(16);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // Each entry runs its command: "新建测量" with the Archive selected.
    f.select(0);
    // Triggering the action runs the same command as the slot. With the Archive selected, a
    // default Measurement is appended under it.
    menu->actions().at(1)->trigger();
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量", "  新建测量"}));
    // Undo and redo name the step.
    QVERIFY(undo->isEnabled());
    // The undo and redo texts name the step in corner quotes.
    QCOMPARE(undo->text(), QStringLiteral("撤销“新建测量”"));
    undo->trigger();
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量"}));
    // After undoing the only step, undo is disabled and redo offers that same step.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("重做“新建测量”"));
    redo->trigger();
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量", "  新建测量"}));
}

void TestWindowTree::settingsPanelFollowsSelection()
{
    Measurement hrc = measurementWith(QStringLiteral("hrc"), {});
    hrc.scale = 1;
    hrc.material = 9;
    hrc.unit = 2;
    hrc.impactDevice = 2;
    hrc.impactDirection = 3;
    hrc.upperLimit = 60;
    // Out-of-range limits are shown as they are, not clamped.
    hrc.lowerLimit = 10;  // below HRC's range: shown as it is, marked
    Measurement unset = measurementWith(QStringLiteral("unset"), {});
    unset.upperLimit = 123;
    f.load({archiveWith(QStringLiteral("A"), {hrc, unset})});

    f.select(0, 0);
    const struct {
        const char* button;
        const char* text;
    } shown[] = {{"pushButton_hardrank_type", "硬度制"},
                 {"pushButton_material_type", "球墨铸铁"},
                 {"pushButton_hardrank_unit", "HRC"},
                 {"pushButton_impact_dev", "DC型探头"},
                 {"pushButton_impact_direction", "水平"}};
    // Each button shows the label for the Measurement's code.
    for (const auto& s : shown)
        QCOMPARE(f.child<NavButton>(s.button)->text(), QString::fromUtf8(s.text));
    auto* hi = f.child<QDoubleSpinBox>("SpinBox_Hi");
    auto* low = f.child<QDoubleSpinBox>("SpinBox_Low");
    // The spin boxes' range follows the unit: 19.8 to 68.5 for HRC. The lower box's minimum drops
    // to 10 to hold the out-of-range value, and its tooltip states the range. The in-range upper
    // box gets no tooltip.
    QCOMPARE(hi->minimum(), 19.8);
    QCOMPARE(hi->maximum(), 68.5);
    QCOMPARE(hi->value(), 60.0);
    QCOMPARE(low->minimum(), 10.0);
    QCOMPARE(low->value(), 10.0);
    QCOMPARE(low->toolTip(), QStringLiteral("超出范围 19.8–68.5"));
    QVERIFY(hi->toolTip().isEmpty());

    // Codes 0 show "请选择" and the limits as they are, in the boxes' start
    // range, whatever was shown before.
    f.select(0, 1);
    for (const auto& s : shown)
        QCOMPARE(f.child<NavButton>(s.button)->text(), QStringLiteral("请选择"));
    // The boxes return to their start range of 0 to 10000. The upper limit is shown as stored
    // (123), and the lower box's out-of-range tooltip is cleared.
    QCOMPARE(hi->minimum(), 0.0);
    QCOMPARE(hi->maximum(), 10000.0);
    QCOMPARE(hi->value(), 123.0);
    QCOMPARE(low->value(), 0.0);
    QVERIFY(low->toolTip().isEmpty());
}

void TestWindowTree::infoTexts()
{
    Archive archive = archiveWith(QStringLiteral("档案一"), {});
    QCOMPARE(archiveInfoText(archive), QStringLiteral("档案名称\t档案一\n创建时间\t2026-01-01 08:00:00"));

    // The reading count covers both readings, the text "----" one included.
    Measurement m = measurementWith(QStringLiteral("m1"), {numberReading(1), textReading(QStringLiteral("----"))});
    m.scale = 2;
    m.material = 9;
    m.unit = 7;
    m.impactDevice = 6;
    m.impactDirection = 5;
    m.upperLimit = 2700;
    m.lowerLimit = 700.125;
    // Each line is a label, a tab and a value, with no newline after the last. Limits print
    // without trailing zeros: 2700, not 2700.0. 700.125 prints in full.
    QCOMPARE(measurementInfoText(m), QStringLiteral("测量名称   \tm1\n"
                                                    "测量时间   \t2026-01-02 03:04:05\n"
                                                    "数据数量   \t2\n"
                                                    "硬度/强度制\t强度制\n"
                                                    "测量材料   \t不锈钢\n"
                                                    "测量单位   \tσb\n"
                                                    "冲击装置   \tC型探头\n"
                                                    "冲击方向   \t上\n"
                                                    "上限阈值   \t2700\n"
                                                    "下限阈值   \t700.125"));
}

void TestWindowTree::accessibleNames()
{
    const auto name = [this](const char* widget) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.child<QWidget>(widget));
        return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    // Controls that show text are found by it, also after it changes.
    QCOMPARE(name("pushButton_open"), QStringLiteral(" 打开"));
    // The max button's name is its two-line text: "--" before any data, and the largest reading
    // once a Measurement is shown.
    QCOMPARE(name("pushButton_max"), QStringLiteral("--\n最大值"));
    Measurement m = measurementWith(QStringLiteral("m"), {numberReading(512)});
    m.unit = 1;
    f.load({archiveWith(QStringLiteral("A"), {m})});
    f.select(0, 0);
    QCOMPARE(name("pushButton_max"), QStringLiteral("512\n最大值"));
    // The value label shows one decimal ("512.0"), unlike the max button ("512").
    QCOMPARE(name("label_value"), QStringLiteral("512.0"));
    QCOMPARE(name("label_test_time"), QStringLiteral("-/1"));
    // The COM label's name is compared to whatever text it shows at the time.
    QCOMPARE(name("label_COMinfo"), f.child<QLabel>("label_COMinfo")->text());
    QCOMPARE(name("pushButton_hardrank_unit"), QStringLiteral("HL"));
    QCOMPARE(name("SpinBox_Hi"), QStringLiteral("阈值上限"));
    // Controls without text carry a short name.
    QCOMPARE(name("treeWidget"), QStringLiteral("档案列表"));
    QCOMPARE(name("tableWidget"), QStringLiteral("测量数据表"));
    QVERIFY(!f.child<QWidget>("tableWidget")->accessibleDescription().isEmpty());
}

// QTEST_MAIN provides main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestWindowTree)
#include "tst_windowtree.moc"

// The header and the selection span the tree's width whatever the names; a
// name longer than the tree widens the column, which then scrolls sideways to
// its end, and shrinks back when the name does.
void TestWindowTree::columnSpansTheTree()
{
    loadThree();
    QTreeWidget* tree = f.tree();
    QHeaderView* header = tree->header();
    // The column spans the tree when the section is exactly as wide as the viewport.
    const auto spans = [&] { return header->sectionSize(0) == tree->viewport()->width(); };
    QVERIFY(spans());
    QVERIFY(!tree->horizontalScrollBar()->isVisible());

    const QString longName = QStringLiteral("Crankshaft journal 4, second shift, after induction hardening");
    // The rename goes through the store, not the dialog. processEvents lets any posted updates
    // reach the tree before the checks run.
    f.window->store().renameMeasurement(0, 1, longName);
    QCoreApplication::processEvents();
    QTreeWidgetItem* item = tree->topLevelItem(0)->child(1);
    QCOMPARE(item->text(0), longName);
    // The section grows past the viewport at once. The scroll bar may appear only after layout, so
    // QTRY_VERIFY polls for it.
    QVERIFY(header->sectionSize(0) > tree->viewport()->width());
    QTRY_VERIFY(tree->horizontalScrollBar()->isVisible());
    // Scrolled fully right, the item's right edge must be within one pixel of the viewport's
    // width. The section must also be at least as wide as the name's text.
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
    const QRect text = tree->visualItemRect(item);
    QVERIFY2(text.right() <= tree->viewport()->width() + 1,
             qPrintable(QStringLiteral("%1 > %2").arg(text.right()).arg(tree->viewport()->width())));
    QVERIFY(tree->fontMetrics().horizontalAdvance(longName) <= header->sectionSize(0));

    // Renaming back shrinks the column again. Both the span and the hidden scroll bar are polled,
    // since they settle after layout.
    f.window->store().renameMeasurement(0, 1, QStringLiteral("a2"));
    QCoreApplication::processEvents();
    QTRY_VERIFY(spans());
    QTRY_VERIFY(!tree->horizontalScrollBar()->isVisible());
}
