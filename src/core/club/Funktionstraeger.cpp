/*
 * Reads and writes a club's officials across the PERSON, FUNKTION_VERBINDUNG, PERSON_VEREIN,
 * VERBINDUNG and ADRESSE tables. LeseFunktionstraeger builds one query whose choice of function
 * rows comes from listenBedingung. listenBedingung shares the aktuell test, which compares end
 * dates as text against HeuteText. The detail readers go through zeilen, which turns each fetched
 * row into a list and maps date columns to QDate or Null. The writers each issue one insert,
 * update or delete, and EntferneFunktionstraeger and FunktionstraegerAnlegen group several under
 * one Transaction that is committed only after every step has returned. Placeholders are filled by
 * position, so every bind list must follow the order of the ? marks in its query text.
 */
#include "core/club/Funktionstraeger.h"

#include "core/club/ArtenListe.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace {
// A function row F is current when it has no end or ends after today (bound as text).
const QString aktuell = QStringLiteral("(F.Ende is null or F.Ende > ?)");

// The condition on a function row F that puts its holder P on a list, with its values.
QString listenBedingung(FunktionstraegerSeite seite, const QVariant& verein, const QString& heute,
                        QVariantList& binds) {
    // Values are appended in the order of the placeholders in the returned text: the club for bei,
    // then today for aktuell, which every page except Ehemalige uses. The caller's own
    // placeholders must come before these in the query.
    binds << verein;
    if (seite != FunktionstraegerSeite::Ehemalige)
        binds << heute;
    const QString bei = QStringLiteral("F.FunktionsGeber_ID = ? and F.FunktionsNehmer_ID = P.ID");
    // mitArt drops function rows whose kind has no FUNKTION row, the same rows that the inner join
    // in LeseFunktionen leaves out.
    const QString mitArt = QStringLiteral(" and exists (select 1 from FUNKTION K where K.Art = "
                                          "F.Funktion_ID)");
    switch (seite) {
    case FunktionstraegerSeite::Vorstand:
        // Board page: current functions of any kind except 502, the kind the IntranetNutzer page
        // selects.
        return bei + " and " + aktuell + " and F.Funktion_ID <> 502" + mitArt;
    case FunktionstraegerSeite::Ehemalige:
        // Any set end date counts as ended, even one later than today. Such a function puts its
        // holder on this list and on a current one.
        return bei + " and F.Ende is not null";
    case FunktionstraegerSeite::IntranetNutzer:
        return bei + " and " + aktuell + " and F.Funktion_ID = 502" + mitArt;
    case FunktionstraegerSeite::Sonstige:
        // The board condition, minus the kinds the club has entered in VereinBGB26.
        return bei + " and " + aktuell + " and F.Funktion_ID <> 502" + mitArt +
               " and not exists (select 1 from VereinBGB26 B where B.Organisation = "
               "F.FunktionsGeber_ID and B.Funktion = F.Funktion_ID)";
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

// A stored NULL reads as an untyped Null, as the grids compare it.
QVariant wert(const QVariant& stored) {
    return stored.isNull() ? QVariant() : stored;
}

// Sql::dateFrom decides what counts as a date; anything it cannot read gives an untyped Null, like
// a stored NULL.
QVariant datum(const QVariant& stored) {
    const QDate d = Sql::dateFrom(stored);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Runs through ExecuteX, so a failing query raises instead of giving an empty grid. Columns whose
// index is in datumsSpalten go through datum, all others through wert.
QList<QVariantList> zeilen(const QString& query, const QVariantList& binds,
                           const QList<int>& datumsSpalten = {}) {
    QList<QVariantList> rows;
    Sql sql;
    sql.ExecuteX(query, binds);
    while (sql.Fetch()) {
        QVariantList row;
        for (int c = 0; c < sql.GetColumns(); ++c)
            row << (datumsSpalten.contains(c) ? datum(sql[c]) : wert(sql[c]));
        rows << row;
    }
    return rows;
}
} // namespace

QString HeuteText(const QDate& heute) {
    return Sql::dateText(heute);
}

QList<FunktionstraegerZeile> LeseFunktionstraeger(FunktionstraegerSeite seite,
                                                  const QVariant& verein, const QDate& heute) {
    QList<FunktionstraegerZeile> liste;
    if (verein.isNull())
        return liste;
    // The § 26 BGB flag: linked to the club and holding one of its § 26 BGB kinds without an
    // end date (a future end does not count here).
    // The persons are taken from the club's function rows, ascending by id as a walk through
    // PERSON would give them, rather than by testing every person of every club (members too).
    const QString today = HeuteText(heute);
    // The four club values fill, in order, the PERSON_VEREIN test, the holder-side and club-side
    // tests of the § 26 BGB flag, and the subquery of the club's holders; listenBedingung appends
    // its own values after them. Example for Vorstand: six values, the club five times and today
    // once.
    QVariantList binds = {verein, verein, verein, verein};
    // Persons with a SterbeDatum are never listed. The outer exists keeps each person to one row,
    // however many function rows match.
    const QString query =
        "select P.ID, P.op_id, P.anrede, P.Titel, P.VorName, P.NachName, P.GeburtsName, "
        "P.GeburtsDatum, P.SterbeDatum, P.idobject, "
        "exists (select 1 from PERSON_VEREIN V where V.Person_ID = P.ID and V.Verein_ID = ?) "
        "and exists (select 1 from FUNKTION_VERBINDUNG G where G.FunktionsNehmer_ID = P.ID and "
        "G.FunktionsGeber_ID = ? and G.Ende is null and G.Funktion_ID in (select B.Funktion "
        "from VereinBGB26 B where B.Organisation = ?)) "
        "from PERSON P where P.ID in (select FunktionsNehmer_ID from FUNKTION_VERBINDUNG where "
        "FunktionsGeber_ID = ?) and P.SterbeDatum is null and exists (select 1 from "
        "FUNKTION_VERBINDUNG F where " +
        listenBedingung(seite, verein, today, binds) +
        ") order by P.NachName collate DEUTSCH, P.VorName collate DEUTSCH";
    Sql sql;
    // A failing query gives an empty list rather than raising, unlike the detail readers.
    if (!sql.Execute(query, binds))
        return liste;
    while (sql.Fetch()) {
        FunktionstraegerZeile z;
        // Columns 0 to 9 are the person grid's cells, with 7 and 8 (birth and death date) read as
        // dates. Column 10 is the § 26 BGB test, read as 0 or 1.
        for (int c = 0; c < 10; ++c)
            z.Zellen << (c == 7 || c == 8 ? datum(sql[c]) : wert(sql[c]));
        z.Bgb26Vorstand = sql[10].toInt() != 0;
        liste << z;
    }
    return liste;
}

QList<QVariantList> LeseFunktionen(FunktionstraegerSeite seite, int person, const QVariant& verein,
                                   const QDate& heute) {
    // The person's rows are found by the holder's index ("+F.Funktion_ID" keeps SQLite from
    // walking every row of each kind, of all clubs).
    const QString felder = QStringLiteral(
        "select F.ID, K.BEZEICHNUNG, F.IBezeichnung, F.Beginn, F.Ende from FUNKTION_VERBINDUNG F "
        "inner join FUNKTION K on K.Art = +F.Funktion_ID where F.FunktionsNehmer_ID = ? and ");
    const QString today = HeuteText(heute);
    // Columns 3 and 4, Beginn and Ende, are read as dates.
    const QList<int> daten = {3, 4};
    switch (seite) {
    case FunktionstraegerSeite::Vorstand:
    case FunktionstraegerSeite::Sonstige:
        // Current functions at every club, by the kind's row id.
        return zeilen(felder + aktuell + " and F.Funktion_ID <> 502 order by K.ID", {person, today},
                      daten);
    // Ended here means any set end date, matching the Ehemalige list; the rows are ordered by kind
    // number.
    case FunktionstraegerSeite::Ehemalige:
        return zeilen(felder + "F.FunktionsGeber_ID = ? and F.Ende is not null and "
                               "F.Funktion_ID <> 502 order by K.Art",
                      {person, verein}, daten);
    // The bind order follows the text: person, then club, then today for aktuell.
    case FunktionstraegerSeite::IntranetNutzer:
        return zeilen(felder + "F.FunktionsGeber_ID = ? and " + aktuell +
                          " and F.Funktion_ID = 502 order by K.Art",
                      {person, verein, today}, daten);
    }
    // Reached only for a value outside the enumerators, and gives no rows.
    return {};
}

// Links and addresses are searched by their owner: "+IstPerson" keeps SQLite off the index of
// the two-valued owner kind, which would walk half of all rows of every club.
QList<QVariantList> LesePersonVerbindungen(int person) {
    return zeilen(QStringLiteral("select V.ID, A.BEZEICHNUNG, V.VerbindungStr, V.v_freigabe "
                                 "from VERBINDUNG V inner join VERBINDUNG_ART A on A.Art = "
                                 "V.Verbindung_Art_ID where V.VerbPerson_ID = ? and "
                                 "+V.IstPerson = 1 order by A.Art"),
                  {person});
}

QList<QVariantList> LesePersonAdressen(int person) {
    // There is no order by, so rows come in whatever order the engine returns them.
    return zeilen(QStringLiteral("select D.ID, A.BEZEICHNUNG, D.STRASSE, D.HausNummer, D.PLZ, "
                                 "D.ORT, D.freigabe from ADRESSE D inner join ADRESSE_ART A on "
                                 "A.Art = D.Adresse_Art_ID where D.AdrPerson_ID = ? and "
                                 "+D.IstPerson = 1"),
                  {person});
}

// ---- writers ----------------------------------------------------------------------------

void AenderePerson(const FunktionstraegerDaten& d, int person) {
    // All eight columns are overwritten from d on each call, and Geschlecht gets the same value as
    // anrede.
    Sql().Update(QStringLiteral("PERSON"),
                 {{"anrede", d.anrede},
                  {"GeburtsDatum", d.GeburtsDatum},
                  {"SterbeDatum", d.SterbeDatum},
                  {"NachName", d.NachName},
                  {"VorName", d.VorName},
                  {"GeburtsName", d.GeburtsName},
                  {"Titel", d.Titel},
                  {"Geschlecht", d.anrede}},
                 QStringLiteral("ID = ?"), {person});
}

void EntferneFunktionstraeger(int person, int verein) {
    Sql sql;
    // The person row stays for a member or for an official of another club as well. What the
    // check cannot read stops the removal: read as "no one else", it would delete the person.
    sql.ExecuteX(QStringLiteral("select (select count(*) from PERSON where ID = ? and "
                                "MitgliedArt > 0) + (select count(*) from PERSON_VEREIN "
                                "where Person_ID = ? and Verein_ID <> ?)"),
                 {person, person, verein});
    // A non-member (MitgliedArt 0 or NULL) linked only to this club gives 0 + 0, so the person and
    // all of their rows go. A member, or a person also linked to a second club, gives at least 1,
    // and only this club's function rows and link are removed.
    const bool bleibt = sql.Fetch() && sql[0].toInt() > 0;

    // The check runs before the transaction starts. A Delete that raises leaves before Commit, so
    // no later step runs.
    Transaction t;
    if (!bleibt) {
        sql.Delete(QStringLiteral("VERBINDUNG"),
                   QStringLiteral("VerbPerson_ID = ? and +IstPerson = 1"), {person});
        sql.Delete(QStringLiteral("ADRESSE"), QStringLiteral("AdrPerson_ID = ? and +IstPerson = 1"),
                   {person});
    }
    // Only this club's function rows for the person are deleted, whatever their kind or end date.
    sql.Delete(QStringLiteral("FUNKTION_VERBINDUNG"),
               QStringLiteral("FunktionsNehmer_ID = ? and FunktionsGeber_ID = ?"),
               {person, verein});
    if (!bleibt)
        sql.Delete(QStringLiteral("PERSON"), QStringLiteral("ID = ?"), {person});
    // The person's link to this club is removed in both cases.
    sql.Delete(QStringLiteral("PERSON_VEREIN"), QStringLiteral("Person_ID = ? and Verein_ID = ?"),
               {person, verein});
    t.Commit();
}

// Sets today as the end date. Because aktuell needs an end later than today, the rows stop being
// current at once; rows that ended before today keep their own end.
void BeendePostanschrift(int verein, const QDate& heute) {
    const QString today = HeuteText(heute);
    Sql().Update(QStringLiteral("FUNKTION_VERBINDUNG"), {{"Ende", today}},
                 QStringLiteral("Funktion_ID = ? and FunktionsGeber_ID = ? and (Ende is null or "
                                "Ende > ?)"),
                 {PostanschriftArt, verein, today});
}

int NeueFunktion(const QVariant& Beginn, const QVariant& Ende, int art, int verein, int person,
                 const QVariant& IBezeichnung) {
    Sql sql;
    sql.Insert(QStringLiteral("FUNKTION_VERBINDUNG"), {{"Beginn", Beginn},
                                                       {"Ende", Ende},
                                                       {"Funktion_ID", art},
                                                       {"FunktionsNehmer_ID", person},
                                                       {"FunktionsGeber_ID", verein},
                                                       {"IBezeichnung", IBezeichnung}});
    return int(sql.GetInsertedId());
}

void AendereFunktion(const QVariant& Beginn, const QVariant& Ende, const QVariant& IBezeichnung,
                     int art, int verein, int person, int id) {
    // The person and club in the condition mean that an id belonging to another person's or
    // another club's row changes nothing.
    Sql().Update(
        QStringLiteral("FUNKTION_VERBINDUNG"),
        {{"Beginn", Beginn}, {"Ende", Ende}, {"IBezeichnung", IBezeichnung}, {"Funktion_ID", art}},
        QStringLiteral("ID = ? and FunktionsNehmer_ID = ? and FunktionsGeber_ID = ?"),
        {id, person, verein});
}

int NeueVerbindung(int art, const QVariant& VerbindungStr, const QVariant& v_freigabe, int owner,
                   int istPerson) {
    Sql sql;
    sql.Insert(QStringLiteral("VERBINDUNG"), {{"Verbindung_Art_ID", art},
                                              {"VerbindungStr", VerbindungStr},
                                              {"v_freigabe", v_freigabe},
                                              {"VerbPerson_ID", owner},
                                              {"IstPerson", istPerson}});
    return int(sql.GetInsertedId());
}

void AendereVerbindung(int art, const QVariant& VerbindungStr, const QVariant& v_freigabe, int id) {
    // Matched by id alone, so the owner is not checked, and art can move the link to another kind.
    Sql().Update(
        QStringLiteral("VERBINDUNG"),
        {{"Verbindung_Art_ID", art}, {"VerbindungStr", VerbindungStr}, {"v_freigabe", v_freigabe}},
        QStringLiteral("ID = ?"), {id});
}

void LoescheVerbindung(int id) {
    Sql().Delete(QStringLiteral("VERBINDUNG"), QStringLiteral("ID = ?"), {id});
}

int NeueAdresse(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE, int art,
                const QVariant& freigabe, int istPerson, int owner, const QVariant& HausNummer) {
    Sql sql;
    sql.Insert(QStringLiteral("ADRESSE"), {{"ORT", ORT},
                                           {"PLZ", PLZ},
                                           {"STRASSE", STRASSE},
                                           {"Adresse_Art_ID", art},
                                           {"freigabe", freigabe},
                                           {"HausNummer", HausNummer},
                                           {"IstPerson", istPerson},
                                           {"AdrPerson_ID", owner}});
    return int(sql.GetInsertedId());
}

void AendereAdresse(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE, int art,
                    const QVariant& freigabe, const QVariant& HausNummer, int id) {
    // Matched by id alone; the owner and IstPerson stay as they are.
    Sql().Update(QStringLiteral("ADRESSE"),
                 {{"ORT", ORT},
                  {"PLZ", PLZ},
                  {"STRASSE", STRASSE},
                  {"Adresse_Art_ID", art},
                  {"freigabe", freigabe},
                  {"HausNummer", HausNummer}},
                 QStringLiteral("ID = ?"), {id});
}

void LoescheAdresse(int id) {
    Sql().Delete(QStringLiteral("ADRESSE"), QStringLiteral("ID = ?"), {id});
}

int NeuePerson(const NeuePersonDaten& d, const QVariant& verein) {
    Sql sql;
    // Geschlecht again takes anrede. Verein_ID records the creating club, in addition to the
    // PERSON_VEREIN link that VerknuepfePerson makes.
    sql.Insert(QStringLiteral("PERSON"), {{"Verein_ID", verein},
                                          {"kennzeichen", d.kennzeichen},
                                          {"freigabe", d.freigabe},
                                          {"anrede", d.anrede},
                                          {"Geschlecht", d.anrede},
                                          {"GeburtsDatum", d.GeburtsDatum},
                                          {"SterbeDatum", d.SterbeDatum},
                                          {"GeburtsName", d.GeburtsName},
                                          {"NachName", d.NachName},
                                          {"VorName", d.VorName},
                                          {"Titel", d.Titel},
                                          {"MitgliedArt", d.MitgliedArt}});
    return int(sql.GetInsertedId());
}

void VerknuepfePerson(int person, const QVariant& verein) {
    // Nothing here checks for an existing link, so callers test IstVerknuepft first where one may
    // exist.
    Sql().Insert(QStringLiteral("PERSON_VEREIN"), {{"Person_ID", person}, {"Verein_ID", verein}});
}

bool IstVerknuepft(int person, const QVariant& verein) {
    Sql sql;
    sql.ExecuteX(QStringLiteral("select 1 from PERSON_VEREIN where Person_ID = ? and "
                                "Verein_ID = ?"),
                 {person, verein});
    // True as soon as one row is fetched; duplicate links make no difference.
    return sql.Fetch();
}

int FunktionstraegerAnlegen(const NeuerFunktionstraeger& neu, const QVariant& verein) {
    constexpr int telefonArt = 1; // VERBINDUNG_ART "Telefon"
    constexpr int eMailArt = 7;   // VERBINDUNG_ART "E-Mail"
    // Commit is reached only after every step has returned, so a new person is not stored without
    // their link and function.
    Transaction t;
    int person = 0;
    // A found person keeps their own links and addresses; the dialog's telephone, e-mail and
    // address are not stored for them.
    if (neu.gefunden) {
        person = *neu.gefunden;
        if (!IstVerknuepft(person, verein))
            VerknuepfePerson(person, verein);
        NeueFunktion(neu.Beginn, neu.Ende, neu.art, verein.toInt(), person, neu.IBezeichnung);
    } else {
        person = NeuePerson(neu.person, verein);
        VerknuepfePerson(person, verein);
        // The postal-address rule (BeendePostanschrift) is not applied here.
        NeueFunktion(neu.Beginn, neu.Ende, neu.art, verein.toInt(), person, neu.IBezeichnung);
        // a number or address of blanks alone is none
        if (!neu.telefon.trimmed().isEmpty())
            NeueVerbindung(telefonArt, neu.telefon, neu.kommFreigabe, person, 1);
        if (!neu.email.trimmed().isEmpty())
            NeueVerbindung(eMailArt, neu.email, neu.kommFreigabe, person, 1);
        // The address is always stored, even when its fields are empty; the house number stays
        // Null.
        NeueAdresse(neu.ORT, neu.PLZ, neu.STRASSE, neu.adrArt, neu.adrFreigabe, 1, person,
                    QVariant());
    }
    t.Commit();
    return person;
}

QList<int> FindePersonen(const QString& NachName, const QString& VorName, const QDate& geburt) {
    QList<int> ids;
    Sql sql;
    // Exact match on all three values, with the birth date in the same text form the tables hold.
    // A person stored without a birth date never matches, because comparing NULL with = is never
    // true.
    sql.ExecuteX(QStringLiteral("select ID from PERSON where NachName = ? and VorName = ? and "
                                "GeburtsDatum = ?"),
                 {NachName, VorName, Sql::dateText(geburt)});
    while (sql.Fetch())
        ids << sql[0].toInt();
    return ids;
}
