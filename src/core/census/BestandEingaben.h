#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class Feedback;

// The rules of the census pages A and B: what the user typed on a page is checked and
// written to the club's census of the year (core/census/BestandStorage). A refusal comes back
// with the message for the user; a failed write is reported to the feedback under the tag of
// the page's command ("[ZelvorMain::UpdateGesamt() <engine text>]") and nothing more is
// written. The page shows the message, refuses or keeps the grid's change and reloads.
namespace BestandEingaben {

struct Ergebnis {
    enum Art {
        Gespeichert,    // written: the page reloads
        Abgelehnt,      // refused, nothing written: the page shows `meldung` (when not empty)
        Fehlgeschlagen, // a write failed and has been reported
    };
    Art art = Gespeichert;
    QString meldung;
};

// A count from a field or a cell: its number, or -1 when it holds none.
int Zahl(const QVariant& v);

// Page A: a new whole-club birth year with its counts (cells as the grid holds them; an empty
// cell refuses it, as does a birth year the club already has in the year).
Ergebnis InsertGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                      const QVariant& jahrgang, const QVariant& aktiv_mann,
                      const QVariant& aktiv_frau);
// Page A: new counts of a stored birth year (an emptied cell refuses them); 0 and 0 delete it.
// Association counts above the new totals are lowered to them.
Ergebnis UpdateGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                      int jahrgang, const QVariant& aktiv_mann, const QVariant& aktiv_frau);
// Page A: a birth year removed, with its association rows.
Ergebnis RemoveGesamt(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int jahrgang);

// The birth year chosen on page B with its whole-club counts.
struct GesamtJahrgang {
    int jahrgang = 0;
    int aktiv_mann = 0;
    int aktiv_frau = 0;
};

// Page B: new counts of the association row `ID` (0 and 0 delete it). Rows without an id of
// their own (ID <= 0: the separator and the difference row) are refused without a message.
Ergebnis UpdateFV(Feedback& feedback, int Verein_ID, int ErfassungsJahr, int ID,
                  const QVariant& aktiv_mann, const QVariant& aktiv_frau,
                  const GesamtJahrgang& gesamt);
// Page B: the association row `ID` removed (refused without a message for ID <= 0).
Ergebnis RemoveFV(Feedback& feedback, int ErfassungsJahr, int ID);
// Page B: a new association row of the chosen birth year (none chosen: nullopt) for the
// association `Verband` (the drop list's key, Null when nothing is chosen).
Ergebnis InsertFV(Feedback& feedback, int Verein_ID, int ErfassungsJahr, const QVariant& aktiv_mann,
                  const QVariant& aktiv_frau, const std::optional<GesamtJahrgang>& gesamt,
                  const QVariant& Verband);

} // namespace BestandEingaben
