#pragma once

#include "core/import/DosbBestand.h"

#include <functional>

// The records of a DOSB census file as the club's census of the year `jahr`: the club's census
// of that year is deleted and one BESTAND row stored per record, under the association that
// the DOSB mapping gives its sport (DosbVerbandLookup::verbandId): the whole club under
// `gesamtVerbandId`, a sport without a federation association under 0. Numbers a record lacks
// are stored as NULL. One transaction, joined when the caller has one open: on failure (a write,
// a look-up of the mapping that cannot be read, no whole-club association known) SqlExc is
// raised and nothing has changed. `nachSatz` runs after each record with its line number.
void DosbBestandSpeichern(int verein, int jahr, int gesamtVerbandId,
                          const QList<DosbBestandSatz>& saetze,
                          const std::function<void(int zeile)>& nachSatz = {});
