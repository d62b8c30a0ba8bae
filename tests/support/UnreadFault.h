#pragma once

#include "support/OtherConnection.h"
#include "support/ReadDenied.h"

#include <QString>

#include <memory>

// A read that fails while a form is filled from a stored row, in the two ways a test's table
// names it: "begin exclusive", another program holding the database file, or "TABLE" /
// "TABLE.COLUMN", a table or column that the program's own connection cannot read. Lifted with
// the object.
class UnreadFault {
public:
    UnreadFault(const QString& databaseFile, const QString& fault);
    bool ok() const { return m_ok; }

private:
    OtherConnection m_other;
    std::unique_ptr<ReadDenied> m_denied;
    bool m_ok = false;
};

// Adds the columns "fault" and "box" (the beginning of the one box the failed read shows) and a
// row for each way: the lock, and the read of `fault` refused with the command's `tag`.
void AddUnreadFaultRows(const char* deniedRow, const QString& fault, const QString& tag);
