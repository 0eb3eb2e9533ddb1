// Pins down tesmara's report commands (--export-xlsx, --export-pdf,
// --export-csv; the CSV's content is tst_csvexport's) as a
// script sees them: the files they write from a data file, the settings and
// language taken from "config.cfg", and one error line with a non-zero exit
// for every failure, leaving no output file behind.
#include "AppConfig.h"
#include "ArchiveFile.h"
#include "LaboratorySettings.h"
#include "ReportTools.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one child run. exitCode stays -1 when the process fails to start, never finishes or
// crashes, so no comparison with 0, 1 or 2 can pass by accident. out and err hold stdout and
// stderr, decoded as UTF-8.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

}  // namespace

// Each test starts the real program as a child process inside a fresh temporary folder. Relative
// names such as "in.dat", "config.cfg" and "laboratory.json" therefore resolve there. The test
// then reads the files the program wrote through the ReportTools helpers.
class TestCliExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void workbookOfEveryArchive();
    void pdfOfOneMeasurement();
    void pdfInEnglishWithTheConfiguredNames();
    void pdfLabelsInEachLanguage_data();
    void pdfLabelsInEachLanguage();
    void laboratoryTemplate_data();
    void laboratoryTemplate();
    void errors_data();
    void errors();

private:
    // Runs the program with the given arguments and blocks until it ends. The working directory is
    // workDir, so it only works after init.
    Run tesmara(const QStringList& arguments);
    // Maps a relative name into the current temporary folder, the same folder the child runs in.
    QString path(const QString& name) const { return workDir->filePath(name); }

    QString program;
    // Replaced before every test function and every data row, so no data, config or laboratory
    // settings file carries over from one run to the next.
    std::unique_ptr<QTemporaryDir> workDir;
};

void TestCliExport::initTestCase()
{
    // The binary is found through the QH_BIN_DIR environment variable. If that is unset, the path
    // becomes "/tesmara", and the check below stops the whole test case, printing the path it
    // tried.
    program = qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara");
    QVERIFY2(QFile::exists(program), qPrintable(program));
}

void TestCliExport::init()
{
    // Assigning the new directory destroys the previous QTemporaryDir, which removes its folder
    // and everything earlier tests wrote into it.
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    Archive first;
    first.name = QStringLiteral("车间 A");
    // Archive 0 gets two measurements: the full report measurement, and below it a copy named
    // "second" that keeps only its first two readings.
    first.measurements = {reportMeasurement()};
    Measurement second = reportMeasurement();
    second.name = QStringLiteral("second");
    // Only two readings, so the PDF of this measurement shows "测量次数 2" and reading rows 1 and 2.
    second.readings = second.readings.mid(0, 2);
    first.measurements.append(second);
    // Archive 1 has no measurements. The errors rows use it as the empty archive, and the workbook
    // shows it as a second sheet whose name collides with the first.
    Archive other;
    other.name = QStringLiteral("车间 A");  // same name: the sheet is numbered
    QVERIFY(saveArchiveFile(path(QStringLiteral("in.dat")), {first, other}));
    QFile damaged(path(QStringLiteral("damaged.dat")));
    // Nine bytes the loaders must reject, for the damaged-input rows. The write count is checked,
    // so a short write fails setup instead of a later test.
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("\x00\x00\x00\x05QH77", 9) == 9);
}

