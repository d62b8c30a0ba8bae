/*
 * Parses a signed decimal prefix into 64 bits with overflow detection; ScanInt narrows that result
 * to the int range.
 */
#include "core/ScanInt.h"

#include <climits>

std::optional<qint64> ScanInt64(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].unicode() <= ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype first = i;
    // Collected as a negative number, whose range reaches one further than the positive one.
    qint64 value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        const int digit = text[i].unicode() - '0';
        // Checks before multiplying that value * 10 - digit stays at or above LLONG_MIN. Example:
        // value -922337203685477580 with digit 9 fails the check, while digit 8 gives exactly
        // LLONG_MIN.
        if (value < (LLONG_MIN + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
        ++i;
    }
    if (i == first)
        return std::nullopt;
    if (negative)
        return value;
    // -9223372036854775808 written without a minus has no positive counterpart.
    if (value == LLONG_MIN)
        return std::nullopt;
    return -value;
}

std::optional<int> ScanInt(QStringView text) {
    const std::optional<qint64> value = ScanInt64(text);
    if (!value || *value > INT_MAX || *value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(*value);
}
