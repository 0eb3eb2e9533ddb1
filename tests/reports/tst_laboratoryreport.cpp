// The laboratory's report read back as its reader reads it (pdftotext, page
// by page) in each language: every field on its page, the report number and
// "page k of n" on every page, the end marked, the values in Leeb notation and
// the statement of conformity for each case.
#include "LaboratoryReport.h"
#include "ProgramTranslations.h"
#include "ReportTools.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Collapses whitespace runs so that pdftotext's layout columns and line breaks compare as single
// spaces.
QString simplified(const QString& text)
{
    return text.simplified();
}

// Builds one reading from a value, a unit code and a time; the other MeasureData_T fields stay as
// default-constructed.
MeasureData_T reading(float value, quint8 unit, const QDateTime& time)
{
    MeasureData_T r;
    r.value = value;
    r.unit = unit;
    r.time = time;
    return r;
}

// `count` readings in HL around 560, one far outlier among them, a minute
// apart from 2026-12-14 08:10.
Measurement series(int count, float outlier = 0)
{
    Measurement m;
    m.name = QStringLiteral("Shaft P-3");
    m.time = QDateTime(QDate(2026, 12, 14), QTime(8, 10));
    // Unit 1 with device 1 is what leebNotation renders as "HLD" (see notation_data), so every
    // value and limit of this series reads in HLD.
    m.material = 1;
    m.unit = 1;
    m.scale = 1;
    m.impactDevice = 1;  // D
    m.impactDirection = 3;
    // The limits 500 and 650 are the "500 HLD" and "650 HLD" the report must print; the outlier
    // 760 lies above the upper one.
    m.lowerLimit = 500;
    m.upperLimit = 650;
    // Values are 555 + (i*7) % 11, so 555..565: i=0 gives 555, i=1 gives 562, i=2 gives 558. With
    // outlier > 0, index 7 (reading number 8) takes it instead. Reading i is stamped i minutes
    // after 08:10, so reading 8 is at 08:17 and the 150th at 10:39. For 10 readings the residues
    // sum to 51, a mean of 560.1.
    for (int i = 0; i < count; ++i)
        m.readings.append(reading(i == 7 && outlier > 0 ? outlier : float(555 + (i * 7) % 11),
                                  1, m.time.addSecs(60 * i)));
    return m;
}

TestRecord fullRecord()
{
    // Every field is set so the front matter check can find each one on page 1; the notes hold a
    // newline so both lines must appear.
    TestRecord r;
    r.sampleId = QStringLiteral("S-2026-117");
    r.description = QStringLiteral("Forged shaft 42CrMo4, quenched and tempered");
    r.customer = QStringLiteral("Nolvar Steel Works");
    r.order = QStringLiteral("JOB-5521");
    r.place = QStringLiteral("On site: Nolvar hall 3");
    r.position = QStringLiteral("Bearing seat, 90 degrees");
    r.operatorName = QStringLiteral("Jia Wen");
    r.surface = QStringLiteral("Ground Ra 0.8");
    r.standard = TestStandard::Iso16859_1;
    r.deviations = QStringLiteral("Test surface 5 mm narrower than required");
    r.limitsSource = QStringLiteral("Drawing 77-104 rev C");
    r.notes = QStringLiteral("Batch7 shaft\nsecond line of notes");
    r.verification = QStringLiteral("2026-12-14 08:02 B-760-17");
    return r;
}

LaboratorySettings laboratory()
{
    // These values are looked for on page 1 and, for the signatory, near the end of the report.
    LaboratorySettings l;
    l.name = QStringLiteral("Brenmor Test Lab");
    l.address = QStringLiteral("17 Forge Road, Suzhou");
    l.accreditation = QStringLiteral("CNAS L1234");
    l.reportPrefix = QStringLiteral("BTL");
    l.signatory = QStringLiteral("Dr. Lin Qiao");
    return l;
}

}  // namespace

class TestLaboratoryReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // All reports are written into this directory, so the whole test depends on it being
        // created.
        QVERIFY(dir.isValid());
        // QH_KEEP_REPORTS=1 keeps the reports to look at.
        dir.setAutoRemove(!qEnvironmentVariableIsSet("QH_KEEP_REPORTS"));
        if (!dir.autoRemove())
            qInfo("reports in %s", qPrintable(dir.path()));
    }
    void everyFieldOnItsPage_data();
    void everyFieldOnItsPage();
    void notation_data();
    void notation();
    void conformity_data();
    void conformity();
    void conformityStatementInTheReport_data();
    void conformityStatementInTheReport();
    void isoScaleNote_data();
    void isoScaleNote();
    void decisionRuleInWords();
    void failedWriteKeepsNothing();

