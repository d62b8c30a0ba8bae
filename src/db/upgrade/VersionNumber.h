#pragma once

#include <QString>
#include <optional>

// Reads a stored version value as a decimal integer: leading blanks and control characters are
// skipped, one sign is allowed, the digits that follow are taken and anything behind them is
// ignored (" 4", "4x" read as 4). A text without digits there is no number.
std::optional<int> ScanVersionNumber(const QString& text);
