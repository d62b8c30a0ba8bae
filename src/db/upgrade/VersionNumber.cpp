/*
 * Turns a stored version text into an int, or no value when no digits follow the optional sign.
 */
#include "db/upgrade/VersionNumber.h"

#include <limits>

std::optional<int> ScanVersionNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).unicode() <= ' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == '-' || text.at(i) == '+')) {
        negative = text.at(i) == '-';
        ++i;
    }
    if (i >= n || !(text.at(i) >= '0' && text.at(i) <= '9'))
        return std::nullopt;
    qint64 value = 0;
    for (; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        // Checked before the sign is applied, so any magnitude above the int maximum, e.g.
        // 2147483648, gives no number.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}
