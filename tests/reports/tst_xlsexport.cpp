// Pins down the Excel workbook as openpyxl reads it: sheet names (the
// uniqueness rule and names Excel would refuse), the block layout, readings as
// numbers and texts, dates as date-times with their format, borders inside each
// block's grid and not outside, the picture's anchor, where the next block
// starts, the last sheet with the analysis of every Measurement, and that a
// workbook which cannot be written says so and leaves nothing half-written
// behind.
#include "ReportTools.h"
#include "XlsExport.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds an Archive from a name and its Measurements; the default empty list gives an Archive
// without Measurements, which the tests use for empty sheets and for the case with no analysis
// sheet.
Archive archive(const QString& name, const QList<Measurement>& measurements = {})
{
    Archive a;
    a.name = name;
    a.measurements = measurements;
    return a;
}

// Starts from reportMeasurement(), names it "M<n>", drops the picture on request and reshapes the
// readings to exactly n copies of the first one: mid keeps at most the first reading, the loop
// copies it until there are n, and resize trims to n, so n = 0 ends with no readings. For n > 0
// reportMeasurement() must hold at least one reading, since the loop copies first().
Measurement withReadings(int n, bool picture)
{
    Measurement m = reportMeasurement();
    m.name = QStringLiteral("M%1").arg(n);
    if (!picture)
        m.picture = QImage();
    m.readings = m.readings.mid(0, 1);
    while (m.readings.size() < n)
        m.readings.append(m.readings.first());
    m.readings.resize(n);
    return m;
}

// Turns a 1-based row and column into an A1-style reference with a single letter, for example (2,
// 4) gives 'A' + 3 = 'D' and so "D2"; only columns 1 to 26 give letters, and the tests stay within
// 19.
QString cellRef(int row, int column)
{
    return QString(QChar(QLatin1Char('A' + column - 1))) + QString::number(row);
}

}  // namespace

// Each slot ending in _data supplies the rows for the test slot of the same name; every export
// goes through exported() into the shared temporary directory.
class TestXlsExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetNames_data();
    void sheetNames();
    void sheetNamesInTheWorkbook();
    void headerAndValues();
    void bordersInsideTheGridOnly_data();
    void bordersInsideTheGridOnly();
    void nextBlockAndPicture_data();
    void nextBlockAndPicture();
    void emptyArchiveAndNoArchives();
    void recordBelowTheReadings_data();
    void recordBelowTheReadings();
    void analysisSheet();
    void readingsAndFiguresAsDecimals();
    void failedWriteSaysSoAndKeepsNothing_data();
    void failedWriteSaysSoAndKeepsNothing();

private:
    // Holds every workbook the tests write and the blocker file used by the failed-write rows.
    QTemporaryDir dir;
    QJsonArray exported(const QList<Archive>& archives, const QString& name, const StoreRecords& records = {});
};

// Writes the workbook into dir and returns workbookDump's reading of it, an array of sheet objects
// whose "name", "cells", "widths" and "pictures" the tests inspect. On failure it logs the error
// and returns an empty array, so the size checks that follow fail with the reason already in the
// log.
QJsonArray TestXlsExport::exported(const QList<Archive>& archives, const QString& name, const StoreRecords& records)
{
    const QString path = dir.filePath(name);
    QString error;
    if (!exportXls(archives, path, &error, records)) {
        qWarning("exportXls failed: %s", qPrintable(error));
        return {};
    }
    return workbookDump(path);
}

void TestXlsExport::initTestCase()
{
    // Every export path lies under dir, so nothing else can run if it could not be created.
    QVERIFY(dir.isValid());
}

