/*
 * Runs the test-block commands without a window: runVerification drops --user-folder, takes the
 * first remaining argument as the action, lists the blocks or the run log as JSON, or hands the
 * remaining arguments to addBlock or verify. Errors go through fail, which writes one line on
 * standard error and returns exit code 2. print is the only writer of standard output, and a
 * failed write also ends in 2. A verify run that does not pass exits with 1.
 */
#include "cli_verify.h"

#include "AppConfig.h"
#include "ProgramLanguage.h"
#include "Verification.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <QTranslator>

#include <cmath>
#include <cstring>

namespace cli {

namespace {

// isVerificationCommandLine matches these exactly and anywhere on the command line, but
// runVerification still needs the action to come first.
const char* const kVerificationActions[] = {"--blocks", "--add-block", "--verify", "--verification-log"};

int fail(const QString& message)
{
    QTextStream(stderr) << "tesmara: " << message << '\n';
    return 2;
}

// Opens a QFile on the process's standard output. A failed open, a short write or a failed flush
// becomes exit code 2 with the file's error text.
int print(const QJsonDocument& document)
{
    QFile out;
    const QByteArray bytes = document.toJson();
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return fail(out.errorString());
    return 0;
}

// A text that parses to infinity or NaN is refused as well as one that does not parse, so no such
// value reaches a block or a run.
bool number(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// --add-block ID CERTIFIED DEVICE EXPIRES [--uncertainty U] [--tolerance ERROR REPEATABILITY]
int addBlock(const QStringList& args)
{
    const QString usage = QStringLiteral(
        "--add-block ID CERTIFIED DEVICE EXPIRES [--uncertainty U] [--tolerance ERROR REPEATABILITY]: "
        "CERTIFIED in HL (like 760), DEVICE one of D, DC, DL, D+15, G, C, EXPIRES as YYYY-MM-DD");
    if (args.size() < 4)
        return fail(usage);
    verification::TestBlock block;
    block.id = args.at(0).trimmed();
    block.device = verification::deviceCode(args.at(2));
    block.expires = QDate::fromString(args.at(3), Qt::ISODate);
    // All four operands are checked together. Any one of these gives the usage message: an empty
    // ID after trimming, a certified value that is not a positive number, a device code of 0, or
    // an invalid ISO date.
    if (block.id.isEmpty() || !number(args.at(1), &block.certified) || block.certified <= 0 || block.device == 0 ||
        !block.expires.isValid())
        return fail(usage);
    // Options may repeat, and the later one wins. An unknown word, or an option without enough
    // operands, stops with the usage. For B1 760 D YYYY-MM-DD --tolerance 12 6, the loop meets
    // --tolerance at index 4, reads 12 and 6 from indexes 5 and 6, and sets i to 6, so the loop
    // ends.
    for (int i = 4; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--uncertainty") && i + 1 < args.size()) {
            if (!number(args.at(++i), &block.uncertainty) || block.uncertainty < 0)
                return fail(usage);
        } else if (args.at(i) == QLatin1String("--tolerance") && i + 2 < args.size()) {
            verification::Tolerance t;
            if (!number(args.at(i + 1), &t.error) || !number(args.at(i + 2), &t.repeatability) || t.error < 0 ||
                t.repeatability < 0)
                return fail(usage);
            block.tolerance = t;
            i += 2;
        } else {
            return fail(usage);
        }
    }
    QString error;
    // The block is printed only after the file write succeeds, so printed JSON means a stored
    // block.
    if (!verification::addBlock(QString::fromLatin1(verification::kBlocksFileName), block, &error))
        return fail(error);
    return print(QJsonDocument(block.toJson()));
}

// --verify ID VALUE…: a run from typed values, appended to the log.
int verify(const QStringList& args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("--verify ID VALUE...: the block and at least one value in HL"));
    QString error;
    const std::optional<QList<verification::TestBlock>> blocks =
        verification::readBlocks(QString::fromLatin1(verification::kBlocksFileName), &error);
    if (!blocks)
        return fail(error);
    const verification::TestBlock* block = nullptr;
    // There is no break: when several unretired blocks share the ID, the last one in the file is
    // used. Retired blocks are never chosen.
    for (const verification::TestBlock& held : *blocks)
        if (held.id == args.first() && !held.retired)
            block = &held;
    if (!block)
        return fail(QStringLiteral("no test block %1 (tesmara --blocks lists them)").arg(args.first()));
    verification::Run run;
    run.time = QDateTime::currentDateTime();
    const ConfigFileRead config = readConfigFile(QString::fromLatin1(kConfigFileName));
    // A missing or damaged configuration leaves the operator name empty instead of stopping the
    // run.
    run.operatorName = config.status == ConfigFileStatus::Loaded ? config.config.testerName : QString();
    run.block = *block;
    // Every value is parsed before anything is written, so one bad value leaves the log unchanged.
    for (int i = 1; i < args.size(); ++i) {
        verification::RunReading reading;
        if (!number(args.at(i), &reading.value))
            return fail(QStringLiteral("not a value: %1").arg(args.at(i)));
        reading.typed = true;
        run.readings.append(reading);
    }
    run.result = verification::evaluate(run.block, run.readings, run.time.date());
    // The run is appended whether it passed or failed; only a write error stops it before
    // printing.
    if (!verification::appendRun(QString::fromLatin1(verification::kLogFileName), run, &error))
        return fail(error);
    const int printed = print(QJsonDocument(run.toJson()));
    return printed != 0 ? printed : run.result.passed ? 0 : 1;
}

}  // namespace

bool isVerificationCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* action : kVerificationActions)
            if (std::strcmp(argv[i], action) == 0)
                return true;
    return false;
}

int runVerification(int argc, char* argv[])
{
    // The application object must exist before arguments() and the translators below. The
    // translators stay installed until this function returns, so fail's messages are translated.
    QCoreApplication app(argc, argv);
    // Messages follow the language of "config.cfg", as the window's do.
    const auto translators = installTranslations(startupLanguage());
    QStringList args = QCoreApplication::arguments().mid(1);
    args.removeAll(QStringLiteral("--user-folder"));  // handled before (ProgramFolders.h)
    if (args.isEmpty())
        return fail(QStringLiteral("no command"));
    const QString action = args.takeFirst();
    if (action == QLatin1String("--blocks") && args.isEmpty()) {
        QString error;
        const auto blocks = verification::readBlocks(QString::fromLatin1(verification::kBlocksFileName), &error);
        if (!blocks)
            return fail(error);
        QJsonArray array;
        for (const verification::TestBlock& block : *blocks)
            array.append(block.toJson());
        return print(QJsonDocument(array));
    }
    if (action == QLatin1String("--verification-log") && args.isEmpty()) {
        QJsonArray array;
        for (const verification::Run& run : verification::readLog(QString::fromLatin1(verification::kLogFileName)))
            array.append(run.toJson());
        return print(QJsonDocument(array));
    }
    if (action == QLatin1String("--add-block"))
        return addBlock(args);
    if (action == QLatin1String("--verify"))
        return verify(args);
    return fail(QStringLiteral("%1 takes no other arguments; one test-block command at a time").arg(action));
}

}  // namespace cli
