// Pins down the readings table and refreshMeasurementView as the user sees
// them: rows and texts of the current Measurement, marked rows in blue, the
// value labels of a clicked row, outliers' background and tooltip, the statistic tiles, the context menu's
// commands over one or several selected ranges, and live readings going into
// the Measurement selected in the tree.
#include "NavButton.h"
#include "ReadingsTableModel.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include <algorithm>

// Selected rows as (first, last) pairs, in the order they were selected.
using RowRanges = QList<QPair<int, int>>;

// The fixture f is started before each slot and stopped after it, so each slot gets a fresh
// window.
class TestWindowTable : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void rowsOfTheCurrentMeasurement();
    void rowHeightsWithAnyConsolasFace_data();
    void rowHeightsWithAnyConsolasFace();
    void markedRowsAreBlue();
    void outliersAreMarked();
    void clickedRowShowsItsValue_data();
    void clickedRowShowsItsValue();
    void statisticTiles_data();
    void statisticTiles();
    void smallMeanShowsNoValue();
    void noCurrentMeasurement();
    void contextMenuEntries();
    void copy_data();
    void copy();
    void deleteSelectedRows_data();
    void deleteSelectedRows();
    void marking();
    void liveReadingsGoIntoSelectedMeasurement();

private:
    QTableView* table() const { return f.child<QTableView>("tableWidget"); }
    // Display text of one cell; an index past the last row is invalid and gives an empty string.
    QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    // Calls the window's table-menu handler by name instead of popping the menu up. The handler
    // indices the slots use are 0 copy, 1 delete, 4 mark, 5 unmark, 6 unmark all and 7 delete
    // marked. Only 0 and 1 match the positions in the menu's action list, where the separator sits
    // at 2.
    void menu(int index)
    {
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_table_view_menu_clicked", Q_ARG(int, index)));
    }
    // Selects whole rows, one selection range per pair (first, last), in order.
    void selectRanges(const RowRanges& ranges)
    {
        // Ranges span columns 0 to 2 and are added with Select after one clear, so they accumulate
        // in the order given.
        QItemSelectionModel* selection = table()->selectionModel();
        selection->clear();
        for (const auto& r : ranges)
            selection->select(QItemSelection(table()->model()->index(r.first, 0), table()->model()->index(r.second, 2)),
                              QItemSelectionModel::Select);
    }
    // One Measurement of these readings, loaded and selected.
    void show(const QList<MeasureData_T>& readings)
    {
        f.load({archiveWith(QStringLiteral("A"), {measurementWith(QStringLiteral("m"), readings)})});
        // Archive 0, Measurement 0 becomes the current one.
        f.select(0, 0);
    }
    // Values 501 to 510 in unit HL, so row i holds 501 + i.
    QList<MeasureData_T> tenReadings() const
    {
        QList<MeasureData_T> readings;
        for (int i = 1; i <= 10; ++i)
            readings << numberReading(float(500 + i));
        return readings;
    }
    // Reads the store rather than the table, so the checks see the data itself.
    const Measurement& shown() const { return f.window->archiveStore().at(0).measurements.at(0); }

    WindowFixture f;
};