// Sheet names clash case-insensitively, and a clash takes the suffix "(k)", where k is the
// Archive's 1-based position and not a count of earlier clashes.
void TestXlsExport::sheetNames_data()
{
    QTest::addColumn<QStringList>("archives");
    QTest::addColumn<QStringList>("sheets");
    const QString long40 = QString(40, QLatin1Char('L'));
    const QString long31 = QString(31, QLatin1Char('L'));
    QTest::newRow("distinct") << QStringList{"A", "B"} << QStringList{"A", "B"};
    QTest::newRow("twice") << QStringList{"A", "A"} << QStringList{"A", "A(2)"};
    QTest::newRow("three times") << QStringList{"A", "A", "A"} << QStringList{"A", "A(2)", "A(3)"};
    // The third "A" becomes "A(3)", which still clashes with the second Archive's own "A(3)", so
    // the suffix is added once more, giving "A(3)(3)".
    QTest::newRow("clashes twice") << QStringList{"A", "A(3)", "A"} << QStringList{"A", "A(3)", "A(3)(3)"};
    QTest::newRow("case") << QStringList{"Probe", "PROBE"} << QStringList{"Probe", "PROBE(2)"};
    QTest::newRow("forbidden characters") << QStringList{"a[1]:b*c?d/e\\f"} << QStringList{"a_1__b_c_d_e_f"};
    QTest::newRow("equal once made valid") << QStringList{"a/b", "a:b"} << QStringList{"a_b", "a_b(2)"};
    // Apostrophes are replaced only at the start and end of a name; one inside the name is kept.
    QTest::newRow("apostrophes") << QStringList{"'quoted'", "it's"} << QStringList{"_quoted_", "it's"};
    QTest::newRow("empty") << QStringList{"", ""} << QStringList{"Sheet", "Sheet(2)"};
    // Names are cut to 31 characters; with a suffix the base is cut to 28, so "(2)" still fits
    // within the 31.
    QTest::newRow("too long") << QStringList{long40, long40}
                              << QStringList{long31, QString(28, QLatin1Char('L')) + "(2)"};
    // A lone "history" takes a suffix even with no clash; here that is its position, 1.
    QTest::newRow("reserved") << QStringList{"history"} << QStringList{"history(1)"};
    QTest::newRow("control character") << QStringList{"a\tb"} << QStringList{"a_b"};
    QTest::newRow("chinese") << QStringList{"新建档案", "新建档案"} << QStringList{"新建档案", "新建档案(2)"};
}

// Checks the pure naming function without writing a file.
void TestXlsExport::sheetNames()
{
    QFETCH(QStringList, archives);
    QFETCH(QStringList, sheets);
    QCOMPARE(sheetNamesFor(archives), sheets);
}

void TestXlsExport::sheetNamesInTheWorkbook()
{
    // Names libxlsxwriter would refuse: the export keeps every sheet.
    const QStringList names{"A", "a", "x/y", QString(35, QLatin1Char('Z')), "'", "History", "A"};
    // Each Archive gets one Measurement with one reading and no picture, so every sheet holds a
    // single small block.
    QList<Archive> archives;
    for (const QString& n : names)
        archives.append(archive(n, {withReadings(1, false)}));
    const QJsonArray book = exported(archives, QStringLiteral("names.xlsx"));
    QStringList got;
    for (const QJsonValue& sheet : book)
        got.append(sheet.toObject().value(QStringLiteral("name")).toString());
    // The analysis sheet's name is appended last, so the names in the file must match
    // sheetNamesFor including the analysis sheet's part in clash resolution.
    QCOMPARE(got, sheetNamesFor(names + QStringList{QStringLiteral("统计分析")}));
    QCOMPARE(got.size(), names.size() + 1);
    // A1 holds the block's Measurement name, "M1" from withReadings(1, …), which shows that each
    // sheet kept its own Archive's data.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(book.at(i).toObject().value("cells").toObject().value("A1").toObject().value("v").toString(),
                 QStringLiteral("M1"));
}

