#pragma once

#include <QStringView>
#include <optional>

// Reads a decimal integer from the start of a text: leading blanks and control characters
// are skipped, one "+" or "-" is allowed, reading stops at the first character that is not
// a digit. No digits, or a number outside the int range, gives no number.
std::optional<int> ScanInt(QStringView text);

// The same for 64-bit numbers (federation numbers of ten digits).
std::optional<qint64> ScanInt64(QStringView text);
