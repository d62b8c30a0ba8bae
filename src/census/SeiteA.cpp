#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "census/BestandGrid.h"
#include "core/census/BestandEingaben.h"
#include "core/census/BestandStorage.h"
#include "ui/DispAusr.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"

// Census page A: the whole club's members per birth year, the whole-club and association
// totals, and the warning sign on birth years whose members are not all in associations.

void ZelvorMain::SetupSeiteAPage() {
    SeiteALayout->JgEdit->setMax(AktuellesErfassungsJahr - 1);
    // A count below 0 reads as no number, and is refused like an empty field.
    SeiteALayout->MannEdit->setMin(0);
    SeiteALayout->FrauEdit->setMin(0);
    SeiteALayout->AchtungLabel1->hide();
    SeiteALayout->AchtungLabel2->hide();

    EditGrid& g = *SeiteALayout->SeiteAGrid;
    g.AddIndex("ID");
    g.AddColumn("NAME", QString());
    g.AddColumn("jahrgang", "Jahrgang").Edit(SeiteALayout->JgEdit).AlignRight();
    g.AddColumn("aktiv_mann", "männlich").Edit(SeiteALayout->MannEdit).AlignRight();
    g.AddColumn("aktiv_frau", "weiblich").Edit(SeiteALayout->FrauEdit).AlignRight();
    g.AddColumn("Bemerkung", "Bemerkung").SetDisplay(DispAusr::Instance());
    g.SetOptions(EditGrid::AllOptions);
    g.ShowToolBar();
    g.WhenCreateRow = [this] { EnableJgEdit(); };
    g.WhenInsertRow = [this] { InsertGesamt(); };
    g.WhenUpdateRow = [this] { UpdateGesamt(); };
    g.WhenRemoveRow = [this] { RemoveGesamt(); };
    g.WhenChangeRow = [this] { EnableJgEdit(); };
}

void ZelvorMain::LoadBestand() {
    EditGrid* a = SeiteALayout->SeiteAGrid;
    EditGrid* gesamt = SeiteBLayout->GesamtGrid;
    a->Clear();
    gesamt->Clear();
    SeiteBLayout->FachverbandGrid->Clear();
    BestandJahrgangListe.clear();
    BEDatenLayout->ErfassungsJahrLabel->setText(QString::number(AktuellesErfassungsJahr));

    BestandSeiteA seite;
    TrySql("[ZelvorMain::LoadBestand()", [&] {
        seite =
            BestandStorage::SeiteALesen(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr);
    });
    for (const BestandJahrgang& j : seite.jahrgaenge) {
        // Bemerkung: empty (the warning sign) unless the associations cover the birth year.
        const QVariant bemerkung = j.ohneVerband() ? QVariant(QString()) : QVariant(1);
        const QVariantList row{j.ID, "Gesamt", j.jahrgang, j.gesamt_m, j.gesamt_f, bemerkung};
        a->Add(row);
        gesamt->Add(row);
        BestandJahrgangListe << j;
    }
    SeiteALayout->GesamtMannLabel->setText(QString::number(seite.gesamt_m));
    SeiteALayout->GesamtFrauLabel->setText(QString::number(seite.gesamt_f));
    SeiteALayout->GesamtSummeLabel->setText(QString::number(seite.gesamt_m + seite.gesamt_f));
    SeiteALayout->LfvMannLabel->setText(QString::number(seite.lfv_m));
    SeiteALayout->LfvFrauLabel->setText(QString::number(seite.lfv_f));
    SeiteALayout->LfvSummeLabel->setText(QString::number(seite.lfv_m + seite.lfv_f));

    if (!a->IsEmpty()) {
        // As a user's choice: the birth-year editor and page B follow the first birth year.
        a->SetCursor(0);
        gesamt->SetCursor(0);
    }
    BestandCost();
    ShowBestandReport();
}

void ZelvorMain::EnableJgEdit() {
    // A stored birth year cannot be changed, only that of a new row.
    SeiteALayout->JgEdit->setReadOnly(!SeiteALayout->SeiteAGrid->Get("ID").isNull());
}

void ZelvorMain::InsertGesamt() {
    EditGrid& g = *SeiteALayout->SeiteAGrid;
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::InsertGesamt(
        feedback, PersDropList->GetKey().toInt(), AktuellesErfassungsJahr, GesamtVerbandID,
        g.Get("jahrgang"), g.Get("aktiv_mann"), g.Get("aktiv_frau"));
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        Prompt::Exclamation(e.meldung);
        g.CancelInsert();
        return;
    }
    // Also after a failed write: the reload shows what the database holds.
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c);
}

void ZelvorMain::UpdateGesamt() {
    EditGrid& g = *SeiteALayout->SeiteAGrid;
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::UpdateGesamt(
        feedback, PersDropList->GetKey().toInt(), AktuellesErfassungsJahr, GesamtVerbandID,
        g.Get("jahrgang").toInt(), g.Get("aktiv_mann"), g.Get("aktiv_frau"));
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        Prompt::Exclamation(e.meldung);
        g.CancelUpdate();
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen)
        return; // the grid keeps the edit until the next reload
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c);
}

void ZelvorMain::RemoveGesamt() {
    EditGrid& g = *SeiteALayout->SeiteAGrid;
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e =
        BestandEingaben::RemoveGesamt(feedback, PersDropList->GetKey().toInt(),
                                      AktuellesErfassungsJahr, g.Get("jahrgang").toInt());
    if (e.art != BestandEingaben::Ergebnis::Gespeichert)
        return;
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c - 1);
}