private:
    // Holds every report written by this test; it is removed at the end unless QH_KEEP_REPORTS is
    // set.
    QTemporaryDir dir;
    QString write(const LaboratoryReportData& data, const QString& name);
};

QString TestLaboratoryReport::write(const LaboratoryReportData& data, const QString& name)
{
    // Works on a copy so that the caller's data keeps its own file name; only the copy is pointed
    // into the temporary directory.
    LaboratoryReportData d = data;
    d.report.fileName = dir.filePath(name);
    QString error;
    if (!exportLaboratoryPdf(d, &error)) {
        qWarning("exportLaboratoryPdf failed: %s", qPrintable(error));
        // An empty path is the failure signal; every caller checks it with isEmpty() before
        // reading the PDF.
        return QString();
    }
    return d.report.fileName;
}

void TestLaboratoryReport::everyFieldOnItsPage_data()
{
    QTest::addColumn<int>("language");
    // The number is the language index passed to installProgramTranslations: 0 selects the ZH
    // files, 1 the EN files.
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// A report of 150 readings runs to three pages or more; each page carries
// the number and its place, the front matter is on page 1, the readings
// continue with their heading, the end follows the signatory on the last.
void TestLaboratoryReport::everyFieldOnItsPage()
{
    QFETCH(int, language);
    // The returned translators are held in a local until the test returns, so the report below is
    // written in the chosen language.
    const Translators translators =
        installProgramTranslations(language, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
    LaboratoryReportData data;
    // 150 readings make the table run over several pages; reading 8 is the outlier at 760.
    data.report.measurement = series(150, 760);
    data.report.measurement.picture = QImage(200, 120, QImage::Format_RGB32);
    data.report.measurement.picture.fill(Qt::darkCyan);
    // The notes go into the report's own notes as well as into the record.
    data.report.notes = fullRecord().notes;
    data.report.testerName = QStringLiteral("Settings Tester");
    data.record = fullRecord();
    data.laboratory = laboratory();
    data.reportNumber = QStringLiteral("BTL-20261214-0042");
    data.reportDate = QDate(2026, 12, 15);
    // One file per language, so both rows' reports can be kept side by side.
    const QString path = write(data, QStringLiteral("lab-%1.pdf").arg(language));
    QVERIFY(!path.isEmpty());

    const int pages = pdfPageCount(path);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const bool zh = language == 0;
    bool tableStarted = false;
    // For each page k: the report number, "page k of n" in the report's language, and "End of
    // report" exactly once on the last page and nowhere before it.
    for (int k = 1; k <= pages; ++k) {
        const QString page = simplified(pdfText(path, k, k));
        QVERIFY2(page.contains(QStringLiteral("BTL-20261214-0042")), qPrintable(page));
        const QString place = zh ? QStringLiteral("第 %1 页，共 %2 页").arg(k).arg(pages)
                                 : QStringLiteral("Page %1 of %2").arg(k).arg(pages);
        QVERIFY2(page.contains(place), qPrintable(place + QStringLiteral(" not in ") + page));
        QCOMPARE(page.count(zh ? QStringLiteral("报告结束") : QStringLiteral("End of report")), k == pages ? 1 : 0);
        // A page of readings after the table's first repeats its heading.
        const bool readings = page.contains(QRegularExpression(QStringLiteral("\\d+ 2026-12-14 \\d\\d:\\d\\d:00")));
        // The first page showing readings is skipped, because tableStarted is only set after this
        // check; each later page of readings must open with the continued heading.
        if (readings && tableStarted)
            QVERIFY2(page.contains(zh ? QStringLiteral("单个测量值（续） 编号 时间 测量值 备注")
                                      : QStringLiteral("Individual values (continued) No. Time Value Remark")),
                     qPrintable(page));
        tableStarted = tableStarted || readings;
    }

    // The front matter: every fact on page 1, in the report's order.
    const QString first = simplified(pdfText(path, 1, 1));
    // Order matters as well as presence; the last two times are the first and the 150th reading,
    // 149 minutes apart.
    const QStringList front{
        zh ? QStringLiteral("里氏硬度检测报告") : QStringLiteral("Leeb Hardness Test Report"),
        QStringLiteral("Brenmor Test Lab"),
        QStringLiteral("17 Forge Road, Suzhou"),
        QStringLiteral("CNAS L1234"),
        QStringLiteral("BTL-20261214-0042"),
        QStringLiteral("2026-12-15"),
        QStringLiteral("Nolvar Steel Works"),
        QStringLiteral("JOB-5521"),
        QStringLiteral("S-2026-117"),
        QStringLiteral("Forged shaft 42CrMo4, quenched and tempered"),
        QStringLiteral("Bearing seat, 90 degrees"),
        QStringLiteral("Ground Ra 0.8"),
        QStringLiteral("On site: Nolvar hall 3"),
        QStringLiteral("Shaft P-3"),
        QStringLiteral("ISO 16859-1"),
        QStringLiteral("HLD"),
        QStringLiteral("Test surface 5 mm narrower than required"),
        zh ? QStringLiteral("QH77 里氏硬度计") : QStringLiteral("QH77 Leeb hardness tester"),
        zh ? QStringLiteral("2026-12-14 08:02 在试块 B-760-17 上核查仪器：合格")
           : QStringLiteral("Instrument verified 2026-12-14 08:02 on block B-760-17: pass"),
        QStringLiteral("Jia Wen"),
        QStringLiteral("2026-12-14 08:10"),
        QStringLiteral("2026-12-14 10:39"),
    };
    // A negative result means every entry was found in order; otherwise it is the index of the
    // first that was not, which value() turns back into its text for the message.
    const int missing = missingInOrder(first, front);
    QVERIFY2(missing < 0, qPrintable(front.value(missing) + QStringLiteral(" missing or out of order in: ") + first));

    // Without page bounds, pdfText returns the text of the whole report.
    const QString all = simplified(pdfText(path));
    const QStringList results{
        zh ? QStringLiteral("150") : QStringLiteral("(n): 150"),
        QStringLiteral("500 HLD"),
        QStringLiteral("650 HLD"),
        QStringLiteral("Drawing 77-104 rev C"),
        zh ? QStringLiteral("简单接受") : QStringLiteral("simple acceptance"),
        zh ? QStringLiteral("符合规定") : QStringLiteral("The item conforms to its requirements"),
        QStringLiteral("Batch7 shaft"),
        QStringLiteral("second line of notes"),
        QStringLiteral("555 HLD"),
        QStringLiteral("760 HLD"),
        zh ? QStringLiteral("检测结果仅对所检测的样品有效。") : QStringLiteral("The results relate only to the items tested."),
        zh ? QStringLiteral("未经本实验室书面批准，不得部分复制本报告。")
           : QStringLiteral("This report shall not be reproduced except in full without the written approval of the "
                            "laboratory."),
        QStringLiteral("Dr. Lin Qiao"),
        zh ? QStringLiteral("报告结束") : QStringLiteral("End of report"),
    };
    const int lost = missingInOrder(all, results);
    QVERIFY2(lost < 0, qPrintable(results.value(lost) + QStringLiteral(" missing or out of order")));
    // The outlier is flagged in its row, not removed: reading 8 is 760 HLD,
    // above the upper limit 650 too.
    QVERIFY2(all.contains(QStringLiteral("8 2026-12-14 08:17:00 760 HLD ") +
                          (zh ? QStringLiteral("离群值; 高于上限") : QStringLiteral("outlier; above the upper limit"))),
             qPrintable(all));
    // The English form ends in a space, so "readings 80" and the like cannot match it.
    QVERIFY(all.contains(zh ? QStringLiteral("读数 8") : QStringLiteral("readings 8 ")));
    // Not one Chinese character in the English report.
    if (!zh)
        QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))), qPrintable(all));
    // The Chinese glyphs are embedded.
    if (zh)
        QVERIFY(pdfFonts(path).join(QLatin1Char('\n')).contains(QRegularExpression(QStringLiteral("WenQuanYi\\S* +CID TrueType +Identity-H +yes"))));
}

