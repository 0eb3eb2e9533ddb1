// The instrument actions of tesmara's command line. Each opens the port given
// by --port, sends its request through the same SerialHandle and payloads the
// window uses, and waits for the answer; the time-out restarts with every
// frame of the transfer that arrives, so long transfers finish while a silent
// line, or one that carries anything but the answer, fails.
// Files are written only once a transfer is complete.
#include "cli_device.h"

#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "DeviceSettings.h"
#include "HardnessVocabulary.h"
#include "InstrumentPayloads.h"
#include "PictureBuffer.h"
#include "PortAccess.h"
#include "ProgramFolders.h"
#include "SerialHandle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <optional>

using tesmara::SerialHandle;

namespace cli {

namespace {

// The six action options as typed on the command line; isDeviceCommandLine matches argv against
// them as written, while parseRequest and hasDeviceAction skip the leading "--" (a + 2) to get the
// parser's option names, so a new action needs an entry here, in addDeviceOptions, in Action, in
// parseRequest and in Session::start.
const char* const kDeviceActions[] = {"--read-all",       "--read-range",    "--read-settings",
                                      "--write-settings", "--read-pictures", "--live"};

// One value per entry of kDeviceActions; Session::start chooses what to send and which signals to
// follow by this value.
enum class Action { ReadAll, ReadRange, ReadSettings, WriteSettings, ReadPictures, Live };

// What parseRequest makes of the options: first and last matter only for ReadRange, output is a
// data file for ReadAll and ReadRange but a folder for ReadPictures, and settings is filled only
// for WriteSettings.
struct Request {
    Action action = Action::ReadAll;
    QString port;
    int timeoutSeconds = 30;
    int first = 0;
    int last = 0;
    QString output;  // data file or picture folder
    payloads::SettingsToWrite settings;
};

// Exit codes.
constexpr int kFailed = 1;
// Returned when the options themselves are wrong; 0 means done, and Session keeps -1 while the
// action is still running.
constexpr int kUsage = 2;

// Uses the same "tesmara: " prefix as the export commands, so every failure is one recognisable
// line.
void errorLine(const QString& text)
{
    QTextStream err(stderr);
    err << "tesmara: " << text << '\n';
}

// A single static stream so that the lines of --live and --read-settings share one buffer; callers
// flush after each line so a reader on a pipe gets every line as soon as it is written.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// The link and the decoder write developer lines to the debug log; on the
// command line they would bury the one line that matters. QH_DEBUG=1 keeps them.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings, critical and fatal messages still reach standard error, bare and without the
    // "tesmara: " prefix.
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QTextStream(stderr) << message << '\n';
}

// Builds the one-line JSON by hand: the codes print as integers and the limits with one decimal,
// so an upper limit of 850 prints as 850.0; impactDevice is printed, but readSettingsFile reads no
// such key.
QString settingsJson(const DeviceSettings& s)
{
    return QStringLiteral(
               "{\"scale\": %1, \"material\": %2, \"impactDevice\": %3, \"impactDirection\": %4, "
               "\"impacts\": %5, \"unit\": %6, \"upperLimit\": %7, \"lowerLimit\": %8}")
        .arg(s.scale)
        .arg(s.material)
        .arg(s.impactDevice)
        .arg(s.impactDirection)
        .arg(s.impacts)
        .arg(s.unit)
        .arg(QString::number(s.upperLimit(), 'f', 1), QString::number(s.lowerLimit(), 'f', 1));
}

// Reads the JSON file of --write-settings; on failure returns the reason.
QString readSettingsFile(const QString& path, payloads::SettingsToWrite* settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    // 1 << 20 is 1048576 bytes, checked before readAll so a huge file is never loaded.
    if (file.size() > 1 << 20)
        return QStringLiteral("%1 is too large for a settings file").arg(path);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Fails both for text that is not JSON and for valid JSON that is not an object, such as an
    // array.
    if (!doc.isObject())
        return QStringLiteral("%1 is not a settings object: %2").arg(path, parseError.errorString());
    const QJsonObject o = doc.object();

    QString problem;
    auto code = [&](const char* key, int max) -> int {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d != std::floor(d) || d < 0 || d > max) {
            if (problem.isEmpty())
                problem = QStringLiteral("%1: \"%2\" must be a whole number from 0 to %3").arg(path, key).arg(max);
            return 0;
        }
        return int(d);
    };
    settings->scale = quint8(code("scale", 255));
    settings->material = quint8(code("material", 255));
    settings->impactDirection = quint8(code("impactDirection", 255));
    settings->impacts = code("impacts", 255);
    settings->unit = quint8(code("unit", 255));
    // Stops before the limits because their allowed range depends on scale, which is known only
    // once it passed.
    if (!problem.isEmpty())
        return problem;
    // The limits must fit the instrument's 16-bit field in the scale's
    // resolution; anything else would arrive as a different number.
    const double largest = settings->scale == 1 ? 6553.5 : 65535;
    // Unlike the codes, limits may have fractions; with scale 1 the largest is 6553.5 (65535 /
    // 10), otherwise 65535, so 7000 fails only under scale 1.
    auto limit = [&](const char* key) -> double {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d > largest) {
            if (problem.isEmpty())
                problem = QStringLiteral("%1: \"%2\" must be a number from 0 to %3").arg(path, key).arg(largest);
            return 0;
        }
        return d;
    };
    settings->upperLimit = limit("upperLimit");
    settings->lowerLimit = limit("lowerLimit");
    return problem;
}

