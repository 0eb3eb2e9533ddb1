// The simulator's firmware-loader mode: answers the updater's queries, asks
// for the announced image block by block, checks its CRC-32 and either
// reports a failed check (status 3) or leaves the link as a loader does
// after a good image. The instrument's side of the framing lives here on
// purpose, written apart from the link library, so that the end-to-end tests
// check the updater's frames against a second reading of the format.
#include "loader.h"

#include <QByteArray>
#include <QFile>
#include <QTextStream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>
#include <cerrno>

namespace {

const char kLoaderUsage[] =
    "usage: qh77-sim --loader [options]\n"
    "Plays the firmware loader for flavet: answers the identifier and version\n"
    "queries, requests every block of an announced image, checks its CRC-32,\n"
    "then leaves the link (good image) or reports status 3 (bad image).\n"
    "  --block-size N          bytes per requested block (default 256)\n"
    "  --corrupt-block N       flip the first byte of block N as it arrives\n"
    "  --firmware-version N    the version reported (default 20211020)\n"
    "  --identifier HEX        the 12-byte identifier, 24 hex digits\n"
    "  --error-text TEXT       the 6-byte text of a failed check (default ERR001)\n"
    "  --save FILE             write each received image to FILE\n"
    "Standard input: leave     leave the link and exit\n";

// Settings for one run, filled by parseOptions from the command line; the defaults apply when an
// option is absent.
struct LoaderOptions {
    quint16 blockSize = 256;
    int corruptBlock = -1;  // block whose first byte is flipped on arrival
    quint32 version = 20211020;
    QByteArray identifier = QByteArray::fromHex("3F0041000E51363335383731");
    QByteArray errorText = "ERR001";
    QString savePath;  // where the received image is written after each transfer
    bool help = false;
};

// One stream on stderr is shared by every message. Because it is buffered, it is flushed by hand
// after the upgrade, check and leave messages.
QTextStream& log()
{
    static QTextStream err(stderr);
    return err;
}

// Appends the low bytes of v, least significant first. The loader's own fields use this order,
// unlike the high-first frame sum.
void appendLe(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Bytes past the end of b count as zero, so a short field reads as a smaller number rather than
// failing. Four bytes from a 2-byte tail give just those two as the low half.
quint32 readLe(const QByteArray& b, int from, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes && from + i < b.size(); ++i)
        v |= quint32(quint8(b.at(from + i))) << (8 * i);
    return v;
}

quint16 sum16(const QByteArray& b)
{
    quint16 s = 0;
    for (char c : b)
        s = quint16(s + quint8(c));
    return s;
}

// Every option except --loader and --help takes the next argument as its value. The first bad or
// unknown one stops parsing with false.
bool parseOptions(const QStringList& options, LoaderOptions& o)
{
    for (int i = 0; i < options.size(); ++i) {
        const QString& opt = options.at(i);
        if (opt == "--loader")
            continue;
        if (opt == "--help") {
            o.help = true;
            continue;
        }
        if (i + 1 >= options.size()) {
            log() << "loader: " << opt << " needs a value\n";
            return false;
        }
        const QString value = options.at(++i);
        bool ok = true;
        if (opt == "--block-size") {
            const uint v = value.toUInt(&ok);
            // Zero is refused because no block could then carry data, and the size must fit the
            // two-byte field of the block request.
            ok = ok && v > 0 && v <= 65535;
            o.blockSize = quint16(v);
        } else if (opt == "--corrupt-block") {
            o.corruptBlock = value.toInt(&ok);
            ok = ok && o.corruptBlock >= 0;
        } else if (opt == "--firmware-version") {
            o.version = value.toUInt(&ok);
        } else if (opt == "--identifier") {
            o.identifier = QByteArray::fromHex(value.toLatin1());
            ok = o.identifier.size() == 12;
        } else if (opt == "--error-text") {
            // Padded with spaces or cut so it is always six bytes: E1 becomes E1 and four spaces.
            o.errorText = value.toUtf8().leftJustified(6, ' ', true);
        } else if (opt == "--save") {
            o.savePath = value;
        } else {
            log() << "loader: unknown option " << opt << "\n" << kLoaderUsage;
            return false;
        }
        if (!ok) {
            log() << "loader: bad value for " << opt << ": " << value << "\n";
            return false;
        }
    }
    return true;
}

class Loader
{
public:
    Loader(int fd, const LoaderOptions& o) : m_fd(fd), m_options(o) {}

    int run();

private:
    void send(const QByteArray& payload);
    void takeFrames();
    void handle(const QByteArray& payload);
    void requestBlock();
    void finishTransfer();
    void leave();

