#include "core/import/DosbSaetze.h"

DosbSaetze ReadDosbSaetze(const QByteArray& datei, qsizetype satzLaenge) {
    DosbSaetze out;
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
        if (laenge == 0)
            continue;
        ++zeile;
        if (laenge != satzLaenge) {
            out.falscheLaenge = zeile;
            break;
        }
        out.saetze.append({zeile, datei.mid(anfang, laenge)});
    }
    return out;
}

QString FalscheDatensatzlaenge(int zeile) {
    return QStringLiteral("Falsche Datensatzlaenge in Zeile \n") + QString::number(zeile);
}
