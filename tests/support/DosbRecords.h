#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Records of the DOSB export files for the tests of their import.

// A number right-aligned in its field, as the DOSB export writes numbers.
inline QByteArray DosbZahl(const QByteArray& text, int breite) {
    return text.rightJustified(breite, ' ', true);
}

// An 86-character census record; the unused fields carry values that must not be read.
inline QByteArray DosbBestandZeile(const QByteArray& sparte, const QByteArray& jahrgang,
                                   const QByteArray& mann, const QByteArray& frau) {
    return "0012345678" + QByteArray(16, 'x') + DosbZahl(sparte, 4) + DosbZahl("77", 4) +
           DosbZahl(jahrgang, 4) + DosbZahl(mann, 8) + DosbZahl("555", 8) + DosbZahl(frau, 8) +
           DosbZahl("666", 8) + QByteArray("Turnen 1234567  ");
}

// A 637-character DOSB board record of blanks with the given fields written at their offsets
// (ISO-8859-1 bytes), the club number in front.
inline QByteArray DosbVorstandZeile(const QList<QPair<int, QByteArray>>& felder) {
    QByteArray s(637, ' ');
    s.replace(0, 10, "0012345678");
    for (const auto& [offset, text] : felder)
        s.replace(offset, text.size(), text);
    s.truncate(637);
    return s;
}

// Field offsets of the board record.
namespace DosbFeld {
constexpr int Funktion = 39, Anrede = 42, Geschlecht = 52, Titel = 53, VorName = 68, NachName = 98,
              Geburt = 158, Strasse = 168, PLZ = 201, ORT = 206, Strasse2 = 236, Telefon = 294,
              TelefonDienst = 314, Fax = 334, FaxDienst = 354, EMail = 374, Handy = 454,
              Internet = 474, Freigabe = 554, EdvNr = 555;
}

// The board record of Herr Dr. Jürgen Müller, born 3 May 1961, Hauptstraße 1, 71234 Böblingen
// (ISO-8859-1), with the further fields given.
inline QByteArray DosbMueller(const QList<QPair<int, QByteArray>>& weitere) {
    using namespace DosbFeld;
    return DosbVorstandZeile(QList<QPair<int, QByteArray>>{{Anrede, "Herr"},
                                                           {Geschlecht, "M"},
                                                           {Titel, "Dr."},
                                                           {VorName, "J\374rgen"},
                                                           {NachName, "M\374ller"},
                                                           {Geburt, "03.05.1961"},
                                                           {Strasse, "Hauptstra\337e 1"},
                                                           {PLZ, "71234"},
                                                           {ORT, "B\366blingen"}} +
                             weitere);
}
