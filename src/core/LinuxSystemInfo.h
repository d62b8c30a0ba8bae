#pragma once

#include "core/SystemInfo.h"

// System information of a Linux system: the DMI tables under /sys/class/dmi/id, the
// processor and memory tables under /proc, /etc/os-release, and the C library (sysconf,
// uname, getrlimit, mallinfo2).
class LinuxSystemInfo : public SystemInfoProvider {
public:
    // root: where the /sys, /proc and /etc trees are found (tests point it at a fixture).
    explicit LinuxSystemInfo(const QString& root = QStringLiteral("/"));
    SystemInfo read() const override;

private:
    QString m_root;
};
