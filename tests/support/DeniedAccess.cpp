/*
 * Arranges the denial in the constructor and then checks it with a real open, so isActive()
 * reflects what the kernel actually does. restore() undoes whichever of the two changes was made,
 * on each failed check and again in the destructor. It clears each flag only once its undo
 * succeeds.
 */
#include "DeniedAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

DeniedAccess::DeniedAccess(const QString& path) : m_path(path)
{
    const QByteArray file = path.toLocal8Bit();
    if (::geteuid() == 0) {
        if (::seteuid(kNobody) != 0) {
            m_problem = QStringLiteral("seteuid(nobody): ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_userDropped = true;
    } else {
        struct stat st {
        };
        if (::stat(file.constData(), &st) != 0 || ::chmod(file.constData(), 0) != 0) {
            m_problem = QStringLiteral("chmod: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mode = st.st_mode & 07777;
        m_modeCleared = true;
    }
    // O_NONBLOCK keeps the open from blocking on a device. A successful open, or any error other
    // than EACCES, undoes the change and leaves m_problem set.
    const int fd = ::open(file.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        m_problem = QStringLiteral("the file still opens");
        restore();
        return;
    }
    if (errno != EACCES) {
        m_problem = QStringLiteral("the open fails otherwise: ") + QString::fromLocal8Bit(std::strerror(errno));
        restore();
        return;
    }
    m_active = true;
}

DeniedAccess::~DeniedAccess()
{
    restore();
}

void DeniedAccess::restore()
{
    if (m_userDropped && ::seteuid(0) == 0)
        m_userDropped = false;
    if (m_modeCleared && ::chmod(m_path.toLocal8Bit().constData(), m_mode) == 0)
        m_modeCleared = false;
    m_active = false;
}
