// Pins down the PDF test report as a reader sees it (pdftotext): its texts and
// their order, the charts by choice, notes, readings over further pages, real
// CJK glyphs in the embedded fonts, the English report, and that a report
// which cannot be written says so and leaves nothing half-written behind; and
// that chart pictures grabbed on a scaled screen (device pixel ratio 1.5, 2)
// take the same 1024 x 768 device pixels at the same place as at ratio 1.
#include "PdfReport.h"
#include "ProgramTranslations.h"
#include "ReportTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

QImage chart(const QColor& color)
{
    QImage image(1365, 1024, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

PdfReportData reportData(const QString& fileName)
{
    PdfReportData data;
    data.measurement = reportMeasurement();
    data.fileName = fileName;
    QImage logo(80, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    data.logo = scaledReportLogo(logo);
    data.companyName = QStringLiteral("Nolvar 检测");
    data.testerName = QStringLiteral("王工 Li");
    data.chartChoice = 3;
    data.histogramImage = chart(Qt::red);
    data.lineChartImage = chart(Qt::blue);
    data.notes = QStringLiteral("第一行备注\nsecond note line");
    return data;
}

// A chart picture as a view grabbed on a screen of this device pixel ratio:
// the view's 1365 x 1024 in that many more pixels, carrying the ratio.
QImage grabbedChart(const QColor& color, qreal ratio)
{
    QImage image(QSize(1365, 1024) * ratio, QImage::Format_RGB32);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The boxes of the red and of the blue pixels on the first page, rendered at
// 150 dpi: half the writer's 300, so two PDF device pixels make one here.
struct ChartBoxes {
    QRect red;
    QRect blue;
};
ChartBoxes renderedBoxes(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral(".page");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, stem});
    const QImage page = QImage(stem + QStringLiteral("-1.png")).convertToFormat(QImage::Format_RGB32);
    ChartBoxes boxes;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int b = qBlue(line[x]);
            if (r > 200 && g < 60 && b < 60)
                boxes.red |= QRect(x, y, 1, 1);
            else if (b > 200 && r < 60 && g < 60)
                boxes.blue |= QRect(x, y, 1, 1);
        }
    }
    return boxes;
}

// x-ppi of each picture in `pdfimages -list`, in page order: 300 for a
// picture drawn pixel for pixel on the 300 dpi page.
QList<int> pdfImageResolutions(const QString& path)
{
    QList<int> ppi;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 13 && f.at(2) == QLatin1String("image"))
            ppi.append(f.at(12).toInt());
    }
    return ppi;
}

// Whitespace runs collapsed, so that layout columns compare as single spaces.
QString simplified(const QString& text)
{
    return text.simplified();
}

}  // namespace

class TestPdfReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsInOrder();
    void chartHeadingsByChoice_data();
    void chartHeadingsByChoice();
    void chartsInDevicePixels_data();
    void chartsInDevicePixels();
    void largePictureShrunkToItsBox_data();
    void largePictureShrunkToItsBox();
    void readingsRunOnToFurtherPages();
    void noReadings();
    void notesAreWrappedWhole();
    void chineseGlyphsAreEmbedded();
    void englishReport();
    void labelsInEachLanguage_data();
    void labelsInEachLanguage();
    void logoScaling_data();
    void logoScaling();
    void failedWriteSaysSoAndKeepsNothing_data();
    void failedWriteSaysSoAndKeepsNothing();

private:
    QTemporaryDir dir;
    QString write(PdfReportData data, const QString& name);
};

QString TestPdfReport::write(PdfReportData data, const QString& name)
{
    data.fileName = dir.filePath(name);
    QString error;
    if (!exportPdf(data, &error)) {
        qWarning("exportPdf failed: %s", qPrintable(error));
        return QString();
    }
    return data.fileName;
}

