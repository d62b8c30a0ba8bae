/*
 * Hands out the system-information provider: one installed with setProvider, otherwise a single
 * LinuxSystemInfo built on first use.
 */
#include "core/SystemInfo.h"

#include "core/LinuxSystemInfo.h"

namespace {
const SystemInfoProvider* g_provider = nullptr;
}

const SystemInfoProvider& SystemInfoProvider::current() {
    static const LinuxSystemInfo system;
    return g_provider ? *g_provider : system;
}

void SystemInfoProvider::setProvider(const SystemInfoProvider* provider) {
    g_provider = provider;
}
