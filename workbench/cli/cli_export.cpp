// The report commands of the command line:
//
//   tesmara --export-xlsx IN.dat OUT.xlsx
//   tesmara --export-pdf IN.dat ARCHIVE MEASUREMENT OUT.pdf [--template standard|laboratory]
//                                                             (0-based indices)
//   tesmara --export-csv IN.dat OUT.csv
//
// They use the report settings and the language of "config.cfg" in the working
// directory (built-in defaults when it is missing or damaged), as the window
// would (the CSV's own texts are the same in every language), and print one
// line on standard error for any failure. The PDF's template is the one the
// laboratory settings beside "config.cfg" choose unless --template names one;
// a laboratory report prints its number on standard output.
#include "cli_export.h"

#include "ProgramLanguage.h"
#include "ReportExport.h"

#include "AppConfig.h"
#include "ArchiveFile.h"
#include "CsvExport.h"
#include "FontStandIns.h"
#include "PdfReport.h"
#include "RecordFile.h"
#include "XlsExport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTranslator>

#include <cstring>

namespace cli {

namespace {

enum Exit { Done = 0, Failed = 1, Usage = 2 };

int fail(int code, const QString& text)
{
    QTextStream(stderr) << "tesmara: " << text << '\n';
    return code;
}

// A 0-based index from the command line, or -1.
int index(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

}  // namespace

void addExportOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("export-xlsx"),
                      QStringLiteral("Write every Archive of the data file IN as an Excel workbook "
                                     "(operand: OUT.xlsx)."),
                      QStringLiteral("IN")});
    parser.addOption({QStringLiteral("export-pdf"),
                      QStringLiteral("Write the PDF report of one Measurement of the data file IN "
                                     "(operands: ARCHIVE MEASUREMENT OUT.pdf, numbered from 0)."),
                      QStringLiteral("IN")});
    parser.addOption({QStringLiteral("template"),
                      QStringLiteral("The PDF report's template: standard or laboratory (default: the laboratory "
                                     "settings' choice)."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("export-csv"),
                      QStringLiteral("Write every reading of the data file IN as one CSV table, one row per reading "
                                     "(operand: OUT.csv)."),
                      QStringLiteral("IN")});
}

bool isExportCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* action : {"--export-xlsx", "--export-pdf", "--export-csv"}) {
            const size_t n = std::strlen(action);
            if (std::strncmp(argv[i], action, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    return false;
}

int runExport(int argc, char* argv[])
{
    // Fonts and pictures need a GUI application; the offscreen platform gives
    // one without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the command's own failure line only: the
    // developers' debug lines and Qt's notes about the headless platform
    // (no runtime folder, no fonts configured) stay out.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tesmara"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QH77 hardness tester workbench: reports"));
    parser.addHelpOption();
    addExportOptions(parser);
    const QString xlsx = QStringLiteral("export-xlsx");
    const QString pdf = QStringLiteral("export-pdf");
    const QString csv = QStringLiteral("export-csv");
    parser.addPositionalArgument(QStringLiteral("operands"), QStringLiteral("See the options."));
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(Usage, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Done);
    if (int(parser.isSet(xlsx)) + int(parser.isSet(pdf)) + int(parser.isSet(csv)) != 1)
        return fail(Usage, QStringLiteral("give one of --export-xlsx, --export-pdf and --export-csv"));
    const QString action = parser.isSet(pdf) ? pdf : parser.isSet(csv) ? csv : xlsx;
    const bool isPdf = action == pdf;
    if (!isPdf && parser.isSet(QStringLiteral("template")))
        return fail(Usage, QStringLiteral("--template goes with --export-pdf"));

    const QStringList operands = parser.positionalArguments();
    if (operands.size() != (isPdf ? 3 : 1))
        return fail(Usage, isPdf           ? QStringLiteral("usage: --export-pdf IN.dat ARCHIVE MEASUREMENT OUT.pdf")
                           : action == csv ? QStringLiteral("usage: --export-csv IN.dat OUT.csv")
                                           : QStringLiteral("usage: --export-xlsx IN.dat OUT.xlsx"));

    installConsolasStandIns();
    const AppConfig config = reportConfig();
    const auto translators = installTranslations(config.language);

    const QString input = parser.value(action);
    QString error;
    QByteArray sha256;
    const std::optional<QList<Archive>> archives = openArchiveFile(input, &error, nullptr, &sha256);
    if (!archives)
        return fail(Failed, error);
    // The test records beside the data file; a problem with them is said,
    // and the report is made with the records that could be matched.
    const OpenedRecords records = openRecordFile(input, *archives, sha256);
    if (!records.problem.isEmpty())
        QTextStream(stderr) << "tesmara: " << records.problem << '\n';

    if (action == xlsx) {
        if (!exportXls(*archives, operands.at(0), &error, records.records))
            return fail(Failed, error);
        return Done;
    }
    if (action == csv) {
        if (!exportCsv(*archives, operands.at(0), &error, records.records))
            return fail(Failed, error);
        return Done;
    }

    const int a = index(operands.at(0));
    if (a < 0 || a >= archives->size())
        return fail(Usage, QStringLiteral("no Archive %1: %2 holds %3 (numbered from 0)")
                               .arg(operands.at(0), input)
                               .arg(archives->size()));
    const Archive& archive = archives->at(a);
    const int m = index(operands.at(1));
    if (m < 0 || m >= archive.measurements.size())
        return fail(Usage, QStringLiteral("no Measurement %1 in Archive %2: it holds %3 (numbered from 0)")
                               .arg(operands.at(1))
                               .arg(a)
                               .arg(archive.measurements.size()));
    const Measurement& measurement = archive.measurements.at(m);
    std::optional<ReportTemplate> reportTemplate;
    const QString templateName = parser.value(QStringLiteral("template"));
    if (templateName == QLatin1String("standard"))
        reportTemplate = ReportTemplate::Standard;
    else if (templateName == QLatin1String("laboratory"))
        reportTemplate = ReportTemplate::Laboratory;
    else if (parser.isSet(QStringLiteral("template")))
        return fail(Usage, QStringLiteral("--template takes standard or laboratory, not \"%1\"").arg(templateName));
    const TestRecord record = recordAt(records.records, a, m);
    const PdfReportData data =
        pdfReportData(measurement, config, operands.at(2), record.notes, reportChartImages(measurement, config));
    QString number;
    if (!exportMeasurementReport(data, record, QString::fromLatin1(kLaboratoryFileName), reportTemplate, &error,
                                 &number))
        return fail(Failed, error);
    if (!number.isEmpty())
        QTextStream(stdout) << number << '\n';
    return Done;
}

}  // namespace cli
