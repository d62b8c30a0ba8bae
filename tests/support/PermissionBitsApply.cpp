/*
 * Reads the calling thread's capabilities and clears CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from
 * its effective set. The destructor restores the saved sets only if that change took effect.
 */
#include "support/PermissionBitsApply.h"

#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

PermissionBitsApply::PermissionBitsApply() {
    m_header.version = _LINUX_CAPABILITY_VERSION_3;
    m_header.pid = 0;
    if (::syscall(SYS_capget, &m_header, m_before) != 0)
        return;
    __user_cap_data_struct without[2];
    std::memcpy(without, m_before, sizeof without);
    without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_on = ::syscall(SYS_capset, &m_header, without) == 0;
}

PermissionBitsApply::~PermissionBitsApply() {
    if (m_on)
        ::syscall(SYS_capset, &m_header, m_before);
}