void TestPdfReport::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestPdfReport::textsInOrder()
{
    const QString path = write(reportData(QString()), QStringLiteral("order.pdf"));
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    const QStringList expected{
        QStringLiteral("Test Report"),
        QStringLiteral("project"),
        QStringLiteral("Company name:"),
        QStringLiteral("Nolvar 检测"),
        QStringLiteral("Testing User:"),
        QStringLiteral("王工 Li"),
        QStringLiteral("First Reading date:"),
        QStringLiteral("2021-03-02 14:03"),
        QStringLiteral("轴承座 A-17"),
        QStringLiteral("测量次数 5"),
        QStringLiteral("测量日期 2021-03-02"),
        QStringLiteral("测量材料: 钢和铸钢"),
        QStringLiteral("单位: HL"),
        QStringLiteral("硬度制: 硬度制"),
        QStringLiteral("冲击装置: D型探头"),
        QStringLiteral("冲击方向: 水平"),
        QStringLiteral("最大值: 523.25"),
        QStringLiteral("最小值: 12.5"),
        QStringLiteral("平均值: 315.9"),
        QStringLiteral("S.Dev: 268.59"),
        QStringLiteral("上限阈值: 900"),
        QStringLiteral("下限阈值: 300.5"),
        QStringLiteral("直方图"),
        QStringLiteral("折线图"),
        QStringLiteral("Notes"),
        QStringLiteral("第一行备注"),
        QStringLiteral("second note line"),
        QStringLiteral("编号 时间 数据"),
        QStringLiteral("1 2021-03-02 14:01:10 412HL"),
        QStringLiteral("2 2021-03-02 14:01:21 12.5HRC"),
        QStringLiteral("3 2021-03-02 14:01:32 --HL"),
        QStringLiteral("4 2021-03-02 14:01:43 523.25HV"),
        QStringLiteral("5 2021-03-02 14:01:54 E01σb"),
    };
    const int missing = missingInOrder(text, expected);
    if (missing >= 0)
        qWarning("%s", qPrintable(text));
    QCOMPARE(missing >= 0 ? expected.at(missing) : QString(), QString());
    QCOMPARE(pdfPageCount(path), 1);
}

void TestPdfReport::chartHeadingsByChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<bool>("lineChart");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("histogram") << 1 << true << false;
    QTest::newRow("line chart") << 2 << false << true;
    QTest::newRow("both") << 3 << true << true;
    QTest::newRow("unknown") << 7 << false << false;
}

void TestPdfReport::chartHeadingsByChoice()
{
    QFETCH(int, choice);
    QFETCH(bool, histogram);
    QFETCH(bool, lineChart);
    PdfReportData data = reportData(QString());
    data.chartChoice = choice;
    const QString path = write(data, QStringLiteral("charts%1.pdf").arg(choice));
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    // The headings sit between the information block and the notes.
    const int from = text.indexOf(QStringLiteral("下限阈值"));
    const int to = text.indexOf(QStringLiteral("Notes"));
    QVERIFY(from >= 0 && to > from);
    const QString between = text.mid(from, to - from);
    QCOMPARE(between.contains(QStringLiteral("直方图")), histogram);
    QCOMPARE(between.contains(QStringLiteral("折线图")), lineChart);

    // The pictures: logo, the chosen charts (one alone fits 1024 x 768 with its
    // 1365 x 1024 proportions kept, two are stretched to exactly 1024 x 768),
    // the Measurement's picture.
    QList<QSize> expected{QSize(100, 50)};
    if (histogram && lineChart)
        expected << QSize(1024, 768) << QSize(1024, 768);
    else if (histogram || lineChart)
        expected << QSize(1023, 768);
    expected << QSize(120, 80);
    QCOMPARE(pdfImageSizes(path), expected);
}

void TestPdfReport::chartsInDevicePixels_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("histogram alone, ratio %.1f", ratio) << 1 << ratio;
        QTest::addRow("both, ratio %.1f", ratio) << 3 << ratio;
    }
}

