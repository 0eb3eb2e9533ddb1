// The user's texts for open failures; the platform's probe is in unix/.
#include "PortAccess.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cerrno>
#include <cstring>

// EACCES and EPERM map to PermissionDenied, EBUSY to Busy, and ENOENT, ENODEV and ENXIO to
// NoDevice; every other code falls to Other, including 0, which an IOException carries when it has
// no system code.
PortOpenFailure::Kind openFailureKind(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM: return PortOpenFailure::Kind::PermissionDenied;
    case EBUSY: return PortOpenFailure::Kind::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO: return PortOpenFailure::Kind::NoDevice;
    default: return PortOpenFailure::Kind::Other;
    }
}

QString portDevicePath(const QString& port)
{
    // Any '/' marks a path: "ttyUSB0" becomes "/dev/ttyUSB0", while "pts/3" stays "pts/3" and is
    // not put under /dev/.
    return port.contains(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

QString describeOpenFailure(const PortOpenFailure& failure)
{
    // An empty name stays empty rather than becoming a bare "/dev/", and InvalidSetting tests the
    // caller's name for emptiness to choose its own text.
    const QString port = failure.port.isEmpty() ? failure.port : portDevicePath(failure.port);
    switch (failure.kind) {
    case PortOpenFailure::Kind::None: return QString();
    case PortOpenFailure::Kind::InvalidSetting:
        if (failure.port.isEmpty())
            return QCoreApplication::translate("PortAccess", "无法打开端口：没有指定端口。");
        return QCoreApplication::translate("PortAccess", "无法打开端口 %1：端口不接受这些通信设置。").arg(port);
    case PortOpenFailure::Kind::AlreadyOpen:
        return QCoreApplication::translate("PortAccess", "端口 %1 已经打开。").arg(port);
    case PortOpenFailure::Kind::NoDevice:
        return QCoreApplication::translate("PortAccess", "无法打开端口 %1：设备不存在（已拔出？）。").arg(port);
    case PortOpenFailure::Kind::Busy:
        return QCoreApplication::translate("PortAccess",
                                           "无法打开端口 %1：端口正被其他程序占用（例如固件升级程序或另一个工作台）。")
            .arg(port);
    case PortOpenFailure::Kind::PermissionDenied: {
        // The group is looked up from the name as the caller gave it. When it cannot be found, the
        // text only points to the rules file and names no group to join.
        const QString group = portOwnerGroup(failure.port);
        if (group.isEmpty())
            return QCoreApplication::translate("PortAccess",
                                               "无法打开端口 %1：没有权限。请安装 udev 规则 70-qh77.rules。")
                .arg(port);
        return QCoreApplication::translate("PortAccess",
                                           "无法打开端口 %1：没有权限。该端口属于用户组 %2：请把您的用户加入该组并"
                                           "重新登录，或安装 udev 规则 70-qh77.rules。")
            .arg(port, group);
    }
    // Other leaves the switch for the generic text below, while None has already returned an empty
    // string.
    case PortOpenFailure::Kind::Other: break;
    }
    // Anything else in the system's own words, never as a number.
    const QString reason =
        failure.errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(failure.errorNumber)) : failure.detail;
    // Both arguments are filled by one arg call, so a '%' inside the port name or the reason is
    // never read as a further placeholder.
    return QCoreApplication::translate("PortAccess", "无法打开端口 %1：%2").arg(port, reason);
}

QString describeWriteTimeout(const QString& port, unsigned timeoutMs)
{
    // Milliseconds become seconds with fractions kept: 2000 shows as "2" and 2500 as "2.5".
    return QCoreApplication::translate("PortAccess",
                                       "端口 %1 在 %2 秒内没有接收数据，连接已断开：请检查设备，然后重新连接。")
        .arg(portDevicePath(port), QString::number(timeoutMs / 1000.0));
}

namespace {

// A translator that answers for one context only. Every other context gets an empty string, which
// Qt treats as "no translation here", so those texts keep their source wording.
class ContextTranslator : public QTranslator
{
public:
    explicit ContextTranslator(const char* context) : m_context(context) {}
    bool load(const QString& language, const QString& directory) { return m_file.load(language, directory); }
    // This forwards to the loaded file, so a translator whose file held nothing reports itself
    // empty.
    bool isEmpty() const override { return m_file.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        // A null context is refused as well. The names are compared by content, not by pointer.
        if (!context || qstrcmp(context, m_context) != 0)
            return QString();
        return m_file.translate(context, sourceText, disambiguation, n);
    }

private:
    // This points to the caller's string without copying it; portAccessTranslator passes a
    // literal, which lives as long as the program.
    const char* m_context;
    QTranslator m_file;
};

}  // namespace

std::unique_ptr<QTranslator> portAccessTranslator(const QString& language, const QString& directory)
{
    // On a failed load the translator is destroyed here and the caller receives null, so only a
    // loaded one is ever installed.
    auto translator = std::make_unique<ContextTranslator>("PortAccess");
    if (!translator->load(language, directory))
        return nullptr;
    return translator;
}
