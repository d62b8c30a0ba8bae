#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One start of the program per program folder works on its database: the start holds a lock
// file beside the database for as long as it runs. A lock left by a process that has ended is
// taken over.
class InstanceLock {
public:
    enum class Result {
        Held,        // this start holds the lock
        Running,     // another start holds it
        Unavailable, // no lock file can be made there (the database open reports that folder)
    };

    InstanceLock();
    ~InstanceLock(); // releases the lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const QString& path);
    void Release();

    // The lock file beside the club database in the program folder.
    static QString DefaultPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