void TestLaboratoryReport::notation_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("expected");
    // Columns: the value as text, the unit code, the impact device code and the expected notation.
    // Unit 0 gives the bare value; device 0 gives plain HL, or "converted by the instrument" for a
    // converted unit.
    QTest::newRow("HL, D") << "570" << 1 << 1 << "570 HLD";
    QTest::newRow("HL, DC") << "570" << 1 << 2 << "570 HLDC";
    QTest::newRow("HL, D+15") << "612" << 1 << 4 << "612 HLD+15";
    QTest::newRow("HL, G") << "480" << 1 << 5 << "480 HLG";
    QTest::newRow("HL, no device") << "570" << 1 << 0 << "570 HL";
    QTest::newRow("HRC from D") << "45.2" << 2 << 1 << "45.2 HRC (converted from HLD)";
    QTest::newRow("HB from C") << "210" << 5 << 6 << "210 HB (converted from HLC)";
    QTest::newRow("HV, no device") << "330" << 4 << 0 << "330 HV (converted by the instrument)";
    QTest::newRow("no unit") << "12" << 0 << 1 << "12";
}

void TestLaboratoryReport::notation()
{
    QFETCH(QString, value);
    QFETCH(int, unit);
    QFETCH(int, device);
    QFETCH(QString, expected);
    // The codes are narrowed to quint8, the type Measurement uses for unit and impactDevice.
    QCOMPARE(leebNotation(value, quint8(unit), quint8(device)), expected);
}