void TestWindowTable::rowsOfTheCurrentMeasurement()
{
    show({numberReading(560), textReading(QStringLiteral("----")), numberReading(452.25f, 2)});
    // Three reading rows, then 64 empty rows after them.
    QCOMPARE(table()->model()->rowCount(), 3 + 64);
    QCOMPARE(table()->model()->columnCount(), 3);
    const QStringList headers{"编号", "日期时间", "数据"};
    for (int c = 0; c < 3; ++c)
        QCOMPARE(table()->model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
    QCOMPARE(cell(0, 0), QStringLiteral("1"));
    QCOMPARE(cell(0, 1), QStringLiteral("2026-03-04 05:06:07"));
    QCOMPARE(cell(0, 2), QStringLiteral("560HL"));
    QCOMPARE(cell(1, 2), QStringLiteral("----HL"));
    // The second argument of numberReading picks the unit: with 2 it shows "HRC", without it "HL".
    // Decimals are shown only when present.
    QCOMPARE(cell(2, 2), QStringLiteral("452.25HRC"));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(cell(3, c), QString());
    QCOMPARE(cell(66, 0), QString());
    // Reading rows are 24 high and the empty rows 25.
    QCOMPARE(table()->rowHeight(2), 24);
    QCOMPARE(table()->rowHeight(3), 25);
    QCOMPARE(table()->rowHeight(66), 25);
    QVERIFY(table()->verticalHeader()->isHidden());
    QCOMPARE(table()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // One more reading in the unit of the last one: one more row, the
    // heights follow.
    QVERIFY(
        QMetaObject::invokeMethod(f.window.get(), "handleUpdateLiveData", Q_ARG(MeasureData_T, numberReading(601, 2))));
    QCOMPARE(table()->model()->rowCount(), 4 + 64);
    QCOMPARE(cell(3, 2), QStringLiteral("601HRC"));
    // The new reading's row takes height 24; every empty row, now one further down, stays at 25.
    QCOMPARE(table()->rowHeight(3), 24);
    QCOMPARE(table()->rowHeight(4), 25);
    QCOMPARE(table()->rowHeight(67), 25);
}

void TestWindowTable::rowHeightsWithAnyConsolasFace_data()
{
    // The faces that stand in for "Consolas" on desktops, when installed: the
    // base set's, Noto's, Droid's, the metric clones; the header's minimum
    // row height follows the face (Noto Sans Mono and WenQuanYi Micro Hei
    // make it taller than 24 at 11 pt).
    QTest::addColumn<QString>("family");
    // Every family in this list that is installed becomes a data row. When none is installed, one
    // row with an empty family makes the test run without a substitution, on whatever face the
    // system picks.
    const QStringList installed = QFontDatabase().families();
    int rows = 0;
    for (const char* family : {"DejaVu Sans Mono", "WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono", "Noto Sans Mono",
                               "Noto Sans Mono CJK SC", "Droid Sans Fallback", "Liberation Mono", "Nimbus Mono PS"}) {
        if (installed.contains(QLatin1String(family))) {
            QTest::newRow(family) << QString::fromLatin1(family);
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("fontconfig's choice") << QString();
}

void TestWindowTable::rowHeightsWithAnyConsolasFace()
{
    QFETCH(QString, family);
    // The fixture is stopped before the substitutions change, so the window and its table are
    // built again with the new face.
    f.stop();
    const QStringList before = QFont::substitutes(QStringLiteral("Consolas"));
    QFont::removeSubstitutions(QStringLiteral("Consolas"));
    if (!family.isEmpty())
        QFont::insertSubstitution(QStringLiteral("Consolas"), family);
    // The guard restores the previous substitutes even when a check below fails and returns early,
    // so later slots get the old fonts.
    const auto restore = qScopeGuard([before] {
        QFont::removeSubstitutions(QStringLiteral("Consolas"));
        QFont::insertSubstitutions(QStringLiteral("Consolas"), before);
    });
    f.start();
    // Checked only when a family is given; with none, any resolved face is accepted.
    QVERIFY(!family.isEmpty() ? QFontInfo(table()->font()).family() == family : true);
    show({numberReading(560), numberReading(561)});
    // Heights stay 24 for reading rows and 25 for empty rows whatever the face.
    QCOMPARE(table()->rowHeight(0), 24);
    QCOMPARE(table()->rowHeight(1), 24);
    QCOMPARE(table()->rowHeight(2), 25);
    QCOMPARE(table()->rowHeight(65), 25);
}

void TestWindowTable::markedRowsAreBlue()
{
    show(tenReadings());
    selectRanges({{1, 1}, {4, 5}});
    menu(4);
    for (int row = 0; row < 10; ++row) {
        // Rows 1, 4 and 5 are marked. Each cell of a marked row carries a blue foreground; other
        // cells carry no foreground role at all.
        const bool marked = row == 1 || row == 4 || row == 5;
        for (int c = 0; c < 3; ++c) {
            const QVariant colour = table()->model()->index(row, c).data(Qt::ForegroundRole);
            QCOMPARE(colour.isValid(), marked);
            if (marked)
                QCOMPARE(colour.value<QBrush>().color(), QColor(Qt::blue));
        }
    }
}

void TestWindowTable::outliersAreMarked()
{
    // The rows whose cells all carry the outlier's background and tooltip;
    // no cell of another row carries either.
    const auto markedRows = [this] {
        QList<int> rows;
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            int marked = 0;
            for (int c = 0; c < 3; ++c) {
                const QModelIndex index = table()->model()->index(row, c);
                const QVariant background = index.data(Qt::BackgroundRole);
                const QVariant tip = index.data(Qt::ToolTipRole);
                if (!background.isValid() && !tip.isValid())
                    continue;
                if (background.value<QBrush>().color() != ReadingsTableModel::outlierBackground() ||
                    tip.toString() != QStringLiteral("Grubbs 检验判为离群值（显著性 0.05）"))
                    return QList<int>{-1};
                ++marked;
            }
            if (marked == 3)
                rows << row;
            else if (marked > 0)
                return QList<int>{-1};
        }
        return rows;
    };
    QList<MeasureData_T> readings = tenReadings();
    // With all others between 501 and 510, 700 at row 6 is the single outlier.
    readings[6].value = 700;
    show(readings);
    QCOMPARE(markedRows(), QList<int>{6});
    selectRanges({{4, 4}});
    menu(4);
    // Marking row 4 leaves the outlier set unchanged.
    QCOMPARE(markedRows(), QList<int>{6});
    // The mark leaves the texts and a marked reading's blue as they are.
    QCOMPARE(cell(6, 2), QStringLiteral("700HL"));
    QCOMPARE(table()->model()->index(4, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    QVERIFY(!table()->model()->index(6, 0).data(Qt::ForegroundRole).isValid());

    selectRanges({{6, 6}});
    menu(1);
    QCOMPARE(shown().readings.size(), 9);
    // Deleting row 6 leaves nine readings from 501 to 510 except 507, and none of them is an
    // outlier.
    QCOMPARE(markedRows(), QList<int>());

    // A live reading far from the others is marked as it arrives.
    QVERIFY(
        QMetaObject::invokeMethod(f.window.get(), "handleUpdateLiveData", Q_ARG(MeasureData_T, numberReading(900))));
    // Nine readings occupy rows 0 to 8, so the live 900 lands in row 9.
    QCOMPARE(markedRows(), QList<int>{9});
}

void TestWindowTable::clickedRowShowsItsValue_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("labels");

    // The labels are value, unit and "position/count", with a 1-based position.
    QTest::newRow("number") << 0 << QStringList{"560", "HL", "1/3"};
    QTest::newRow("not a number") << 1 << QStringList{"----", "HL", "2/3"};
    QTest::newRow("other unit") << 2 << QStringList{"452.25", "HRC", "3/3"};
    // Row 5 lies among the empty rows past the three readings, so every label shows its
    // placeholder.
    QTest::newRow("empty row") << 5 << QStringList{"---", "--", "-/-"};
}

void TestWindowTable::clickedRowShowsItsValue()
{
    QFETCH(int, row);
    QFETCH(QStringList, labels);

    show({numberReading(560), textReading(QStringLiteral("----")), numberReading(452.25f, 2)});
    // The click lands on column 1; with whole-row selection it picks the row.
    const QRect rect = table()->visualRect(table()->model()->index(row, 1));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(f.child<QLabel>("label_value")->text(), labels.at(0));
    QCOMPARE(f.child<QLabel>("label_value2")->text(), labels.at(1));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), labels.at(2));
}

void TestWindowTable::statisticTiles_data()
{
    QTest::addColumn<QList<MeasureData_T>>("readings");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QString>("value");

    // Text readings are ignored: 500, 520 and 510 give maximum 520, minimum 500 and mean 510.0.
    // Maximum and minimum show without decimals, the mean with one.
    QTest::newRow("mixed") << QList<MeasureData_T>{numberReading(500), numberReading(520),
                                                   textReading(QStringLiteral("----")), numberReading(510)}
                           << QStringList{"520", "500", "510.0", "10"} << QStringLiteral("510.0");
    // With no numbers every tile shows 0, and the mean of 0 leaves the value label as it was.
    QTest::newRow("only texts") << QList<MeasureData_T>{textReading(QStringLiteral("----"))}
                                << QStringList{"0", "0", "0.0", "0"} << QStringLiteral("---");
    QTest::newRow("one reading") << QList<MeasureData_T>{numberReading(715.5f)}
                                 << QStringList{"715.5", "715.5", "715.5", "0"} << QStringLiteral("715.5");
}

void TestWindowTable::statisticTiles()
{
    QFETCH(QList<MeasureData_T>, readings);
    QFETCH(QStringList, tiles);
    QFETCH(QString, value);

    // Labels first show a reading that is not a number, so a mean of 0 keeps it.
    f.child<QLabel>("label_value")->setText(QStringLiteral("---"));
    // The count label counts every reading, texts included: "-/4" for the mixed row.
    show(readings);
    const QStringList labels{"最大值", "最小值", "平均值", "S.Dev"};
    const char* names[] = {"pushButton_max", "pushButton_min", "pushButton_avg", "pushButton_dev"};
    for (int i = 0; i < 4; ++i) {
        // The deviation's figure is the library's; only its place is pinned.
        if (i == 3 && readings.size() != 1)
            QVERIFY(f.child<NavButton>(names[i])->text().endsWith(QStringLiteral("\nS.Dev")));
        else
            QCOMPARE(f.child<NavButton>(names[i])->text(), tiles.at(i) + QLatin1Char('\n') + labels.at(i));
    }
    QCOMPARE(f.child<QLabel>("label_value")->text(), value);
    QCOMPARE(f.child<QLabel>("label_value2")->text(), QString());
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/%1").arg(readings.size()));

    // A Measurement without readings shows no figures: none of another's.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_insert_clicked"));  // nothing: child current
    f.select(0);
    f.child<NavButton>("pushButton_insert")->click();
    // Selecting Archive 0 and clicking insert adds an empty Measurement, which becomes current.
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/1"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.child<NavButton>(names[i])->text(), QStringLiteral("--\n") + labels.at(i));
    QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("---"));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/0"));
}

void TestWindowTable::smallMeanShowsNoValue()
{
    show({numberReading(560)});
    QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("560.0"));
    // A mean that shows as 0.0 is no value to show, and 560.0 belongs to
    // another Measurement.
    f.load({archiveWith(QStringLiteral("A"), {measurementWith(QStringLiteral("m"), {numberReading(0.04f)})})});
    f.select(0, 0);
    QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("---"));
    QCOMPARE(f.child<NavButton>("pushButton_avg")->text(), QStringLiteral("0.0\n平均值"));
}

