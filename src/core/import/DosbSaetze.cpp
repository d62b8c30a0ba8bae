#include "core/import/DosbSaetze.h"

DosbSaetze ReadDosbSaetze(const QByteArray& datei, qsizetype satzLaenge) {
    DosbSaetze out;
    // The list of lines is a temporary, so its records can be moved into the result.
    for (DateiZeile& z : NichtLeereZeilen(datei)) {
        if (z.bytes.size() != satzLaenge) {
            out.falscheLaenge = z.zeile;
            break;
        }
        out.saetze.append(std::move(z));
    }
    return out;
}

QString FalscheDatensatzlaenge(int zeile) {
    return QStringLiteral("Falsche Datensatzlaenge in Zeile \n") + QString::number(zeile);
}