void TestLaboratoryReport::conformity_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<bool>("everyReading");
    QTest::addColumn<double>("guardBand");
    QTest::addColumn<int>("verdict");
    using V = QVector<float>;
    QTest::newRow("mean inside") << V{540, 560, 580} << 500.0 << 650.0 << false << 0.0 << int(Conformity::Conforms);
    // A mean of exactly 500 on the lower limit 500 conforms, so the limit counts as inside.
    QTest::newRow("mean on the lower limit") << V{490, 500, 510} << 500.0 << 650.0 << false << 0.0
                                             << int(Conformity::Conforms);
    QTest::newRow("mean below") << V{470, 480, 490} << 500.0 << 650.0 << false << 0.0 << int(Conformity::Below);
    QTest::newRow("mean above") << V{660, 670, 680} << 500.0 << 650.0 << false << 0.0 << int(Conformity::Above);
    // Both limits 0 means no limits at all; in the next row an upper limit of 0 with a lower limit
    // of 500 checks the lower one only, so 900 conforms.
    QTest::newRow("no limits") << V{560} << 0.0 << 0.0 << false << 0.0 << int(Conformity::NoLimits);
    QTest::newRow("lower limit only, inside") << V{900} << 500.0 << 0.0 << false << 0.0 << int(Conformity::Conforms);
    QTest::newRow("mean inside, a reading out: judged by the mean")
        << V{490, 560, 630} << 500.0 << 650.0 << false << 0.0 << int(Conformity::Conforms);
    // On the every-reading basis a single reading of 490 is enough for Below; with one below and
    // one above, the next row gives Outside.
    QTest::newRow("every reading: one below") << V{490, 560, 630} << 500.0 << 650.0 << true << 0.0
                                              << int(Conformity::Below);
    QTest::newRow("every reading: below and above") << V{490, 560, 660} << 500.0 << 650.0 << true << 0.0
                                                    << int(Conformity::Outside);
    QTest::newRow("every reading: all inside, edges too") << V{500, 560, 650} << 500.0 << 650.0 << true << 0.0
                                                          << int(Conformity::Conforms);
    // Guard band 10 moves the lower bound to 510: a mean of 505 is Below, while a mean of exactly
    // 510 in the next row still conforms.
    QTest::newRow("guard band takes the mean out") << V{500, 505, 510} << 500.0 << 650.0 << false << 10.0
                                                   << int(Conformity::Below);
    QTest::newRow("guard band edge passes") << V{505, 510, 515} << 500.0 << 650.0 << false << 10.0
                                            << int(Conformity::Conforms);
    // Limits are set but there is nothing to judge, so the verdict is NoReadings rather than
    // NoLimits.
    QTest::newRow("no numeric readings") << V{} << 500.0 << 650.0 << false << 0.0 << int(Conformity::NoReadings);
}

void TestLaboratoryReport::conformity()
{
    QFETCH(QVector<float>, values);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(bool, everyReading);
    QFETCH(double, guardBand);
    QFETCH(int, verdict);
    // series(0) gives the usual metadata without readings; each value is added in unit 1 at the
    // series' start time.
    Measurement m = series(0);
    m.lowerLimit = lower;
    m.upperLimit = upper;
    for (float v : values)
        m.readings.append(reading(v, 1, m.time));
    // Apart from the basis and the guard band, the settings stay as default-constructed.
    LaboratorySettings l;
    l.conformity = everyReading ? ConformityBasis::EveryReading : ConformityBasis::Mean;
    l.guardBand = guardBand;
    const Conformity c = conformityStatement(m, l);
    QCOMPARE(int(c.verdict), verdict);
    // Every verdict, NoLimits and NoReadings included, must come with a statement.
    QVERIFY(!c.statement.isEmpty());
}

