// The headless modes of flavet.
#include "CommandLine.h"

#include "DeviceIdentification.h"
#include "DevicePorts.h"
#include "FirmwareImage.h"
#include "PortAccess.h"
#include "SerialHandle.h"
#include "UpgradeRun.h"

#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <cstring>

using flavet::SerialHandle;

const char kFlavetUsage[] =
    "usage: flavet [--port NAME]\n"
    "       flavet [--port NAME] --info [--timeout SECONDS]\n"
    "       flavet [--port NAME] --upgrade FILE [--timeout SECONDS]\n"
    "Without --info or --upgrade the window opens.\n"
    "  --port NAME        the instrument's port (device name or path) instead of the\n"
    "                     search by the USB identifiers of config.ini\n"
    "  --info             print the loader's firmware version and identifier\n"
    "                     (exit 2 when they do not come within the timeout, default 10)\n"
    "  --upgrade FILE     send FILE as the new firmware; exit 0 when the instrument\n"
    "                     leaves the link (or reports status 0) after the block\n"
    "                     holding the image's last byte went out, 1 when it reports\n"
    "                     a failed check, 2 when it requests nothing for the timeout\n"
    "                     (default 60), 3 on any other failure (a link closed\n"
    "                     before the last block among them)\n"
    "  --user-folder      work in the per-user folder (~/.local/share/qh77), as when\n"
    "                     started from the desktop menu\n";

