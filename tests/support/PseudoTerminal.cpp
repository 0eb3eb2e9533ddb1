#include "PseudoTerminal.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <cerrno>

PseudoTerminal::PseudoTerminal()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    // The slave keeps the terminal's cooked defaults (line editing, echo, CR
    // to NL translation): the port class under test must make it raw itself.
    int flags = fcntl(m_master, F_GETFL);
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    closeMaster();
}

void PseudoTerminal::closeMaster()
{
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}

bool PseudoTerminal::write(const QByteArray& bytes)
{
    if (m_master < 0)
        return false;
    qsizetype done = 0;
    QElapsedTimer timer;
    timer.start();
    while (done < bytes.size()) {
        ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (timer.elapsed() > 10000)
            return false;
        pollfd p{m_master, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    return true;
}

QByteArray PseudoTerminal::read(int atLeast, int timeoutMs)
{
    QByteArray out;
    if (m_master < 0)
        return out;
    QElapsedTimer timer;
    timer.start();
    char buf[4096];
    while (out.size() < atLeast) {
        int left = timeoutMs - int(timer.elapsed());
        if (left <= 0)
            break;
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            continue;
        ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, int(n));
            continue;
        }
        // With no slave open the master reports a hang-up (EIO) at once; wait a
        // little instead of spinning until the program opens its side.
        if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            break;
        ::usleep(2000);
    }
    return out;
}

QByteArray PseudoTerminal::readUntilQuiet(int quietMs, int maxMs)
{
    QByteArray out;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < maxMs) {
        QByteArray more = read(1, quietMs);
        if (more.isEmpty())
            break;
        out += more;
    }
    return out;
}