void TestLaboratoryReport::conformityStatementInTheReport_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QString>("statement");
    // The mean 560.1 is that of series(10): 555 plus the residues' sum of 51 divided by 10. The
    // limits 600 and 520 put it below and above.
    QTest::newRow("inside") << 500.0 << 650.0
                            << "The item conforms to its requirements: the mean 560.1 HLD lies within the limits "
                               "500 – 650 HLD.";
    QTest::newRow("below") << 600.0 << 650.0
                           << "The item does not conform to its requirements: the mean 560.1 HLD is below the "
                              "limits 600 – 650 HLD.";
    QTest::newRow("above") << 400.0 << 520.0
                           << "The item does not conform to its requirements: the mean 560.1 HLD is above the "
                              "limits 400 – 520 HLD.";
    QTest::newRow("no limits") << 0.0 << 0.0 << "No limits were set: no statement of conformity is made.";
}

void TestLaboratoryReport::conformityStatementInTheReport()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QString, statement);
    // English only (index 1), since the expected statements are English.
    const Translators translators = installProgramTranslations(1, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
    LaboratoryReportData data;
    data.report.measurement = series(10);
    data.report.measurement.lowerLimit = lower;
    data.report.measurement.upperLimit = upper;
    data.laboratory = laboratory();
    data.reportNumber = QStringLiteral("BTL-1");
    data.reportDate = QDate(2026, 12, 15);
    const QString path = write(data, QStringLiteral("conformity.pdf"));
    QVERIFY(!path.isEmpty());
    const QString text = simplified(pdfText(path));
    QVERIFY2(text.contains(statement), qPrintable(text));
    // The decision rule and the limits' source go with a statement only.
    QCOMPARE(text.contains(QStringLiteral("simple acceptance")), lower > 0);
}

void TestLaboratoryReport::isoScaleNote_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("standard");
    QTest::addColumn<bool>("note");
    // Only DC (device 2) under ISO 16859-1 gets the note; D and G do not, and DC under ASTM A956
    // does not either.
    QTest::newRow("D under ISO 16859-1") << 1 << int(TestStandard::Iso16859_1) << false;
    QTest::newRow("DC under ISO 16859-1") << 2 << int(TestStandard::Iso16859_1) << true;
    QTest::newRow("DC under ASTM A956") << 2 << int(TestStandard::AstmA956) << false;
    QTest::newRow("G under ISO 16859-1") << 5 << int(TestStandard::Iso16859_1) << false;
}

void TestLaboratoryReport::isoScaleNote()
{
    QFETCH(int, device);
    QFETCH(int, standard);
    QFETCH(bool, note);
    const Translators translators = installProgramTranslations(1, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
    LaboratoryReportData data;
    // A bare report: no laboratory or record fields except the standard, which shows the note
    // depends only on device and standard.
    data.report.measurement = series(3);
    data.report.measurement.impactDevice = quint8(device);
    data.record.standard = TestStandard(standard);
    data.reportNumber = QStringLiteral("N-1");
    const QString path = write(data, QStringLiteral("iso.pdf"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(simplified(pdfText(path)).contains(QStringLiteral("is not one of the Leeb scales ISO 16859-1 names")),
             note);
}

void TestLaboratoryReport::decisionRuleInWords()
{
    Measurement m = series(3);
    LaboratorySettings l;
    // Default settings mean simple acceptance; with a guard band set, it is stated in the series'
    // notation, here HLD.
    QCOMPARE(decisionRuleText(l, m),
             QStringLiteral("simple acceptance: a value inside the limits passes; measurement uncertainty is not taken "
                            "into account"));
    l.guardBand = 4.5;
    QVERIFY2(decisionRuleText(l, m).contains(QStringLiteral("guard band of 4.5 HLD")), qPrintable(decisionRuleText(l, m)));
}

void TestLaboratoryReport::failedWriteKeepsNothing()
{
    LaboratoryReportData data;
    data.report.measurement = series(3);
    // The parent folder is never created, so the file cannot be opened.
    data.report.fileName = dir.filePath(QStringLiteral("missing-folder/report.pdf"));
    QString error;
    QVERIFY(!exportLaboratoryPdf(data, &error));
    // The error message must name the file the report was meant for.
    QVERIFY(error.contains(QStringLiteral("report.pdf")));
    // No partial file may remain after the failure.
    QVERIFY(!QFile::exists(data.report.fileName));
}

QTEST_MAIN(TestLaboratoryReport)
#include "tst_laboratoryreport.moc"
