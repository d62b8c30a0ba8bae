#pragma once

#include "core/club/ArtenListe.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The club's membership fees (table Vereinsbeitrag): one monthly amount per club, census year
// and member group, with its payment interval and an internal name. Amounts are written with
// a point, whatever the language setting.
namespace Vereinsbeitrag {

// Payment intervals of the built-in list VereinsbeitragZahlArt.
constexpr int Monatlich = 1;
constexpr int Jaehrlich = 2;

// The amount as the fee list shows it: at least two decimals, more when stored ("10.00 €",
// "12.50 €", "8.33 €"); a Null amount gives ".00 €".
QString BetragText(const QVariant& betrag);
// The amount in the amount field: exactly two decimals ("10.00"); Null gives "".
QString BetragEditText(const QVariant& betrag);

// A yearly amount becomes a twelfth per month; every other interval stays as it is.
struct Monatsbeitrag {
    int zahlArt;
    double betrag;
};
Monatsbeitrag AufMonat(int zahlArt, double betrag);
// The amount as it is stored: rounded to two decimals, without trailing zeros ("8.33", "10",
// "12.5").
QString BetragSpeicherText(double betrag);

// One line of the fee list: id, census year, member group, interval, internal name, amount.
struct Zeile {
    int id = 0;
    QVariant jahr;
    QString typ;
    QString zahlArt;
    QVariant iBezeichnung;
    QVariant betrag;
};
// The club's fees of the census year; fees whose group or interval is not in its list are left
// out. A failing query gives no lines.
QList<Zeile> LeseBeitraege(int verein, int jahr);

// The member groups (VereinsbeitragTyp) and payment intervals (VereinsbeitragZahlArt), in table
// order.
ArtenListe LeseTypen();
ArtenListe LeseZahlArten();

// One stored fee, for the editors; none when no row has the id. Raises SqlExc when it cannot
// be read: fields left empty by a failed read would be stored over the fee.
struct Beitrag {
    QVariant typ;
    QVariant zahlArt;
    QVariant iBezeichnung;
    QVariant betrag;
};
std::optional<Beitrag> LeseBeitrag(int id);

// The id of the club's fee of that year and member group, if there is one. Raises SqlExc when
// it cannot be read: the fee would otherwise be stored a second time.
std::optional<int> FindeBeitrag(int verein, int jahr, int typ);

// Writers; both raise SqlExc. An empty internal name is stored as NULL.
void Update(int id, int zahlArt, const QString& betrag, const QString& iBezeichnung);
int Insert(int verein, int jahr, int typ, int zahlArt, const QString& betrag,
           const QString& iBezeichnung);

// Deletes one fee.
void Loesche(int id);

} // namespace Vereinsbeitrag
