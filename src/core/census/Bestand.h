#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

// The counts of one birth year in one association's census.
struct BestandZahlen {
    int maennlich = 0;
    int weiblich = 0;
};

// One club's census of one year: association id (FACHVERBAND.ID, the whole club under
// GesamtVerbandID) -> birth year -> counts, both ascending. A missing key looked up with
// operator[] is created with zero counts.
using BestandMap = QMap<int, QMap<int, BestandZahlen>>;

// One birth year of census page A: the whole club's counts and the sums of the association
// rows of the same birth year (0 without association rows). Counts are plain ints.
struct BestandJahrgang {
    int jahrgang = 0;
    int gesamt_m = 0;
    int gesamt_f = 0;
    int sum_m = 0;
    int sum_f = 0;
    int ID = 0; // BESTAND.ID of the whole-club row

    // Whether some members of the birth year belong to no association.
    bool ohneVerband() const { return sum_m < gesamt_m || sum_f < gesamt_f; }
};

// Page A of one club's census of one year: the whole-club birth years (rows whose association
// has sparten_nr 0), ascending, each with the sums of its association rows, and the association
// totals over all birth years.
struct BestandSeiteA {
    QList<BestandJahrgang> jahrgaenge;
    int lfv_m = 0;
    int lfv_f = 0;
    int gesamt_m = 0;
    int gesamt_f = 0;
};

// An association row of one birth year as page B shows it.
struct BestandVerbandZeile {
    int ID = 0;
    QString NAME; // the association's LANG_NAME
    int jahrgang = 0;
    int aktiv_mann = 0;
    int aktiv_frau = 0;
};

// Progress of a long run: step `pos` of `total`.
using BestandFortschritt = std::function<void(qint64 pos, qint64 total)>;

// Number of association and birth-year entries of a census.
inline qint64 BestandEintraege(const BestandMap& bestand) {
    qint64 n = 0;
    for (const auto& jahrgaenge : bestand)
        n += jahrgaenge.size();
    return n;
}
