#include "core/census/BestandStorage.h"

#include "db/Sql.h"

namespace BestandStorage {

void InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang, int aktiv_mann,
                   int aktiv_frau) {
    Sql sql;
    sql.Execute("insert into BESTAND (jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, "
                "Verein_ID, Verband_ID) values (?, ?, ?, ?, ?, ?)",
                {jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, Verein_ID, Verband_ID});
}

BestandMap getBestand(int Verein_ID, int ErfassungsJahr) {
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

void ClearBe(int jahr, int vereinId) {
    Sql sql;
    sql.Execute("delete from BESTAND\r\nWhere Verein_ID = ?\r\nand ErfassungsJahr = ?\r\n",
                {vereinId, jahr});
}

} // namespace BestandStorage
