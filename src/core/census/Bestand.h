#pragma once

#include <QList>
#include <QMap>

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
