// qh77-sim: plays the QH77 instrument on a pseudo-terminal. Prints the device
// path to connect to, then serves requests until stopped. Standard input takes
// commands for what the instrument sends unasked; `--loader` plays the
// firmware loader for the updater instead.
#include "SimFrames.h"
#include "SimInstrument.h"
#include "loader.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

const char kUsage[] =
    "usage: qh77-sim [--records N] [--pictures N] [--seed S]\n"
    "       qh77-sim --loader [loader options]\n"
    "Prints the device to connect to, then serves until stopped.\n"
    "Commands on standard input:\n"
    "  live [TEXT]   a live reading (a number, or any text such as ------)\n"
    "  dashes        a live reading of dashes\n"
    "  picture       a single screen picture (command 32)\n"
    "  leave         leave the link and exit\n";

// A single stderr stream that every message here shares, created on its first use; writers flush
// it themselves so a line shows at once instead of waiting in the stream's buffer.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// The defaults hold for any option not given: 12 records, 3 pictures and seed 1. loaderOptions is
// filled only by --loader.
struct Options {
    int records = 12;
    int pictures = 3;
    quint32 seed = 1;
    bool loader = false;
    QStringList loaderOptions;
};

// Accepts only a whole number from 0 to max inclusive. For example, with max 200, "250", "-1" and
// "abc" all fail. On failure *out is left untouched.
bool parseCount(const QString& text, int max, int* out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > max)
        return false;
    *out = v;
    return true;
}

// Returns an error text, empty when the options are good.
QString parse(const QStringList& args, Options* o)
{
    // Index 0 is the program name, so scanning starts at 1.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // --loader ends the scan, and every argument after it goes to the loader as it stands. For
        // example, "--loader --records 5" hands "--records 5" to runLoader instead of setting the
        // record count here.
        if (a == QLatin1String("--loader")) {
            o->loader = true;
            o->loaderOptions = args.mid(i + 1);
            return {};
        }
        // An option that needs a value but comes last in the list, such as a trailing "--records",
        // falls through to the "unknown option" error.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--records") && hasValue) {
            if (!parseCount(args.at(++i), 65535, &o->records))
                return QStringLiteral("--records takes a count from 0 to 65535 (the record numbers are 16-bit)");
        } else if (a == QLatin1String("--pictures") && hasValue) {
            if (!parseCount(args.at(++i), 200, &o->pictures))
                return QStringLiteral("--pictures takes a count from 0 to 200");
        } else if (a == QLatin1String("--seed") && hasValue) {
            bool ok = false;
            // toUInt fails on a negative or non-numeric text. The seed is then overwritten but the
            // run stops with the error anyway.
            o->seed = args.at(++i).toUInt(&ok);
            if (!ok)
                return QStringLiteral("--seed takes a number");
        } else {
            return QStringLiteral("unknown option ") + a;
        }
    }
    return {};
}

// The master side of a new pseudo-terminal; the slave is set raw and held
// open so the link survives the workbench closing and reopening it.
bool openTerminal(int* master, int* slave, QString* path)
{
    *master = posix_openpt(O_RDWR | O_NOCTTY);
    if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0)
        return false;
    *path = QString::fromLocal8Bit(ptsname(*master));
    *slave = ::open(ptsname(*master), O_RDWR | O_NOCTTY);
    if (*slave < 0)
        return false;
    // Raw mode stops the line discipline from echoing, buffering lines or translating bytes, any
    // of which would corrupt binary frames. If tcgetattr fails, the terminal keeps its default
    // settings and no error is reported.
    termios tio{};
    if (tcgetattr(*slave, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(*slave, TCSANOW, &tio);
    }
    return true;
}