void TestXlsExport::headerAndValues()
{
    const QJsonArray book =
        exported({archive(QStringLiteral("Werk"), {reportMeasurement()})}, QStringLiteral("values.xlsx"));
    // One sheet for the Archive and one for the analysis.
    QCOMPARE(book.size(), 2);
    const QJsonObject cells = book.at(0).toObject().value("cells").toObject();
    auto cell = [&](const QString& ref) { return cells.value(ref).toObject(); };

    // A1 is the Measurement's name and B1 to L1 are fixed column titles; all twelve carry a
    // border.
    const QStringList header{"轴承座 A-17", "编号",     "日期",     "数据",     "单位",     "创建时间",
                             "硬度/强度",   "测量材料", "冲击装置", "冲击方向", "上限阈值", "下限阈值"};
    for (int c = 1; c <= 12; ++c) {
        QCOMPARE(cell(cellRef(1, c)).value("v").toString(), header.at(c - 1));
        QVERIFY(cell(cellRef(1, c)).value("border").toBool());
    }

    // Value row: the creation time as a date-time with the format, texts, limits as numbers.
    QCOMPARE(cell("F2").value("t").toString(), QStringLiteral("datetime"));
    QCOMPARE(cell("F2").value("v").toString(), QStringLiteral("2021-03-02T14:03:07.042"));
    QCOMPARE(cell("F2").value("fmt").toString(), QStringLiteral("yyyy-MM-dd hh:mm"));
    QCOMPARE(cell("F2").value("align").toString(), QStringLiteral("left"));
    QCOMPARE(cell("G2").value("v").toString(), QStringLiteral("硬度制"));
    QCOMPARE(cell("H2").value("v").toString(), QStringLiteral("钢和铸钢"));
    QCOMPARE(cell("I2").value("v").toString(), QStringLiteral("D型探头"));
    QCOMPARE(cell("J2").value("v").toString(), QStringLiteral("水平"));
    // The dump's type tells whole numbers from fractional ones, so the limit 900 must come back as
    // "int" and 300.5 as "float".
    QCOMPARE(cell("K2").value("t").toString(), QStringLiteral("int"));
    QCOMPARE(cell("K2").value("v").toDouble(), 900.0);
    QCOMPARE(cell("L2").value("t").toString(), QStringLiteral("float"));
    QCOMPARE(cell("L2").value("v").toDouble(), 300.5);

    // Readings: number, time (seconds kept in the value, minutes in the format), value or text, unit.
    const struct {
        const char* type;
        QVariant value;
        const char* unit;
    } rows[] = {{"int", 412, "HL"},
                {"float", 12.5, "HRC"},
                {"text", "--", "HL"},
                {"float", 523.25, "HV"},
                {"text", "E01", "σb"}};
    // The seconds of each reading's time; the cell value keeps the seconds and milliseconds, while
    // the format shows only minutes.
    const int seconds[] = {10, 21, 32, 43, 54};
    for (int i = 1; i <= 5; ++i) {
        // Reading i sits on row 1 + i, so row 2 holds both the first reading in columns B to E and
        // the settings in F to L.
        const int row = 1 + i;
        QCOMPARE(cell(cellRef(row, 2)).value("t").toString(), QStringLiteral("int"));
        QCOMPARE(cell(cellRef(row, 2)).value("v").toInt(), i);
        QCOMPARE(cell(cellRef(row, 3)).value("t").toString(), QStringLiteral("datetime"));
        QCOMPARE(cell(cellRef(row, 3)).value("v").toString(),
                 QStringLiteral("2021-03-02T14:01:%1.500").arg(seconds[i - 1]));
        QCOMPARE(cell(cellRef(row, 3)).value("fmt").toString(), QStringLiteral("yyyy-MM-dd hh:mm"));
        const auto& want = rows[i - 1];
        QCOMPARE(cell(cellRef(row, 4)).value("t").toString(), QString::fromLatin1(want.type));
        // Texts are compared as strings and numbers as doubles, so 412 and 12.5 compare the same
        // way.
        if (want.value.type() == QVariant::String)
            QCOMPARE(cell(cellRef(row, 4)).value("v").toString(), want.value.toString());
        else
            QCOMPARE(cell(cellRef(row, 4)).value("v").toDouble(), want.value.toDouble());
        QCOMPARE(cell(cellRef(row, 5)).value("v").toString(), QString::fromUtf8(want.unit));
    }

    // Column widths: the date columns C and F are about 20 and the settings columns G to L about
    // 15, each within a tolerance of 1.
    const QJsonObject widths = book.at(0).toObject().value("widths").toObject();
    for (const char* col : {"C", "F"})
        QVERIFY2(qAbs(widths.value(col).toDouble() - 20) < 1, col);
    for (const char* col : {"G", "H", "I", "J", "K", "L"})
        QVERIFY2(qAbs(widths.value(col).toDouble() - 15) < 1, col);
}

