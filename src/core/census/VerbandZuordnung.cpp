/*
 * Reads and writes the assignments of a club's departments to associations. The association lists
 * share one reader that formats each row as NAME(LANG_NAME). The department lists come through
 * ReadIdNames. Single inserts go through AbteilungZuordnen, which the list insert calls in a loop
 * inside one transaction. The list delete also runs in one transaction.
 */
#include "core/census/VerbandZuordnung.h"

#include "db/Sql.h"
#include "db/Transaction.h"

namespace {

QList<VerbandEintrag> verbaende(const QString& query, int verein) {
    QList<VerbandEintrag> out;
    Sql sql;
    // A failing query logs nothing further here and returns the empty list.
    if (!sql.Execute(query, {verein}))
        return out;
    while (sql.Fetch()) {
        // NAME, then LANG_NAME in parentheses with nothing between; Null reads as empty.
        out.append({sql[0].toInt(), sql[2].toString() + "(" + sql[1].toString() + ")"});
    }
    return out;
}

} // namespace

QList<VerbandEintrag> VereinsVerbaende(int verein) {
    // sparten_nr above 0 drops the whole-club association from the club's list.
    return verbaende("select FACHVERBAND.ID, FACHVERBAND.LANG_NAME, FACHVERBAND.NAME, "
                     "FACHVERBAND.sparten_nr from FACHVERBAND, VereinFachverbandZuordnung "
                     "where FACHVERBAND.sparten_nr > 0 and VereinFachverbandZuordnung.Verein_ID "
                     "= ? and FACHVERBAND.ID = VereinFachverbandZuordnung.Fachverband_ID",
                     verein);
}

QList<VerbandEintrag> GenutzteVerbaende(int verein) {
    // The subquery reads the assignment rows written under the club, with no test on sparten_nr.
    return verbaende("select ID, LANG_NAME, NAME, sparten_nr from FACHVERBAND where ID in "
                     "(select Verband_ID from AbteilVerbandZuordn where Verein_ID = ?)",
                     verein);
}

QList<VerbandEintrag> DialogVerbaende(int verein) {
    QList<VerbandEintrag> list = GenutzteVerbaende(verein);
    // Falls back only when no assignment exists, so once one is written the dialog offers just the
    // associations in use.
    if (list.isEmpty())
        list = VereinsVerbaende(verein);
    return list;
}

QList<AbteilungEintrag> AbteilungenImVerband(int verband, int verein) {
    // Both conditions stand in the join: one row per assignment of a department of the club.
    return ReadIdNames("select Abteilung.ID, Abteilung.NAME from Abteilung join "
                       "AbteilVerbandZuordn on AbteilVerbandZuordn.Abteilung_ID = Abteilung.ID "
                       "and AbteilVerbandZuordn.Verband_ID = ? and Abteilung.Verein_ID = ?",
                       {verband, verein});
}

QList<AbteilungEintrag> FreieAbteilungenDesVereins(int verein) {
    // Free means no assignment row at all, whichever association or club it names.
    return ReadIdNames("select Abteilung.ID, Abteilung.NAME from Abteilung left outer join "
                       "AbteilVerbandZuordn on AbteilVerbandZuordn.Abteilung_ID = Abteilung.ID "
                       "where AbteilVerbandZuordn.ID is NULL and Abteilung.Verein_ID = ?",
                       {verein});
}

void AbteilungZuordnen(int abteilung, int verband, int verein) {
    // A fresh statement per call, so the function also serves callers without a statement of their
    // own.
    Sql().Insert("AbteilVerbandZuordn",
                 {{"Abteilung_ID", abteilung}, {"Verband_ID", verband}, {"Verein_ID", verein}});
}

void AbteilungenZuordnen(const QList<int>& abteilungen, int verband, int verein) {
    Transaction t;
    // An insert that raises leaves the loop before Commit, so no assignment of the list is
    // committed.
    for (int abteilung : abteilungen)
        AbteilungZuordnen(abteilung, verband, verein);
    t.Commit();
}

void ZuordnungenLoeschen(const QList<int>& abteilungen, int verein) {
    Transaction t;
    {
        Sql sql;
        for (int abteilung : abteilungen)
            sql.Delete("AbteilVerbandZuordn", "Abteilung_ID = ? and Verein_ID = ?",
                       {abteilung, verein});
    }
    t.Commit();
}
