#pragma once

#include "core/SystemInfo.h"

// Reports the system information a test chooses; installed for its lifetime.
class FakeSystemInfo : public SystemInfoProvider {
public:
    FakeSystemInfo() { SystemInfoProvider::setProvider(this); }
    ~FakeSystemInfo() override { SystemInfoProvider::setProvider(nullptr); }
    SystemInfo read() const override {
        ++reads;
        return info;
    }
    SystemInfo info;
    mutable int reads = 0;
};
