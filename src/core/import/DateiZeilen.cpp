#include "core/import/DateiZeilen.h"

QList<DateiZeile> NichtLeereZeilen(const QByteArray& datei) {
    QList<DateiZeile> out;
    int zeile = 0;
    qsizetype pos = 0;
    while (pos < datei.size()) {
        qsizetype ende = datei.indexOf('\n', pos);
        if (ende < 0)
            ende = datei.size();
        qsizetype laenge = ende - pos;
        if (laenge > 0 && datei.at(pos + laenge - 1) == '\r')
            --laenge;
        const qsizetype anfang = pos;
        pos = ende + 1;
        if (laenge > 0)
            out.append({++zeile, datei.mid(anfang, laenge)});
    }
    return out;
}
