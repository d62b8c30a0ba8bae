#include "core/import/DateiZeilen.h"

QList<DateiZeile> NichtLeereZeilen(const QByteArray& datei) {
    QList<DateiZeile> out;
    int zeile = 0;
    const qsizetype n = datei.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype ende = pos;
        while (ende < n && datei.at(ende) != '\n' && datei.at(ende) != '\r')
            ++ende;
        if (ende > pos)
            out.append({++zeile, datei.mid(pos, ende - pos)});
        // CR LF is one line end; a CR alone or an LF alone is one too.
        pos = ende + 1;
        if (ende + 1 < n && datei.at(ende) == '\r' && datei.at(ende + 1) == '\n')
            ++pos;
    }
    return out;
}