// A single-threaded loop that uses poll to wait on both the terminal's master side and standard
// input. Requests are answered as they arrive, and typed commands add frames the instrument sends
// unasked to the same output queue.
class Server
{
public:
    Server(int master, sim::SimInstrument* instrument) : m_master(master), m_instrument(instrument)
    {
        // Non-blocking, so neither a read nor a write on the master can stall the loop. A write
        // the terminal cannot take yet returns early and leaves the rest in m_out.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }

    int run()
    {
        bool stdinOpen = true;
        QByteArray stdinBuffer;
        while (!m_leave) {
            // POLLOUT is asked for only while bytes are queued; otherwise poll would wake up
            // endlessly on a terminal that is always writable.
            pollfd fds[2] = {{m_master, short(POLLIN | (m_out.isEmpty() ? 0 : POLLOUT)), 0}, {STDIN_FILENO, POLLIN, 0}};
            // Once standard input has ended, only the master is watched. The timeout of -1 means
            // poll waits with no limit, and an interrupting signal simply restarts the wait.
            if (::poll(fds, stdinOpen ? 2 : 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return 1;
            }
            if (fds[0].revents & POLLIN)
                readRequests();
            if (fds[0].revents & POLLOUT)
                flush();
            // POLLHUP is included so that the end of input is noticed: the read then returns 0 and
            // command reading stops, while serving requests goes on.
            if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
                char buf[512];
                const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
                if (n <= 0) {
                    stdinOpen = false;  // no more commands; keep serving
                } else {
                    stdinBuffer.append(buf, int(n));
                    int nl;
                    // Only complete lines are run. A partial line stays in stdinBuffer until its
                    // newline arrives in a later read, so "live 12" followed later by "\n" runs as
                    // one command.
                    while ((nl = stdinBuffer.indexOf('\n')) >= 0) {
                        command(QString::fromLocal8Bit(stdinBuffer.left(nl)).trimmed());
                        stdinBuffer.remove(0, nl + 1);
                    }
                }
            }
        }
        return 0;
    }

private:
    // Reads at most 4096 bytes per wake-up. m_reader receives each chunk, and every payload it
    // returns is logged and answered in order, with each answer queued behind earlier output.
    void readRequests()
    {
        char buf[4096];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            return;
        for (const QByteArray& payload : m_reader.feed(QByteArray(buf, int(n)))) {
            err() << "request " << payload.toHex(' ') << '\n';
            err().flush();
            send(m_instrument->answer(payload));
        }
    }

    // Everything is queued and written as fast as the terminal takes it, with
    // no pause between frames.
    void send(const QByteArray& bytes)
    {
        m_out += bytes;
        flush();
    }

    // Writes until the queue is empty or a write takes nothing, for example because the terminal
    // is full. What remains is sent when poll next reports POLLOUT.
    void flush()
    {
        while (!m_out.isEmpty()) {
            const ssize_t n = ::write(m_master, m_out.constData(), size_t(m_out.size()));
            if (n <= 0)
                return;
            m_out.remove(0, int(n));
        }
    }

    void command(const QString& line)
    {
        // Splits at the first space: "live 12.5" gives the word "live" and the rest "12.5". A
        // blank line gives an empty word and is ignored.
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
        if (word.isEmpty())
            return;
        if (word == QLatin1String("live")) {
            QByteArray text = rest.toLatin1();
            if (text.isEmpty())
                text = QByteArray::number(300 + (m_liveCount * 37) % 500, 'f', 2);
            ++m_liveCount;
            send(m_instrument->liveReading(text));
        } else if (word == QLatin1String("dashes")) {
            send(m_instrument->liveReading("------"));
        } else if (word == QLatin1String("picture")) {
            ++m_singleCount;
            // The number is zero-padded to three digits, so the first picture is SCREEN001.BMP.
            // The bitmap's third argument is 7000 plus the count, so it is different for each
            // picture.
            const QString name = QStringLiteral("SCREEN%1.BMP").arg(m_singleCount, 3, 10, QLatin1Char('0'));
            send(m_instrument->singlePicture(name, sim::makeBmp(160, 120, 7000u + quint32(m_singleCount))));
        } else if (word == QLatin1String("leave")) {
            // The loop checks this flag only after the current poll pass has finished, so the rest
            // of that pass still runs before run returns 0.
            m_leave = true;
        } else {
            err() << "unknown command: " << line << '\n' << kUsage;
            err().flush();
        }
    }

    int m_master;
    sim::SimInstrument* m_instrument;
    sim::RequestReader m_reader;
    // Bytes queued for the master that the terminal has not taken yet.
    QByteArray m_out;
    bool m_leave = false;
    int m_liveCount = 0;
    int m_singleCount = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    // Started by a test or a script, the simulator must not outlive it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // --help prints the usage only when --loader is absent, so a --help meant for the loader
    // reaches runLoader.
    if (args.contains(QLatin1String("--help")) && !args.contains(QLatin1String("--loader"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    Options options;
    const QString problem = parse(args, &options);
    if (!problem.isEmpty()) {
        err() << "qh77-sim: " << problem << '\n' << kUsage;
        // Exit code 2 means bad options, and 1 means the terminal could not be set up.
        return 2;
    }

    int master = -1;
    int slave = -1;
    QString path;
    if (!openTerminal(&master, &slave, &path)) {
        err() << "qh77-sim: cannot create a pseudo-terminal: " << strerror(errno) << '\n';
        return 1;
    }
    // The first line on standard output is the device to connect to.
    std::printf("%s\n", path.toLocal8Bit().constData());
    // A parent reading stdout through a pipe gets block-buffered output, so without this flush the
    // path would not arrive until much later.
    std::fflush(stdout);

    int code;
    if (options.loader) {
        code = runLoader(master, options.loaderOptions);
    } else {
        sim::SimInstrument instrument(sim::generateRecords(options.records, 1, options.seed),
                                      sim::generatePictures(options.pictures, 1, 1, options.seed));
        // Blocks until a "leave" command or a poll error. The instrument stays alive on the stack
        // for the whole run.
        code = Server(master, &instrument).run();
    }
    // Closing both sides hangs up the link for whoever has it open.
    ::close(slave);
    ::close(master);
    return code;
}