// Reads the options into a request; on failure returns the reason and sets
// *code (kUsage for the options themselves, kFailed for the files they name).
QString parseRequest(const QCommandLineParser& p, Request* r, int* code)
{
    *code = kUsage;
    // Zero actions and two or more give the same usage error.
    int actions = 0;
    for (const char* a : kDeviceActions)
        if (p.isSet(QLatin1String(a + 2)))
            ++actions;
    if (actions != 1)
        return QStringLiteral(
            "give exactly one of --read-all, --read-range, --read-settings, --write-settings, "
            "--read-pictures, --live");
    r->port = p.value(QStringLiteral("port"));
    if (r->port.isEmpty())
        return QStringLiteral("--port NAME is needed (a device name such as ttyUSB0, or a path)");
    // toInt rejects text such as "10s" or "1.5", so those fail as well as values outside 1 to
    // 86400.
    if (p.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        r->timeoutSeconds = p.value(QStringLiteral("timeout")).toInt(&ok);
        if (!ok || r->timeoutSeconds < 1 || r->timeoutSeconds > 86400)
            return QStringLiteral("--timeout takes whole seconds from 1 to 86400");
    }
    const QStringList positional = p.positionalArguments();
    // *code becomes kFailed only after the emptiness check: a missing --output is a usage error
    // (2), but --output /no/such/x.dat fails with 1 because its folder does not exist.
    auto needOutput = [&]() -> QString {
        r->output = p.value(QStringLiteral("output"));
        if (r->output.isEmpty())
            return QStringLiteral("--output FILE.dat is needed");
        const QFileInfo info(r->output);
        *code = kFailed;
        if (!info.absoluteDir().exists())
            return QStringLiteral("cannot write %1: its folder does not exist").arg(r->output);
        return {};
    };

    // Exactly one action is set at this point, so the order of these branches does not change the
    // result.
    if (p.isSet(QStringLiteral("read-all"))) {
        r->action = Action::ReadAll;
        return needOutput();
    }
    if (p.isSet(QStringLiteral("read-range"))) {
        r->action = Action::ReadRange;
        bool okFirst = false;
        bool okLast = false;
        // --read-range takes one value, S; E is the only positional argument, so "--read-range 5
        // 9" gives value "5" and positional ["9"]; a missing E gives an empty string, which fails
        // okLast.
        r->first = p.value(QStringLiteral("read-range")).toInt(&okFirst);
        r->last = positional.value(0).toInt(&okLast);
        if (!okFirst || !okLast || positional.size() != 1 || r->first < 0 || r->last > 65535 || r->first > r->last)
            return QStringLiteral("--read-range takes two record numbers S E, 0 <= S <= E <= 65535");
        return needOutput();
    }
    // --read-settings and --live need no file at all.
    if (p.isSet(QStringLiteral("read-settings"))) {
        r->action = Action::ReadSettings;
        return {};
    }
    if (p.isSet(QStringLiteral("write-settings"))) {
        r->action = Action::WriteSettings;
        *code = kFailed;
        return readSettingsFile(p.value(QStringLiteral("write-settings")), &r->settings);
    }
    if (p.isSet(QStringLiteral("read-pictures"))) {
        r->action = Action::ReadPictures;
        r->output = p.value(QStringLiteral("read-pictures"));
        if (r->output.isEmpty())
            return QStringLiteral("--read-pictures needs a folder");
        // The folder is made once the port is open (Session::start): a run
        // that cannot reach the instrument leaves nothing behind.
        return {};
    }
    // Live is what remains, because exactly one action was set and every other one returned above.
    r->action = Action::Live;
    return {};
}

