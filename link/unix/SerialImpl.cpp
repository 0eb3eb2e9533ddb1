// Linux implementation of the serial port. Uses the kernel's termios2 (and so
// must not see glibc's <termios.h>): BOTHER sets a rate such as 256000 exactly
// instead of rounding it to a standard one.
#include "unix/SerialImpl.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

namespace serial {
namespace {

// The errno value as decimal text, used in exception messages.
std::string errorCode(int error)
{
    return std::to_string(error);
}

using Clock = std::chrono::steady_clock;

// Milliseconds until the deadline, clamped to 0 once it has passed. A deadline 250 ms ahead gives
// 250; one behind gives 0, which read and write treat as time up.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

Serial::SerialImpl::SerialImpl(const std::string& port, uint32_t baudRate, const PortTimeouts& timeouts,
                               DataBits dataBits, Parity parity, StopBits stopBits, FlowControl flowControl)
    : m_port(port),
      m_timeouts(timeouts),
      m_baudRate(baudRate),
      m_parity(parity),
      m_dataBits(dataBits),
      m_stopBits(stopBits),
      m_flowControl(flowControl)
{
    // If eventfd fails, m_interrupt stays negative: waitReadable then polls the port alone and
    // interruptWait does nothing.
    m_interrupt = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // An empty name leaves the object closed, so open() can be called later after setPort.
    if (!m_port.empty())
        open();
}

// close() can throw; a destructor must not, so the error is dropped here.
Serial::SerialImpl::~SerialImpl()
{
    try {
        close();
    } catch (...) {
        // The descriptor is released by close() even when the kernel reports an error.
    }
    if (m_interrupt >= 0)
        ::close(m_interrupt);
}

void Serial::SerialImpl::open()
{
    if (m_port.empty())
        throw std::invalid_argument("Empty port is invalid.");
    if (m_isOpen)
        throw SerialException("Serial port already open.");

    // A bare name is looked up under /dev, so "ttyUSB0" becomes "/dev/ttyUSB0". Any name
    // containing '/' is used as given.
    const std::string path = m_port.find('/') == std::string::npos ? "/dev/" + m_port : m_port;
    int fd;
    do {
        // O_NONBLOCK keeps open from waiting for carrier and makes read and write return EAGAIN
        // instead of blocking; O_NOCTTY keeps the port from becoming the controlling terminal.
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw IOException("Specified port, " + m_port + ", does not exist.", error);
        throw IOException("Unknown error opening the serial port: " + errorCode(error), error);
    }
    // TIOCEXCL refuses further opens, except to root; the lock covers root too
    // (every instance of this class takes it). Both report "device busy".
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A held lock is reported as EBUSY, the same code a TIOCEXCL refusal gives. Any other
        // flock error keeps its own errno.
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        throw IOException("Unknown error opening the serial port: " + errorCode(error), error);
    }
    ::ioctl(fd, TIOCEXCL);
    // m_fd must be set before reconfigurePort, which reads it. If configuration fails,
    // releaseDescriptor drops TIOCEXCL and closes the descriptor, and the flock goes with it. A
    // second release after reconfigurePort's own is harmless, because the descriptor is already
    // -1.
    m_fd = fd;
    try {
        reconfigurePort();
    } catch (...) {
        releaseDescriptor();
        throw;
    }
    // The object counts as open only once the line settings were applied.
    m_isOpen = true;
}

void Serial::SerialImpl::releaseDescriptor()
{
    // exchange makes a repeated release a no-op, because the second call sees -1.
    const int fd = m_fd.exchange(-1);
    if (fd >= 0) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
}

// Reads the device's current termios2, changes the fields below and writes it back. It runs at
// open and from every setter while open. An invalid data-bit, stop-bit or parity value throws
// before TCSETS2, so the device keeps its previous settings.
void Serial::SerialImpl::reconfigurePort()
{
    const int fd = m_fd;
    if (fd < 0)
        throw IOException("Invalid file descriptor, is the serial port open?");
    struct termios2 tio {
    };
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        throw IOException("Error getting the serial port state.");

    // Raw bytes: no line editing, echo, signals or character translation.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_lflag &= ~tcflag_t(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    tio.c_oflag &= ~tcflag_t(OPOST | ONLCR | OCRNL);
    tio.c_iflag &= ~tcflag_t(INLCR | IGNCR | ICRNL | IGNBRK | BRKINT | PARMRK | ISTRIP | INPCK);

    // Clears both the output speed and the input speed (shifted by IBSHIFT), then sets BOTHER in
    // both. The kernel then takes c_ispeed and c_ospeed as exact numbers, so 256000 stays 256000.
    tio.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = m_baudRate;
    tio.c_ospeed = m_baudRate;

    tio.c_cflag &= ~tcflag_t(CSIZE);
    switch (m_dataBits) {
    case FiveBits: tio.c_cflag |= CS5; break;
    case SixBits: tio.c_cflag |= CS6; break;
    case SevenBits: tio.c_cflag |= CS7; break;
    case EightBits: tio.c_cflag |= CS8; break;
    default: throw std::invalid_argument("invalid char len");
    }
    switch (m_stopBits) {
    case StopBitsOne: tio.c_cflag &= ~tcflag_t(CSTOPB); break;
    case StopBitsOnePointFive:  // POSIX has no 1.5: the nearest is two
    case StopBitsTwo: tio.c_cflag |= CSTOPB; break;
    default: throw std::invalid_argument("invalid stop bit");
    }
    // INPCK and ISTRIP stay off for every parity, so no parity choice turns on input parity
    // checking or bit stripping.
    tio.c_iflag &= ~tcflag_t(INPCK | ISTRIP);
    switch (m_parity) {
    case ParityNone: tio.c_cflag &= ~tcflag_t(PARENB | PARODD | CMSPAR); break;
    case ParityEven:
        tio.c_cflag &= ~tcflag_t(PARODD | CMSPAR);
        tio.c_cflag |= PARENB;
        break;
    case ParityOdd:
        tio.c_cflag &= ~tcflag_t(CMSPAR);
        tio.c_cflag |= PARENB | PARODD;
        break;
    // CMSPAR with PARODD fixes the parity bit at 1 (mark).
    case ParityMark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    // CMSPAR without PARODD fixes the parity bit at 0 (space).
    case ParitySpace:
        tio.c_cflag &= ~tcflag_t(PARODD);
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default: throw std::invalid_argument("invalid parity");
    }
    switch (m_flowControl) {
    case FlowControlNone:
        tio.c_cflag &= ~tcflag_t(CRTSCTS);
        tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        break;
    case FlowControlSoftware:
        tio.c_cflag &= ~tcflag_t(CRTSCTS);
        tio.c_iflag |= IXON | IXOFF;
        break;
    case FlowControlHardware:
        tio.c_cflag |= CRTSCTS;
        tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        break;
    default: break;  // leaves the device's flow control as it is
    }
    // Reads never block in the driver: waiting is done with poll() against
    // the timeouts (see read and write).
    tio.c_cc[VMIN] = 0;
    // With VMIN and VTIME at 0 and O_NONBLOCK set, a read with nothing queued returns at once with
    // EAGAIN.
    tio.c_cc[VTIME] = 0;

    // On failure the port is closed here, so a setter that fails leaves the object closed. In
    // open(), the later release finds -1 and does nothing.
    if (::ioctl(fd, TCSETS2, &tio) != 0) {
        releaseDescriptor();
        m_isOpen = false;
        throw IOException("Error setting serial port settings.");
    }
}

// Does nothing on a closed object. m_isOpen is cleared before close(2), so the object is closed
// even when this throws. EINTR is not reported, because the descriptor is already gone.
void Serial::SerialImpl::close()
{
    if (!m_isOpen)
        return;
    const int fd = m_fd.exchange(-1);
    m_isOpen = false;
    ::ioctl(fd, TIOCNXCL);
    // Linux releases the descriptor even when close() reports an error, so the
    // port is closed either way: keeping it "open" would later close a number
    // that may by then belong to another file.
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        throw IOException("Error while closing serial port: " + errorCode(error), error);
    }
}

