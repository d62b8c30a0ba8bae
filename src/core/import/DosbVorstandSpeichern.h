#pragma once

#include "core/import/DosbVorstand.h"

// The officials of a DOSB board file added to the club: per record a person (PERSON, an
// official: MitgliedArt 0, kennzeichen "p"), its function at the club (FUNKTION_VERBINDUNG
// without dates), a communication link per filled field and an address for the street
// (kind 1) and for the second street line (kind 2), all carrying the record's release value.
// Nothing is replaced: the same file read twice gives every official twice. All records or
// none: one transaction, joined when the caller has one open; on failure SqlExc is raised.
void DosbVorstandSpeichern(int verein, const QList<DosbVorstandSatz>& saetze);
