// "config.ini", the device identification file: the USB vendor and product
// identifiers by which both programs recognise the instrument's serial port,
// and the firmware updater's last opened firmware file.
#pragma once

#include <QString>

inline constexpr char kIdentificationFileName[] = "config.ini";

struct DeviceIds {
    int vendorId = 0;
    int productId = 0;
};

inline bool operator==(DeviceIds a, DeviceIds b)
{
    return a.vendorId == b.vendorId && a.productId == b.productId;
}

// Each program's built-in pair, held before the file is read.
inline constexpr DeviceIds kWorkbenchDeviceIds{0x5656, 0x1001};
inline constexpr DeviceIds kUpdaterDeviceIds{0x0483, 0x5740};

// What the updater keeps in the file.
struct UpdaterIdentification {
    DeviceIds ids = kUpdaterDeviceIds;
    QString lastPath;  // full path of the last firmware file opened; empty: none yet
};

// Whether reading the file also wrote it (it does when the product identifier is missing).
enum class IdentificationWrite { NotNeeded, Written, Failed };

// The workbench's reading. An empty path means "config.ini". A key that is
// absent, empty or not a decimal number reads as 0 and leaves the held value.
// When PIDVID/PID was missing, the file is written with the pair now held, so a
// file with only a VID keeps it and gains the held PID. Other groups and keys
// of the file are kept.
DeviceIds readWorkbenchIdentification(const QString& path, DeviceIds held = kWorkbenchDeviceIds,
                                      IdentificationWrite* write = nullptr);

// The updater's reading: lastpath/path replaces the held path when the key is
// present, the identifiers as for the workbench; when PIDVID/PID was missing,
// all three keys are written with what is now held.
UpdaterIdentification readUpdaterIdentification(const QString& path, UpdaterIdentification held = {},
                                                IdentificationWrite* write = nullptr);

// Writes lastpath/path, PIDVID/VID and PIDVID/PID (after the updater opened a
// firmware file). Returns false when the file could not be written.
bool writeUpdaterIdentification(const QString& path, const UpdaterIdentification& held);
