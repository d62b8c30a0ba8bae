#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Feedback;
class XmlNode;

// The census document ("BE-Daten") exchanged with the intranet.
namespace CensusDocument {

struct FachverbandInfo {
    qint32 sparten_nr = 0;
    QString Name;
    qint32 idobject = 0;
};
// The federation's data of an association row (FACHVERBAND.ID); zeros and an empty name
// without the row.
FachverbandInfo HoleFachverbandInfo(int verbandId);

// The census document of one club for one census year, as the intranet takes it: ISO-8859-1,
// one sartblock per association in ascending id order (the whole club among them), one Bestand
// per birth year in ascending order; `benutzer` is the user number it is sent under.
QByteArray GenerateBeXML(int verein, int erfassungsJahr, const QString& benutzer);

// Reads a census document into BESTAND: each club of the document that is stored here gets its
// census of the census year `erfassungsJahr` replaced by the document's, whatever year the
// document states; the census of a club not stored here is left out. The progress is shown per
// association. The document is stored in one transaction. When it is not well-formed, or a row
// cannot be written, nothing is written and the message for the user is returned ("XML parsing
// error: ..." or that the census could not be stored); the same when it names clubs and none of
// them is stored here. A document that names no club changes nothing and says nothing.
std::optional<QString> ParseBeDat(const QByteArray& text, int erfassungsJahr, Feedback& feedback);
// The document as it was parsed (once, for its check too).
std::optional<QString> ParseBeDat(const XmlNode& doc, int erfassungsJahr, Feedback& feedback);

} // namespace CensusDocument
