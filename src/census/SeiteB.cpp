/*
 * Drives census page B, where the upper grid lists the club's totals per birth year and the lower
 * grid breaks the selected year down by state sport association. Moving the upper cursor rebuilds
 * the lower grid: one row per association, then a blank separator and a difference row (both with
 * ID -1). The insert list is then refilled with the associations that still lack a row for that
 * year. Edits, removals and inserts are handed to BestandEingaben, whose result is Abgelehnt
 * (rejected), Fehlgeschlagen (failed) or otherwise accepted. After an accepted write, LoadBestand
 * reloads the census and CursorZurueck puts the cursor back where it was.
 */
#include "app/ZelvorMain.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "census/BestandGrid.h"
#include "core/census/BestandEingaben.h"
#include "core/census/BestandSeiten.h"
#include "core/census/BestandStorage.h"
#include "ui/Button.h"
#include "ui/DispAusr.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/HelpTopics.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/RichTextCtrl.h"
#include "ui/SqlFailure.h"

// Census page B: the members of each birth year in the state sport associations of the club.
// No association count may exceed the whole club's count of its birth year.

void ZelvorMain::SetupSeiteBPage() {
    // The notice on the membership in the state sport associations.
    SeiteBLayout->LFVRichText->setHtml(GetTopic(QStringLiteral("Zelvor/app/LFV$de-de")).text);
    // A lower bound of 0 keeps the in-grid editors from entering negative member counts.
    SeiteBLayout->MannEdit->setMin(0);
    SeiteBLayout->FrauEdit->setMin(0);

    // SetOptions({}) leaves the totals grid read-only, so its rows change only through reloads.
    EditGrid& g = *SeiteBLayout->GesamtGrid;
    g.AddIndex("ID");
    g.AddColumn("NAME", QString());
    g.AddColumn("jahrgang", "Jahrgang").AlignRight();
    g.AddColumn("aktiv_mann", "männlich").AlignRight();
    g.AddColumn("aktiv_frau", "weiblich").AlignRight();
    g.AddColumn("Bemerkung", "Bemerkung").SetDisplay(DispAusr::Instance());
    g.SetOptions({});
    // Every cursor move in the totals grid rebuilds the association grid for the newly selected
    // birth year.
    g.WhenChangeRow = [this] { ChangeBJahrgang(); };

    EditGrid& fv = *SeiteBLayout->FachverbandGrid;
    fv.AddIndex("ID");
    fv.AddColumn("NAME", "Landesfachverband", 250);
    fv.AddColumn("jahrgang", "Jahrgang", 75).AlignRight();
    // The spin controls MannEdit and FrauEdit become the in-place editors of the two count
    // columns, so only these columns can be edited.
    fv.AddColumn("aktiv_mann", "männlich", 75).Edit(SeiteBLayout->MannEdit).AlignRight();
    fv.AddColumn("aktiv_frau", "weiblich", 75).Edit(SeiteBLayout->FrauEdit).AlignRight();
    fv.SetOptions(EditGrid::Editing | EditGrid::Removing | EditGrid::Accepting |
                  EditGrid::Canceling);
    fv.ShowToolBar();
    // An accepted edit, a removal or a row change is routed to UpdateFV, RemoveFV or ChangeFV,
    // which check and write the change.
    fv.WhenUpdateRow = [this] { UpdateFV(); };
    fv.WhenRemoveRow = [this] { RemoveFV(); };
    fv.WhenChangeRow = [this] { ChangeFV(); };

    // Inserting uses the separate spin controls MannInsert and FrauInsert and the association
    // list, not a grid row.
    connect(SeiteBLayout->FvInsert, &Button::action, this, &ZelvorMain::InsertFV);
}

void ZelvorMain::ChangeBJahrgang() {
    EditGrid& gesamt = *SeiteBLayout->GesamtGrid;
    // With no year rows, the association grid keeps whatever it showed before.
    if (gesamt.IsEmpty())
        return;
    const int j = gesamt.Get("jahrgang").toInt();
    EditGrid& fv = *SeiteBLayout->FachverbandGrid;
    // The grid is cleared before the read. If TrySql fails, rows stays empty and only the
    // difference row is added, showing the full totals.
    fv.Clear();
    int sum_m = 0, sum_f = 0;
    QList<BestandVerbandZeile> rows;
    TrySql("[ZelvorMain::ChangeBJahrgang()", [&] {
        rows = BestandStorage::JahrgangVerbaendeLesen(PersDropList->GetKey().toInt(),
                                                      AktuellesErfassungsJahr, j);
    });
    for (const BestandVerbandZeile& r : rows) {
        fv.Add({r.ID, r.NAME, r.jahrgang, r.aktiv_mann, r.aktiv_frau});
        sum_m += r.aktiv_mann;
        sum_f += r.aktiv_frau;
    }
    // The separator is added only when there are association rows, so an empty year shows just the
    // difference row.
    if (!rows.isEmpty())
        fv.Add({-1, QString(), QString(), QString(), QString()});
    // Totals minus the sum over associations, e.g. totals 10 male / 8 female with associations at
    // 6+3 male and 4+0 female gives 1 and 4. A negative value shows an association sum above the
    // whole club's count.
    fv.Add({-1, "Differenz zu Gesamt", QString(), gesamt.Get("aktiv_mann").toInt() - sum_m,
            gesamt.Get("aktiv_frau").toInt() - sum_f});
    SeiteBLayout->JgLabel->setText(QString::number(j));
    // The insert counts are reset to 0 for each new year.
    SeiteBLayout->MannInsert->setValue(0);
    SeiteBLayout->FrauInsert->setValue(0);
    // LoadJgFV must run after the grid is filled, because it reads the grid's NAME column to
    // decide what to offer.
    LoadJgFV();
}

