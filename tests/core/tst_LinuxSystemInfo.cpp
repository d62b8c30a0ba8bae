/*
 * Checks LinuxSystemInfo against a fake root folder and against the running machine. FixtureRoot
 * lays out the proc, sys and etc files a case needs under a temporary folder, and that folder's
 * path is handed to LinuxSystemInfo. AddressSpaceLimit pins the process's soft address-space limit
 * for one case, because the virtual-memory figures depend on it. Each case builds the root first,
 * then sets the limit, then calls read once and compares the fields.
 */
#include "core/LinuxSystemInfo.h"
#include "support/Sanitized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/utsname.h>

namespace {
// A scratch root with /proc, /sys and /etc files of our choice.
class FixtureRoot {
public:
    // Missing parent folders are made first, so relPath may be any depth. QVERIFY returns from
    // this void method on failure, which leaves the file unwritten and marks the case failed.
    void write(const QString& relPath, const QByteArray& content) {
        const QString path = m_dir.filePath(relPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString path() const { return m_dir.path(); }

private:
    // Removed with everything in it when the fixture goes out of scope.
    QTemporaryDir m_dir;
};

// Sets the soft address-space limit for one test and restores it afterwards.
class AddressSpaceLimit {
public:
    // Only the soft limit changes and the hard limit stays as read. Asking for more than the hard
    // limit therefore fails, ok() reports false, and the caller can skip.
    explicit AddressSpaceLimit(rlim_t soft) {
        getrlimit(RLIMIT_AS, &m_saved);
        rlimit l = m_saved;
        l.rlim_cur = soft;
        m_ok = setrlimit(RLIMIT_AS, &l) == 0;
    }
    // Puts back the limit read in the constructor even when setting failed, in which case nothing
    // changes.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
};

// Holds two processor blocks with different vendors and models, and the expected values are those
// of the first block. Its address sizes line gives the virtual width behind virtualTotal.
const QByteArray kCpuInfo = "processor\t: 0\n"
                            "vendor_id\t: GenuineIntel\n"
                            "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                            "address sizes\t: 39 bits physical, 48 bits virtual\n"
                            "\n"
                            "processor\t: 1\n"
                            "vendor_id\t: OtherVendor\n"
                            "model name\t: Second Model\n"
                            "\n";

// Sizes are in kB and read multiplies them by 1024, so MemTotal 16777216 kB becomes 17179869184
// bytes.
const QByteArray kMemInfo = "MemTotal:       16777216 kB\n"
                            "MemFree:         1048576 kB\n"
                            "MemAvailable:    4194304 kB\n"
                            "Buffers:            3536 kB\n"
                            "SwapTotal:       8388608 kB\n"
                            "SwapFree:        2097152 kB\n";
} // namespace

class TestLinuxSystemInfo : public QObject {
    Q_OBJECT
private slots:
    void readsTheSystemFiles();
    void fallsBackWhereFilesDifferOrLack();
    void addressSpaceFollowsTheLimit();
    void runningSystemFillsEveryField();
};

void TestLinuxSystemInfo::readsTheSystemFiles() {
    FixtureRoot root;
    root.write("sys/class/dmi/id/sys_vendor", "LENOVO\n");
    root.write("sys/class/dmi/id/product_name", "  ThinkCentre M720q \n");
    root.write("proc/cpuinfo", kCpuInfo);
    root.write("proc/meminfo", kMemInfo);
    root.write("proc/self/status", "Name:\tzelvor\nVmPeak:\t 2097152 kB\nVmSize:\t 1048576 kB\n");
    root.write("etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                 "NAME=\"Debian \\\"GNU\\\"/Linux\"\nVERSION_ID=\"12\"\n");
    // With no limit, virtualTotal comes from the 48-bit virtual width in cpuinfo rather than from
    // the rlimit.
    AddressSpaceLimit unlimited(RLIM_INFINITY);
    if (!unlimited.ok())
        QSKIP("address-space limit cannot be lifted here");

    const SystemInfo info = LinuxSystemInfo(root.path()).read();
    QCOMPARE(info.manufacturer, QString("LENOVO"));
    // Blanks around the DMI text are trimmed.
    QCOMPARE(info.product, QString("ThinkCentre M720q"));
    QCOMPARE(info.cpuVendor, QString("GenuineIntel"));
    QCOMPARE(info.cpuIdentifier, QString("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"));
    QCOMPARE(info.physicalTotal, quint64(17179869184));
    // physicalFree is taken from MemAvailable (4194304 kB), not from MemFree, which gives
    // 4294967296 bytes.
    QCOMPARE(info.physicalFree, quint64(4294967296));
    // memoryLoad is the used share of physical memory: (16777216 − 4194304) / 16777216 = 75
    // percent.
    QCOMPARE(info.memoryLoad, qint64(75));
    QCOMPARE(info.swapTotal, quint64(8589934592));
    QCOMPARE(info.swapFree, quint64(2147483648));
    // A 48-bit virtual width gives 2^47 bytes here, half of the 2^48 range.
    QCOMPARE(info.virtualTotal, quint64(1) << 47);
    // virtualFree subtracts VmSize (1048576 kB = 2^30 bytes) from the total, and VmPeak plays no
    // part.
    QCOMPARE(info.virtualFree, (quint64(1) << 47) - (quint64(1) << 30));
    // Taken from NAME, not PRETTY_NAME, with the backslash-escaped quotes turned back into plain
    // quotes.
    QCOMPARE(info.distribution, QString("Debian \"GNU\"/Linux"));
}

void TestLinuxSystemInfo::fallsBackWhereFilesDifferOrLack() {
    FixtureRoot root; // no DMI tables, no address sizes, no MemAvailable
    root.write("proc/cpuinfo", "processor\t: 0\nvendor_id\t: AuthenticAMD\n");
    root.write("proc/meminfo", "MemTotal:  2000 kB\nMemFree:  500 kB\n");
    // With no etc/os-release present, the file under usr/lib is read instead, and its single
    // quotes are removed as well.
    root.write("usr/lib/os-release", "NAME='Arch Linux'\n");
    AddressSpaceLimit unlimited(RLIM_INFINITY);
    if (!unlimited.ok())
        QSKIP("address-space limit cannot be lifted here");

    const SystemInfo info = LinuxSystemInfo(root.path()).read();
    QCOMPARE(info.manufacturer, QString());
    QCOMPARE(info.product, QString());
    QCOMPARE(info.cpuVendor, QString("AuthenticAMD"));
    QCOMPARE(info.cpuIdentifier, QString());
    // Without MemAvailable, MemFree (500 kB) stands for free memory.
    QCOMPARE(info.physicalFree, quint64(500 * 1024));
    // The load then comes from MemFree: (2000 − 500) / 2000 = 75 percent.
    QCOMPARE(info.memoryLoad, qint64(75));
    QCOMPARE(info.swapTotal, quint64(0));
    // With no address sizes line and no proc/self/status, both virtual figures stay zero.
    QCOMPARE(info.virtualTotal, quint64(0));
    QCOMPARE(info.virtualFree, quint64(0));
    QCOMPARE(info.distribution, QString("Arch Linux"));

    // A root with no files at all gives zeros and empty texts rather than a failure.
    const SystemInfo empty = LinuxSystemInfo(root.path() + "/nothing").read();
    QCOMPARE(empty.physicalTotal, quint64(0));
    QCOMPARE(empty.memoryLoad, qint64(0));
    QCOMPARE(empty.distribution, QString());
}

void TestLinuxSystemInfo::addressSpaceFollowsTheLimit() {
    FixtureRoot root;
    root.write("proc/cpuinfo", kCpuInfo);
    root.write("proc/self/status", "VmSize:\t 1048576 kB\n");
    if (ZELVOR_SANITIZED)
        QSKIP("AddressSanitizer's shadow memory lies far above any address-space limit");
    const rlim_t limit = rlim_t(64) << 30; // 64 GB, far above what the test uses
    AddressSpaceLimit limited(limit);
    if (!limited.ok())
        QSKIP("address-space limit cannot be set here");
    const SystemInfo info = LinuxSystemInfo(root.path()).read();
    // With a finite soft limit, virtualTotal is the limit itself: 64 GiB instead of the 2^47 from
    // the cpuinfo width.
    QCOMPARE(info.virtualTotal, quint64(limit));
    // The free part is the limit minus VmSize, 2^30 bytes.
    QCOMPARE(info.virtualFree, quint64(limit) - (quint64(1) << 30));
}

void TestLinuxSystemInfo::runningSystemFillsEveryField() {
    // The default root reads the real system's files, so the case checks only relations that hold
    // on any Linux machine.
    const SystemInfo info = LinuxSystemInfo().read();
    utsname names{};
    QCOMPARE(uname(&names), 0);

    // Virtual machines often have no DMI tables; then the two texts stay empty.
    const bool dmi = QFile::exists("/sys/class/dmi/id/sys_vendor");
    QCOMPARE(!info.manufacturer.isEmpty(), dmi);
    QVERIFY(info.processors > 0);
    QVERIFY(!info.cpuIdentifier.isEmpty() || !info.cpuVendor.isEmpty());
    // cpuArchitecture and kernelArchitecture must both equal uname's machine field, and
    // kernelVersion must equal its release.
    QCOMPARE(info.cpuArchitecture, QString(names.machine));
    QVERIFY(info.physicalTotal > 0);
    QVERIFY(info.physicalFree > 0 && info.physicalFree <= info.physicalTotal);
    QVERIFY(info.memoryLoad >= 0 && info.memoryLoad <= 100);
    QVERIFY(info.swapFree <= info.swapTotal);
    QVERIFY(info.virtualTotal > 0);
    // Free virtual space must be positive and strictly below the total, since the test process
    // itself occupies some.
    QVERIFY(info.virtualFree > 0 && info.virtualFree < info.virtualTotal);
    // AddressSanitizer keeps a heap of its own, which the C library's figures do not count.
    if (!ZELVOR_SANITIZED)
        QVERIFY(info.heapUsedKb > 0);
    QCOMPARE(info.kernel, QString("Linux"));
    QCOMPARE(info.kernelVersion, QString(names.release));
    QCOMPARE(info.kernelArchitecture, QString(names.machine));
    QVERIFY(!info.distribution.isEmpty());
}

QTEST_GUILESS_MAIN(TestLinuxSystemInfo)
#include "tst_LinuxSystemInfo.moc"
