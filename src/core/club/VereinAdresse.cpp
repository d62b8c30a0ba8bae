/*
 * Reads and writes the club's own office address and the address of its postal-address holder in
 * ADRESSE, using function kind PostanschriftArt. Both readers give no value when no row matches.
 * Speichern writes only a row that is the club's own address, matched by id, club and IstPerson 0.
 */
#include "core/club/VereinAdresse.h"

#include "core/club/ArtenListe.h"
#include "db/Sql.h"

namespace VereinAdresse {

std::optional<Adresse> LeseGeschaeftsstelle(int verein) {
    std::optional<Adresse> last;
    Sql sql;
    sql.ExecuteX(QStringLiteral("select ADRESSE.ID, Adresse_Art_ID, ORT, PLZ, STRASSE, "
                                "freigabe from ADRESSE, ADRESSE_ART "
                                "where AdrPerson_ID = ? and +IstPerson = 0 "
                                "and Adresse_Art_ID = ADRESSE_ART.Art order by ADRESSE.ID"),
                 {verein});
    // Rows arrive by ascending id and each replaces the one before, so with several office
    // addresses the highest id is returned. With none, the result stays empty.
    while (sql.Fetch())
        last = Adresse{sql[0].toInt(),    sql[1], sql[2].toString(), sql[3].toString(),
                       sql[4].toString(), sql[5]};
    return last;
}

std::optional<Postanschrift> LesePostanschrift(int verein, const QDate& heute) {
    Sql sql;
    // Here an end stored as empty text also counts as current. Holders without an own address give
    // no row, so the next holder who has one is taken; otherwise the earliest function row wins,
    // then its lowest address id.
    sql.ExecuteX(
        QStringLiteral("select PERSON.VorName, PERSON.NachName, ADRESSE.ID, "
                       "ADRESSE.Adresse_Art_ID, ADRESSE.ORT, ADRESSE.PLZ, ADRESSE.STRASSE, "
                       "ADRESSE.freigabe "
                       "from FUNKTION_VERBINDUNG, PERSON, ADRESSE "
                       "where FUNKTION_VERBINDUNG.FunktionsGeber_ID = ? "
                       "and FUNKTION_VERBINDUNG.Funktion_ID = ? "
                       "and (FUNKTION_VERBINDUNG.Ende is null or FUNKTION_VERBINDUNG.Ende = '' "
                       "or FUNKTION_VERBINDUNG.Ende > ?) "
                       "and PERSON.ID = FUNKTION_VERBINDUNG.FunktionsNehmer_ID "
                       "and ADRESSE.AdrPerson_ID = PERSON.ID and +ADRESSE.IstPerson = 1 "
                       "order by FUNKTION_VERBINDUNG.ID, ADRESSE.ID limit 1"),
        {verein, PostanschriftArt, Sql::dateText(heute)});
    if (sql.Fetch())
        return Postanschrift{sql[0].toString(), sql[1].toString(),
                             Adresse{sql[2].toInt(), sql[3], sql[4].toString(), sql[5].toString(),
                                     sql[6].toString(), sql[7]}};
    return std::nullopt;
}

void Speichern(int id, int verein, const QString& plz, const QString& strasse, const QString& ort,
               const QVariant& art, const QString& freigabe, const QString& hausNummer) {
    SqlValues values{{"PLZ", plz},
                     {"STRASSE", strasse},
                     {"ORT", ort},
                     {"Adresse_Art_ID", art},
                     {"freigabe", freigabe}};
    if (!hausNummer.isEmpty())
        values.append({"HausNummer", hausNummer});
    // The club and IstPerson 0 in the condition stop an id of a person's address, or of another
    // club's, from being written.
    Sql().Update(QStringLiteral("ADRESSE"), values,
                 QStringLiteral("ID = ? and AdrPerson_ID = ? and +IstPerson = 0"), {id, verein});
}

} // namespace VereinAdresse