void TestXlsExport::bordersInsideTheGridOnly_data()
{
    QTest::addColumn<int>("readings");
    QTest::newRow("no readings") << 0;
    QTest::newRow("one reading") << 1;
    QTest::newRow("three readings") << 3;
}

// A cell that is absent comes back as an empty object whose "border" reads false, so empty cells
// count as unbordered.
void TestXlsExport::bordersInsideTheGridOnly()
{
    QFETCH(int, readings);
    const QJsonArray book = exported({archive(QStringLiteral("B"), {withReadings(readings, false)})},
                                     QStringLiteral("borders%1.xlsx").arg(readings));
    QCOMPARE(book.size(), 2);
    const QJsonObject cells = book.at(0).toObject().value("cells").toObject();
    // Rows 1 to 1 + n, columns 1 to 12 are the grid; the date cell F2 always
    // carries the date format with its border.
    for (int row = 1; row <= 1 + readings + 2; ++row) {
        for (int col = 1; col <= 14; ++col) {
            const QString ref = cellRef(row, col);
            // With 3 readings the grid is rows 1 to 4 and columns 1 to 12; with none it is row 1
            // alone, and the settings in G2 to L2 then stay unbordered.
            const bool inGrid = row <= 1 + readings && col <= 12;
            const bool want = inGrid || ref == QLatin1String("F2");
            QVERIFY2(cells.value(ref).toObject().value("border").toBool() == want, qPrintable(ref));
        }
    }
    if (readings == 0) {
        // The value row still holds the settings, without borders.
        QCOMPARE(cells.value("H2").toObject().value("v").toString(), QStringLiteral("钢和铸钢"));
        QCOMPARE(cells.value("F2").toObject().value("fmt").toString(), QStringLiteral("yyyy-MM-dd hh:mm"));
    }
}

void TestXlsExport::nextBlockAndPicture_data()
{
    QTest::addColumn<int>("readings");
    QTest::addColumn<bool>("picture");
    // nextRow is the second block's 1-based header row: readings + 3 without a picture (3 gives 6,
    // 0 gives 3), and with a picture max(readings + 3, 14), so 3 and 11 readings both give 14 and
    // 12 readings give 15.
    QTest::addColumn<int>("nextRow");
    QTest::newRow("3 readings, picture") << 3 << true << 14;
    QTest::newRow("3 readings, no picture") << 3 << false << 6;
    QTest::newRow("11 readings, picture") << 11 << true << 14;
    QTest::newRow("12 readings, picture") << 12 << true << 15;
    QTest::newRow("0 readings, no picture") << 0 << false << 3;
}