void TestPdfReport::chartsInDevicePixels()
{
    QFETCH(int, choice);
    QFETCH(qreal, ratio);
    PdfReportData data = reportData(QString());
    data.chartChoice = choice;
    data.histogramImage = grabbedChart(Qt::red, ratio);
    data.lineChartImage = grabbedChart(Qt::blue, ratio);
    const QString path = write(data, QStringLiteral("ratio-%1-%2.pdf").arg(choice).arg(ratio));
    QVERIFY(!path.isEmpty());

    // Logo, charts, the Measurement's picture: all drawn pixel for pixel.
    const QList<int> ppi = pdfImageResolutions(path);
    QCOMPARE(ppi.size(), choice == 3 ? 4 : 3);
    for (int i = 0; i < ppi.size(); ++i)
        QVERIFY2(std::abs(ppi.at(i) - 300) <= 1,
                 qPrintable(QStringLiteral("picture %1 at %2 ppi").arg(i).arg(ppi.at(i))));

    // Rendered at 150 dpi: 512 x 384 for 1024 x 768 device pixels (one alone
    // keeps its proportions, 1023 or 1024 wide by rounding), centred on the
    // page (A4 is 1240 pixels wide here, with equal margins) or each on its
    // half, at the same place as at ratio 1.
    static QHash<int, ChartBoxes> atRatioOne;
    if (!atRatioOne.contains(choice)) {
        PdfReportData reference = reportData(QString());
        reference.chartChoice = choice;
        const QString referencePath = write(reference, QStringLiteral("ratio-%1-reference.pdf").arg(choice));
        QVERIFY(!referencePath.isEmpty());
        atRatioOne.insert(choice, renderedBoxes(referencePath));
    }
    const ChartBoxes expected = atRatioOne.value(choice);
    const ChartBoxes boxes = renderedBoxes(path);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    QVERIFY2(near(boxes.red.width(), 512) && near(boxes.red.height(), 384),
             qPrintable(QStringLiteral("%1 x %2").arg(boxes.red.width()).arg(boxes.red.height())));
    QVERIFY(near(boxes.red.left(), expected.red.left()) && near(boxes.red.top(), expected.red.top()));
    const int pageCentre = 1240 / 2;
    if (choice == 1) {
        QVERIFY2(std::abs(boxes.red.center().x() - pageCentre) <= 2,
                 qPrintable(QString::number(boxes.red.center().x())));
        QVERIFY(boxes.blue.isNull());
    } else {
        QVERIFY(near(boxes.blue.width(), 512) && near(boxes.blue.height(), 384));
        QVERIFY(near(boxes.blue.left(), expected.blue.left()) && near(boxes.blue.top(), expected.blue.top()));
        QVERIFY(std::abs((boxes.red.center().x() + boxes.blue.center().x()) / 2 - pageCentre) <= 2);
    }
}

void TestPdfReport::largePictureShrunkToItsBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shown");  // fitted into the 1000 x 1000 box, proportions kept
    QTest::newRow("wide") << QSize(3000, 800) << QSize(1000, 266);
    QTest::newRow("tall") << QSize(500, 2000) << QSize(250, 1000);
    QTest::newRow("both larger") << QSize(3000, 2000) << QSize(1000, 666);
    QTest::newRow("fits") << QSize(1000, 400) << QSize(1000, 400);
}

// A Measurement's picture larger than its box in either direction is shrunk
// into it; drawn pixel for pixel at 300 dpi, it then stays on the A4 page
// (2480 pixels wide) instead of running off it.
void TestPdfReport::largePictureShrunkToItsBox()
{
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    PdfReportData data = reportData(QString());
    data.chartChoice = 0;
    data.measurement.picture = QImage(size, QImage::Format_RGB32);
    data.measurement.picture.fill(Qt::darkCyan);
    const QString path = write(data, QStringLiteral("picture-%1x%2.pdf").arg(size.width()).arg(size.height()));
    QVERIFY(!path.isEmpty());
    const QList<QSize> sizes = pdfImageSizes(path);
    const QList<int> ppi = pdfImageResolutions(path);
    QCOMPARE(sizes.size(), 2);  // the logo, the picture
    QCOMPARE(ppi.size(), 2);
    QVERIFY2(qAbs(sizes.at(1).width() - shown.width()) <= 1 && qAbs(sizes.at(1).height() - shown.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(sizes.at(1).width()).arg(sizes.at(1).height())));
    QVERIFY2(std::abs(ppi.at(1) - 300) <= 1, qPrintable(QString::number(ppi.at(1))));
}

void TestPdfReport::readingsRunOnToFurtherPages()
{
    PdfReportData data = reportData(QString());
    const MeasureData_T first = data.measurement.readings.first();
    data.measurement.readings.clear();
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        MeasureData_T r = first;
        r.value = 400 + i;
        data.measurement.readings.append(r);
    }
    const QString path = write(data, QStringLiteral("long.pdf"));
    QVERIFY(!path.isEmpty());
    const int pages = pdfPageCount(path);
    QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));

    // Every reading is there once, in order, and the last one is on the last page.
    const QString text = simplified(pdfText(path));
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1 2021-03-02 14:01:10 %2HL").arg(i + 1).arg(400 + i);
    const int missing = missingInOrder(text, rows);
    QCOMPARE(missing >= 0 ? rows.at(missing) : QString(), QString());
    QVERIFY(simplified(pdfText(path, pages, pages)).contains(rows.last()));
    QVERIFY(!simplified(pdfText(path, pages, pages)).contains(QStringLiteral("Notes")));
}

