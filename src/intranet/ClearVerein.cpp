#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "ui/Prompt.h"

#include <QList>
#include <QMap>

// Before a club record of the login document is read, what an earlier download of the same
// club left is removed: the club row with its downloaded master data and its function holders.
// After the last record the rows that still carry the club's old row id move to its new one.

void ZelvorMain::ClearVereinByIdobject(int idobject) {
    int alt = 0;
    {
        Sql sql;
        if (sql.Execute(QStringLiteral("select ID from VEREIN where idobject = ?"), {idobject}) &&
            sql.Fetch())
            alt = sql[0].toInt();
    }
    try {
        AlteVereinIDs[alt] = idobject;
        ClearVereinVorstand(alt);
        ClearVerein(alt);
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ClearVerein " + e.text() + "]");
    }
}

void ZelvorMain::ClearVereinVorstand(int verein) {
    // the whole list first: every query ends the row loop of the one before
    QList<int> personen;
    {
        Sql sql;
        if (sql.Execute(QStringLiteral("select PERSON_VEREIN.Person_ID from PERSON_VEREIN "
                                       "inner join PERSON on PERSON.ID = PERSON_VEREIN.Person_ID "
                                       "where PERSON_VEREIN.Verein_ID = ? and "
                                       "PERSON.MitgliedArt = 0"),
                        {verein}))
            while (sql.Fetch())
                personen << sql[0].toInt();
    }
    try {
        for (int person : personen) {
            Sql sql;
            if (sql.Execute(QStringLiteral("select ID from PERSON_VEREIN where Person_ID = ? and "
                                           "Verein_ID <> ? limit 1"),
                            {person, verein}) &&
                sql.Fetch())
                continue; // also an official of another club
            Sql del;
            del.Delete(QStringLiteral("VERBINDUNG"),
                       QStringLiteral("VerbPerson_ID = ? and IstPerson = 1"), {person});
            del.Delete(QStringLiteral("ADRESSE"),
                       QStringLiteral("AdrPerson_ID = ? and IstPerson = 1"), {person});
            del.Delete(QStringLiteral("PERSON"), QStringLiteral("ID = ?"), {person});
        }
        Sql del;
        del.Delete(QStringLiteral("FUNKTION_VERBINDUNG"), QStringLiteral("FunktionsGeber_ID = ?"),
                   {verein});
        del.Delete(QStringLiteral("PERSON_VEREIN"), QStringLiteral("Verein_ID = ?"), {verein});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ClearVereinVorstand() " + e.text() + "]");
    }
}

void ZelvorMain::ClearVerein(int verein) {
    try {
        Sql del;
        del.Delete(QStringLiteral("VERBINDUNG"),
                   QStringLiteral("VerbPerson_ID = ? and IstPerson = 0"), {verein});
        del.Delete(QStringLiteral("ADRESSE"), QStringLiteral("AdrPerson_ID = ? and IstPerson = 0"),
                   {verein});
        del.Delete(QStringLiteral("BANKVERBINDUNG"), QStringLiteral("Verein_ID = ?"), {verein});
        del.Delete(QStringLiteral("FREISTELLUNG"), QStringLiteral("Verein_ID = ?"), {verein});
        del.Delete(QStringLiteral("VEREIN"), QStringLiteral("ID = ?"), {verein});
        Sql sql;
        if (sql.Execute(QStringLiteral("select tbl_name from sqlite_master where tbl_name = ?"),
                        {QStringLiteral("VereinFachverbandZuordnung")}) &&
            sql.Fetch())
            del.Delete(QStringLiteral("VereinFachverbandZuordnung"),
                       QStringLiteral("Verein_ID = ?"), {verein});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ClearVerein " + e.text() + "]");
    }
}

void ZelvorMain::UpdateOldReferences() {
    // all look-ups before the first move
    QMap<int, int> neu;
    for (auto it = AlteVereinIDs.cbegin(); it != AlteVereinIDs.cend(); ++it) {
        Sql sql;
        if (sql.Execute(QStringLiteral("select ID from VEREIN where idobject = ?"), {it.value()}) &&
            sql.Fetch())
            neu[it.key()] = sql[0].toInt();
        // without a new row (its insert failed) the old id's rows stay where they are
    }
    try {
        for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
            const int alt = it.key();
            const int id = it.value();
            Sql sql;
            // the club's sports activities and fees are not downloaded again: they follow the
            // club like its members, departments and census
            for (const char* table : {"PERSON_VEREIN", "PERSON", "Abteilung", "AbteilVerbandZuordn",
                                      "BESTAND", "SAktivitaetListe", "Vereinsbeitrag"})
                sql.Update(QString::fromLatin1(table), {{"Verein_ID", id}},
                           QStringLiteral("Verein_ID = ?"), {alt});
            // the board under § 26 BGB follows unless the record brought one of its own
            Sql board;
            if (board.Execute(QStringLiteral("select ID from VereinBGB26 where Organisation = ? "
                                             "limit 1"),
                              {id}) &&
                !board.Fetch())
                sql.Update(QStringLiteral("VereinBGB26"), {{"Organisation", id}},
                           QStringLiteral("Organisation = ?"), {alt});
        }
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::UpdateOldReferences() " + e.text() + "]");
    }
}