void TestXlsExport::nextBlockAndPicture()
{
    QFETCH(int, readings);
    QFETCH(bool, picture);
    QFETCH(int, nextRow);
    // The second Measurement always has a picture, so its anchor pins down where the next block
    // starts.
    Measurement second = withReadings(1, true);
    second.name = QStringLiteral("second");
    const QJsonArray book = exported({archive(QStringLiteral("P"), {withReadings(readings, picture), second})},
                                     QStringLiteral("next.xlsx"));
    QCOMPARE(book.size(), 2);
    const QJsonObject sheet = book.at(0).toObject();
    const QJsonObject cells = sheet.value("cells").toObject();
    // The second block's header carries its name in column A of nextRow.
    QCOMPARE(cells.value(cellRef(nextRow, 1)).toObject().value("v").toString(), QStringLiteral("second"));
    // Nothing between the blocks.
    for (int row = 2 + readings; row < nextRow; ++row)
        for (int col = 1; col <= 12; ++col)
            QVERIFY2(!cells.contains(cellRef(row, col)) || (row == 2 && col >= 6), qPrintable(cellRef(row, col)));

    // Pictures anchored at column N of their block's first row, at their own size.
    QJsonArray pictures = sheet.value("pictures").toArray();
    // There is one picture entry for each Measurement that has a picture.
    QCOMPARE(pictures.size(), picture ? 2 : 1);
    const QJsonObject last = pictures.last().toObject();
    // The anchor is 0-based: column 13 is column N, just right of the twelve grid columns, and row
    // nextRow - 1 is the 1-based nextRow.
    QCOMPARE(last.value("col").toInt(), 13);
    QCOMPARE(last.value("row").toInt(), nextRow - 1);
    if (picture) {
        const QJsonObject first = pictures.first().toObject();
        QCOMPARE(first.value("col").toInt(), 13);
        QCOMPARE(first.value("row").toInt(), 0);
        // Zero offsets and a size of 120 by 80 mean the picture sits at the cell's corner at the
        // size of reportMeasurement's image, unscaled.
        QCOMPARE(first.value("colOff").toInt(), 0);
        QCOMPARE(first.value("rowOff").toInt(), 0);
        QCOMPARE(first.value("width").toInt(), 120);
        QCOMPARE(first.value("height").toInt(), 80);
    }
}

void TestXlsExport::recordBelowTheReadings_data()
{
    QTest::addColumn<int>("readings");
    QTest::addColumn<bool>("picture");
    // The record starts at max(readings, 1) + 2, one blank row after the last reading or after the
    // value row, and fills 14 rows; the next header follows one blank row later, for example 5 to
    // 18 and then 20.
    QTest::addColumn<int>("firstRow");  // of the record, 1-based
    QTest::addColumn<int>("nextRow");   // the next block's header
    QTest::newRow("3 readings") << 3 << false << 5 << 20;
    QTest::newRow("no readings: below the value row") << 0 << false << 3 << 18;
    QTest::newRow("1 reading, a picture") << 1 << true << 3 << 18;
}

// A record that holds anything: label and value, one field a row, below its
// block's readings; the next block after it; an empty record adds nothing.
void TestXlsExport::recordBelowTheReadings()
{
    QFETCH(int, readings);
    QFETCH(bool, picture);
    QFETCH(int, firstRow);
    QFETCH(int, nextRow);
    // Only some fields are filled; the empty ones must still take their rows, with an empty value.
    TestRecord record;
    record.sampleId = QStringLiteral("S-17");
    record.customer = QStringLiteral("Nolvar Steel");
    record.standard = TestStandard::Iso16859_1;
    record.notes = QStringLiteral("Batch7 shaft");
    record.verification = QStringLiteral("2026-12-14 08:02 B-760-17");
    Measurement second = withReadings(1, false);
    second.name = QStringLiteral("second");
    const QJsonArray book = exported({archive(QStringLiteral("R"), {withReadings(readings, picture), second})},
                                     QStringLiteral("record.xlsx"), {{record, TestRecord()}});
    const QJsonObject cells = book.at(0).toObject().value("cells").toObject();
    auto text = [&](int row, int col) { return cells.value(cellRef(row, col)).toObject().value("v").toString(); };
    // One label for each field in fixed order, so field f lands on row firstRow + f.
    const QStringList labels{"试样编号", "试样描述", "客户",     "订单/任务号", "检测地点", "测试位置",
                             "检测人员", "表面状态", "检测标准", "方法偏离",   "限值依据", "备注",
                             "仪器核查", "核查过期时的读数"};
    // The standard enum is written as its text, and the order of these values follows the labels.
    const QStringList values{"S-17", "", "Nolvar Steel", "", "", "", "", "", "ISO 16859-1", "", "", "Batch7 shaft",
                             "2026-12-14 08:02 B-760-17", ""};
    for (int f = 0; f < labels.size(); ++f) {
        QCOMPARE(text(firstRow + f, 1), labels.at(f));
        QCOMPARE(text(firstRow + f, 2), values.at(f));
        QVERIFY(cells.value(cellRef(firstRow + f, 1)).toObject().value("border").toBool());
    }
    QCOMPARE(text(nextRow, 1), QStringLiteral("second"));
    // The second block's empty record: nothing after its reading.
    for (int row = nextRow + 2; row < nextRow + 18; ++row)
        QVERIFY2(!cells.contains(cellRef(row, 1)), qPrintable(cellRef(row, 1)));
}