    int m_fd;
    LoaderOptions m_options;
    QByteArray m_input;
    // Set once the link has been given up; it stops both takeFrames and run.
    bool m_left = false;
    // The transfer in progress.
    bool m_active = false;
    // The announced length and CRC-32 of the image, the block to request next, and the bytes
    // accepted so far.
    quint32 m_length = 0;
    quint32 m_crc = 0;
    quint16 m_nextBlock = 0;
    QByteArray m_received;
};

void Loader::send(const QByteArray& payload)
{
    // The loader answers in the short form: AA BB, length, payload, sum high byte first.
    QByteArray frame = QByteArray::fromHex("AABB");
    frame.append(char(payload.size() + 2));
    frame.append(payload);
    const quint16 s = sum16(frame);
    frame.append(char(s >> 8));
    frame.append(char(s & 0xFF));
    // Partial writes are continued. On EAGAIN or EINTR it waits up to 50 ms for room, and any
    // other error drops the rest of the frame.
    qsizetype done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::write(m_fd, frame.constData() + done, size_t(frame.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
        } else {
            log() << "loader: write failed (" << errno << ")\n";
            return;
        }
    }
}

// Cuts complete frames from the input: AA BB with one length byte, or the
// updater's AA 55 with two length bytes, low byte first.
void Loader::takeFrames()
{
    for (;;) {
        const int head = m_input.indexOf(char(0xAA));
        if (head < 0) {
            m_input.clear();
            return;
        }
        // Bytes before the first AA can never start a frame and are dropped.
        m_input.remove(0, head);
        if (m_input.size() < 3)
            return;
        const quint8 tag = quint8(m_input.at(1));
        const int lengthBytes = tag == 0xBB ? 1 : tag == 0x55 ? 2 : 0;
        if (lengthBytes == 0) {
            m_input.remove(0, 1);
            continue;
        }
        if (m_input.size() < 2 + lengthBytes)
            return;
        // The length counts payload and sum: AA 55 05 00 gives 5, a 9-byte frame with a 3-byte
        // payload.
        const int length = int(readLe(m_input, 2, lengthBytes));
        const int total = 2 + lengthBytes + length;
        // Below 3 there is no room for a command byte, so this AA is skipped as noise.
        if (length < 3) {
            m_input.remove(0, 1);
            continue;
        }
        if (m_input.size() < total)
            return;
        const QByteArray frame = m_input.left(total);
        const quint16 expected = quint16(quint8(frame.at(total - 2)) << 8 | quint8(frame.at(total - 1)));
        if (sum16(frame.left(total - 2)) != expected) {
            log() << "loader: dropped a frame with a bad checksum\n";
            // Only one byte is skipped, so a real frame starting inside the bad one is still
            // found.
            m_input.remove(0, 1);
            continue;
        }
        m_input.remove(0, total);
        handle(frame.mid(2 + lengthBytes, length - 2));
        // After leave() the descriptor points at /dev/null, so frames still buffered are not
        // answered.
        if (m_left)
            return;
    }
}

void Loader::handle(const QByteArray& payload)
{
    // Only command 37 is served. Sub 14 answers the identifier, 12 the version as four bytes low
    // first, 20 starts a transfer and 30 carries a block.
    if (payload.size() < 2 || quint8(payload.at(0)) != 0x37)
        return;
    const quint8 sub = quint8(payload.at(1));
    const QByteArray data = payload.mid(2);
    switch (sub) {
    case 0x14: send(QByteArray::fromHex("3715") + m_options.identifier); break;
    case 0x12: {
        QByteArray answer = QByteArray::fromHex("3713");
        appendLe(answer, m_options.version, 4);
        send(answer);
        break;
    }
    case 0x20:
        if (data.size() < 13) {
            log() << "loader: short upgrade command\n";
            break;
        }
        // Data bytes 0-3 hold the length, 4-7 the CRC and 9-12 the version, all low byte first;
        // byte 8 is not read.
        m_length = readLe(data, 0, 4);
        m_crc = readLe(data, 4, 4);
        log() << "loader: upgrade to version " << readLe(data, 9, 4) << ", " << m_length << " bytes, CRC "
              << QString::number(m_crc, 16).toUpper() << "\n";
        log().flush();
        m_received.clear();
        m_nextBlock = 0;
        m_active = true;
        // An empty image is finished at once, and finishTransfer counts it as failed.
        if (m_length == 0)
            finishTransfer();
        else
            requestBlock();
        break;
    case 0x30: {
        if (!m_active || data.size() < 2)
            break;
        const quint16 block = quint16(readLe(data, 0, 2));
        const qint64 start = qint64(block) * m_options.blockSize;
        // The last block may be short. With 600 bytes in blocks of 256, block 2 starts at 512 and
        // must hold 88 bytes.
        const qint64 expected = qMin<qint64>(m_options.blockSize, qint64(m_length) - start);
        QByteArray bytes = data.mid(2);
        // A wrong block or size is not stored. The loader asks again for the block it expects, so
        // the image is built strictly in order.
        if (block != m_nextBlock || bytes.size() != expected) {
            log() << "loader: block " << block << " with " << bytes.size() << " bytes, expected block " << m_nextBlock
                  << " with " << expected << "; asking again\n";
            requestBlock();
            break;
        }
        // The flip happens after the size check, so the block is accepted and only the final CRC
        // check fails.
        if (block == m_options.corruptBlock)
            bytes[0] = char(bytes.at(0) ^ 0x5A);
        m_received.append(bytes);
        ++m_nextBlock;
        // The transfer ends as soon as the announced length has arrived.
        if (quint32(m_received.size()) >= m_length)
            finishTransfer();
        else
            requestBlock();
        break;
    }
    case 0x10: log() << "loader: back-grade requested\n"; break;
    default: break;
    }
}

void Loader::requestBlock()
{
    QByteArray request = QByteArray::fromHex("3731");
    appendLe(request, m_nextBlock, 2);
    appendLe(request, m_options.blockSize, 2);
    send(request);
}

void Loader::finishTransfer()
{
    m_active = false;
    // The image is saved before the check, so a failed one can be inspected too; a write problem
    // is only logged.
    if (!m_options.savePath.isEmpty()) {
        QFile out(m_options.savePath);
        if (!out.open(QIODevice::WriteOnly) || out.write(m_received) != m_received.size())
            log() << "loader: cannot write " << m_options.savePath << "\n";
    }
    // zlib's crc32 from a zero start gives the standard CRC-32, which is compared with the
    // announced value.
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(m_received.constData()), uInt(m_received.size())));
    if (crc != m_crc || m_length == 0) {
        log() << "loader: check failed, CRC " << QString::number(crc, 16).toUpper() << "\n";
        log().flush();
        QByteArray result = QByteArray::fromHex("371103");
        result.append(m_options.errorText);
        send(result);
        return;
    }
    log() << "loader: check passed, leaving the link\n";
    log().flush();
    leave();
}

