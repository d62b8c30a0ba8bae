/*
 * Reads and writes a club's communication links in VERBINDUNG and tells the upload whether the
 * club or its postal-address holder has an e-mail link. Lese runs through the non-raising Execute
 * and gives an empty list on failure, while the writers and both checks use raising calls. Both
 * checks share hatEmail, called with a different owner and IstPerson.
 */
#include "core/club/VereinKommunikation.h"

#include "core/club/ArtenListe.h"
#include "db/Sql.h"

namespace VereinKommunikation {

namespace {
// The kind numbers of "E-Mail" and "E-Mail dienstlich" in VERBINDUNG_ART.
constexpr int EMail = 7;
constexpr int EMailDienstlich = 8;

bool hatEmail(int owner, int istPerson) {
    Sql sql;
    sql.ExecuteX(QStringLiteral("select VerbindungStr from VERBINDUNG "
                                "where (Verbindung_Art_ID = ? or Verbindung_Art_ID = ?) "
                                "and VerbPerson_ID = ? and +IstPerson = ?"),
                 {EMail, EMailDienstlich, owner, istPerson});
    // True when any row of either kind exists, even one whose text is empty.
    return sql.Fetch();
}
} // namespace

QList<Verbindung> Lese(int verein) {
    QList<Verbindung> rows;
    Sql sql;
    // A failing query gives an empty list instead of raising; the rows are ordered by kind number,
    // then by link id.
    if (sql.Execute(QStringLiteral("select VERBINDUNG.ID, VERBINDUNG_ART.BEZEICHNUNG, "
                                   "VerbindungStr, v_freigabe from VERBINDUNG_ART, VERBINDUNG "
                                   "where VerbPerson_ID = ? and +IstPerson = 0 "
                                   "and Verbindung_Art_ID = VERBINDUNG_ART.Art "
                                   "order by VERBINDUNG_ART.Art, VERBINDUNG.ID"),
                    {verein}))
        while (sql.Fetch())
            rows.append({sql[0].toInt(), sql[1].toString(), sql[2], sql[3]});
    return rows;
}

int Insert(int verein, int art, const QVariant& verbindungStr, const QVariant& freigabe) {
    Sql sql;
    sql.Insert(QStringLiteral("VERBINDUNG"), {{"Verbindung_Art_ID", art},
                                              {"VerbindungStr", verbindungStr},
                                              {"v_freigabe", freigabe},
                                              {"VerbPerson_ID", verein},
                                              {"IstPerson", 0}});
    return int(sql.GetInsertedId());
}

void Update(int id, int art, const QVariant& verbindungStr, const QVariant& freigabe) {
    // Matched by id alone; the owner and IstPerson stay as they are.
    Sql().Update(
        QStringLiteral("VERBINDUNG"),
        {{"Verbindung_Art_ID", art}, {"VerbindungStr", verbindungStr}, {"v_freigabe", freigabe}},
        QStringLiteral("ID = ?"), {id});
}

void Remove(int id) {
    Sql().Delete(QStringLiteral("VERBINDUNG"), QStringLiteral("ID = ?"), {id});
}

bool EmailVorhandenGeschaeftsstelle(int verein) {
    return hatEmail(verein, 0);
}

bool EmailVorhandenPostanschrift(int verein) {
    int person = 0;
    {
        Sql sql;
        // Unlike LesePostanschrift, only a function with no end at all counts; one with a future
        // end or an empty-text end is skipped. The lowest function row id gives the holder, and
        // with no such row the answer is false.
        sql.ExecuteX(QStringLiteral("select FunktionsNehmer_ID from FUNKTION_VERBINDUNG "
                                    "where FunktionsGeber_ID = ? and Funktion_ID = ? "
                                    "and Ende is null order by ID"),
                     {verein, PostanschriftArt});
        if (!sql.Fetch())
            return false;
        person = sql[0].toInt();
    }
    // The inner block closes the first query before hatEmail runs its own, which checks the
    // holder's own links (IstPerson 1).
    return hatEmail(person, 1);
}

} // namespace VereinKommunikation
