/*
 * Gathers a SystemInfo snapshot from text files under a root folder (DMI entries, /proc tables,
 * os-release) and from C library calls. A file that cannot be read gives empty text, so the
 * matching values stay empty or zero instead of failing. The helpers parse two text formats: colon
 * tables, keeping only the first block and the first occurrence of each key, and shell-style
 * os-release assignments. Memory sizes are turned from kB into bytes before the derived figures
 * are computed.
 */
#include "core/LinuxSystemInfo.h"

#include <QByteArray>
#include <QFile>
#include <QMap>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, which the parsers treat as having no
    // fields.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// "key<blanks or tab>: value" lines, as in /proc/cpuinfo, /proc/meminfo and
// /proc/self/status; the first empty line ends the block (processor 0 in /proc/cpuinfo).
QMap<QByteArray, QByteArray> colonFields(const QByteArray& text) {
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) {
            if (!fields.isEmpty())
                break;
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        if (!fields.contains(key))
            fields.insert(key, line.mid(colon + 1).trimmed());
    }
    return fields;
}

// A "<number> kB" field in bytes; 0 when missing.
quint64 kilobytes(const QMap<QByteArray, QByteArray>& fields, const QByteArray& key) {
    const QByteArray value = fields.value(key);
    const int blank = value.indexOf(' ');
    bool ok = false;
    const quint64 kb = (blank < 0 ? value : value.left(blank)).toULongLong(&ok);
    // Example: "16384 kB" gives 16384 * 1024 = 16777216 bytes; a value that is not a number gives
    // 0.
    return ok ? kb * 1024 : 0;
}

// The value of a shell-style assignment in /etc/os-release: quotes removed, escapes undone.
QString osReleaseValue(const QByteArray& text, const QByteArray& key) {
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith(key + '='))
            continue;
        QByteArray v = line.mid(key.size() + 1);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
            const bool doubleQuoted = v.front() == '"';
            v = v.mid(1, v.size() - 2);
            if (doubleQuoted) {
                QByteArray plain;
                for (qsizetype i = 0; i < v.size(); ++i) {
                    // Inside double quotes a backslash escapes only the four characters that stay
                    // special there; any other backslash is kept as written.
                    if (v[i] == '\\' && i + 1 < v.size() && QByteArray("\"\\$`").contains(v[i + 1]))
                        ++i;
                    plain += v[i];
                }
                v = plain;
            }
        }
        return QString::fromUtf8(v);
    }
    return {};
}

QString dmiValue(const QString& root, const char* name) {
    return QString::fromUtf8(readFile(root + "sys/class/dmi/id/" + name).trimmed());
}

// The user address space of a process without a limit: half of the processor's virtual
// address width ("address sizes : 48 bits physical, 48 bits virtual").
quint64 addressSpace(const QMap<QByteArray, QByteArray>& cpu0) {
    const QByteArray sizes = cpu0.value("address sizes");
    const int comma = sizes.indexOf(',');
    if (comma < 0)
        return 0;
    const QByteArray virt = sizes.mid(comma + 1).trimmed();
    bool ok = false;
    // Example: "48 bits physical, 48 bits virtual" leaves "48 bits virtual" after the comma, whose
    // first word is 48, so the result is 2^47 bytes.
    const int bits = virt.left(virt.indexOf(' ')).toInt(&ok);
    if (!ok || bits < 2 || bits > 64)
        return 0;
    return quint64(1) << (bits - 1);
}
} // namespace

LinuxSystemInfo::LinuxSystemInfo(const QString& root)
    : m_root(root.endsWith('/') ? root : root + '/') {}

SystemInfo LinuxSystemInfo::read() const {
    SystemInfo info;

    info.manufacturer = dmiValue(m_root, "sys_vendor");
    info.product = dmiValue(m_root, "product_name");
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which is reported as 0 processors.
    info.processors = processors > 0 ? processors : 0;

    const auto cpu0 = colonFields(readFile(m_root + "proc/cpuinfo"));
    info.cpuVendor = QString::fromUtf8(cpu0.value("vendor_id"));
    info.cpuIdentifier = QString::fromUtf8(cpu0.value("model name"));

    const auto mem = colonFields(readFile(m_root + "proc/meminfo"));
    info.physicalTotal = kilobytes(mem, "MemTotal");
    info.physicalFree =
        mem.contains("MemAvailable") ? kilobytes(mem, "MemAvailable") : kilobytes(mem, "MemFree");
    // Clamped so the subtraction below cannot wrap around.
    if (info.physicalFree > info.physicalTotal)
        info.physicalFree = info.physicalTotal;
    if (info.physicalTotal > 0) {
        const quint64 used = info.physicalTotal - info.physicalFree;
        // Percentage rounded to nearest: with 8000000 total and 2000000 free, used is 6000000, and
        // (600000000 + 4000000) / 8000000 = 75.
        info.memoryLoad = qint64((used * 100 + info.physicalTotal / 2) / info.physicalTotal);
    }
    info.swapTotal = kilobytes(mem, "SwapTotal");
    info.swapFree = kilobytes(mem, "SwapFree");

    rlimit limit{};
    // A finite address-space limit is taken as the whole virtual space; without one, half the
    // processor's virtual address width is used instead.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        info.virtualTotal = quint64(limit.rlim_cur);
    else
        info.virtualTotal = addressSpace(cpu0);
    const quint64 inUse = kilobytes(colonFields(readFile(m_root + "proc/self/status")), "VmSize");
    // The space in use (VmSize) is subtracted, floored at zero when it exceeds the total.
    info.virtualFree = info.virtualTotal > inUse ? info.virtualTotal - inUse : 0;

    const struct mallinfo2 heap = mallinfo2();
    // Bytes in allocated ordinary chunks plus bytes in mmap-ed blocks, in whole kB.
    info.heapUsedKb = quint64(heap.uordblks + heap.hblkhd) / 1024;

    utsname names{};
    if (uname(&names) == 0) {
        info.kernel = QString::fromUtf8(names.sysname);
        info.kernelVersion = QString::fromUtf8(names.release);
        info.kernelArchitecture = QString::fromUtf8(names.machine);
        info.cpuArchitecture = info.kernelArchitecture;
    }

    QByteArray osRelease = readFile(m_root + "etc/os-release");
    // The second os-release location is read when the first is missing or empty.
    if (osRelease.isEmpty())
        osRelease = readFile(m_root + "usr/lib/os-release");
    info.distribution = osReleaseValue(osRelease, "NAME");

    return info;
}