void TestWindowTable::noCurrentMeasurement()
{
    show(tenReadings());
    f.select(0);  // the Archive: no current Measurement
    QCOMPARE(f.currentMeasurement(), QString());
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/-"));
    // Nothing of the Measurement shown before stays.
    QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("---"));
    QCOMPARE(f.child<NavButton>("pushButton_max")->text(), QStringLiteral("--\n最大值"));
    QCOMPARE(f.child<QLabel>("label_picinfo")->text(), QStringLiteral("暂无图片显示，快去导入图片吧"));
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        QCOMPARE(cell(row, 2), QString());
    QCOMPARE(table()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("数据"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    selectRanges({{0, 3}});
    // With no current Measurement no handler entry acts: the clipboard keeps "before", all ten
    // readings stay and nothing counts as unsaved.
    for (int entry : {0, 1, 4, 5, 6, 7})
        menu(entry);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(shown().readings.size(), 10);
    QVERIFY(!f.window->hasUnsavedChanges());
}

void TestWindowTable::contextMenuEntries()
{
    // Found by object name; separators are listed as "-" so the whole menu layout is pinned.
    auto* menu = f.window->findChild<QMenu*>(QStringLiteral("tableMenu"));
    QVERIFY(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"复制", "删除", "-", "标记", "撤销标记", "撤销全部标记", "删除被标记的数据"}));
    show(tenReadings());
    selectRanges({{0, 0}});
    // Triggering the real action at position 1 deletes row 0, so the actions reach the same
    // handler that menu() calls.
    menu->actions().at(1)->trigger();
    QCOMPARE(shown().readings.size(), 9);
}

