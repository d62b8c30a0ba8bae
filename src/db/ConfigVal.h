#pragma once

#include <QString>

// The value of a configuration key: the first CFG_VALS row of the key, or the empty text when
// there is none or the query fails.
QString ReadConfigVal(const QString& key);

// Stores the value under the key: every row of the key is updated, or a new row is inserted
// when there is none. A failure raises SqlExc.
void WriteConfigVal(const QString& key, const QString& value);
