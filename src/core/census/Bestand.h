#pragma once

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
