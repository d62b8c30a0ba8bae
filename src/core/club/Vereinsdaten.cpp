/*
 * Reads a club's general row, its latest tax-exemption notice and its latest bank account, and
 * turns the values read into display text. Each reader returns an optional that is empty when
 * nothing is found or the query fails. The notice's dates pass through datum so that Anzeige can
 * format them.
 */
#include "core/club/Vereinsdaten.h"

#include "db/Sql.h"

namespace Vereinsdaten {

QString Anzeige(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

namespace {
QVariant datum(const Sql& sql, int column) {
    const QDate d = sql.GetDate(column);
    // An empty or unreadable date becomes a Null QVariant, which Anzeige shows as empty text and
    // Abgelaufen treats as expired.
    return d.isValid() ? QVariant(d) : QVariant();
}
} // namespace

std::optional<Allgemein> LeseAllgemein(int verein) {
    Sql sql;
    if (sql.Execute(QStringLiteral("select OP_ID, KENNZEICHEN, KURZNAME, NAME, SITZ, GJAHR, "
                                   "MSTATUS, E_V from VEREIN where ID = ?"),
                    {verein}) &&
        sql.Fetch())
        return Allgemein{sql[0], sql[1], sql[2], sql[3], sql[4], sql[5], sql[6], sql[7]};
    return std::nullopt;
}

std::optional<Freistellung> LeseFreistellung(int verein) {
    // Each row overwrites the previous one, so with the rows ordered by ID the one with the
    // highest ID is returned.
    std::optional<Freistellung> last;
    Sql sql;
    if (sql.Execute(QStringLiteral("select FinanzAmt, GemeinNuetzNr, FB_Art, Ausstellungsdatum, "
                                   "Gueltigkeitssdatum, FStellungsDatum from FREISTELLUNG "
                                   "where Verein_ID = ? order by ID"),
                    {verein}))
        while (sql.Fetch())
            last =
                Freistellung{sql[0], sql[1], sql[2], datum(sql, 3), datum(sql, 4), datum(sql, 5)};
    return last;
}

bool Abgelaufen(const QVariant& gueltigkeitsdatum, const QDate& heute) {
    const QDate d = gueltigkeitsdatum.toDate();
    // A notice valid until today has not yet expired; one valid until yesterday has.
    return !d.isValid() || d < heute;
}

std::optional<Bankverbindung> LeseBankverbindung(int verein) {
    std::optional<Bankverbindung> last;
    Sql sql;
    if (sql.Execute(QStringLiteral("select KontoNr, BankName, KontoInhaber, BLZ, BIC, IBAN "
                                   "from BANKVERBINDUNG where Verein_ID = ? order by ID"),
                    {verein}))
        while (sql.Fetch())
            last = Bankverbindung{sql[0], sql[1], sql[2], sql[3], sql[4], sql[5]};
    return last;
}

} // namespace Vereinsdaten
