#pragma once

#include <linux/capability.h>

// Makes the permission bits of files stop this thread for the length of a test, also as root
// (the tests run as root, who reads any file): the capabilities that pass by the read and write
// rights are taken out of the thread's effective set and given back at the end. A file with
// mode 0000 then cannot be opened, as for any user. ok() is false where they cannot be changed.
class PermissionBitsApply {
public:
    PermissionBitsApply();
    ~PermissionBitsApply();
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;
    bool ok() const { return m_on; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_before[2]{};
    bool m_on = false;
};
