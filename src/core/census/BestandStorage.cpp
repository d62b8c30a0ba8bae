#include "core/census/BestandStorage.h"

#include "db/Sql.h"

namespace BestandStorage {

namespace {
bool done(const Sql& sql, bool ok, QString* error) {
    if (!ok && error)
        *error = sql.GetLastError();
    return ok;
}
} // namespace

bool InsertBestand(int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang, int aktiv_mann,
                   int aktiv_frau, QString* error) {
    Sql sql;
    return InsertBestand(sql, ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann,
                         aktiv_frau, error);
}

bool InsertBestand(Sql& sql, int ErfassungsJahr, int Verein_ID, int Verband_ID, int jahrgang,
                   int aktiv_mann, int aktiv_frau, QString* error) {
    const bool ok =
        sql.Execute("insert into BESTAND (jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, "
                    "Verein_ID, Verband_ID) values (?, ?, ?, ?, ?, ?)",
                    {jahrgang, ErfassungsJahr, aktiv_mann, aktiv_frau, Verein_ID, Verband_ID});
    return done(sql, ok, error);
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

bool ClearBe(int jahr, int vereinId, QString* error) {
    Sql sql;
    const bool ok =
        sql.Execute("delete from BESTAND\r\nWhere Verein_ID = ?\r\nand ErfassungsJahr = ?\r\n",
                    {vereinId, jahr});
    return done(sql, ok, error);
}

} // namespace BestandStorage
