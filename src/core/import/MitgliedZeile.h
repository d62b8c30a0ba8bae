#pragma once

#include <QString>
#include <optional>

// One member as an import file gives it, before it is stored for the selected club.
struct MitgliedZeile {
    int zeile = 0; // line or row number as the import counts it
    QString NachName;
    QString VorName;
    std::optional<int> Jahr; // birth year; none when the file gives no usable year
    // The file gives a birth year where the year belongs (a number, even one that was then
    // replaced): a file in which no member has one is taken for no member list.
    bool mitGeburtsjahr = false;
    QString Geschlecht;  // "Mann", "Frau" or empty
    QString Abteilungen; // department names separated by ";"
};

// "Mann" when the text begins with M, m, H or h (Mann, Herr), "Frau" otherwise.
QString GeschlechtAus(const QString& text);
