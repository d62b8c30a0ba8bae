#pragma once

#include "core/import/DateiZeilen.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The records of a DOSB export file: one record of a fixed length per line, in the bytes as
// the file holds them. A line loses its line end (LF or CR LF); empty lines are skipped and
// not counted, so the line number of a record counts the non-empty lines up to it.
using DosbSatz = DateiZeile;

struct DosbSaetze {
    QList<DosbSatz> saetze;
    // The number of the first non-empty line whose length is not the record length, 0 when
    // every line has it. Reading stops there: `saetze` holds the records before it.
    int falscheLaenge = 0;
};

DosbSaetze ReadDosbSaetze(const QByteArray& datei, qsizetype satzLaenge);

// The message for a line of the wrong length.
QString FalscheDatensatzlaenge(int zeile);