namespace {

constexpr double kInfoTimeout = 10;
// Both values are in seconds. The upgrade default is the same constant the window uses.
constexpr double kUpgradeTimeout = kUpgradeTimeoutSeconds;

// Ends the run's event loop once, with the first code given.
class Outcome
{
public:
    // Only the first call counts. For example, a timeout that fires after a success has already
    // finished the run is ignored. The value -1 marks "not finished", so codes must be 0 or
    // greater.
    void finish(int code)
    {
        if (m_code >= 0)
            return;
        m_code = code;
        m_loop.quit();
    }
    // If finish ran before wait, exec is skipped, because a quit() issued before exec() does not
    // stop a later exec() and the call would hang.
    int wait()
    {
        if (m_code < 0)
            m_loop.exec();
        return m_code;
    }
    // Every connection and timer in the runs uses this loop as its context object. When the
    // Outcome is destroyed at the end of a run, they are cut off, so a late signal cannot reach
    // lambdas whose captured locals are gone.
    QEventLoop* loop() { return &m_loop; }

private:
    QEventLoop m_loop;
    int m_code = -1;
};

// An explicit --port wins. Otherwise the port is searched for by the vendor and product
// identifiers that were read. An empty result means nothing was found, and openPort reports that.
QString findPort(const CommandLineOptions& options, PortSource& ports)
{
    if (!options.port.isEmpty())
        return options.port;
    const UpdaterIdentification id = readUpdaterIdentification(QString());
    return findInstrumentPort(QString(), ports, id.ids.vendorId, id.ids.productId);
}

bool openPort(SerialHandle& handler, const QString& port, QTextStream& err)
{
    if (port.isEmpty()) {
        err << "flavet: no instrument found (no free port with the USB identifiers of config.ini); "
               "name one with --port\n";
        return false;
    }
    if (handler.openPort(port))
        return true;
    err << "flavet: " << describeOpenFailure(handler.lastOpenFailure()) << '\n';
    return false;
}

int runInfo(SerialHandle& handler, int timeoutMs, QTextStream& out, QTextStream& err)
{
    Outcome outcome;
    QString version;
    QString identifier;
    QObject::connect(&handler, &SerialHandle::deviceInfo, outcome.loop(),
                     [&](uint16_t type, uint16_t, const QString& info) {
                         // Version and identifier may arrive in either order and from separate
                         // signals. Any other type is ignored, and the run finishes only once both
                         // texts are non-empty.
                         if (type == UpdateProtocol::Version)
                             version = info;
                         else if (type == UpdateProtocol::Identifier)
                             identifier = info;
                         if (!version.isEmpty() && !identifier.isEmpty()) {
                             out << "version " << version << '\n' << "identifier " << identifier << '\n';
                             outcome.finish(ExitOk);
                         }
                     });
    // An open value of 0 means the link closed. A reopen is ignored.
    QObject::connect(&handler, &SerialHandle::updateCOMInfo, outcome.loop(), [&](int open) {
        if (!open) {
            err << "flavet: the link closed before the instrument answered\n";
            outcome.finish(ExitFailure);
        }
    });
    QTimer::singleShot(timeoutMs, outcome.loop(), [&] {
        QStringList missing;
        if (version.isEmpty())
            missing << QStringLiteral("version");
        if (identifier.isEmpty())
            missing << QStringLiteral("identifier");
        err << "flavet: no answer from the instrument within the timeout (missing: "
            << missing.join(QStringLiteral(", ")) << ")\n";
        outcome.finish(ExitTimeout);
    });
    // Queries start only after every connection is made, so no early answer can be missed.
    handler.scheduleQueries();
    return outcome.wait();
}

int runUpgrade(SerialHandle& handler, const FirmwareImage& image, int timeoutMs, QTextStream& out, QTextStream& err)
{
    const qint64 size = image.imageData.size();
    handler.setImageData(image.imageData);
    handler.setImageCrc(image.imageCrc);
    handler.setImageVersion(image.imageVersion);

    Outcome outcome;
    UpgradeRun run;
    run.start(size);
    // What the link took, against the image: a loader may end having asked for less.
    const auto sentText = [&] {
        // With a 1000-byte image, 1000 sent gives "all 1000 bytes sent" and 900 sent gives "900 of
        // 1000 bytes sent".
        return run.sent() == size ? QStringLiteral("all %1 bytes sent").arg(run.sent())
                                  : QStringLiteral("%1 of %2 bytes sent").arg(run.sent()).arg(size);
    };
    // Starting at -1 makes the first percentage, even 0, print. After that, repeats of the same
    // value are dropped.
    int shownPercent = -1;
    // Restarted by every answered block, so the timeout bounds the gap between block requests and
    // not the whole upgrade. With the 60-second default, a ten-minute upgrade succeeds as long as
    // requests keep coming.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(timeoutMs);
    QObject::connect(&idle, &QTimer::timeout, outcome.loop(), [&] {
        err << "flavet: the instrument requested nothing within the timeout (" << run.sent() << " of " << size
            << " bytes sent)\n";
        outcome.finish(ExitTimeout);
    });
    QObject::connect(&handler, &SerialHandle::blockAnswered, outcome.loop(), [&](qint64 offset, int count) {
        run.blockAnswered(offset, count);
        idle.start();
    });
    QObject::connect(&handler, &SerialHandle::blockTooLarge, outcome.loop(), [&](quint16 block, quint16 blockSize) {
        err << "flavet: the instrument asked for block " << block << " of " << blockSize
            << " bytes, more than one frame can carry (" << LinkFrame::maxPayload(LinkFlavour::Updater) - 4
            << " bytes at most); it was not sent (" << run.sent() << " of " << size << " bytes sent)\n";
        outcome.finish(ExitFailure);
    });
    QObject::connect(&handler, &SerialHandle::updatePicPercent, outcome.loop(), [&](int percent) {
        if (percent == shownPercent)
            return;
        shownPercent = percent;
        out << "progress " << percent << "%\n";
        out.flush();
    });
    QObject::connect(&handler, &SerialHandle::deviceInfo, outcome.loop(),
                     [&](uint16_t type, uint16_t code, const QString& info) {
                         // Only a Result carrying the failed-check status ends the run here. Every
                         // other piece of device info is ignored.
                         if (type == UpdateProtocol::Result && code == UpdateProtocol::StatusCheckFailed) {
                             err << "flavet: the instrument reports a failed firmware check: " << info << '\n';
                             outcome.finish(ExitCheckFailed);
                         }
                     });
    // Status 0 after the last block ends the upgrade as the link's close does;
    // before it, the loader still asks for blocks.
    QObject::connect(&handler, &SerialHandle::upgradeResult, outcome.loop(), [&](int status, const QString&) {
        if (status == 0 && run.resultZero() == UpgradeRun::End::Complete) {
            out << "transfer complete: " << sentText() << "; the instrument reported status 0\n";
            outcome.finish(ExitOk);
        }
    });
    QObject::connect(&handler, &SerialHandle::updateCOMInfo, outcome.loop(), [&](int open) {
        if (open)
            return;
        // UpgradeRun decides whether a close counts as the end. A close before that point is a
        // failure even if some bytes went out.
        if (run.linkClosed() == UpgradeRun::End::Complete) {
            out << "transfer complete: " << sentText() << "; the instrument left the link\n";
            outcome.finish(ExitOk);
        } else {
            err << "flavet: the upgrade was interrupted: the link closed after " << run.sent() << " of " << size
                << " bytes (" << run.percent() << "%); start the instrument's loader again and repeat the upgrade\n";
            outcome.finish(ExitFailure);
        }
    });

    // Started before the first frame goes out, so a loader that never asks for a single block also
    // times out.
    idle.start();
    // The same pause the window leaves between opening and its first message.
    QTimer::singleShot(300, outcome.loop(), [&] {
        handler.sendFrame(UpdateProtocol::upgradeCommand(quint32(size), image.imageCrc, image.imageVersion));
    });
    return outcome.wait();
}

}  // namespace

