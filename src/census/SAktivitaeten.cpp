/*
 * Connects the activities grid of census page C to the database. SetupSAktivGrid routes the grid's
 * append and remove actions to AddSAktiv and RemoveAktiv, and LoadSAktiv refills the grid for the
 * club keyed in PersDropList and the year AktuellesErfassungsJahr. AddSAktiv undoes the pending
 * new row on every outcome except Gelistet, and RemoveAktiv undoes the removal when the write
 * fails.
 */
#include "core/census/SAktivitaeten.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "census/SaktivitaetDlg.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/Label.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

// The club's sports activities of the census year, in the grid SeiteCAktivitaeten of census
// page C: ID is SAktivitaet.ID, Liste its name. The grid's append asks through SaktivitaetDlg
// and its remove takes the activity off the list; each writes the table and changes the grid
// row in the same step.

void ZelvorMain::SetupSAktivGrid() {
    EditGrid& grid = *SeiteCLayout->SeiteCAktivitaeten;
    grid.AddIndex(QStringLiteral("ID"));
    grid.AddColumn(QStringLiteral("Liste"), QStringLiteral("Liste der Sportaktivitäten im Verein"));
    grid.SetOptions(EditGrid::Appending | EditGrid::Removing);
    grid.ShowToolBar();
    // WhenInsertRow runs after the grid has opened a new row, so AddSAktiv must either fill that
    // row with Set or call CancelInsert.
    grid.WhenInsertRow = [this] { AddSAktiv(); };
    grid.WhenRemoveRow = [this] { RemoveAktiv(); };
}

void ZelvorMain::LoadSAktiv() {
    EditGrid& grid = *SeiteCLayout->SeiteCAktivitaeten;
    grid.Clear();
    for (const AktivitaetEintrag& a :
         VereinsAktivitaeten(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr))
        grid.Add({a.id, a.name});
}

void ZelvorMain::AddSAktiv() {
    EditGrid& grid = *SeiteCLayout->SeiteCAktivitaeten;
    const int verein = PersDropList->GetKey().toInt();
    SaktivitaetDlg dlg(verein, AktuellesErfassungsJahr, this);
    if (ModalRunner::Run(dlg) != QDialog::Accepted) {
        grid.CancelInsert();
        return;
    }
    // CurrAktivID 0 means no activity was chosen from the list, which leaves the typed name as the
    // only input.
    const AktivitaetWahl wahl{dlg.CurrAktivID, dlg.CurrAktiv->text(), dlg.GetData().toString()};
    AktivitaetErgebnis r;
    if (!TrySql(QStringLiteral("[ZelvorMain::AddSAktiv()"),
                [&] { r = AktivitaetHinzufuegen(verein, AktuellesErfassungsJahr, wahl); })) {
        grid.CancelInsert();
        return;
    }
    // Only Gelistet keeps the new row, filled with the stored id and name; the other outcomes end
    // at CancelInsert below.
    switch (r.art) {
    case AktivitaetErgebnis::Gelistet:
        grid.Set(QStringLiteral("ID"), r.id);
        grid.Set(QStringLiteral("Liste"), r.name);
        return;
    case AktivitaetErgebnis::SchonGelistet:
        Prompt::Information(QStringLiteral("Die Sportaktivität \"%1\" steht für %2 schon in der "
                                           "Liste des Vereins.")
                                .arg(r.name, QString::number(AktuellesErfassungsJahr)));
        break;
    // No message here; the dialog already refuses to close with neither a choice nor a name.
    case AktivitaetErgebnis::OhneName:
        break;
    }
    grid.CancelInsert();
}

void ZelvorMain::RemoveAktiv() {
    EditGrid& grid = *SeiteCLayout->SeiteCAktivitaeten;
    // Without a current row there is no id to delete, and the grid is left as it is.
    if (!grid.IsCursor())
        return;
    const int id = grid.Get(QStringLiteral("ID")).toInt();
    // A failed write brings the row back with CancelRemove; on success the grid's own removal
    // stands.
    if (!TrySql(QStringLiteral("[ZelvorMain::RemoveAktiv()"), [&] {
            AktivitaetEntfernen(PersDropList->GetKey().toInt(), id, AktuellesErfassungsJahr);
        }))
        grid.CancelRemove();
}
