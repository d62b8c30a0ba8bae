/*
 * Keeps the set of function kinds selected for a club in VereinBGB26, one row per Organisation and
 * Funktion. Two reads list the kinds of FUNKTION, those selected and those not yet selected, as
 * pairs of Art and BEZEICHNUNG. Adding and removing a kind each write one row. A failing read
 * gives an empty list, and the writes go through the raising statement builders.
 */
#include "core/club/Bgb26Vorstand.h"

#include "db/Sql.h"

namespace {
// Each row becomes a two-value list of Art and BEZEICHNUNG; a failed query gives no rows.
QList<QVariantList> artZeilen(const QString& query, const QVariant& verein) {
    QList<QVariantList> rows;
    Sql sql;
    if (sql.Execute(query, {verein}))
        while (sql.Fetch())
            rows << QVariantList{sql[0], sql[1]};
    return rows;
}
} // namespace

QList<QVariantList> LeseVerfuegbareFunktionen(const QVariant& verein) {
    // The kinds without a VereinBGB26 row for the club, in the order the database returns them.
    return artZeilen(QStringLiteral("select K.Art, K.BEZEICHNUNG from FUNKTION K where not exists "
                                    "(select 1 from VereinBGB26 B where B.Organisation = ? and "
                                    "B.Funktion = K.Art)"),
                     verein);
}

QList<QVariantList> LeseBgb26Funktionen(const QVariant& verein) {
    // The selected kinds, ordered by their number.
    return artZeilen(QStringLiteral("select K.Art, K.BEZEICHNUNG from VereinBGB26 B inner join "
                                    "FUNKTION K on K.Art = B.Funktion where B.Organisation = ? "
                                    "order by K.Art"),
                     verein);
}

void NeueBgb26Funktion(int verein, int art) {
    Sql().Insert(QStringLiteral("VereinBGB26"), {{"Organisation", verein}, {"Funktion", art}});
}

void LoescheBgb26Funktion(int verein, int art) {
    // Removes every row of this club and kind.
    Sql().Delete(QStringLiteral("VereinBGB26"), QStringLiteral("Organisation = ? and Funktion = ?"),
                 {verein, art});
}
