#include "core/ScanDatum.h"

namespace {
bool istZiffer(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

QDate ScanDatum(QStringView text, const QDate& heute) {
    int teile[3] = {heute.day(), heute.month(), heute.year()};
    qsizetype i = 0;
    const qsizetype n = text.size();
    int gelesen = 0;
    for (; gelesen < 3; ++gelesen) {
        while (i < n && !istZiffer(text[i]) && !text[i].isLetter())
            ++i;
        if (i == n)
            break;
        if (!istZiffer(text[i]))
            return QDate();
        int zahl = 0;
        int ziffern = 0;
        for (; i < n && istZiffer(text[i]); ++i) {
            if (++ziffern > 5) // no day, month or year has that many
                return QDate();
            zahl = zahl * 10 + (text[i].unicode() - '0');
        }
        teile[gelesen] = zahl;
    }
    if (gelesen == 0)
        return QDate();
    // Whatever follows the year is not part of the date.
    return QDate(teile[2], teile[1], teile[0]);
}
