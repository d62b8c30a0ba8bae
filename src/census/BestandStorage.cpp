#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "ui/DropList.h"
#include "ui/Prompt.h"

// The census rows of the table BESTAND: one row per club, census year, association and birth
// year. The storage helpers run as plain statements whose failure only reaches the log.

void ZelvorMain::InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                               int aktiv_mann, int aktiv_frau) {
    Sql sql;
    sql.Execute("insert into BESTAND (jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, "
                "Verein_ID, Verband_ID) values (?, ?, ?, ?, ?, ?)",
                {jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, Verein_ID, Verband_ID});
}

BestandMap ZelvorMain::getBestand(int Verein_ID, int ErfassungsJahr) {
    BestandMap map;
    Sql sql;
    if (!sql.Execute("select jahrgang, aktiv_mann, aktiv_frau, Verband_ID from BESTAND "
                     "where Verein_ID = ? and ErfassungsJahr = ? order by jahrgang",
                     {Verein_ID, ErfassungsJahr}))
        return map;
    while (sql.Fetch()) {
        // Of two rows with the same association and birth year the last one read wins.
        BestandZahlen& z = map[sql[3].toInt()][sql[0].toInt()];
        z.maennlich = sql[1].toInt();
        z.weiblich = sql[2].toInt();
    }
    return map;
}

// Works on the selected club (the key of the club selector) and the census year in force.
void ZelvorMain::ClearBestand() {
    BestandZaehlung.clear();
    Sql sql;
    sql.Execute("delete from BESTAND where Verein_ID = ? and ErfassungsJahr = ?",
                {PersDropList->GetKey().toInt(), AktuellesErfassungsJahr});
}

void ZelvorMain::RemoveBE() {
    try {
        Sql sql;
        sql.Delete("BESTAND", "Verein_ID = ? and ErfassungsJahr = ?",
                   {PersDropList->GetKey().toInt(), AktuellesErfassungsJahr});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::RemoveBE() " + e.text() + "]");
        return;
    }
    LoadBestand();
}
