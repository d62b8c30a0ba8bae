#pragma once

#include <QByteArray>
#include <QString>

// The club document ("Vereinsdaten") that the club-data upload sends to the intranet and the
// export saves to a file: the club's general data, addresses, bank accounts, links, every
// function holder of the club with functions, addresses and links, and the function kinds of
// the board under § 26 BGB. ISO-8859-1 as declared: names and other free texts are converted
// from UTF-8 (a character that ISO-8859-1 lacks becomes the control character 31), codes,
// numbers and links go as stored.
//
// Each part generator gives its items concatenated; the caller wraps them in their container.
// A query that fails raises SqlExc: a document with a part missing is never written or sent.
namespace ClubDocument {

// The whole document of the club (VEREIN.ID), sent under the user number `benutzer`.
QByteArray GenerateVerXML(int verein, const QString& benutzer);

QByteArray GenerateVerXMLAdr(int verein);              // the club's adresseblock items
QByteArray GenerateVerXMLBank(int verein);             // kontoblock items
QByteArray GenerateVerXMLVerb(int verein);             // the club's verbindungblock items
QByteArray GenerateFktXMLListe(int verein);            // FunktionsVerbindung items, one per holder
QByteArray GenerateFktXMLFunk(int person, int verein); // the person's functions at the club
QByteArray GenerateFktXMLAdr(int person);              // the person's addresses
QByteArray GenerateFktXMLVerb(int person);             // the person's links
QByteArray GenerateVer26BGB(int verein); // funktion_idobject items of the § 26 BGB board

// Text rules of the document, shared with its tests.
// First double quote and then the last one of the result replaced by a blank each.
QString QuotesToBlanks(QString text);
// "ja" -> "1", "nein" -> "0", anything else (NULL too) -> empty.
QByteArray Freigabe(const QString& stored);

} // namespace ClubDocument
