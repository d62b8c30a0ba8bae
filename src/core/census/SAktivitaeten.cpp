/*
 * Keeps the club's list of sports activities for each census year, and finds or creates the
 * activities that the list names. The two base queries are shared. The listed one feeds both the
 * shown list and the upload, and the other picks out the activities not yet listed. Adding an
 * activity first resolves what the user chose to an existing id where one matches. It then writes
 * only what is missing, and a brand-new activity is written together with its list row in one
 * transaction.
 */
#include "core/census/SAktivitaeten.h"

#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace {

// The club's activities of a year, ordered by name.
const char* const kGelistet =
    "select SAktivitaet.ID, SAktivitaet.NAME from SAktivitaet join SAktivitaetListe on "
    "SAktivitaet.ID = SAktivitaetListe.SAktivitaet_ID and SAktivitaetListe.Verein_ID = ? and "
    "SAktivitaetListe.ErfassungsJahr = ? order by SAktivitaet.NAME";

// The club and year stand in the ON clause, so another club's or year's list rows cannot hide an
// activity; ID is null only where no row matched. It has no order clause, because callers append a
// filter before ordering.
const char* const kVerfuegbar =
    "select SAktivitaet.ID, SAktivitaet.NAME from SAktivitaet left outer join SAktivitaetListe "
    "on SAktivitaet.ID = SAktivitaetListe.SAktivitaet_ID and SAktivitaetListe.Verein_ID = ? "
    "and SAktivitaetListe.ErfassungsJahr = ? where SAktivitaetListe.ID is null";

// The name as a LIKE pattern that matches only itself (up to the case of A-Z).
QString likeLiteral(const QString& name) {
    QString out;
    out.reserve(name.size());
    // Backslash, % and _ each get a backslash in front, so "a_b" becomes "a\_b" and no longer
    // matches "axb".
    for (QChar c : name) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

void listen(Sql& sql, int verein, int aktivitaet, int jahr) {
    sql.Insert("SAktivitaetListe",
               {{"Verein_ID", verein}, {"SAktivitaet_ID", aktivitaet}, {"ErfassungsJahr", jahr}});
}

} // namespace

QList<AktivitaetEintrag> VereinsAktivitaeten(int verein, int jahr) {
    return ReadIdNames(kGelistet, {verein, jahr});
}

AktivitaetenSendung AktivitaetenZumSenden(int verein, int jahr) {
    AktivitaetenSendung s;
    Sql sql;
    // Unlike the page's list, this read raises, so the upload never sends an empty list by
    // mistake.
    sql.ExecuteX(kGelistet, {verein, jahr});
    while (sql.Fetch())
        s.namen << sql[1].toString();
    s.mitgliederOhneFachverband = BestandStorage::MitgliederOhneFachverband(verein, jahr);
    return s;
}

QList<AktivitaetEintrag> VerfuegbareAktivitaeten(int verein, int jahr) {
    return ReadIdNames(QString(kVerfuegbar) + " order by SAktivitaet.NAME", {verein, jahr});
}

QList<AktivitaetEintrag> VerfuegbareAktivitaeten(int verein, int jahr, const QString& filter) {
    // The appended condition continues the base query's where clause; the filter plus % matches
    // names that begin with it.
    return ReadIdNames(QString(kVerfuegbar) +
                           " and SAktivitaet.NAME like ? order by SAktivitaet.NAME",
                       {verein, jahr, filter + "%"});
}

AktivitaetEintrag FindeAktivitaet(const QString& name) {
    Sql sql;
    // The C++ text '\\' gives the SQL escape character \, which likeLiteral puts before each
    // special character.
    sql.ExecuteX("select ID, NAME from SAktivitaet where NAME like ? escape '\\'",
                 {likeLiteral(name)});
    // Only the first matching row is used; with none, both fields stay Null.
    if (sql.Fetch())
        return {sql[0], sql[1]};
    return {};
}

int SpartenNrNeueAktivitaet() {
    Sql sql;
    sql.ExecuteX("select max(sparten_nr) from SAktivitaet");
    // max() returns one Null row when there is no activity or no activity has a number, and then 1
    // is used.
    if (sql.Fetch() && !sql[0].isNull())
        return sql[0].toInt();
    return 1;
}

bool AktivitaetGelistet(int verein, int aktivitaet, int jahr) {
    Sql sql;
    sql.ExecuteX("select ID from SAktivitaetListe where Verein_ID = ? and SAktivitaet_ID = ? "
                 "and ErfassungsJahr = ?",
                 {verein, aktivitaet, jahr});
    return sql.Fetch();
}

AktivitaetErgebnis AktivitaetHinzufuegen(int verein, int jahr, const AktivitaetWahl& wahl) {
    AktivitaetErgebnis r;
    if (wahl.id != 0) {
        r.id = wahl.id;
        r.name = wahl.name;
    } else {
        // A name of blanks only returns OhneName with id 0, and nothing is written.
        if (wahl.neuName.trimmed().isEmpty())
            return r; // OhneName
        const AktivitaetEintrag gefunden = FindeAktivitaet(wahl.neuName);
        // A Null id from FindeAktivitaet turns into 0, which marks the name as new.
        r.id = gefunden.id.toInt();
        // A matched activity shows its stored spelling, for example the typed "tennis" shows as
        // the stored "Tennis".
        r.name = r.id != 0 ? gefunden.name.toString() : wahl.neuName;
    }
    // Only an existing activity can already be listed; a new one skips this query.
    if (r.id != 0 && AktivitaetGelistet(verein, r.id, jahr)) {
        r.art = AktivitaetErgebnis::SchonGelistet;
        return r;
    }

    Sql sql;
    if (r.id != 0) {
        listen(sql, verein, r.id, jahr);
    } else {
        // The new activity and its list row together: no activity without its row.
        Transaction t;
        sql.Insert("SAktivitaet",
                   {{"NAME", wahl.neuName}, {"sparten_nr", SpartenNrNeueAktivitaet()}});
        // The new row's id is needed for the list row that follows in the same transaction.
        r.id = int(sql.GetInsertedId());
        listen(sql, verein, r.id, jahr);
        t.Commit();
    }
    r.art = AktivitaetErgebnis::Gelistet;
    return r;
}

void AktivitaetEntfernen(int verein, int aktivitaet, int jahr) {
    Sql sql;
    // Every row for this club, activity and year is removed, duplicates included.
    sql.Delete("SAktivitaetListe", "Verein_ID = ? and SAktivitaet_ID = ? and ErfassungsJahr = ?",
               {verein, aktivitaet, jahr});
}
