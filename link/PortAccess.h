// Telling a person why the instrument's port did not open, and probing
// whether another program holds a port. Both programs use these: the
// workbench's message line and both command lines show the same one line.
#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Why the last open of a port failed.
struct PortOpenFailure {
    enum class Kind {
        None,              // the last open succeeded (or none was tried)
        InvalidSetting,    // an empty name or a line setting the port refuses
        AlreadyOpen,       // this program has the port open already
        NoDevice,          // no such device: unplugged, or a wrong name
        PermissionDenied,  // the device exists but this user may not open it
        Busy,              // another program holds it
        Other,             // any other refusal by the system
    };
    Kind kind = Kind::None;
    QString port;         // as the caller named it
    int errorNumber = 0;  // the system's error code, 0 when there is none
    QString detail;       // the port class's own text, for the debug log
};

// The kind of an open failure with the system's error code `errorNumber`.
PortOpenFailure::Kind openFailureKind(int errorNumber);

// One line in the user's language (translation context "PortAccess"): what
// happened and, where the user can act, what to do. Empty for Kind::None.
QString describeOpenFailure(const PortOpenFailure& failure);

// One line in the user's language: the port stopped taking bytes for
// timeoutMs and the link was closed.
QString describeWriteTimeout(const QString& port, unsigned timeoutMs);

// The device file of a port name as the port class opens it: a bare name
// ("ttyUSB0") lies under /dev/, a path is taken as it is.
QString portDevicePath(const QString& port);

// The name of the group that owns the port's device file; empty when the
// file or its group cannot be looked up.
QString portOwnerGroup(const QString& port);

enum class PortProbe {
    Free,          // opens, and nobody holds its lock
    Busy,          // another program holds it (exclusive open or lock)
    NoPermission,  // this user may not open it: not busy, the open will say why
    Missing,       // no such device
    Failed,        // any other failure of the probe: not counted as busy
};

// Tries the port the way serial::Serial opens it (read-write, then the
// non-blocking exclusive lock every instance takes) and lets it go at once.
PortProbe probePort(const QString& port);

// A translator for this file's texts alone (context "PortAccess"), loaded
// from `language`.qm in `directory`; null when there is no such file. The
// command lines speak English whatever the workbench's language: they install
// this instead of the workbench's whole translation, which would also change
// the names given to received data.
std::unique_ptr<QTranslator> portAccessTranslator(const QString& language, const QString& directory);
