/*
 * Reads and writes the census rows of BESTAND, one row per club, census year, association and
 * birth year. Whole-club rows are those whose association has sparten_nr 0, and association rows
 * those with sparten_nr above 0; the page reads join FACHVERBAND to tell them apart.
 * BestandErsetzen and GesamtAendern run their statements inside inEinerTransaktion, while the
 * other writes are single statements. GesamtVerbandPruefen is called ahead of the first write that
 * needs the whole-club association.
 */
#include "core/census/BestandStorage.h"

#include "db/Sql.h"
#include "db/SqlExc.h"
#include "db/Transaction.h"

#include <QMap>

namespace BestandStorage {

namespace {
// The bind list in InsertBestand follows this column order, birth year first and Verband_ID last;
// a change here must be made there too.
const char* const insertText = "insert into BESTAND (jahrgang, ErfassungsJahr, aktiv_mann, "
                               "aktiv_frau, Verein_ID, Verband_ID) values (?, ?, ?, ?, ?, ?)";
// Where-clauses shared by deletes and updates. Their binds are Verein_ID, then ErfassungsJahr,
// then for jahrgangText the birth year, in that order.
const char* const jahrText = "Verein_ID = ? and ErfassungsJahr = ?";
const char* const jahrgangText = "Verein_ID = ? and ErfassungsJahr = ? and jahrgang = ?";

// An empty optional binds a null QVariant, so a missing count or birth year is bound as NULL
// rather than as 0.
QVariant wert(const std::optional<int>& zahl) {
    return zahl ? QVariant(*zahl) : QVariant();
}

// Runs `write` in one transaction of the default connection: committed when it returns, rolled
// back when it raises SqlExc (which is passed on) or when the commit fails.
template <class Write> void inEinerTransaktion(Write&& write) {
    Transaction t;
    write();
    t.Commit();
}
} // namespace

// An ID below 1 raises SqlExc. BestandNeuBerechnen and GesamtAendern call this before their first
// write, so a refusal changes nothing.
void GesamtVerbandPruefen(int GesamtVerbandID) {
    if (GesamtVerbandID < 1)
        throw SqlExc(QStringLiteral("Der Verband für den Gesamtverein (Sparte 0) ist nicht "
                                    "bekannt: die Bestandserhebung kann nicht gespeichert "
                                    "werden."));
}

// Opens its own Sql for a single insert; loops use the other overload so that one statement object
// serves every row.
void InsertBestand(int Verein_ID, int ErfassungsJahr, int Verband_ID, std::optional<int> jahrgang,
                   std::optional<int> aktiv_mann, std::optional<int> aktiv_frau) {
    Sql sql;
    InsertBestand(sql, Verein_ID, ErfassungsJahr, Verband_ID, jahrgang, aktiv_mann, aktiv_frau);
}

// ExecuteX raises SqlExc on failure; inside BestandErsetzen that ends the transaction's lambda
// before the commit.
void InsertBestand(Sql& sql, int Verein_ID, int ErfassungsJahr, int Verband_ID,
                   std::optional<int> jahrgang, std::optional<int> aktiv_mann,
                   std::optional<int> aktiv_frau) {
    sql.ExecuteX(insertText, {wert(jahrgang), ErfassungsJahr, wert(aktiv_mann), wert(aktiv_frau),
                              Verein_ID, Verband_ID});
}

// Builds the map keyed first by Verband_ID and then by birth year; a club with no rows for the
// year gives an empty map.
BestandMap getBestand(int Verein_ID, int ErfassungsJahr) {
    BestandMap map;
    Sql sql;
    sql.ExecuteX("select jahrgang, aktiv_mann, aktiv_frau, Verband_ID from BESTAND "
                 "where Verein_ID = ? and ErfassungsJahr = ? order by jahrgang",
                 {Verein_ID, ErfassungsJahr});
    while (sql.Fetch()) {
        // Of two rows with the same association and birth year the last one read wins.
        BestandZahlen& z = map[sql[3].toInt()][sql[0].toInt()];
        z.maennlich = sql[1].toInt();
        z.weiblich = sql[2].toInt();
    }
    return map;
}

// True as soon as one row of the club's year exists; limit 1 keeps the read to one row.
bool HatBestand(int Verein_ID, int ErfassungsJahr) {
    Sql sql;
    sql.ExecuteX("select ID from BESTAND where ErfassungsJahr = ? and Verein_ID = ? limit 1",
                 {ErfassungsJahr, Verein_ID});
    return sql.Fetch();
}

// Deletes every row of the year, whole-club and association rows alike.
void ClearBestand(int Verein_ID, int ErfassungsJahr) {
    Sql sql;
    sql.Delete("BESTAND", jahrText, {Verein_ID, ErfassungsJahr});
}

// ClearBestand runs first and then one insert per entry, all inside inEinerTransaktion. total is
// BestandEintraege, so two associations with three and four birth years report steps 1 to 7.
void BestandErsetzen(int Verein_ID, int ErfassungsJahr, const BestandMap& bestand,
                     const BestandFortschritt& progress) {
    inEinerTransaktion([&] {
        ClearBestand(Verein_ID, ErfassungsJahr);
        Sql sql;
        const qint64 total = BestandEintraege(bestand);
        qint64 done = 0;
        for (auto v = bestand.cbegin(); v != bestand.cend(); ++v)
            for (auto j = v->cbegin(); j != v->cend(); ++j) {
                InsertBestand(sql, Verein_ID, ErfassungsJahr, v.key(), j.key(), j->maennlich,
                              j->weiblich);
                if (progress)
                    progress(++done, total);
            }
    });
}

// One record per whole-club row, in birth-year order, with the club totals summed from them; the
// association sums of each birth year are attached afterwards. Example: whole-club counts 5 men
// and 3 women, and association rows of that birth year with 4/1 and 2/2, give gesamt 5/3 and sum
// 6/3, since a member in two associations counts in each.
BestandSeiteA SeiteALesen(int Verein_ID, int ErfassungsJahr) {
    BestandSeiteA a;
    Sql sql;
    sql.ExecuteX("select b.ID, b.jahrgang, b.aktiv_mann, b.aktiv_frau from BESTAND b "
                 "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr = 0 "
                 "where b.Verein_ID = ? and b.ErfassungsJahr = ? order by b.jahrgang",
                 {Verein_ID, ErfassungsJahr});
    while (sql.Fetch()) {
        BestandJahrgang j;
        j.ID = sql[0].toInt();
        j.jahrgang = sql[1].toInt();
        j.gesamt_m = sql[2].toInt();
        j.gesamt_f = sql[3].toInt();
        a.gesamt_m += j.gesamt_m;
        a.gesamt_f += j.gesamt_f;
        a.jahrgaenge << j;
    }
    if (a.jahrgaenge.isEmpty())
        return a; // the association totals then read 0 as well

    // Keyed by birth year so that each page-A record below can look up its own sums.
    QMap<int, BestandZahlen> summen;
    sql.ExecuteX("select b.jahrgang, sum(b.aktiv_mann), sum(b.aktiv_frau) from BESTAND b "
                 "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr > 0 "
                 "where b.Verein_ID = ? and b.ErfassungsJahr = ? "
                 "group by b.jahrgang order by b.jahrgang",
                 {Verein_ID, ErfassungsJahr});
    while (sql.Fetch()) {
        BestandZahlen& s = summen[sql[0].toInt()];
        s.maennlich = sql[1].toInt();
        s.weiblich = sql[2].toInt();
        // Birth years without a whole-club row count here too, but get no page-A record.
        a.lfv_m += s.maennlich;
        a.lfv_f += s.weiblich;
    }
    // A record whose birth year has no association row finds nothing and keeps the sums it was
    // created with.
    for (BestandJahrgang& j : a.jahrgaenge) {
        const auto s = summen.constFind(j.jahrgang);
        if (s != summen.cend()) {
            j.sum_m = s->maennlich;
            j.sum_f = s->weiblich;
        }
    }
    return a;
}

// Returns at the first record for which ohneVerband() holds; a year without whole-club rows gives
// false.
bool MitgliederOhneFachverband(int Verein_ID, int ErfassungsJahr) {
    for (const BestandJahrgang& j : SeiteALesen(Verein_ID, ErfassungsJahr).jahrgaenge)
        if (j.ohneVerband())
            return true;
    return false;
}

// Only a whole-club row counts: a birth year found solely in association rows gives false.
bool HatGesamtJahrgang(int Verein_ID, int ErfassungsJahr, int jahrgang) {
    Sql sql;
    sql.ExecuteX("select b.ID from BESTAND b "
                 "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr = 0 "
                 "where b.Verein_ID = ? and b.ErfassungsJahr = ? and b.jahrgang = ? limit 1",
                 {Verein_ID, ErfassungsJahr, jahrgang});
    return sql.Fetch();
}

// The query has no order clause, so the rows come in the order the database returns them; the
// whole-club row (sparten_nr 0) is left out.
QList<BestandVerbandZeile> JahrgangVerbaendeLesen(int Verein_ID, int ErfassungsJahr, int jahrgang) {
    QList<BestandVerbandZeile> rows;
    Sql sql;
    sql.ExecuteX("select b.ID, f.LANG_NAME, b.jahrgang, b.aktiv_mann, b.aktiv_frau from BESTAND b "
                 "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr > 0 "
                 "where b.Verein_ID = ? and b.ErfassungsJahr = ? and b.jahrgang = ?",
                 {Verein_ID, ErfassungsJahr, jahrgang});
    while (sql.Fetch())
        rows.append(
            {sql[0].toInt(), sql[1].toString(), sql[2].toInt(), sql[3].toInt(), sql[4].toInt()});
    return rows;
}

// Example with new totals 3 men and 2 women: an association row 5/1 becomes 3/1, and one with 0/4
// becomes 0/2. With new totals 0 men and 2 women, a row 4/0 becomes 0/0 and is deleted by the last
// statement. When both totals are 0, the check of GesamtVerbandID is skipped.
void GesamtAendern(int Verein_ID, int ErfassungsJahr, int GesamtVerbandID, int jahrgang,
                   int aktiv_mann, int aktiv_frau) {
    const QString year = jahrgangText;
    const QVariantList yearBinds{Verein_ID, ErfassungsJahr, jahrgang};
    inEinerTransaktion([&] {
        if (aktiv_mann == 0 && aktiv_frau == 0) {
            // Removes the whole birth year, the whole-club row and all its association rows,
            // inside the same transaction.
            JahrgangLoeschen(Verein_ID, ErfassungsJahr, jahrgang);
            return;
        }
        // Checked inside the transaction but before the first update, so an unknown whole-club
        // association changes nothing.
        GesamtVerbandPruefen(GesamtVerbandID);
        Sql sql;
        // Verband_ID <> ? keeps the whole-club row out of the lowering; the update after these two
        // sets it.
        sql.ExecuteX("update BESTAND set aktiv_mann = ? where " + year +
                         " and Verband_ID <> ? and aktiv_mann > ?",
                     QVariantList{aktiv_mann} + yearBinds +
                         QVariantList{GesamtVerbandID, aktiv_mann});
        sql.ExecuteX("update BESTAND set aktiv_frau = ? where " + year +
                         " and Verband_ID <> ? and aktiv_frau > ?",
                     QVariantList{aktiv_frau} + yearBinds +
                         QVariantList{GesamtVerbandID, aktiv_frau});
        // When the birth year has no whole-club row, this updates nothing and no row is inserted.
        sql.Update("BESTAND", {{"aktiv_frau", aktiv_frau}, {"aktiv_mann", aktiv_mann}},
                   year + " and Verband_ID = ?", yearBinds + QVariantList{GesamtVerbandID});
        // Rows the lowering left at 0 and 0 go; the whole-club row never matches, since one of its
        // new counts is non-zero.
        sql.Delete("BESTAND", year + " and aktiv_mann = 0 and aktiv_frau = 0", yearBinds);
    });
}

// Deletes every row of the birth year, the whole-club row and all association rows.
void JahrgangLoeschen(int Verein_ID, int ErfassungsJahr, int jahrgang) {
    Sql sql;
    sql.Delete("BESTAND", jahrgangText, {Verein_ID, ErfassungsJahr, jahrgang});
}

// With Verein_ID and ErfassungsJahr in the where-clause, an ID of another club or year matches
// nothing.
void ZeileAendern(int ID, int Verein_ID, int ErfassungsJahr, int aktiv_mann, int aktiv_frau) {
    Sql sql;
    sql.Update("BESTAND", {{"aktiv_frau", aktiv_frau}, {"aktiv_mann", aktiv_mann}},
               "ID = ? and Verein_ID = ? and ErfassungsJahr = ?", {ID, Verein_ID, ErfassungsJahr});
}

// Matches by ID and census year only; the where-clause names no club.
void ZeileLoeschen(int ID, int ErfassungsJahr) {
    Sql sql;
    sql.Delete("BESTAND", "ID = ? and ErfassungsJahr = ?", {ID, ErfassungsJahr});
}

} // namespace BestandStorage