void TestWindowTable::copy_data()
{
    QTest::addColumn<RowRanges>("ranges");
    QTest::addColumn<QString>("text");

    // t is the tab-framed date-time column. Each copied row is number, t, the data as shown, and a
    // newline.
    const QString t = QStringLiteral("\t2026-03-04 05:06:07\t");
    QTest::newRow("not a number as shown") << RowRanges{{1, 1}} << QStringLiteral("2") + t + "----HL\n";
    QTest::newRow("two ranges in their order")
        << RowRanges{{2, 2}, {0, 0}} << QStringLiteral("3") + t + "452.25HRC\n1" + t + "560HL\n";
    QTest::newRow("range into the empty rows")
        << RowRanges{{1, 6}} << QStringLiteral("2") + t + "----HL\n3" + t + "452.25HRC\n";
    QTest::newRow("only empty rows") << RowRanges{{4, 6}} << QString();
}

void TestWindowTable::copy()
{
    QFETCH(RowRanges, ranges);
    QFETCH(QString, text);

    show({numberReading(560), textReading(QStringLiteral("----")), numberReading(452.25f, 2)});
    // "before" tells a clipboard left alone apart from one replaced by empty text.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    selectRanges(ranges);
    menu(0);
    QCOMPARE(QApplication::clipboard()->text(), text);
    // The table is rebuilt: the selection is gone, the readings stay.
    QVERIFY(!table()->selectionModel()->hasSelection());
    QCOMPARE(shown().readings.size(), 3);
}

