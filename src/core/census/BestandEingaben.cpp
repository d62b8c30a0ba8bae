/*
 * Checks the census page inputs and then writes them through BestandStorage, reporting the outcome
 * as an Ergebnis. Input refused before any write gives Abgelehnt with a German message; otherwise
 * feedback.Try runs the writes and gives Gespeichert or Fehlgeschlagen. Whole-club rows of page A
 * need a birth year and both counts. Association rows of page B need counts that are numbers and
 * do not exceed the whole-club counts of their birth year.
 */
#include "core/census/BestandEingaben.h"

#include "core/Feedback.h"
#include "core/census/BestandStorage.h"

namespace BestandEingaben {

namespace {
const char* const zahlenFehlen =
    "Man muss den Jahrgang, Zahl der Mitglieder männlich, weiblich eingeben!";
const char* const zuGross = "Die Mitgliederzahl im Landesfachverband ist größer als die "
                            "Gesamtmitgliederzahl!\r\nBitte  ändern Sie die Daten erst auf der "
                            "Seite A";
const char* const keineZahl = "Geben Sie bitte Migliederzahl (maenlich, weiblich) ein!";

// Null and an empty string both count as missing; "0" is an entry.
bool istLeer(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

Ergebnis abgelehnt(const QString& meldung = QString()) {
    return {Ergebnis::Abgelehnt, meldung};
}

// Runs the writes of a command; a failure is reported under the command's tag.
template <class Write> Ergebnis schreiben(Feedback& feedback, const QString& tag, Write&& write) {
    // Try reports a failure itself, so Fehlgeschlagen carries no message of its own.
    return feedback.Try(tag, std::forward<Write>(write)) ? Ergebnis{Ergebnis::Gespeichert, {}}
                                                         : Ergebnis{Ergebnis::Fehlgeschlagen, {}};
}
} // namespace

// -1 marks a null or non-integer value ("abc" gives -1, "7" gives 7); an entered negative number
// also fails the callers' checks for below 0.
int Zahl(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !ok ? -1 : n;
}

Ergebnis InsertGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                      const QVariant& jahrgang, const QVariant& aktiv_mann,
                      const QVariant& aktiv_frau) {
    if (istLeer(jahrgang) || istLeer(aktiv_mann) || istLeer(aktiv_frau))
        return abgelehnt(zahlenFehlen);
    // A birth year that is not a number converts to 0.
    const int j = jahrgang.toInt();
    bool vorhanden = false;
    // The duplicate check runs inside Try so that a failed read is reported like a failed write;
    // when the year exists, nothing is written.
    const Ergebnis e = schreiben(feedback, QStringLiteral("[ZelvorMain::InsertGesamt()"), [&] {
        vorhanden = BestandStorage::HatGesamtJahrgang(Verein_ID, ErfassungsJahr, j);
        if (vorhanden)
            return;
        BestandStorage::GesamtVerbandPruefen(GesamtVerbandID);
        BestandStorage::InsertBestand(Verein_ID, ErfassungsJahr, GesamtVerbandID, j,
                                      aktiv_mann.toInt(), aktiv_frau.toInt());
    });
    // The Gespeichert from Try is replaced by a refusal when the birth year was already stored.
    if (vorhanden)
        return abgelehnt("Den Jahrgang " + QString::number(j) + " gibt es schon in der Datenbank");
    return e;
}

Ergebnis UpdateGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                      int jahrgang, const QVariant& aktiv_mann, const QVariant& aktiv_frau) {
    if (istLeer(aktiv_mann) || istLeer(aktiv_frau))
        return abgelehnt(zahlenFehlen);
    // The counts are only checked for presence; text that is not a number is stored as 0.
    return schreiben(feedback, QStringLiteral("[ZelvorMain::UpdateGesamt()"), [&] {
        BestandStorage::GesamtAendern(Verein_ID, ErfassungsJahr, GesamtVerbandID, jahrgang,
                                      aktiv_mann.toInt(), aktiv_frau.toInt());
    });
}

Ergebnis RemoveGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int jahrgang) {
    return schreiben(feedback, QStringLiteral("[ZelvorMain::RemoveGesamt()"), [&] {
        BestandStorage::JahrgangLoeschen(Verein_ID, ErfassungsJahr, jahrgang);
    });
}

Ergebnis UpdateFV(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int ID,
                  const QVariant& aktiv_mann, const QVariant& aktiv_frau,
                  const GesamtJahrgang& gesamt) {
    // No association row is selected: refused without a message.
    if (ID <= 0)
        return abgelehnt();
    const int m = Zahl(aktiv_mann), f = Zahl(aktiv_frau);
    if (m < 0 || f < 0)
        return abgelehnt(keineZahl);
    // Example: a birth year with 10 men on page A refuses 11 men for one association.
    if (m > gesamt.aktiv_mann || f > gesamt.aktiv_frau)
        return abgelehnt(zuGross);
    return schreiben(feedback, QStringLiteral("[ZelvorMain::UpdateFV()"), [&] {
        // Both counts at 0 delete the row instead of storing a row of zeros.
        if (m == 0 && f == 0)
            BestandStorage::ZeileLoeschen(ID, ErfassungsJahr);
        else
            BestandStorage::ZeileAendern(ID, Verein_ID, ErfassungsJahr, m, f);
    });
}

Ergebnis RemoveFV(Feedback& feedback, int ErfassungsJahr, int ID) {
    if (ID <= 0)
        return abgelehnt();
    return schreiben(feedback, QStringLiteral("[ZelvorMain::RemoveFV()"),
                     [&] { BestandStorage::ZeileLoeschen(ID, ErfassungsJahr); });
}

Ergebnis InsertFV(Feedback& feedback, int Verein_ID, int ErfassungsJahr, const QVariant& aktiv_mann,
                  const QVariant& aktiv_frau, const std::optional<GesamtJahrgang>& gesamt,
                  const QVariant& Verband) {
    const int m = Zahl(aktiv_mann), f = Zahl(aktiv_frau);
    // A new row needs at least one count above 0, unlike UpdateFV, where 0 and 0 delete the row.
    if (m < 0 || f < 0 || (m == 0 && f == 0))
        return abgelehnt(keineZahl);
    // Without a birth year on page A there is nothing to assign.
    if (!gesamt)
        return abgelehnt(QStringLiteral("Kein Jahrgang wurde ausgewählt!"));
    if (m > gesamt->aktiv_mann || f > gesamt->aktiv_frau)
        return abgelehnt(zuGross);
    // Checked after the counts, so missing numbers are reported before a missing association.
    if (Verband.isNull() || Verband.toInt() <= 0)
        return abgelehnt(QStringLiteral("Kein Fachverband wurde asugewählt!"));
    return schreiben(feedback, QStringLiteral("[ZelvorMain::InsertFV()"), [&] {
        // The row takes the birth year of the selected page A row, not one entered here.
        BestandStorage::InsertBestand(Verein_ID, ErfassungsJahr, Verband.toInt(), gesamt->jahrgang,
                                      m, f);
    });
}

} // namespace BestandEingaben
