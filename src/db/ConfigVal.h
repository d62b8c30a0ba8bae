#pragma once

#include <QString>

// The value of a configuration key: the first CFG_VALS row of the key, or the empty text when
// there is none or the query fails (for values where both end the same: the window title, the
// intranet's address, the change e-mail address).
QString ReadConfigVal(const QString& key);
// The same, but a query that fails raises SqlExc: for a value that decides what is written
// (the census year).
QString ReadConfigValX(const QString& key);

// Stores the value under the key: every row of the key is updated, or a new row is inserted
// when there is none. A failure raises SqlExc.
void WriteConfigVal(const QString& key, const QString& value);
