/*
 * Reads and writes census rows of BESTAND. The single steps are passed on to BestandStorage, while
 * the multi-row writes are done here. BestandErsetzen and GesamtAendern each wrap their statements
 * in InEinerTransaktion, so a raised SqlExc leaves the year unchanged. BestandEintraege gives the
 * total that BestandErsetzen reports to progress.
 */
#include "core/census/BestandSpeicher.h"

#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace {
// The column order matches the bind list in BestandErsetzen: birth year, census year, men, women,
// club, association.
const char* const insertText = "insert into BESTAND (jahrgang, ErfassungsJahr, aktiv_mann, "
                               "aktiv_frau, Verein_ID, Verband_ID) values (?, ?, ?, ?, ?, ?)";

// Runs `write` in one transaction of the default connection: committed when it returns, rolled
// back when it raises SqlExc (which is passed on) or when the commit fails.
void InEinerTransaktion(const std::function<void()>& write) {
    Transaction t;
    write();
    t.Commit();
}
} // namespace

void BestandEinfuegen(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                      int aktiv_mann, int aktiv_frau) {
    BestandStorage::InsertBestand(ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann,
                                  aktiv_frau);
}

BestandMap BestandLesen(int Verein_ID, int ErfassungsJahr) {
    return BestandStorage::getBestand(Verein_ID, ErfassungsJahr);
}

void BestandLoeschen(int Verein_ID, int ErfassungsJahr) {
    BestandStorage::ClearBe(ErfassungsJahr, Verein_ID);
}

// Counts the inner entries over all associations: a whole-club map of 40 birth years plus two
// association maps of 10 give 60.
qint64 BestandEintraege(const BestandMap& bestand) {
    qint64 n = 0;
    for (const auto& jahrgaenge : bestand)
        n += jahrgaenge.size();
    return n;
}

// One Sql first deletes the year's rows and then inserts one row per association and birth year.
// v.key() is the association and j.key() the birth year, matching BestandZaehlen's
// tally[Verband_ID][jahrgang].
void BestandErsetzen(int ErfassungsJahr, int Verein_ID, const BestandMap& bestand,
                     const BestandFortschritt& progress) {
    InEinerTransaktion([&] {
        Sql sql;
        sql.ExecuteX("delete from BESTAND where Verein_ID = ? and ErfassungsJahr = ?",
                     {Verein_ID, ErfassungsJahr});
        const qint64 total = BestandEintraege(bestand);
        qint64 done = 0;
        for (auto v = bestand.cbegin(); v != bestand.cend(); ++v)
            for (auto j = v->cbegin(); j != v->cend(); ++j) {
                // Each insert is step ++done of total, so progress ends at total, e.g. 60 of 60.
                sql.ExecuteX(insertText, {j.key(), ErfassungsJahr, j->maennlich, j->weiblich,
                                          Verein_ID, v.key()});
                if (progress)
                    progress(++done, total);
            }
    });
}

// 0 and 0 delete every row of the birth year in a single statement; GesamtVerbandID is only used
// to tell the whole-club row apart.
void GesamtAendern(int ErfassungsJahr, int Verein_ID, int GesamtVerbandID, int jahrgang,
                   int aktiv_mann, int aktiv_frau) {
    const QString year = QStringLiteral("Verein_ID = ? and ErfassungsJahr = ? and jahrgang = ?");
    const QVariantList yearBinds{Verein_ID, ErfassungsJahr, jahrgang};
    InEinerTransaktion([&] {
        Sql sql;
        if (aktiv_mann == 0 && aktiv_frau == 0) {
            sql.Delete("BESTAND", year, yearBinds);
            return;
        }
        // Association rows above the new male total are lowered to it; Verband_ID <> ? excludes
        // the whole-club row, which is set two statements later.
        sql.ExecuteX("update BESTAND set aktiv_mann = ? where " + year +
                         " and Verband_ID <> ? and aktiv_mann > ?",
                     QVariantList{aktiv_mann} + yearBinds +
                         QVariantList{GesamtVerbandID, aktiv_mann});
        sql.ExecuteX("update BESTAND set aktiv_frau = ? where " + year +
                         " and Verband_ID <> ? and aktiv_frau > ?",
                     QVariantList{aktiv_frau} + yearBinds +
                         QVariantList{GesamtVerbandID, aktiv_frau});
        sql.Update("BESTAND", {{"aktiv_frau", aktiv_frau}, {"aktiv_mann", aktiv_mann}},
                   year + " and Verband_ID = ?", yearBinds + QVariantList{GesamtVerbandID});
        // Removes the rows the lowering left at 0 and 0; the whole-club row cannot match, since at
        // least one new count is non-zero here.
        sql.Delete("BESTAND", year + " and aktiv_mann = 0 and aktiv_frau = 0", yearBinds);
    });
}
