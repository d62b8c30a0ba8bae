#pragma once

#include "core/census/Bestand.h"

#include <QHash>
#include <QList>
#include <QString>

// What the census pages show of a club's census of one year.

// The page reads of BESTAND (page A, the association rows of a birth year) are in
// core/census/BestandStorage.

// The club's associations (VereinFachverbandZuordnung, sparten_nr above 0), in database order.
struct VereinVerband {
    int ID = 0;
    QString LANG_NAME;
    QString NAME;
};
QList<VereinVerband> VereinVerbaendeLesen(int Verein_ID);

// LANG_NAME of every association by its ID, read at once (for a list that names many).
QHash<int, QString> VerbandNamen();

// Page C: birth years not fully assigned to associations, and the extra cost for their members:
// 2 € per child or youth (age = census year - birth year - 1, at most 18), 3 € per adult.
struct BestandOhneVerband {
    int ID = 0;
    int jahrgang = 0;
    int aktiv_mann = 0;
    int aktiv_frau = 0;
};
struct BestandKosten {
    QList<BestandOhneVerband> zeilen;
    int jugend = 0;
    int erwachsene = 0;
    int summe() const { return 2 * jugend + 3 * erwachsene; }
};
BestandKosten KostenBerechnen(const QList<BestandJahrgang>& liste, int ErfassungsJahr);

// The four rows (Name, Anzahl, Summe) of the cost table, amounts with a point:
// "Kinder/Jugentliche" "n x 2 €" "x.00 €", "Erwachsene" ..., an empty row, "Gesamte Summe".
QList<QStringList> KostenZeilen(const BestandKosten& kosten);
QString EuroBetrag(int euro); // "14.00 €"
