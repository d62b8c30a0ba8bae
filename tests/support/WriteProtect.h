#pragma once

#include <QString>

// Makes a file or folder unwritable for the length of a test, also for root (the tests run as
// root, where permission bits stop nothing): the file system's immutable flag. A protected
// folder takes no new file, a protected file cannot be opened for writing. The flag is taken
// off again at the end. ok() is false where the file system or the process cannot set it.
class WriteProtect {
public:
    explicit WriteProtect(const QString& path);
    ~WriteProtect();
    WriteProtect(const WriteProtect&) = delete;
    WriteProtect& operator=(const WriteProtect&) = delete;
    bool ok() const { return m_on; }

private:
    QString m_path;
    bool m_on = false;
};