// FIONREAD gives the number of bytes waiting in the input queue; a closed port reports 0.
size_t Serial::SerialImpl::available()
{
    if (!m_isOpen)
        return 0;
    int count = 0;
    if (::ioctl(m_fd, FIONREAD, &count) != 0) {
        const int error = errno;
        throw IOException("Error while checking status of the serial port: " + errorCode(error), error);
    }
    return count > 0 ? size_t(count) : 0;
}

// Returns true only when the port has data to read. It returns false on timeout, on a signal, or
// after interruptWait. After a hang-up it returns true while bytes are still queued, and throws
// once none are.
bool Serial::SerialImpl::waitReadable(uint32_t timeoutMs)
{
    if (!m_isOpen)
        throw PortNotOpenedException("Serial::waitReadable");
    pollfd p[2] = {{m_fd, POLLIN, 0}, {m_interrupt, POLLIN, 0}};
    const int r = ::poll(p, m_interrupt >= 0 ? 2 : 1, int(timeoutMs));
    if (r < 0) {
        if (errno == EINTR)
            return false;
        const int error = errno;
        throw IOException("Error while waiting for the serial port: " + errorCode(error), error);
    }
    if (r == 0)
        return false;
    // The interrupt is checked first, so a pending interruptWait ends the wait even when data is
    // also ready.
    if (p[1].revents & POLLIN) {
        // Reading the eventfd resets its counter to 0. Several interruptWait calls made before one
        // wait are therefore consumed together, and the next wait is not cut short by them.
        eventfd_t count;
        ::eventfd_read(m_interrupt, &count);
        return false;
    }
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // Bytes that came before the hang-up are still worth reading.
        int count = 0;
        if (::ioctl(m_fd, FIONREAD, &count) != 0 || count <= 0)
            throw IOException("Serial port hung up.");
        return true;
    }
    return (p[0].revents & POLLIN) != 0;
}