// Writes the pictures under the names the window gives them, never over an
// existing file; on failure removes the ones already written and returns the
// reason.
QString writePictures(const QString& dir, const QList<int>& numbers, const QList<QByteArray>& files)
{
    // Holds the paths created in this call only, so a failure removes these files and leaves
    // everything that existed before untouched.
    QStringList written;
    for (int i = 0; i < files.size(); ++i) {
        // The time is read again for each picture, so names in one run can carry different times.
        const QString name = pictures::fileName(numbers.at(i), QDateTime::currentDateTime());
        QString error;
        const QString path = pictures::writeNewFile(dir, name, files.at(i), &error);
        if (path.isEmpty()) {
            for (const QString& done : qAsConst(written))
                QFile::remove(done);
            // The path is empty on failure, so the message uses the name joined to the folder.
            return QStringLiteral("cannot write %1: %2").arg(QDir(dir).filePath(name), error);
        }
        written << path;
    }
    return {};
}

// Runs one instrument action: run opens the port, start sends the request and connects handlers,
// and a local event loop runs until finish records the exit code; each connection uses m_idle as
// its context, and since members are destroyed in reverse order, m_idle and its connections go
// before m_handle.
class Session
{
public:
    // The single-shot interval is in milliseconds (30 s is 30000); the timer starts only through
    // awaitAnswer, and Live never calls it, so live output runs until the link closes or the
    // process is interrupted.
    explicit Session(const Request& r) : m_request(r)
    {
        m_idle.setSingleShot(true);
        m_idle.setInterval(r.timeoutSeconds * 1000);
        QObject::connect(&m_idle, &QTimer::timeout, [this] {
            finish(kFailed, QStringLiteral("no answer from the instrument on %1 within %2 s")
                                .arg(m_request.port)
                                .arg(m_request.timeoutSeconds));
        });
    }

    int run()
    {
        // The describeOpenFailure text comes out in English through the translator that
        // runDeviceAction installed.
        if (!m_handle.openPort(m_request.port)) {
            errorLine(describeOpenFailure(m_handle.lastOpenFailure()));
            return kFailed;
        }
        // A link that reports closed ends every action as failed, live mode included.
        QObject::connect(&m_handle, &LinkHandler::updateCOMInfo, &m_idle, [this](int open) {
            if (!open)
                finish(kFailed, QStringLiteral("the link to the instrument on %1 closed").arg(m_request.port));
        });
        // start can already call finish (mkpath or send failure); quit before exec would not stop
        // a later exec, so exec runs only while m_code is still -1.
        start();
        if (m_code < 0)
            m_loop.exec();
        // The port is closed on every path once it opened, before the failure line is printed.
        m_handle.closePort();
        if (!m_problem.isEmpty())
            errorLine(m_problem);
        return m_code;
    }

private:
    // The WriteSettings loop keeps calling send after a failure, but finish keeps only the first
    // result.
    void send(const QByteArray& payload)
    {
        if (!m_handle.sendFrame(payload))
            finish(kFailed, QStringLiteral("cannot write to port %1").arg(m_request.port));
    }

    // QTimer::start on a running timer restarts the count; once the run has finished the timer
    // stays stopped.
    void awaitAnswer()
    {
        if (m_code < 0)
            m_idle.start();
    }

