/*
 * Maps ages to the seven age bands of the census report and sums a census into per-association
 * band counts, with men in slots 0-6 and women in slots 7-13.
 */
#include "core/census/BestandAltersgruppen.h"

// Example: 6 gives band 1, 7 gives 2, 60 gives 6 and 61 gives 7.
int Altersband(int alter) {
    static const int upper[] = {6, 14, 18, 26, 40, 60};
    for (int b = 0; b < 6; ++b)
        if (alter <= upper[b])
            return b + 1;
    return 7;
}

QStringList AltersbandTitel() {
    return {"0 - 6", "7 - 14", "15 - 18", "19 - 26", "27 - 40", "41 - 60", "> 60"};
}

BestandAltersgruppen Altersgruppen(const BestandMap& bestand, int ErfassungsJahr) {
    BestandAltersgruppen gruppen;
    for (auto v = bestand.cbegin(); v != bestand.cend(); ++v) {
        auto& g = gruppen[v.key()];
        g.fill(0);
        for (auto j = v->cbegin(); j != v->cend(); ++j) {
            // Example: census year 2024 and birth year 2010 give age 13, band 2.
            const int b = Altersband(ErfassungsJahr - j.key() - 1);
            g[b - 1] += j->maennlich;
            // Women are offset by seven: band 3 goes to index 9.
            g[b + AnzahlAltersbaender - 1] += j->weiblich;
        }
    }
    return gruppen;
}
