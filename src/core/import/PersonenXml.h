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
// The file is decoded by its own encoding (byte-order mark, XML declaration), else as FileText
// reads member lists (UTF-16 told by its zero bytes; else each UTF-8 sequence as UTF-8 and every
// other byte as code page 1252, also where the file declares UTF-8), before character references
// are read, so a reference gives the character it names; control characters are dropped from every
// text.
QList<PersonenListe> ReadPersonenXml(const QByteArray& bytes);

// The department names of a sportarten element, joined with ";".
QString JoinSportarten(const XmlNode& sportarten);