    void start()
    {
        switch (m_request.action) {
        case Action::ReadAll:
        case Action::ReadRange:
            // Each blob from readFromDev is decoded and written by saveRecords, and the first
            // result that reaches finish wins.
            QObject::connect(&m_handle, &SerialHandle::readFromDev, &m_idle,
                             [this](const QByteArray& blob) { saveRecords(blob); });
            // Each record comes as a header and a readings frame: a damaged
            // one of either leaves the counts apart.
            QObject::connect(&m_handle, &SerialHandle::updateStartEndNumber, &m_idle, [this](int, int) {
                // The announced start and end numbers are not used; only the count of headers is,
                // and each header restarts the time-out.
                ++m_recordHeaders;
                awaitAnswer();
            });
            m_handle.clearReaddataList();
            send(m_request.action == Action::ReadAll ? payloads::readAllRecords()
                                                     : payloads::readRecordRange(m_request.first, m_request.last));
            // If send already failed, m_code is set and no time-out is started.
            awaitAnswer();
            break;
        case Action::ReadSettings:
        case Action::WriteSettings:
            QObject::connect(&m_handle, &SerialHandle::updateSetting, &m_idle, [this](const QByteArray& s) {
                const std::optional<DeviceSettings> settings = DeviceSettings::fromReport(s);
                if (!settings)
                    return;  // too short to be a report: wait for the next one
                // WriteSettings prints nothing; any settings report that decodes counts as
                // success.
                if (m_request.action == Action::ReadSettings) {
                    out() << settingsJson(*settings) << '\n';
                    out().flush();
                }
                finish(0);
            });
            // The labelled payloads are sent in their order; their labels are not used here.
            if (m_request.action == Action::WriteSettings) {
                for (const payloads::LabelledPayload& p : payloads::writeSettings(m_request.settings))
                    send(p.payload);
            }
            // After writing, the settings report confirms that the instrument is there.
            send(payloads::readSettings());
            awaitAnswer();
            break;
        case Action::ReadPictures:
            // mkpath also succeeds when the folder already exists; on failure the break leaves
            // m_code set, so run skips the event loop.
            if (!QDir().mkpath(m_request.output)) {
                finish(kFailed, QStringLiteral("cannot create the folder %1").arg(m_request.output));
                break;
            }
            // The inform text ends the run with exit 0, yet run still prints it on standard error
            // as m_problem.
            m_handle.setInform([this](const QString& text) { finish(0, text); });
            // Only the value 2 saves the pictures; every other value of arg is ignored.
            QObject::connect(&m_handle, &SerialHandle::updatePic, &m_idle, [this](int arg, const QString&) {
                if (arg == 2)
                    savePictures();
            });
            // Every header and data frame of the sequence reports progress
            // or status (searching for the next picture).
            QObject::connect(&m_handle, &SerialHandle::updatePicPercent, &m_idle, [this] { awaitAnswer(); });
            QObject::connect(&m_handle, &SerialHandle::printMsg, &m_idle, [this] { awaitAnswer(); });
            // savePictures reads the handle's picture lists, which are cleared here before the
            // request goes out.
            m_handle.clearPictures();
            send(payloads::readAllPictures());
            awaitAnswer();
            break;
        case Action::Live:
            // Nothing is sent and no time-out runs; each reading prints its time with
            // milliseconds, then QString::number of its value (12.5 prints "12.5") or its text,
            // then the unit, separated by tabs.
            QObject::connect(&m_handle, &SerialHandle::updateLiveData, &m_idle, [](const MeasureData_T& r) {
                out() << r.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) << '\t'
                      << (r.isNumber ? QString::number(double(r.value)) : r.text) << '\t'
                      << HardnessVocabulary::unitText(r.unit) << '\n';
                out().flush();
            });
            break;
        }
    }

    // Decodes, compares the count with the announced headers, then writes: 10 headers with 9
    // decoded measurements fails and writes nothing.
    void saveRecords(const QByteArray& blob)
    {
        QString error;
        const std::optional<Archive> archive = archiveFromBytes(blob, &error);
        if (!archive) {
            finish(kFailed, QStringLiteral("the received records do not decode: %1").arg(error));
            return;
        }
        if (archive->measurements.size() != m_recordHeaders) {
            finish(kFailed, QStringLiteral("record transfer incomplete: %1 records announced, %2 received; "
                                           "nothing written")
                                .arg(m_recordHeaders)
                                .arg(archive->measurements.size()));
            return;
        }
        // The whole transfer is saved as a data file holding a single Archive.
        if (!saveArchiveFile(m_request.output, {*archive}, &error)) {
            finish(kFailed, QStringLiteral("cannot write %1: %2").arg(m_request.output, error));
            return;
        }
        finish(0);
    }

    void savePictures()
    {
        const QList<int> numbers = m_handle.pictureNumbers();
        const QList<QByteArray> pictures = m_handle.pictures();
        const QList<quint32> lengths = m_handle.pictureLengths();
        // Announcing 3 pictures and receiving 2 fails before any file is written.
        if (numbers.size() != pictures.size()) {
            finish(kFailed, QStringLiteral("picture transfer incomplete: %1 pictures announced, %2 received; "
                                           "nothing written")
                                .arg(numbers.size())
                                .arg(pictures.size()));
            return;
        }
        for (int i = 0; i < pictures.size(); ++i) {
            // Each picture must hold exactly its announced length; 40000 bytes received of 40960
            // fails the whole run.
            if (quint32(pictures.at(i).size()) != lengths.at(i)) {
                finish(kFailed, QStringLiteral("picture %1 arrived with %2 of its %3 bytes; nothing written")
                                    .arg(numbers.at(i))
                                    .arg(pictures.at(i).size())
                                    .arg(lengths.at(i)));
                return;
            }
        }
        const QString problem = writePictures(m_request.output, numbers, pictures);
        if (!problem.isEmpty()) {
            finish(kFailed, problem);
            return;
        }
        finish(0);
    }

    // Only the first call counts; later signals from the link or the timer find m_code already set
    // and change nothing.
    void finish(int code, const QString& problem = QString())
    {
        if (m_code >= 0)
            return;
        m_code = code;
        m_problem = problem;
        m_idle.stop();
        m_loop.quit();
    }

    Request m_request;
    SerialHandle m_handle;
    QTimer m_idle;
    QEventLoop m_loop;
    int m_code = -1;
    QString m_problem;
    int m_recordHeaders = 0;  // record headers of the transfer being read
};

}  // namespace