void TestXlsExport::emptyArchiveAndNoArchives()
{
    const QJsonArray book =
        exported({archive(QStringLiteral("Leer")), archive(QStringLiteral("Voll"), {withReadings(2, false)})},
                 QStringLiteral("empty.xlsx"));
    // The empty Archive keeps its own sheet with no cells, besides the other Archive's sheet and
    // the analysis sheet.
    QCOMPARE(book.size(), 3);
    QCOMPARE(book.at(0).toObject().value("name").toString(), QStringLiteral("Leer"));
    QVERIFY(book.at(0).toObject().value("cells").toObject().isEmpty());
    // withReadings(2, …) names its Measurement "M2".
    QCOMPARE(book.at(1).toObject().value("cells").toObject().value("A1").toObject().value("v").toString(),
             QStringLiteral("M2"));

    // No Archives: still a workbook a spreadsheet program opens.
    const QJsonArray none = exported({}, QStringLiteral("none.xlsx"));
    // Without Archives the workbook still holds one empty sheet.
    QCOMPARE(none.size(), 1);
    QVERIFY(none.at(0).toObject().value("cells").toObject().isEmpty());
    // Archives without Measurements: their sheets and no analysis sheet.
    const QJsonArray empty = exported({archive(QStringLiteral("Leer"))}, QStringLiteral("no measurements.xlsx"));
    // With no Measurements anywhere there is nothing to analyse, so only the Archive's sheet is
    // written.
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.at(0).toObject().value("name").toString(), QStringLiteral("Leer"));
}

