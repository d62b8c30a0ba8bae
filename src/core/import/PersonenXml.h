#pragma once

#include "core/import/MitgliedZeile.h"

#include <QByteArray>
#include <QList>

class XmlNode;

// One club element of a persons file with its persons in document order.
struct PersonenListe {
    int idobject = 0; // the federation's id of the club the element names
    QList<MitgliedZeile> personen;
};

// Reads a persons file: root / kvqperspectives / club elements (attribute idobject) /
// personenliste / persons with Name, Vorname, Geschlecht, Geburtsjahr and sportarten.
// Throws XmlError when the document cannot be read (also an empty file); a document without
// kvqperspectives or persons gives no persons. A Geburtsjahr without digits gives no year.
// Texts are read as FileText reads them (byte-order mark, encoding, control characters).
QList<PersonenListe> ReadPersonenXml(const QByteArray& bytes);

// The department names of a sportarten element, joined with ";".
QString JoinSportarten(const XmlNode& sportarten);