void TestPdfReport::noReadings()
{
    PdfReportData data = reportData(QString());
    data.measurement.readings.clear();
    data.chartChoice = 0;
    data.notes.clear();
    const QString path = write(data, QStringLiteral("empty.pdf"));
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    const QStringList expected{QStringLiteral("测量次数 0"),    QStringLiteral("最大值: 0"),
                               QStringLiteral("最小值: 0"),     QStringLiteral("平均值: 0.0"),
                               QStringLiteral("S.Dev: 0"),      QStringLiteral("Notes"),
                               QStringLiteral("编号 时间 数据")};
    const int missing = missingInOrder(text, expected);
    QCOMPARE(missing >= 0 ? expected.at(missing) : QString(), QString());
    QVERIFY(text.endsWith(QStringLiteral("编号 时间 数据")));
}

void TestPdfReport::notesAreWrappedWhole()
{
    // Three words that each take more than half a line: the width alone says
    // two lines, word wrapping needs three; the third must still be printed.
    const QString word = QString(40, QLatin1Char('w'));
    PdfReportData data = reportData(QString());
    data.notes = QStringLiteral("aaa%1 bbb%1 ccc%1\nafter the long line").arg(word);
    // and a line longer than 1000 characters, taken in pieces
    data.notes += QLatin1Char('\n') + QString(1500, QLatin1Char('x')) + QStringLiteral("END");
    const QString path = write(data, QStringLiteral("notes.pdf"));
    QVERIFY(!path.isEmpty());
    const QString text = pdfText(path).remove(QRegularExpression(QStringLiteral("\\s")));
    const QStringList expected{QStringLiteral("aaa") + word,
                               QStringLiteral("bbb") + word,
                               QStringLiteral("ccc") + word,
                               QStringLiteral("afterthelongline"),
                               QString(1500, QLatin1Char('x')) + QStringLiteral("END"),
                               QStringLiteral("编号")};
    const int missing = missingInOrder(text, expected);
    QCOMPARE(missing, -1);
}

void TestPdfReport::chineseGlyphsAreEmbedded()
{
    const QString path = write(reportData(QString()), QStringLiteral("fonts.pdf"));
    QVERIFY(!path.isEmpty());
    const QStringList fonts = pdfFonts(path);
    QVERIFY(!fonts.isEmpty());
    bool cjk = false;
    for (const QString& line : fonts) {
        // name type encoding emb sub uni object ID
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(f.size() >= 7 && f.at(f.size() - 5) == QLatin1String("yes"), qPrintable(line));
        if (line.contains(QLatin1String("WenQuanYi"), Qt::CaseInsensitive) ||
            line.contains(QLatin1String("CJK"), Qt::CaseInsensitive))
            cjk = true;
    }
    QVERIFY2(cjk, qPrintable(fonts.join(QLatin1Char('\n'))));
}