// The last sheet: one row per Measurement of every Archive, figures worked
// by hand, blank where a figure is not defined; named like one more Archive.
void TestXlsExport::analysisSheet()
{
    // Sets the reading values and limits on a picture-less Measurement; by the expectations below,
    // a limit of 0 counts as unset.
    auto measurement = [](const QString& name, const QList<float>& values, double lower, double upper) {
        Measurement m = withReadings(values.size(), false);
        m.name = name;
        m.lowerLimit = lower;
        m.upperLimit = upper;
        for (int i = 0; i < values.size(); ++i)
            m.readings[i].value = values.at(i);
        return m;
    };
    // Mean 520, sd 20: cp 60 / 120, cpu 40 / 60, cpl 20 / 60; 500 is at the lower limit.
    const Measurement limited = measurement(QStringLiteral("规格"), {500, 500, 520, 540, 540}, 500, 560);
    // 900 and then 700 rejected by Grubbs' test; no limits.
    const Measurement outliers =
        measurement(QStringLiteral("outliers"), {900, 500, 498, 502, 500, 700, 499, 501, 500, 500}, 0, 0);
    // The second reading's unit differs from the first's, so column S reads true; the deviation is
    // 367.3 / √2 ≈ 259.72.
    Measurement mixed = measurement(QStringLiteral("mixed"), {412.3f, 45}, 0, 300);
    mixed.readings[1].unit = 2;
    const Measurement none = measurement(QStringLiteral("none"), {}, 0, 0);
    const QJsonArray book =
        exported({archive(QStringLiteral("统计分析"), {limited}), archive(QStringLiteral("B"), {outliers, mixed, none}),
                  archive(QStringLiteral("C"))},
                 QStringLiteral("analysis.xlsx"));
    // Archive C has no Measurements but still gets its sheet, so there are three Archive sheets
    // and the analysis sheet.
    QCOMPARE(book.size(), 4);
    QCOMPARE(book.at(0).toObject().value("name").toString(), QStringLiteral("统计分析"));
    const QJsonObject sheet = book.at(3).toObject();
    // The analysis name clashes with the first Archive's name, so it takes the suffix of its own
    // position, 4.
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("统计分析(4)"));
    // The Archives' own sheets are the same as without the analysis.
    QCOMPARE(book.at(0).toObject().value("cells").toObject().value("A1").toObject().value("v").toString(),
             QStringLiteral("规格"));

    const QJsonObject cells = sheet.value("cells").toObject();
    const QStringList header{"档案",     "测量",     "有效读数",    "读数总数", "最大值",  "最小值", "平均值",
                             "S.Dev",    "极差",     "变异系数(%)", "Cp",       "Cpk",     "Cpu",    "Cpl",
                             "低于下限", "高于上限", "限内",        "异常值",   "单位混合"};
    const QVariant blank;
    // Column R lists the 1-based positions of the rejected readings (900 is first and 700 sixth),
    // while the mean 560 and range 402 still cover all ten readings.
    const QList<QVariantList> rows{
        {"统计分析", "规格", 5, 5, 540, 500, 520, 20, 40, 20.0 / 520 * 100, 0.5, 1.0 / 3, 2.0 / 3, 1.0 / 3, 2, 0, 3,
         blank, false},
        // 900 and 700 among 10: mean 560, sd 134.99.
        {"B", "outliers", 10, 10, 900, 498, 560, 134.99382701936165, 402, 134.99382701936165 / 560 * 100, blank, blank,
         blank, blank, blank, blank, blank, "1, 6", false},
        // The float 412.3 written as 412.3; upper limit 300 only.
        {"B", "mixed", 2, 2, 412.3, 45, (412.3f + 45.0) / 2, 259.72031209814435, 412.3f - 45.0,
         259.72031209814435 / ((412.3f + 45.0) / 2) * 100, blank, blank, blank, blank, blank, 1, 1, blank, true},
        {"B", "none", 0, 0, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank,
         blank, false},
    };
    for (int c = 0; c < header.size(); ++c) {
        const QJsonObject cell = cells.value(cellRef(1, c + 1)).toObject();
        QCOMPARE(cell.value("v").toString(), header.at(c));
        QVERIFY(cell.value("border").toBool());
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < header.size(); ++c) {
            const QString ref = cellRef(r + 2, c + 1);
            const QJsonObject cell = cells.value(ref).toObject();
            const QVariant& want = rows.at(r).at(c);
            // Every data cell carries a border, blanks included, and a blank has the type "empty".
            QVERIFY2(cell.value("border").toBool(), qPrintable(ref));
            if (!want.isValid())
                QVERIFY2(cell.value("t").toString() == QLatin1String("empty"), qPrintable(ref));
            else if (want.type() == QVariant::Bool)
                QVERIFY2(
                    cell.value("t").toString() == QLatin1String("bool") && cell.value("v").toBool() == want.toBool(),
                    qPrintable(ref));
            else if (want.type() == QVariant::String)
                QVERIFY2(cell.value("v").toString() == want.toString(), qPrintable(ref));
            else
                QVERIFY2(qAbs(cell.value("v").toDouble() - want.toDouble()) <= 1e-4 * qMax(1.0, qAbs(want.toDouble())),
                         qPrintable(QStringLiteral("%1: %2, expected %3")
                                        .arg(ref)
                                        .arg(cell.value("v").toDouble(), 0, 'g', 17)
                                        .arg(want.toDouble(), 0, 'g', 17)));
        }
    }
    // Maximum and minimum are the readings' own decimals, not the float's expansion.
    QCOMPARE(cells.value("E4").toObject().value("v").toDouble(), 412.3);
    // Four Measurements fill rows 2 to 5; Archive C adds no row.
    QVERIFY(!cells.contains(cellRef(6, 1)));
}

