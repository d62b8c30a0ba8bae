#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Function kinds with a fixed meaning.
constexpr int PostanschriftArt = 20;   // the holder of the club's postal address
constexpr int IntranetNutzerArt = 502; // an intranet user

// One kind of a kind table: its name (BEZEICHNUNG as stored) and its number (Art).
struct ArtEintrag {
    QString Bezeichnung;
    int Art = 0;
};
using ArtenListe = QList<ArtEintrag>;

// The kinds in the order the database returns them. A failing query is logged and gives no
// kinds.
ArtenListe LeseArten(const QString& query); // first column the number, second the name
ArtenListe LeseFunktionArten();             // FUNKTION, without the intranet user (502)
ArtenListe LeseVerbindungArten();           // VERBINDUNG_ART: the communication kinds
ArtenListe LeseAdresseArten();              // ADRESSE_ART: the address kinds

// Takes the kinds into a name-to-number map: new names are added, present names get the new
// number (of two kinds with one name the later wins), nothing is ever removed.
void ArtenUebernehmen(QMap<QString, int>& map, const ArtenListe& arten);

// The number of a kind name (a drop list's key, taken as text); 0 when the map lacks it.
int ArtNummer(const QMap<QString, int>& map, const QVariant& name);

// The release texts of addresses and communication links, in the order offered.
QStringList FreigabeTexte();
