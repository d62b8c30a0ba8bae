#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The club's address on the club-data page: its own office address ("Geschäftsstelle"), or,
// when it has none, the postal address of the person who currently holds function 20. The
// readers raise SqlExc when they cannot read: the page stores its fields over the office address.
namespace VereinAdresse {

struct Adresse {
    int id = 0;   // ADRESSE.ID
    QVariant art; // the address kind's number (Adresse_Art_ID)
    QString ort, plz, strasse;
    QVariant freigabe; // "ja", "nein" or as stored
};

// The club's office address: its ADRESSE rows with IstPerson 0 and a known kind; with several
// the one read last.
std::optional<Adresse> LeseGeschaeftsstelle(int verein);

// The postal address: the first own address (IstPerson 1) of a current holder of function 20
// (its end empty or after today) with the holder's first and last name.
struct Postanschrift {
    QString vorName, nachName;
    Adresse adresse;
};
std::optional<Postanschrift> LesePostanschrift(int verein, const QDate& heute);

// Stores the fields in the office address row `id` of the club (nothing else); raises SqlExc.
// An empty house number leaves the stored one as it is; other empty fields are stored as NULL.
void Speichern(int id, int verein, const QString& plz, const QString& strasse, const QString& ort,
               const QVariant& art, const QString& freigabe, const QString& hausNummer);

} // namespace VereinAdresse