// Readings that no binary float holds exactly are written as the decimals
// read (412.3, not 412.2999877929688), compared exactly; the analysis keeps
// full values and shows the readings' decimals for max, min and range and
// one more for mean and deviation through the cells' number formats.
void TestXlsExport::readingsAndFiguresAsDecimals()
{
    // All readings are numbers in the same unit 1, so the analysis row shows no unit mix.
    const QList<float> floats{412.3f, 866.6f, 0.1f, 42.7f};
    const QList<double> decimals{412.3, 866.6, 0.1, 42.7};
    Measurement m = withReadings(floats.size(), false);
    for (int i = 0; i < floats.size(); ++i) {
        m.readings[i].value = floats.at(i);
        m.readings[i].isNumber = true;
        m.readings[i].unit = 1;
    }
    const QJsonArray book = exported({archive(QStringLiteral("D"), {m})}, QStringLiteral("decimals.xlsx"));
    QCOMPARE(book.size(), 2);
    const QJsonObject block = book.at(0).toObject().value("cells").toObject();
    for (int i = 0; i < decimals.size(); ++i) {
        const double got = block.value(cellRef(2 + i, 4)).toObject().value("v").toDouble();
        // Exact equality: the cells must hold the decimals as written, not the float's binary
        // expansion.
        QVERIFY2(got == decimals.at(i), qPrintable(QString::number(got, 'g', 17)));
    }

    const QJsonObject cells = book.at(1).toObject().value("cells").toObject();
    const struct {
        const char* ref;
        double value;
        const char* format;
    } figures[] = {{"E2", 866.6, "0.0"}, {"F2", 0.1, "0.0"}, {"I2", 866.5, "0.0"}, {"G2", 330.425, "0.00"}};
    for (const auto& f : figures) {
        const QJsonObject cell = cells.value(f.ref).toObject();
        QVERIFY2(qAbs(cell.value("v").toDouble() - f.value) < 1e-9 * f.value, f.ref);
        QCOMPARE(cell.value("fmt").toString(), QString::fromLatin1(f.format));
        QVERIFY(cell.value("border").toBool());
    }
    // Max, min and range are exact decimals; the mean keeps all its digits.
    QCOMPARE(cells.value("E2").toObject().value("v").toDouble(), 866.6);
    // 866.6 - 0.1 is exactly 866.5 only when taken from the decimals, not from the float values.
    QVERIFY(cells.value("I2").toObject().value("v").toDouble() == 866.5);
    QCOMPARE(cells.value("H2").toObject().value("fmt").toString(), QStringLiteral("0.00"));
}

void TestXlsExport::failedWriteSaysSoAndKeepsNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kept");
    // A plain file holding the 7 bytes "earlier" stands where a folder should be; it must come
    // through every failed write unchanged.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("earlier") == 7);
    f.close();
    // An empty kept skips the content check.
    QTest::newRow("folder missing") << dir.filePath(QStringLiteral("no/such/folder/w.xlsx")) << QString();
    QTest::newRow("folder is a file") << blocker + QStringLiteral("/w.xlsx") << blocker;
    // Every write past 2 KiB fails, as on a full disk (see FileSizeLimit).
    QTest::newRow("disk full") << dir.filePath(QStringLiteral("full.xlsx")) << QString();
}

void TestXlsExport::failedWriteSaysSoAndKeepsNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, kept);
    QString error;
    bool written;
    {
        // Only the disk full row gets a 2048-byte limit, and the inner block ends its lifetime
        // before the checks read any file.
        const FileSizeLimit limit(QTest::currentDataTag() == QLatin1String("disk full") ? 2048 : -1);
        written = exportXls({archive(QStringLiteral("A"), {reportMeasurement()})}, target, &error);
    }
    QVERIFY(!written);
    // The error must name the target in the platform's native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QVERIFY(!QFile::exists(target));
    if (!kept.isEmpty()) {
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }
    // No temporary file is left beside the target either.
    const QStringList left =
        QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral(".*.xlsx.*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestXlsExport)
#include "tst_xlsexport.moc"
