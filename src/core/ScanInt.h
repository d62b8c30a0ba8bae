#pragma once

#include <QStringView>
#include <optional>

// Reads a decimal integer from the start of a text: leading blanks and control characters
// are skipped, one "+" or "-" is allowed, reading stops at the first character that is not
// a digit. No digits, or a number outside the int range, gives no number.
std::optional<int> ScanInt(QStringView text);
