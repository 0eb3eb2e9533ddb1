// Linux side of the port probe and of the device file's owning group.
#include "PortAccess.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <vector>

// Returns the name of the group that owns the port's device file. It returns an empty string when
// stat fails on the file. When getgrgid_r fails or finds no group, it returns the numeric group id
// as text; this includes ERANGE when the 16384-byte buffer is too small for the entry.
QString portOwnerGroup(const QString& port)
{
    struct stat st {
    };
    if (::stat(portDevicePath(port).toLocal8Bit().constData(), &st) != 0)
        return QString();
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString::number(st.st_gid);
    return QString::fromLocal8Bit(found->gr_name);
}

// Opens the device with the same flags as SerialImpl::open and maps any open errno through
// openFailureKind. Once open, it tries the same exclusive flock without waiting. The lock is
// released at once, so probing never keeps the port.
PortProbe probePort(const QString& port)
{
    const QByteArray path = portDevicePath(port).toLocal8Bit();
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        switch (openFailureKind(errno)) {
        case PortOpenFailure::Kind::Busy: return PortProbe::Busy;  // another's exclusive open (TIOCEXCL)
        case PortOpenFailure::Kind::PermissionDenied: return PortProbe::NoPermission;
        case PortOpenFailure::Kind::NoDevice: return PortProbe::Missing;
        default: return PortProbe::Failed;
        }
    }
    // Every serial::Serial holds this lock while open, root's as well.
    PortProbe result = PortProbe::Free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        result = errno == EWOULDBLOCK ? PortProbe::Busy : PortProbe::Failed;
    else
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return result;
}