void TestPdfReport::englishReport()
{
    QTranslator english;
    const QString qm = qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/EN.qm");
    QVERIFY2(english.load(qm), qPrintable(qm));
    QCoreApplication::installTranslator(&english);
    const QString path = write(reportData(QString()), QStringLiteral("english.pdf"));
    QCoreApplication::removeTranslator(&english);
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    QVERIFY2(!text.contains(QStringLiteral("测量次数")), qPrintable(text));
    const QStringList expected{QStringLiteral("Readings 5"), QStringLiteral("Material: Steel and cast steel"),
                               QStringLiteral("Histogram"), QStringLiteral("Line chart"),
                               QStringLiteral("1 2021-03-02 14:01:10 412HL")};
    const int missing = missingInOrder(text, expected);
    if (missing >= 0)
        qWarning("%s", qPrintable(text));
    QCOMPARE(missing >= 0 ? expected.at(missing) : QString(), QString());

    // The English labels are wider than "Material:"; no value may start
    // before the end of its label.
    const QList<PdfWord> words = pdfWords(path);
    const struct {
        const char* label;  // last word of the label
        const char* value;  // first word of its value
    } pairs[] = {{"Readings", "5"},    {"Unit:", "HL"},   {"Scale:", "Hardness"}, {"Maximum:", "523.25"},
                 {"S.Dev:", "268.59"}, {"limit:", "900"}, {"limit:", "300.5"}};
    for (const auto& pair : pairs) {
        const PdfWord* value = nullptr;
        for (const PdfWord& w : words)
            if (w.text == QLatin1String(pair.value) && !value)
                value = &w;
        QVERIFY2(value, pair.value);
        const PdfWord* label = nullptr;  // the nearest label word left of the value on its line
        for (const PdfWord& w : words)
            if (w.text == QLatin1String(pair.label) && qAbs(w.yMin - value->yMin) < 2 && w.xMin < value->xMin &&
                (!label || w.xMin > label->xMin))
                label = &w;
        QVERIFY2(label, pair.label);
        QVERIFY2(label->xMax < value->xMin, qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                           .arg(label->text)
                                                           .arg(label->xMax)
                                                           .arg(value->text)
                                                           .arg(value->xMin)));
    }
}

void TestPdfReport::labelsInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// Every heading and label in the interface language, the way the programs
// install it (the .qm files found beside the program), and none of the other
// language's.
void TestPdfReport::labelsInEachLanguage()
{
    QFETCH(int, language);
    QString path;
    {
        const Translators translators =
            installProgramTranslations(language, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
        // The user's own texts in neither language, so that every word
        // of a language is the report's.
        PdfReportData data = reportData(QString());
        data.companyName = QStringLiteral("ACME 77");
        data.testerName = QStringLiteral("J. 7");
        data.measurement.name = QStringLiteral("A-17");
        data.notes = QStringLiteral("42");
        path = write(data, QStringLiteral("labels-%1.pdf").arg(language));
    }
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    const QStringList labels = pdfReportLabels(language);
    const int missing = missingInOrder(text, labels);
    if (missing >= 0)
        qWarning("%s", qPrintable(text));
    QCOMPARE(missing >= 0 ? labels.at(missing) : QString(), QString());
    for (const QString& other : pdfReportLabels(1 - language))
        QVERIFY2(labels.contains(other) || !text.contains(other), qPrintable(other + QStringLiteral(" in ") + text));
    // Not one Chinese character in the English report (the readings' unit
    // σb is Greek).
    if (language == 1) {
        static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        QVERIFY2(!text.contains(cjk), qPrintable(text));
    }
}

void TestPdfReport::logoScaling_data()
{
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(200, 100) << QSize(100, 50);
    QTest::newRow("tall") << QSize(30, 60) << QSize(50, 100);
    QTest::newRow("square") << QSize(400, 400) << QSize(50, 50);
    QTest::newRow("small") << QSize(10, 20) << QSize(50, 100);
}

void TestPdfReport::logoScaling()
{
    QFETCH(QSize, logo);
    QFETCH(QSize, shown);
    QImage image(logo, QImage::Format_RGB32);
    image.fill(Qt::white);
    QCOMPARE(scaledReportLogo(image).size(), shown);
    QVERIFY(scaledReportLogo(QImage()).isNull());
}

void TestPdfReport::failedWriteSaysSoAndKeepsNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kept");  // a file that must stay as it was
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("earlier") == 7);
    f.close();
    QTest::newRow("folder missing") << dir.filePath(QStringLiteral("no/such/folder/r.pdf")) << QString();
    QTest::newRow("folder is a file") << blocker + QStringLiteral("/r.pdf") << blocker;
    // Every write past 2 KiB fails, as on a full disk (see FileSizeLimit).
    QTest::newRow("disk full") << dir.filePath(QStringLiteral("full.pdf")) << QString();
}

void TestPdfReport::failedWriteSaysSoAndKeepsNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, kept);
    PdfReportData data = reportData(target);
    QString error;
    bool written;
    {
        const FileSizeLimit limit(QTest::currentDataTag() == QLatin1String("disk full") ? 2048 : -1);
        written = exportPdf(data, &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QVERIFY(!QFile::exists(target));
    if (!kept.isEmpty()) {
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }
}

QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport.moc"