Run TestCliExport::tesmara(const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(workDir->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the variable means the child does not inherit the test's platform setting. The
    // exports must then succeed, charts included, on whatever the program picks for itself.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the command needs no display of its own
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run run;
    // waitForFinished(-1) waits without a timeout. A failed start or a crash returns the default
    // Run, whose -1 exit code fails every later comparison.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestCliExport::workbookOfEveryArchive()
{
    // Expects three sheets. There is one per archive in file order, and the duplicate name is
    // numbered "(2)", so the second sheet is "车间 A(2)". The statistics sheet "统计分析" comes last.
    const Run run = tesmara({QStringLiteral("--export-xlsx"), QStringLiteral("in.dat"), QStringLiteral("out.xlsx")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // workbookDump gives a JSON array of sheets. As used here, each has a "name" and "cells" keyed
    // by A1-style reference, with the cell value under "v".
    const QJsonArray book = workbookDump(path(QStringLiteral("out.xlsx")));
    QCOMPARE(book.size(), 3);
    QCOMPARE(book.at(0).toObject().value("name").toString(), QStringLiteral("车间 A"));
    QCOMPARE(book.at(1).toObject().value("name").toString(), QStringLiteral("车间 A(2)"));
    const QJsonObject cells = book.at(0).toObject().value("cells").toObject();
    QCOMPARE(cells.value("A1").toObject().value("v").toString(), QStringLiteral("轴承座 A-17"));
    QCOMPARE(cells.value("D2").toObject().value("v").toDouble(), 412.0);
    // The second measurement's title is expected in A14 of the same sheet as the first
    // measurement's A1 title.
    QCOMPARE(cells.value("A14").toObject().value("v").toString(), QStringLiteral("second"));
    QCOMPARE(book.at(2).toObject().value("name").toString(), QStringLiteral("统计分析"));
}

void TestCliExport::pdfOfOneMeasurement()
{
    // The operands are the input, the archive index, the measurement index and the output. Archive
    // 0, measurement 1 selects "second".
    const Run run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("in.dat"), QStringLiteral("0"),
                             QStringLiteral("1"), QStringLiteral("out.pdf")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString text = pdfText(path(QStringLiteral("out.pdf"))).simplified();
    // No config.cfg: the built-in names and charts choice, in Chinese.
    const QStringList expected{QStringLiteral("测试报告"),
                               QStringLiteral("Nolvar"),
                               QStringLiteral("Nolvar tester"),
                               QStringLiteral("second"),
                               QStringLiteral("测量次数 2"),
                               QStringLiteral("直方图"),
                               QStringLiteral("折线图"),
                               QStringLiteral("1 2021-03-02 14:01:10 412HL"),
                               QStringLiteral("2 2021-03-02 14:01:21 12.5HRC")};
    // missingInOrder returns -1 when each expected string occurs in the text in the listed order.
    // Otherwise it returns the index of the first one not found.
    QCOMPARE(missingInOrder(text, expected), -1);
    // Both charts drawn without a window: the logo, two 1024 x 768 charts, the picture.
    const QList<QSize> images = pdfImageSizes(path(QStringLiteral("out.pdf")));
    // Four images in page order: the logo, the histogram and line charts, each rendered at 1024 x
    // 768 without a window, and a 120 x 80 picture.
    QCOMPARE(images.size(), 4);
    QCOMPARE(images.at(1), QSize(1024, 768));
    QCOMPARE(images.at(2), QSize(1024, 768));
    QCOMPARE(images.at(3), QSize(120, 80));
}

void TestCliExport::pdfInEnglishWithTheConfiguredNames()
{
    // The translation comes from beside the program: the working directory
    // holds none.
    AppConfig config = AppConfig::defaults(QString());
    // Language 1 is English, as the English expected strings show. With chartsChoice 0, the final
    // check requires the "Histogram" label to be absent.
    config.language = 1;
    config.companyName = QStringLiteral("ACME Testing");
    config.testerName = QStringLiteral("J. Smith");
    config.chartsChoice = 0;
    // The program reads config.cfg from its working directory, which is the temporary folder.
    QVERIFY(writeConfigFile(path(QStringLiteral("config.cfg")), config));
    const Run run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("in.dat"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("en.pdf")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString text = pdfText(path(QStringLiteral("en.pdf"))).simplified();
    const QStringList expected{QStringLiteral("ACME Testing"), QStringLiteral("J. Smith"),
                               QStringLiteral("Readings 5"),   QStringLiteral("Material: Steel and cast steel"),
                               QStringLiteral("Notes"),        QStringLiteral("No. Time Value")};
    const int missing = missingInOrder(text, expected);
    // Prints the whole extracted text on failure, so the log shows where the order broke.
    if (missing >= 0)
        qWarning("%s", qPrintable(text));
    QCOMPARE(missing, -1);
    QVERIFY(!text.contains(QStringLiteral("Histogram")));
}

void TestCliExport::pdfLabelsInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// Started from a folder without translations, the report still has every
// label in the configured language, none of the other.
void TestCliExport::pdfLabelsInEachLanguage()
{
    QFETCH(int, language);
    AppConfig config = AppConfig::defaults(QString());
    config.language = language;
    config.chartsChoice = 3;
    QVERIFY(writeConfigFile(path(QStringLiteral("config.cfg")), config));
    const Run run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("in.dat"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("labels.pdf")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString text = pdfText(path(QStringLiteral("labels.pdf"))).simplified();
    // pdfReportLabels gives the labels expected in that language, in the order they appear on the
    // page.
    const QStringList labels = pdfReportLabels(language);
    const int missing = missingInOrder(text, labels);
    if (missing >= 0)
        qWarning("%s", qPrintable(text));
    // Comparing the missing label with an empty string makes a failure print the label's text
    // rather than just its index.
    QCOMPARE(missing >= 0 ? labels.at(missing) : QString(), QString());
    // For languages 0 and 1, 1 - language is the other language. Labels spelled the same in both
    // lists are skipped; every other foreign label must not appear.
    for (const QString& other : pdfReportLabels(1 - language))
        QVERIFY2(labels.contains(other) || !text.contains(other), qPrintable(other));
}

void TestCliExport::laboratoryTemplate_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// --template laboratory: the report the window gives with the laboratory
// template, numbered from the laboratory settings (the number printed), its
// record from the record file beside the data file; --template standard the
// classic report, which takes no number; without --template the settings'
// choice.
void TestCliExport::laboratoryTemplate()
{
    QFETCH(int, language);
    AppConfig config = AppConfig::defaults(QString());
    config.language = language;
    config.chartsChoice = 0;
    QVERIFY(writeConfigFile(path(QStringLiteral("config.cfg")), config));
    LaboratorySettings laboratory;
    laboratory.name = QStringLiteral("Brenmor Test Lab");
    laboratory.reportPrefix = QStringLiteral("BTL");
    laboratory.signatory = QStringLiteral("Dr. Lin Qiao");
    // The laboratory settings sit in the working directory. The prefix "BTL" starts every report
    // number, and the sequence they keep starts the run at 1.
    QVERIFY(writeLaboratorySettings(path(QStringLiteral("laboratory.json")), laboratory));
    Measurement long_ = reportMeasurement();
    long_.readings.clear();
    // 160 readings: values cycle through 550..562 via i % 13, and times run 30 s apart from 09:00.
    // For example, i = 13 gives 550 again at 09:06:30. The list is long enough for the report to
    // need at least three pages.
    for (int i = 0; i < 160; ++i) {
        MeasureData_T r;
        r.value = float(550 + i % 13);
        r.unit = 1;
        r.time = QDateTime(QDate(2026, 12, 14), QTime(9, 0)).addSecs(30 * i);
        long_.readings.append(r);
    }
    Archive archive;
    archive.measurements = {long_};
    TestRecord record;
    record.sampleId = QStringLiteral("S-2026-117");
    record.customer = QStringLiteral("Nolvar Steel Works");
    // Stores the archive and its test record, which the laboratory report prints as the sample id
    // and customer.
    QVERIFY(saveDataFile(path(QStringLiteral("lab.dat")), {archive}, {{record}}));

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const bool zh = language == 0;
    // Two identical runs must take consecutive numbers, 1 then 2, from the laboratory settings.
    for (int report = 1; report <= 2; ++report) {
        const Run run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("lab.dat"), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("lab.pdf"), QStringLiteral("--template"),
                                 QStringLiteral("laboratory")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The sequence is zero-padded to four digits, so report 2 becomes "BTL-<today>-0002".
        const QString number = QStringLiteral("BTL-%1-%2").arg(today).arg(report, 4, 10, QLatin1Char('0'));
        // On success, the laboratory template prints only the report number and a newline on
        // stdout.
        QCOMPARE(run.out, number + QLatin1Char('\n'));
        const QString file = path(QStringLiteral("lab.pdf"));
        const int pages = pdfPageCount(file);
        QVERIFY(pages >= 3);
        // pdfText(file, k, k) extracts page k alone. Every page must carry the number and a "page
        // k of n" footer in the configured language.
        for (int k = 1; k <= pages; ++k) {
            const QString page = pdfText(file, k, k).simplified();
            QVERIFY2(page.contains(number), qPrintable(page));
            QVERIFY2(page.contains(zh ? QStringLiteral("第 %1 页，共 %2 页").arg(k).arg(pages)
                                      : QStringLiteral("Page %1 of %2").arg(k).arg(pages)),
                     qPrintable(page));
        }
        const QString text = pdfText(file).simplified();
        const QStringList expected{zh ? QStringLiteral("里氏硬度检测报告") : QStringLiteral("Leeb Hardness Test Report"),
                                   QStringLiteral("Brenmor Test Lab"), QStringLiteral("Nolvar Steel Works"),
                                   QStringLiteral("S-2026-117"),       QStringLiteral("550 HLD"),
                                   QStringLiteral("Dr. Lin Qiao"),
                                   zh ? QStringLiteral("报告结束") : QStringLiteral("End of report")};
        QCOMPARE(missingInOrder(text, expected), -1);
    }

    // The classic report: no number taken.
    Run run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("lab.dat"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("classic.pdf"), QStringLiteral("--template=standard")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    QVERIFY(pdfText(path(QStringLiteral("classic.pdf")))
                .contains(zh ? QStringLiteral("测试报告") : QStringLiteral("Test Report")));
    // The sequence is still 2, so the classic run consumed no number.
    QCOMPARE(readLaboratorySettings(path(QStringLiteral("laboratory.json")))->lastReportSequence, 2);

    // Without --template, the settings' choice.
    laboratory = *readLaboratorySettings(path(QStringLiteral("laboratory.json")));
    laboratory.reportTemplate = ReportTemplate::Laboratory;
    QVERIFY(writeLaboratorySettings(path(QStringLiteral("laboratory.json")), laboratory));
    run = tesmara({QStringLiteral("--export-pdf"), QStringLiteral("lab.dat"), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("chosen.pdf")});
    QCOMPARE(run.exitCode, 0);
    // No --template flag was given, so the settings' Laboratory choice applies and the third
    // number is printed.
    QCOMPARE(run.out, QStringLiteral("BTL-%1-0003\n").arg(today));
}

void TestCliExport::errors_data()
{
    // In these rows, exit code 1 marks a file that cannot be read or written, and 2 marks bad
    // arguments or indexes.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // An empty output means no file is checked.
    QTest::addColumn<QString>("output");  // must not exist afterwards
    // An empty mention always matches, so that row only checks the shape of the error line.
    QTest::addColumn<QString>("mentions");
    QTest::newRow("xlsx, no input") << QStringList{"--export-xlsx", "missing.dat", "o.xlsx"} << 1 << "o.xlsx"
                                    << "missing.dat";
    QTest::newRow("xlsx, damaged input") << QStringList{"--export-xlsx", "damaged.dat", "o.xlsx"} << 1 << "o.xlsx"
                                         << "";
    QTest::newRow("xlsx, output folder missing")
        << QStringList{"--export-xlsx", "in.dat", "no/such/o.xlsx"} << 1 << "no/such/o.xlsx"
        << "o.xlsx";
    // Exit code 2 with no output to check. The message must contain "usage".
    QTest::newRow("xlsx, no output") << QStringList{"--export-xlsx", "in.dat"} << 2 << ""
                                     << "usage";
    QTest::newRow("pdf, no input") << QStringList{"--export-pdf", "missing.dat", "0", "0", "o.pdf"} << 1 << "o.pdf"
                                   << "missing.dat";
    QTest::newRow("pdf, Archive past the end")
        << QStringList{"--export-pdf", "in.dat", "2", "0", "o.pdf"} << 2 << "o.pdf"
        << "Archive 2";
    QTest::newRow("pdf, Measurement past the end")
        << QStringList{"--export-pdf", "in.dat", "0", "2", "o.pdf"} << 2 << "o.pdf"
        << "Measurement 2";
    // Archive 1 has no measurements, so index 0 is already past its end.
    QTest::newRow("pdf, empty Archive") << QStringList{"--export-pdf", "in.dat", "1", "0", "o.pdf"} << 2 << "o.pdf"
                                        << "Measurement 0";
    // A negative archive index is rejected with exit code 2. The row names nothing the message
    // must contain.
    QTest::newRow("pdf, negative index") << QStringList{"--export-pdf", "in.dat", "-1", "0", "o.pdf"} << 2 << "o.pdf"
                                         << "";
    QTest::newRow("pdf, index not a number") << QStringList{"--export-pdf", "in.dat", "0", "x", "o.pdf"} << 2 << "o.pdf"
                                             << "Measurement x";
    QTest::newRow("pdf, unknown template")
        << QStringList{"--export-pdf", "in.dat", "0", "0", "o.pdf", "--template", "fancy"} << 2 << "o.pdf"
        << "fancy";
    // --template applies only to the PDF export. With the workbook export it is an argument error
    // naming the option.
    QTest::newRow("xlsx with a template")
        << QStringList{"--export-xlsx", "in.dat", "o.xlsx", "--template", "laboratory"} << 2 << "o.xlsx"
        << "--template";
    QTest::newRow("pdf, too few operands") << QStringList{"--export-pdf", "in.dat", "0", "o.pdf"} << 2 << "o.pdf"
                                           << "usage";
    QTest::newRow("pdf, output folder missing")
        << QStringList{"--export-pdf", "in.dat", "0", "0", "no/such/o.pdf"} << 1 << "no/such/o.pdf"
        << "o.pdf";
    // Two export modes in one call are rejected, and the message must say only one of them may be
    // given.
    QTest::newRow("both exports") << QStringList{"--export-pdf", "in.dat", "--export-xlsx", "in.dat", "o.xlsx"} << 2
                                  << "o.xlsx"
                                  << "one of";
    QTest::newRow("csv, no input") << QStringList{"--export-csv", "missing.dat", "o.csv"} << 1 << "o.csv"
                                   << "missing.dat";
    QTest::newRow("csv, damaged input") << QStringList{"--export-csv", "damaged.dat", "o.csv"} << 1 << "o.csv"
                                        << "";
    QTest::newRow("csv, output folder missing")
        << QStringList{"--export-csv", "in.dat", "no/such/o.csv"} << 1 << "no/such/o.csv"
        << "o.csv";
    QTest::newRow("csv, no output") << QStringList{"--export-csv", "in.dat"} << 2 << ""
                                    << "usage: --export-csv";
    // An extra operand counts as a usage error, and even the first output file must not be
    // created.
    QTest::newRow("csv, two outputs") << QStringList{"--export-csv", "in.dat", "o.csv", "p.csv"} << 2 << "o.csv"
                                      << "usage: --export-csv";
    QTest::newRow("csv and xlsx") << QStringList{"--export-csv", "in.dat", "--export-xlsx", "in.dat", "o.csv"} << 2
                                  << "o.csv"
                                  << "one of";
}

void TestCliExport::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, mentions);
    const Run run = tesmara(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // A failing command writes nothing to stdout.
    QCOMPARE(run.out, QString());
    // Exactly one line on stderr, prefixed "tesmara: " and ending in a newline, however the
    // command failed.
    QVERIFY2(run.err.startsWith(QLatin1String("tesmara: ")) && run.err.endsWith(QLatin1Char('\n')) &&
                 run.err.count(QLatin1Char('\n')) == 1,
             qPrintable(run.err));
    QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
    // Checks the row's own output path, including the nested "no/such" paths, so a partial file
    // left behind fails the row.
    if (!output.isEmpty())
        QVERIFY(!QFile::exists(path(output)));
}

// The test process needs no GUI. All rendering happens in the child program.
QTEST_GUILESS_MAIN(TestCliExport)
#include "tst_cliexport.moc"
