/*
 * Reads the club's associations and every association's name for the census pages, and computes
 * page C's extra cost from page-A records (BestandJahrgang). KostenBerechnen keeps only the birth
 * years whose ohneVerband() holds and adds up the members not covered by association counts.
 * KostenZeilen then turns the result into the four display rows, formatting each amount with
 * EuroBetrag.
 */
#include "core/census/BestandSeiten.h"

#include "db/Sql.h"

#include <algorithm>

QList<VereinVerband> VereinVerbaendeLesen(int Verein_ID) {
    QList<VereinVerband> list;
    Sql sql;
    // Only associations with sparten_nr above 0 are listed, so the whole-club association
    // (sparten_nr 0) never appears here.
    sql.Execute("select f.ID, f.LANG_NAME, f.NAME from VereinFachverbandZuordnung z "
                "join FACHVERBAND f on f.ID = z.Fachverband_ID and f.sparten_nr > 0 "
                "where z.Verein_ID = ?",
                {Verein_ID});
    while (sql.Fetch())
        list.append({sql[0].toInt(), sql[1].toString(), sql[2].toString()});
    return list;
}

QHash<int, QString> VerbandNamen() {
    QHash<int, QString> namen;
    Sql sql;
    // When Execute fails, the map is returned empty instead of raising.
    if (sql.Execute("select ID, LANG_NAME from FACHVERBAND"))
        while (sql.Fetch())
            if (const int id = sql[0].toInt(); !namen.contains(id)) // the first row of an ID
                namen.insert(id, sql[1].toString());
    return namen;
}

BestandKosten KostenBerechnen(const QList<BestandJahrgang>& liste, int ErfassungsJahr) {
    BestandKosten k;
    for (const BestandJahrgang& j : liste) {
        if (!j.ohneVerband())
            continue;
        // The association sums can exceed the total, since a member counts under each of its
        // associations; max clamps such a difference to 0.
        const int m = std::max(0, j.gesamt_m - j.sum_m);
        const int f = std::max(0, j.gesamt_f - j.sum_f);
        // Example: census year Y and birth year Y-19 give 18, which is a youth at 2 €; Y-20 gives
        // 19, an adult at 3 €.
        const int alter = ErfassungsJahr - j.jahrgang - 1;
        (alter > 18 ? k.erwachsene : k.jugend) += m + f;
        k.zeilen.append({j.ID, j.jahrgang, m, f});
    }
    return k;
}

QString EuroBetrag(int euro) {
    // Two decimals with a point, whatever the locale.
    return QString::number(double(euro), 'f', 2) + QStringLiteral(" €");
}

QList<QStringList> KostenZeilen(const BestandKosten& kosten) {
    return {
        {QStringLiteral("Kinder/Jugentliche"), QString::number(kosten.jugend) + " x 2 €",
         EuroBetrag(2 * kosten.jugend)},
        {QStringLiteral("Erwachsene"), QString::number(kosten.erwachsene) + " x 3 €",
         EuroBetrag(3 * kosten.erwachsene)},
        {QString(), QString(), QString()},
        {QStringLiteral("Gesamte Summe"), QString(), EuroBetrag(kosten.summe())},
    };
}
