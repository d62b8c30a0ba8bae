#pragma once

// The input of a fuzz target, where a small input stands for a large one: a seed of a document
// of 100,000 attributes, whose reading time is what the target is to catch, stays a few bytes.
// "@@<n>@@<unit>@@" stands for <unit> written n times, each time with every "#" replaced by its
// number from 0, up to 2 MB in all; everything else stands for itself.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

inline QByteArray FuzzInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype open = input.indexOf("@@");
    const qsizetype mid = open < 0 ? -1 : input.indexOf("@@", open + 2);
    const qsizetype close = mid < 0 ? -1 : input.indexOf("@@", mid + 2);
    if (close < 0)
        return input;
    bool ok = false;
    const qint64 count = input.mid(open + 2, mid - open - 2).toLongLong(&ok);
    const QByteArray unit = input.mid(mid + 2, close - mid - 2);
    if (!ok || count < 0 || unit.isEmpty())
        return input;
    constexpr qsizetype Most = 2 * 1024 * 1024;
    QByteArray out = input.left(open);
    for (qint64 i = 0; i < count && out.size() < Most; ++i)
        out += QByteArray(unit).replace('#', QByteArray::number(i));
    return out + input.mid(close + 2);
}
