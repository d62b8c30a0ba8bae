#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// What the club-data page shows of a club as the federation keeps it: its general data, its
// tax-exemption notice and its bank account. Failing queries read as "nothing found".
namespace Vereinsdaten {

// A value as the page shows it: dates as DD.MM.YYYY, numbers in decimal digits, texts as
// stored, Null as the empty text.
QString Anzeige(const QVariant& value);

struct Allgemein {
    QVariant opId, kennzeichen, kurzname, name, sitz, gjahr, mstatus, ev;
};
std::optional<Allgemein> LeseAllgemein(int verein);

// The club's tax-exemption notice; with several rows the one read last. Dates are QDate (Null
// when empty).
struct Freistellung {
    QVariant finanzAmt, gemeinNuetzNr, fbArt;
    QVariant ausstellungsdatum, gueltigkeitsdatum, fStellungsDatum;
};
std::optional<Freistellung> LeseFreistellung(int verein);
// Expired when valid until a day before today; a notice without a validity date has expired.
bool Abgelaufen(const QVariant& gueltigkeitsdatum, const QDate& heute);

// The club's bank account; with several rows the one read last.
struct Bankverbindung {
    QVariant kontoNr, bankName, kontoInhaber, blz, bic, iban;
};
std::optional<Bankverbindung> LeseBankverbindung(int verein);

} // namespace Vereinsdaten