// Scans the raw argv before any parser exists; the character after the match must end the argument
// or be '=', so "--read-allx" does not count while "--live" does.
bool isDeviceCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* action : kDeviceActions) {
            const size_t n = std::strlen(action);
            // "--read-range=1" counts as well as "--read-range 1".
            if (std::strncmp(argv[i], action, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    return false;
}

void addDeviceOptions(QCommandLineParser& parser)
{
    // Options given a value name take a value; read-range takes only S here, while E arrives as a
    // positional argument.
    parser.addOptions({
        {QStringLiteral("port"),
         QStringLiteral("Serial port of the instrument (a device name or path) instead of the "
                        "search by USB identifiers."),
         QStringLiteral("NAME")},
        {QStringLiteral("timeout"), QStringLiteral("Seconds to wait for the instrument's answer (default 30)."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("read-all"), QStringLiteral("Read all stored records into the data file of --output.")},
        {QStringLiteral("read-range"),
         QStringLiteral("Read the stored records S to E (--read-range S E) into the "
                        "data file of --output."),
         QStringLiteral("S E")},
        {QStringLiteral("output"), QStringLiteral("Data file (.dat) that --read-all and --read-range write."),
         QStringLiteral("FILE")},
        {QStringLiteral("read-settings"), QStringLiteral("Print the instrument's settings as JSON.")},
        {QStringLiteral("write-settings"), QStringLiteral("Send the settings of a JSON file to the instrument."),
         QStringLiteral("FILE")},
        {QStringLiteral("read-pictures"), QStringLiteral("Read all stored pictures into the folder DIR."),
         QStringLiteral("DIR")},
        {QStringLiteral("live"), QStringLiteral("Print each live reading as time, value or text, unit (tab "
                                                "separated) until interrupted.")},
    });
}

bool hasDeviceAction(const QCommandLineParser& parser)
{
    // Strips "--" as parseRequest does, so both check the same option names.
    for (const char* a : kDeviceActions)
        if (parser.isSet(QLatin1String(a + 2)))
            return true;
    return false;
}

int runDeviceAction(const QCommandLineParser& parser)
{
    // qEnvironmentVariableIsEmpty is true when the variable is unset or empty, so any non-empty
    // value keeps the debug lines.
    if (qEnvironmentVariableIsEmpty("QH_DEBUG"))
        qInstallMessageHandler(quietHandler);
    // The command line speaks English: the link's texts for the user (why a
    // port did not open) come from the program's English translation (beside
    // it in the build, in the share folder when installed).
    const std::unique_ptr<QTranslator> english = portAccessTranslator(
        QStringLiteral("EN"), programFileFolder(QStringLiteral("EN.qm"), QCoreApplication::applicationDirPath()));
    // english lives until this function returns, which covers the whole Session run; it is
    // installed only when the translation loaded.
    if (english)
        QCoreApplication::installTranslator(english.get());
    Request request;
    int code = kUsage;
    const QString problem = parseRequest(parser, &request, &code);
    if (!problem.isEmpty()) {
        errorLine(problem);
        return code;
    }
    // The Session is a temporary: it is built, run and destroyed before the exit code is returned.
    return Session(request).run();
}

}  // namespace cli