void ZelvorMain::LoadJgFV() {
    DropList& liste = *SeiteBLayout->VerbandListe;
    liste.Clear();
    const EditGrid& fv = *SeiteBLayout->FachverbandGrid;
    for (const VereinVerband& v : VereinVerbaendeLesen(PersDropList->GetKey().toInt())) {
        // Associations with a row for this birth year are not offered (known by their long
        // name; the last grid row is the difference row).
        bool hatZeile = false;
        // The condition r + 1 < count stops before the last row, so the difference row is never
        // compared; the loop ends at the first match.
        for (int r = 0; r + 1 < fv.GetRowCount() && !hatZeile; ++r)
            hatZeile = fv.Get(r, "NAME").toString() == v.LANG_NAME;
        if (!hatZeile)
            liste.Add(v.ID, v.NAME + "(" + v.LANG_NAME + ")");
    }
    // The first remaining association is preselected. An empty list is left without a selection.
    if (liste.GetCount() > 0)
        liste.SetIndex(0);
}

void ZelvorMain::ChangeFV() {
    // Only association rows can be edited, not the separator and the difference row.
    const bool verband = SeiteBLayout->FachverbandGrid->Get("ID").toInt() > 0;
    // Read-only editors on the ID -1 rows keep the separator and the difference row from being
    // edited.
    SeiteBLayout->MannEdit->setReadOnly(!verband);
    SeiteBLayout->FrauEdit->setReadOnly(!verband);
}

void ZelvorMain::UpdateFV() {
    EditGrid& fv = *SeiteBLayout->FachverbandGrid;
    const EditGrid& gesamt = *SeiteBLayout->GesamtGrid;
    DialogFeedback feedback;
    // The check gets the edited cells as raw values plus the current year's totals, so
    // BestandEingaben can enforce that no association exceeds the club's count.
    const BestandEingaben::Ergebnis e =
        BestandEingaben::UpdateFV(feedback, PersDropList->GetKey().toInt(), AktuellesErfassungsJahr,
                                  fv.Get("ID").toInt(), fv.Get("aktiv_mann"), fv.Get("aktiv_frau"),
                                  {gesamt.Get("jahrgang").toInt(), gesamt.Get("aktiv_mann").toInt(),
                                   gesamt.Get("aktiv_frau").toInt()});
    // On rejection the grid edit is rolled back; a message is shown only when one is given.
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        fv.CancelUpdate();
        if (!e.meldung.isEmpty())
            Prompt::Exclamation(e.meldung);
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen)
        return;        // the grid keeps the edit until the next reload
    fv.CancelUpdate(); // the database is the source
    // The association grid's cursor is saved before LoadBestand rebuilds the grids and is restored
    // afterwards.
    const int c = fv.GetCursor();
    LoadBestand();
    CursorZurueck(&fv, c);
}

void ZelvorMain::RemoveFV() {
    EditGrid& fv = *SeiteBLayout->FachverbandGrid;
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e =
        BestandEingaben::RemoveFV(feedback, AktuellesErfassungsJahr, fv.Get("ID").toInt());
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        // On rejection CancelRemove brings the row back into the grid.
        fv.CancelRemove();
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen)
        return;
    // On acceptance the grid-side removal is also undone, because the reload rebuilds the rows
    // from the database.
    fv.CancelRemove();
    EditGrid* gesamt = SeiteBLayout->GesamtGrid;
    // Here the totals grid's cursor is restored, which by WhenChangeRow rebuilds the association
    // grid for the same year.
    const int c = gesamt->GetCursor();
    LoadBestand();
    CursorZurueck(gesamt, c);
}

void ZelvorMain::InsertFV() {
    EditGrid* gesamt = SeiteBLayout->GesamtGrid;
    std::optional<BestandEingaben::GesamtJahrgang> jahrgang;
    // With no current totals row, jahrgang stays empty and BestandEingaben decides how to treat
    // the insert.
    if (gesamt->GetCurrentRow() >= 0)
        jahrgang = BestandEingaben::GesamtJahrgang{gesamt->Get("jahrgang").toInt(),
                                                   gesamt->Get("aktiv_mann").toInt(),
                                                   gesamt->Get("aktiv_frau").toInt()};
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::InsertFV(
        feedback, PersDropList->GetKey().toInt(), AktuellesErfassungsJahr,
        SeiteBLayout->MannInsert->value(), SeiteBLayout->FrauInsert->value(), jahrgang,
        SeiteBLayout->VerbandListe->GetKey());
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        // A rejection always shows its message and skips the reload.
        Prompt::Exclamation(e.meldung);
        return;
    }
    // Also after a failed write: the reload shows what the database holds.
    const int c = gesamt->GetCursor();
    // The totals grid's cursor is restored after the reload, so the same birth year's associations
    // are shown again.
    LoadBestand();
    CursorZurueck(gesamt, c);
}