void TestWindowTable::deleteSelectedRows_data()
{
    QTest::addColumn<RowRanges>("ranges");
    QTest::addColumn<QList<int>>("left");

    QTest::newRow("last two of ten") << RowRanges{{8, 9}} << QList<int>{501, 502, 503, 504, 505, 506, 507, 508};
    // Row i holds 501 + i. Rows 7, 0, 1 and 4 remove 508, 501, 502 and 505, leaving 503, 504, 506,
    // 507, 509 and 510.
    QTest::newRow("ranges in any order") << RowRanges{{7, 7}, {0, 1}, {4, 4}}
                                         << QList<int>{503, 504, 506, 507, 509, 510};
    // Only row 9 holds a reading in rows 9 to 20, so only 510 goes.
    QTest::newRow("into the empty rows") << RowRanges{{9, 20}}
                                         << QList<int>{501, 502, 503, 504, 505, 506, 507, 508, 509};
}

void TestWindowTable::deleteSelectedRows()
{
    QFETCH(RowRanges, ranges);
    QFETCH(QList<int>, left);

    show(tenReadings());
    selectRanges(ranges);
    menu(1);
    QList<int> values;
    for (const MeasureData_T& r : shown().readings)
        values << int(r.value);
    QCOMPARE(values, left);
    // The table is rebuilt for what is left: the remaining readings, then the 64 empty rows.
    QCOMPARE(table()->model()->rowCount(), left.size() + 64);
    QCOMPARE(cell(0, 2), QStringLiteral("%1HL").arg(left.first()));
    QVERIFY(f.window->hasUnsavedChanges());
    // The tiles and the count describe the readings that are left.
    QCOMPARE(f.child<NavButton>("pushButton_max")->text(),
             QStringLiteral("%1\n最大值").arg(*std::max_element(left.begin(), left.end())));
    QCOMPARE(f.child<NavButton>("pushButton_min")->text(),
             QStringLiteral("%1\n最小值").arg(*std::min_element(left.begin(), left.end())));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/%1").arg(left.size()));
}

