/*
 * Census page A shows the whole club's members per birth year in one editable grid, together with
 * the whole-club and association totals. Setup connects the grid's insert, update and remove
 * events to handlers that pass the row's values to BestandEingaben. Once a change is stored, each
 * handler makes the census page reload through daten.LoadBestand, which refills this page through
 * Leeren, Zeigen and ErsteZeile, and then puts the cursor back. A refused insert or update shows
 * its message and undoes the row; a failed one keeps the row in editing.
 */
#include "census/BeSeiteA.h"

#include "app/layouts/WithSeiteALayout.h"
#include "census/BEDatenSeite.h"
#include "census/BeKontext.h"
#include "census/BestandGrid.h"
#include "core/census/BestandEingaben.h"
#include "ui/DialogFeedback.h"
#include "ui/DispAusr.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"
#include "ui/VereinAusgewaehlt.h"

BeSeiteA::BeSeiteA(QWidget* window, const BeKontext& k, BEDatenSeite& d)
    : kontext(k), daten(d), layout(new WithSeiteALayout(window)) {
    layout->hide();
}

void BeSeiteA::Setup() {
    // The birth-year editor stops at the year before kontext.jahr(): with 2024 there, the latest
    // birth year that can be typed is 2023.
    layout->JgEdit->setMax(kontext.jahr() - 1);
    // A count below 0 reads as no number, and is refused like an empty field.
    layout->MannEdit->setMin(0);
    layout->FrauEdit->setMin(0);
    // Both warnings stay hidden until AchtungZeigen shows them, which BeSeiteC::BestandCost does
    // when it counts members without an association.
    layout->AchtungLabel1->hide();
    layout->AchtungLabel2->hide();

    EditGrid& g = *layout->SeiteAGrid;
    // The ID stays null on a row that has not been stored yet, and EnableJgEdit relies on that.
    g.AddIndex("ID");
    g.AddColumn("NAME", QString());
    // Only the birth year and the two counts have editors; NAME and Bemerkung are for display
    // only.
    g.AddColumn("jahrgang", "Jahrgang").Edit(layout->JgEdit).AlignRight();
    g.AddColumn("aktiv_mann", "männlich").Edit(layout->MannEdit).AlignRight();
    g.AddColumn("aktiv_frau", "weiblich").Edit(layout->FrauEdit).AlignRight();
    g.AddColumn("Bemerkung", "Bemerkung").SetDisplay(DispAusr::Instance());
    g.SetOptions(EditGrid::AllOptions);
    g.ShowToolBar();
    // A new row and a row change both decide again whether the birth year may be edited.
    g.WhenCreateRow = [this] { EnableJgEdit(); };
    g.WhenInsertRow = [this] { InsertGesamt(); };
    g.WhenUpdateRow = [this] { UpdateGesamt(); };
    g.WhenRemoveRow = [this] { RemoveGesamt(); };
    // Storing a row reloads the census pages: typed input on them is asked about first.
    g.WhenAcceptRow = [this](bool) {
        return UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, daten.Bereiche());
    };
    g.WhenChangeRow = [this] { EnableJgEdit(); };
}

void BeSeiteA::Leeren() {
    layout->SeiteAGrid->Clear();
}

void BeSeiteA::Zeigen(const BestandSeiteA& seite) {
    EditGrid& a = *layout->SeiteAGrid;
    for (const BestandJahrgang& j : seite.jahrgaenge)
        a.Add(GesamtZeile(j));
    layout->GesamtMannLabel->setText(QString::number(seite.gesamt_m));
    layout->GesamtFrauLabel->setText(QString::number(seite.gesamt_f));
    // The sums are computed here rather than loaded: 12 men and 9 women show 21.
    layout->GesamtSummeLabel->setText(QString::number(seite.gesamt_m + seite.gesamt_f));
    layout->LfvMannLabel->setText(QString::number(seite.lfv_m));
    layout->LfvFrauLabel->setText(QString::number(seite.lfv_f));
    layout->LfvSummeLabel->setText(QString::number(seite.lfv_m + seite.lfv_f));
}

void BeSeiteA::ErsteZeile() {
    layout->SeiteAGrid->SetCursor(0);
}

void BeSeiteA::AchtungZeigen(bool achtung) {
    layout->AchtungLabel1->setVisible(achtung);
    layout->AchtungLabel2->setVisible(achtung);
}

void BeSeiteA::EnableJgEdit() {
    // A stored birth year cannot be changed, only that of a new row.
    layout->JgEdit->setReadOnly(!layout->SeiteAGrid->Get("ID").isNull());
}

void BeSeiteA::InsertGesamt() {
    EditGrid& g = *layout->SeiteAGrid;
    if (!VereinAusgewaehlt(kontext.gewaehlt())) {
        g.KeepEditing(); // nothing stored: the typed row stays in editing
        return;
    }
    DialogFeedback feedback;
    // The birth year and counts go as the grid's raw values, so BestandEingaben judges empty or
    // wrong fields itself; the update below passes the birth year through toInt.
    const BestandEingaben::Ergebnis e = BestandEingaben::InsertGesamt(
        feedback, kontext.verein(), kontext.jahr(), kontext.gesamtVerband(), g.Get("jahrgang"),
        g.Get("aktiv_mann"), g.Get("aktiv_frau"));
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        Prompt::Exclamation(e.meldung);
        // A refused row is dropped from the grid after its message.
        g.CancelInsert();
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen) {
        // Nothing was stored and the pages still show what is: the typed row stays in editing.
        g.KeepEditing();
        return;
    }
    // The row index is read before the reload, because LoadBestand empties and refills this grid.
    const int c = g.GetCursor();
    daten.LoadBestand();
    CursorZurueck(&g, c);
}

void BeSeiteA::UpdateGesamt() {
    EditGrid& g = *layout->SeiteAGrid;
    if (!VereinAusgewaehlt(kontext.gewaehlt())) {
        g.KeepEditing();
        return;
    }
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::UpdateGesamt(
        feedback, kontext.verein(), kontext.jahr(), kontext.gesamtVerband(),
        g.Get("jahrgang").toInt(), g.Get("aktiv_mann"), g.Get("aktiv_frau"));
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        Prompt::Exclamation(e.meldung);
        g.CancelUpdate();
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen) {
        g.KeepEditing(); // not stored: the edit stays in the row being edited
        return;
    }
    const int c = g.GetCursor();
    daten.LoadBestand();
    CursorZurueck(&g, c);
}

void BeSeiteA::RemoveGesamt() {
    EditGrid& g = *layout->SeiteAGrid;
    // Removing asks about unsaved input here, because a stored removal reloads the pages; for
    // insert and update, WhenAcceptRow asks that question.
    if (!UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, daten.Bereiche())) {
        g.CancelRemove();
        return;
    }
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::RemoveGesamt(
        feedback, kontext.verein(), kontext.jahr(), g.Get("jahrgang").toInt());
    // A refused or failed removal shows no message here; the row is only put back.
    if (e.art != BestandEingaben::Ergebnis::Gespeichert) {
        g.CancelRemove(); // nothing was removed: the row stays
        return;
    }
    const int c = g.GetCursor();
    daten.LoadBestand();
    // The cursor goes to the row above the removed one, so removing the row at index 3 puts it
    // back at index 2.
    CursorZurueck(&g, c - 1);
}
