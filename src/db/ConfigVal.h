#pragma once

#include <QString>

// The value of a configuration key: the first CFG_VALS row of the key, or the empty text when
// there is none or the query fails.
QString ReadConfigVal(const QString& key);