void Loader::leave()
{
    // Releases the master (the updater sees a hang-up) but keeps the number
    // taken, on /dev/null, so the caller's own close of it stays harmless.
    const int devNull = ::open("/dev/null", O_RDWR);
    // dup2 makes m_fd refer to /dev/null; if /dev/null cannot be opened, the descriptor is simply
    // closed.
    if (devNull >= 0) {
        ::dup2(devNull, m_fd);
        ::close(devNull);
    } else {
        ::close(m_fd);
    }
    m_left = true;
}

int Loader::run()
{
    bool stdinOpen = true;
    QByteArray stdinLine;
    char buf[4096];
    while (!m_left) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // Stdin drops out of the poll once it reaches end of file. The 200 ms timeout keeps the
        // loop turning when nothing arrives.
        const int r = ::poll(fds, stdinOpen ? 2 : 1, 200);
        if (r < 0 && errno != EINTR) {
            log() << "loader: poll failed (" << errno << ")\n";
            return 1;
        }
        // Hang-up and error also lead to a read, so the EIO case below can be seen and waited out.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n > 0) {
                m_input.append(buf, int(n));
                takeFrames();
            } else if (n < 0 && errno == EIO) {
                // Nobody holds the slave side yet (or any more): wait for the updater.
                ::usleep(20000);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                log() << "loader: read failed (" << errno << ")\n";
                return 1;
            }
        }
        // Input is gathered into lines, and a partial line waits for the rest. Only the line leave
        // has an effect.
        if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                stdinOpen = false;
                continue;
            }
            stdinLine.append(buf, int(n));
            int nl;
            while ((nl = stdinLine.indexOf('\n')) >= 0) {
                const QByteArray line = stdinLine.left(nl).trimmed();
                stdinLine.remove(0, nl + 1);
                if (line == "leave") {
                    log() << "loader: leaving the link\n";
                    leave();
                    break;
                }
            }
        }
    }
    log().flush();
    return 0;
}

}  // namespace

// Returns 2 for bad options and 0 after printing help. Otherwise it returns run's code, which is 1
// on a poll or read failure.
int runLoader(int masterFd, const QStringList& options)
{
    LoaderOptions o;
    if (!parseOptions(options, o))
        return 2;
    if (o.help) {
        QTextStream(stdout) << kLoaderUsage;
        return 0;
    }
    return Loader(masterFd, o).run();
}