// Scans the raw argv, since this must be decided before the application object exists. Only exact
// matches count, so "--port x" alone opens the window.
bool wantsHeadless(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // --help prints the usage only: no window, so no display is needed.
        for (const char* option : {"--info", "--upgrade", "--help", "-h"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

QString parseCommandLine(const QStringList& args, CommandLineOptions* options)
{
    bool timeoutGiven = false;
    // Index 0 is already the first option, because the caller passes the arguments without the
    // program name.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options->help = true;
        } else if (a == QLatin1String("--info")) {
            options->info = true;
        } else if (a == QLatin1String("--port")) {
            // The next argument is taken as the value even when it looks like an option. For
            // example, "--port --info" sets the port to "--info".
            if (!hasValue || args.at(i + 1).isEmpty())
                return QStringLiteral("--port needs a port name");
            options->port = args.at(++i);
        } else if (a == QLatin1String("--upgrade")) {
            if (!hasValue || args.at(i + 1).isEmpty())
                return QStringLiteral("--upgrade needs a firmware file");
            options->upgradeFile = args.at(++i);
        } else if (a == QLatin1String("--timeout")) {
            bool ok = false;
            // A missing or non-numeric value leaves ok false. Accepted values lie above 0 and no
            // higher than 86400 seconds (one day).
            options->timeoutSeconds = hasValue ? args.at(++i).toDouble(&ok) : 0;
            if (!ok || options->timeoutSeconds <= 0 || options->timeoutSeconds > 86400)
                return QStringLiteral("--timeout needs a number of seconds above 0");
            timeoutGiven = true;
        } else {
            return QStringLiteral("unknown option ") + a;
        }
    }
    if (options->info && !options->upgradeFile.isEmpty())
        return QStringLiteral("--info and --upgrade go in separate runs");
    // --help alone is not a headless mode, so "--timeout 5 --help" is rejected here.
    if (timeoutGiven && !options->headless())
        return QStringLiteral("--timeout goes with --info or --upgrade");
    return QString();
}

int runCommandLine(const CommandLineOptions& options, PortSource& ports, QTextStream& out, QTextStream& err)
{
    FirmwareImage image;
    // The image is loaded and checked before any port is opened, so a bad file fails without
    // touching the instrument.
    if (!options.upgradeFile.isEmpty()) {
        image.load(options.upgradeFile);
        if (!image.hasFirmware()) {
            err << "flavet: " << options.upgradeFile << ": no firmware (the file is empty or cannot be read)\n";
            return ExitFailure;
        }
        out << "image " << options.upgradeFile << ": " << image.imageData.size() << " bytes, CRC 0x"
            << QString::number(image.imageCrc, 16).toUpper() << ", version " << image.imageVersion << '\n';
        out.flush();
    }

    SerialHandle handler;
    if (!openPort(handler, findPort(options, ports), err))
        return ExitFailure;

    // timeoutSeconds is 0 only when --timeout was not given, since parsing rejects 0 and below. So
    // --info alone waits 10 s (10000 ms), and "--timeout 2.5" waits 2500 ms.
    const double seconds =
        options.timeoutSeconds > 0 ? options.timeoutSeconds : (options.info ? kInfoTimeout : kUpgradeTimeout);
    const int timeoutMs = int(seconds * 1000);
    const int code =
        options.info ? runInfo(handler, timeoutMs, out, err) : runUpgrade(handler, image, timeoutMs, out, err);
    // Both streams are flushed before the code is returned, so every message is out before the
    // process exits.
    out.flush();
    err.flush();
    return code;
}
