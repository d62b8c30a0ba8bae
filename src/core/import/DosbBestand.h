#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// One record of the DOSB census export: the active members of one sport and birth year.
// A number field without digits gives no number (stored as NULL).
struct DosbBestandSatz {
    int zeile = 0;                 // the line number (non-empty lines counted)
    std::optional<int> sparten_nr; // the DOSB sport; below 1 or none: the whole club
    std::optional<int> jahrgang;   // birth year
    std::optional<int> aktiv_mann; // active men
    std::optional<int> aktiv_frau; // active women
};

struct DosbBestandDatei {
    QList<DosbBestandSatz> saetze;
    int falscheLaenge = 0; // the first line that is not 86 characters long, 0 when none
};

// Reads a DOSB census file: records of 86 characters, one per line (LF or CR LF), with the
// sport number at offset 26 (4 characters), the birth year at 34 (4), the active men at 38 (8)
// and the active women at 54 (8); the other fields are not used.
DosbBestandDatei ReadDosbBestand(const QByteArray& datei);
