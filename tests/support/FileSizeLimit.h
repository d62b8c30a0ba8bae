#pragma once

#include <sys/resource.h>

// A full disk for the length of a test: no file of this process can grow beyond `bytes` (a
// write beyond gives "File too large" instead of the signal that would end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
};
