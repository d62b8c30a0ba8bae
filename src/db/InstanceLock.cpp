#include "db/InstanceLock.h"

#include "core/AppPaths.h"

#include <QLockFile>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::Result InstanceLock::Acquire(const QString& path) {
    Release();
    auto lock = std::make_unique<QLockFile>(path);
    // A lock is stale only when its process has ended, never by its age: the program runs for
    // hours.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Result::Held;
    }
    return lock->error() == QLockFile::LockFailedError ? Result::Running : Result::Unavailable;
}

void InstanceLock::Release() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

QString InstanceLock::DefaultPath() {
    return AppPaths::programFile(QStringLiteral("Zelvor.lock"));
}
