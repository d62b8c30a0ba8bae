/*
 * Seeds and reads back the census test club described in the header. Insert writes the
 * associations, departments, members and their links in one transaction, with birth years derived
 * from the census year. Rows reads the BESTAND rows that the code under test wrote and returns
 * them as ordered text lines, so a test can compare them directly.
 */
#include "support/CensusFixture.h"

#include "support/ClubSchema.h"

#include "db/Sql.h"

#include <QSqlDatabase>

namespace CensusFixture {

void Insert(int Y) {
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    // Birth years relative to Y keep the members' ages fixed whatever the census year: for Y =
    // 2026, j1 is 2014 and j2 is 1989.
    const QString j1 = QString::number(Y - 12), j2 = QString::number(Y - 37);
    // Only the association table is emptied before its three rows go in; the other tables are only
    // added to.
    ExecSql("delete from FACHVERBAND");
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values "
            "(1, 'KVQ', 0, 'Gesamtverein'), (5, 'HV', 12, 'Handball-Verband'), "
            "(7, 'TV', 31, 'Tennis-Verband')");
    ExecSql(
        "insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 5), (3, 7), "
        "(4, 5)");
    ExecSql(
        "insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Handball', 3), (12, 'Tennis', "
        "3), "
        "(13, 'Turnen', 3), (14, 'Handball II', 3), (21, 'Handball', 4)");
    ExecSql("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(11, 5, 3), (12, 7, 3), (14, 5, 3), (21, 5, 4)");
    // The persons differ in one property at a time: 103 writes its sex in lower case, 105 has
    // none, 106 has MitgliedArt 0, and 107 belongs to club 4.
    ExecSql("insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, Geschlecht, "
            "MitgliedArt) values "
            "(101, 3, 'Eins', 'P', '" +
            j1 +
            "-03-01', 'Frau', 1), "
            "(102, 3, 'Zwei', 'P', '" +
            j1 +
            "-12-31', 'Mann', 1), "
            "(103, 3, 'Drei', 'P', '" +
            j1 +
            "-01-01', 'frau', 1), "
            "(104, 3, 'Vier', 'P', '" +
            j2 +
            "-06-15', 'Frau', 1), "
            "(105, 3, 'Fuenf', 'P', '" +
            j2 +
            "-06-15', NULL, 1), "
            "(106, 3, 'Sechs', 'P', '" +
            j2 +
            "-06-15', 'Frau', 0), "
            "(107, 4, 'Sieben', 'P', '" +
            j1 + "-06-15', 'Frau', 1)");
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values "
            "(101, 11), (102, 11), (102, 12), (104, 13), (105, 12), (106, 11), (107, 21)");
    db.commit();
}

QStringList Rows(int verein, int jahr) {
    QStringList out;
    Sql sql;
    sql.Execute("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND "
                "where Verein_ID = ? and ErfassungsJahr = ? "
                "order by Verband_ID, jahrgang, aktiv_mann, aktiv_frau",
                {verein, jahr});
    // Each value goes through toInt, so a NULL count shows as 0 in the line.
    while (sql.Fetch())
        out << QString("%1|%2|%3|%4")
                   .arg(sql[0].toInt())
                   .arg(sql[1].toInt())
                   .arg(sql[2].toInt())
                   .arg(sql[3].toInt());
    return out;
}

} // namespace CensusFixture