// Adds 1 to the eventfd counter. A waitReadable in progress, or the next one to start, then
// returns false.
void Serial::SerialImpl::interruptWait()
{
    if (m_interrupt >= 0)
        ::eventfd_write(m_interrupt, 1);
}

// Collects up to size bytes. It returns early with fewer bytes when the total timeout or the
// inter-byte gap runs out, and never throws on a timeout. With every timeout at 0, it returns only
// the bytes already queued.
std::string Serial::SerialImpl::read(size_t size)
{
    if (!m_isOpen)
        throw PortNotOpenedException("Serial::read");
    std::string out;
    out.reserve(size);
    // Total budget in milliseconds: a constant of 100, a multiplier of 2 and a size of 50 give 200
    // ms for the whole read.
    const uint32_t total = m_timeouts.readTimeoutConstant + m_timeouts.readTimeoutMultiplier * uint32_t(size);
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    char buffer[4096];
    while (out.size() < size) {
        // Reads in chunks of at most 4096 bytes.
        const size_t want = std::min(sizeof buffer, size - out.size());
        const ssize_t n = ::read(m_fd, buffer, want);
        if (n > 0) {
            out.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            const int error = errno;
            throw IOException("Error while reading from the serial port: " + errorCode(error), error);
        }
        // Nothing waiting: wait only as long as the timeouts allow.
        int wait = msLeft(deadline);
        // Once some bytes have arrived, the gap allowed before the next byte is capped. With 150
        // ms left and an inter-byte timeout of 10, the wait is 10 ms.
        if (!out.empty() && m_timeouts.interByteTimeout > 0)
            wait = std::min(wait, int(m_timeouts.interByteTimeout));
        if (wait <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        // A poll timeout ends the read. Data, an error or a signal all loop back, and read()
        // itself then reports what happened.
        if (::poll(&p, 1, wait) == 0)
            break;
    }
    return out;
}

// Returns how many bytes were written, which is fewer than data.size() when the write deadline
// passes first.
size_t Serial::SerialImpl::write(const std::string& data)
{
    if (!m_isOpen)
        throw PortNotOpenedException("Serial::write");
    const uint32_t total = m_timeouts.writeTimeoutConstant + m_timeouts.writeTimeoutMultiplier * uint32_t(data.size());
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            const int error = errno;
            throw IOException("Error while writing to the serial port: " + errorCode(error), error);
        }
        // The driver's buffer is full. Without write timeouts wait until it
        // drains; a hang-up makes the next write fail with EIO.
        int wait = 100;
        if (total > 0) {
            wait = msLeft(deadline);
            if (wait <= 0)
                break;
        }
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, wait);
    }
    return done;
}

// Each setter stores its value and, while open, rewrites the whole termios2 state; while closed,
// the value applies at the next open. The timeouts take effect at the next read or write.
void Serial::SerialImpl::setBaudRate(uint32_t baudRate)
{
    m_baudRate = baudRate;
    if (m_isOpen)
        reconfigurePort();
}

void Serial::SerialImpl::setTimeouts(const PortTimeouts& timeouts)
{
    m_timeouts = timeouts;
    if (m_isOpen)
        reconfigurePort();
}

void Serial::SerialImpl::setDataBits(DataBits dataBits)
{
    m_dataBits = dataBits;
    if (m_isOpen)
        reconfigurePort();
}

void Serial::SerialImpl::setParity(Parity parity)
{
    m_parity = parity;
    if (m_isOpen)
        reconfigurePort();
}

void Serial::SerialImpl::setStopBits(StopBits stopBits)
{
    m_stopBits = stopBits;
    if (m_isOpen)
        reconfigurePort();
}

void Serial::SerialImpl::setFlowControl(FlowControl flowControl)
{
    m_flowControl = flowControl;
    if (m_isOpen)
        reconfigurePort();
}

}  // namespace serial
