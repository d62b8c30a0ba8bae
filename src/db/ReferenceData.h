#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A built-in reference list: the rows that a new database receives and that the version
// upgrade inserts again. Every value is inserted as quoted text (a null QString is NULL).
struct ReferenceList {
    QString table;
    QStringList columns; // insert column order
    QList<QStringList> rows;
};

namespace ReferenceData {
const ReferenceList& SAktivitaet();
const ReferenceList& AdresseArt();
const ReferenceList& VerbindungArt();
const ReferenceList& DosbSportarten();
const ReferenceList& KvqDosbZuordnung();
const ReferenceList& DosbFachverband();
const ReferenceList& VereinsbeitragTyp();
const ReferenceList& VereinsbeitragZahlArt();
} // namespace ReferenceData
