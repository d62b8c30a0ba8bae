#pragma once

#include <QStringList>

// Officials of every kind, with today at 15 June 2026: the function kinds, the § 26 BGB kinds
// (Vorsitzender for club 1, Kassenwart for club 2) and one person per case. Expected lists
// of club 1: board Aktuell (bold), Beides (bold), Kuenftig, Unverlinkt, Zukunft; former
// Beendet, Exintra, Kuenftig, Zukunft; intranet users Intranet; other officials Beides,
// Kuenftig.
inline QStringList VorstandDaten() {
    return {"insert into FUNKTION(ID, BEZEICHNUNG, Art) values (1, 'Vorsitzender', 1), "
            "(2, 'Kassenwart', 3), (3, 'Postanschrift', 20), (4, 'Intranet Nutzer', 502)",
            "insert into VereinBGB26(Organisation, Funktion) values (1, 1), (2, 3)",
            "insert into PERSON(ID, NachName, VorName, SterbeDatum, MitgliedArt) values "
            "(1, 'Aktuell', 'Anna', null, 0), (2, 'Beendet', 'Bernd', null, 0), "
            "(3, 'Kuenftig', 'Carla', null, 0), (4, 'Tot', 'Dieter', '2025-01-01', 0), "
            "(5, 'Intranet', 'Emil', null, 0), (6, 'Exintra', 'Frida', null, 0), "
            "(7, 'Fremd', 'Gustav', null, 0), (8, 'Zukunft', 'Hanna', null, 0), "
            "(9, 'Unverlinkt', 'Ingo', null, 0), (10, 'Beides', 'Jana', null, 0), "
            "(11, 'Unbekannt', 'Kurt', null, 0)",
            "insert into PERSON_VEREIN(Person_ID, Verein_ID) values (1, 1), (2, 1), (3, 1), "
            "(4, 1), (5, 1), (6, 1), (7, 2), (8, 1), (10, 1), (11, 1)",
            // FunktionsGeber_ID = club, FunktionsNehmer_ID = person
            "insert into FUNKTION_VERBINDUNG(ID, Funktion_ID, FunktionsGeber_ID, "
            "FunktionsNehmer_ID, Beginn, Ende) values "
            "(1, 1, 1, 1, '2020-01-01', null), "           // current § 26 BGB kind
            "(2, 3, 1, 2, '2020-01-01', '2026-06-15'), "   // ended today
            "(3, 3, 1, 3, '2020-01-01', '2027-01-01'), "   // ends in the future
            "(4, 3, 1, 4, '2020-01-01', null), "           // dead
            "(5, 502, 1, 5, '2020-01-01', null), "         // intranet user
            "(6, 502, 1, 6, '2019-01-01', '2020-12-31'), " // former intranet user
            "(7, 3, 2, 7, '2020-01-01', null), "           // another club's
            "(8, 1, 1, 8, '2020-01-01', '2027-01-01'), "   // § 26 BGB kind, future end
            "(9, 1, 1, 9, '2020-01-01', null), "           // § 26 BGB kind, not linked
            "(10, 1, 1, 10, '2020-01-01', null), (11, 3, 1, 10, '2021-01-01', null), "
            "(12, 3, 2, 10, '2022-01-01', null), " // also at the other club
            "(13, 99, 1, 11, '2020-01-01', null)"};
}
