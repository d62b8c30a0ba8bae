#pragma once

#include <QString>
#include <QtGlobal>

// Facts about the computer, its processor 0, its memory and its operating system, and the
// program's own heap use. What cannot be determined stays an empty text or 0.
struct SystemInfo {
    // Computer
    QString manufacturer;
    QString product;
    qint64 processors = 0;

    // Processor 0
    QString cpuVendor;
    QString cpuIdentifier;
    QString cpuArchitecture;

    // Memory; all sizes in bytes
    qint64 memoryLoad = 0; // percent of the physical memory in use
    quint64 physicalTotal = 0;
    quint64 physicalFree = 0;
    quint64 swapTotal = 0;
    quint64 swapFree = 0;
    quint64 virtualTotal = 0; // address space the program may use
    quint64 virtualFree = 0;

    // The program's own heap in use, kilobytes
    quint64 heapUsedKb = 0;

    // Operating system
    QString kernel;
    QString kernelVersion;
    QString kernelArchitecture;
    QString distribution;
};

// Where the system information comes from: the running system unless a test installs its
// own provider.
class SystemInfoProvider {
public:
    virtual ~SystemInfoProvider() = default;
    virtual SystemInfo read() const = 0;

    static const SystemInfoProvider& current();
    static void setProvider(const SystemInfoProvider* provider); // nullptr: the running system
};