void TestWindowTable::marking()
{
    show(tenReadings());
    const auto marks = [this] {
        QList<int> rows;
        for (int i = 0; i < shown().readings.size(); ++i)
            if (shown().readings.at(i).marked)
                rows << i;
        return rows;
    };
    selectRanges({{0, 2}, {6, 7}});
    // Rows 0 to 2 and 6 to 7 are marked. Unmarking 1 and 7 then leaves 0, 2 and 6.
    menu(4);
    QCOMPARE(marks(), (QList<int>{0, 1, 2, 6, 7}));
    selectRanges({{1, 1}, {7, 7}});
    menu(5);
    QCOMPARE(marks(), (QList<int>{0, 2, 6}));
    QVERIFY(!f.window->hasUnsavedChanges());  // marks are not kept in files
    // Deleting the three marked readings (501, 503 and 507) leaves seven, and row 0 now shows 502.
    menu(7);
    QCOMPARE(shown().readings.size(), 7);
    QCOMPARE(cell(0, 2), QStringLiteral("502HL"));
    QVERIFY(f.window->hasUnsavedChanges());
    // 501 went with the marks: the minimum tile and the count follow.
    QCOMPARE(f.child<NavButton>("pushButton_min")->text(), QStringLiteral("502\n最小值"));
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/7"));
    selectRanges({{0, 1}});
    menu(4);
    // Marks rows 0 and 1, then entry 6 clears every mark.
    menu(6);
    QCOMPARE(marks(), QList<int>());
    // Nothing marked: "删除被标记的数据" removes nothing.
    menu(7);
    QCOMPARE(shown().readings.size(), 7);
}

void TestWindowTable::liveReadingsGoIntoSelectedMeasurement()
{
    Measurement withPicture = measurementWith(QStringLiteral("a2"), {});
    // The pixmap shown in label_8 is scaled down from this image. Its cache key identifies the
    // very pixmap, so a rescale would change it.
    withPicture.picture = QImage(480, 320, QImage::Format_RGB32);  // twice the label's size
    withPicture.picture.fill(Qt::darkCyan);
    f.load({archiveWith(QStringLiteral("A"),
                        {measurementWith(QStringLiteral("a1"), {numberReading(500)}), std::move(withPicture)})});
    const auto live = [this](float v) {
        QVERIFY(
            QMetaObject::invokeMethod(f.window.get(), "handleUpdateLiveData", Q_ARG(MeasureData_T, numberReading(v))));
    };
    // Archive 0, Measurement 1 ("a2") becomes current; "a1" keeps its single reading throughout.
    f.select(0, 1);
    // A reading changes what describes the readings, not the picture: the
    // picture label keeps the very pixmap it was given.
    const qint64 picture = f.child<QLabel>("label_8")->pixmap(Qt::ReturnByValue).cacheKey();
    live(610);
    live(620);
    QCOMPARE(f.child<QLabel>("label_8")->pixmap(Qt::ReturnByValue).cacheKey(), picture);
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(0).readings.size(), 1);
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(1).readings.size(), 2);
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/2"));
    // The live readings 610 and 620 give a mean of 615.0 and a maximum of 620; the second sits in
    // row 1.
    QCOMPARE(f.child<QLabel>("label_value")->text(), QStringLiteral("615.0"));
    QCOMPARE(f.child<NavButton>("pushButton_max")->text(), QStringLiteral("620\n最大值"));
    QCOMPARE(cell(1, 2), QStringLiteral("620HL"));
    QVERIFY(f.window->hasUnsavedChanges());

    // With an Archive selected the reading has nowhere to go.
    f.select(0);
    // With only the Archive selected the reading is dropped, and "a2" keeps its two readings.
    live(630);
    QCOMPARE(f.window->archiveStore().at(0).measurements.at(1).readings.size(), 2);
}

QTEST_MAIN(TestWindowTable)
#include "tst_windowtable.moc"
