#include "core/census/Abteilungen.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"

#include <QLabel>

// The departments page "Abteilungen": the selected club's departments in AbteilungenGrid,
// added, renamed and removed there; it also fills the department filter of the member page.

void ZelvorMain::SetupAbteilungenPage() {
    EditGrid& grid = *AbteilungenLayout->AbteilungenGrid;
    grid.AddIndex("ID");
    grid.AddColumn("NAME", "Abteilung").Edit(AbteilungenLayout->AbteilEdit);
    grid.SetOptions(EditGrid::AllOptions);
    grid.ShowToolBar();
    grid.WhenInsertRow = [this] { InsertAbteilung(); };
    grid.WhenUpdateRow = [this] { UpdateAbteilung(); };
    grid.WhenRemoveRow = [this] { RemoveAbteilung(); };
    grid.WhenChangeRow = [this] { LoadAbteilMitglieder(); };
}

void ZelvorMain::LoadAbteilungen() {
    EditGrid& grid = *AbteilungenLayout->AbteilungenGrid;
    DropList& filter = *MitgliederPage().Layout().AbtList;
    AbtMitgliederGeladen = false;
    grid.Clear();
    filter.Clear();
    filter.Add(0, QStringLiteral("Alle"));
    for (const census::Abteilung& a : census::LeseAbteilungen(PersDropList->GetKey().toInt())) {
        grid.Add({a.id, a.NAME});
        filter.Add(a.id, a.NAME.toString());
    }
    if (!grid.IsEmpty())
        grid.SetCursor(0); // shows the first department's members
    filter.SetKey(0);      // runs no action: the member list stays as it is
}

void ZelvorMain::InsertAbteilung() {
    EditGrid& grid = *AbteilungenLayout->AbteilungenGrid;
    const int verein = PersDropList->GetKey().toInt();
    qint64 id = 0;
    if (TrySql(QStringLiteral("[ ZelvorMain::InsertAbteilung()"),
               [&] { id = census::InsertAbteilung(verein, grid.Get("NAME")); })) {
        grid.Set("ID", id);
        LoadAbteilungen();
        LoadAbteilMitglieder();
    } else {
        grid.CancelInsert();
    }
    ChangeVerband();
}

void ZelvorMain::UpdateAbteilung() {
    EditGrid& grid = *AbteilungenLayout->AbteilungenGrid;
    if (grid.IsEmpty())
        return;
    const qint64 id = grid.Get("ID").toLongLong();
    if (!TrySql(QStringLiteral("[ZelvorMain::UpdateAbteilung()"),
                [&] { census::RenameAbteilung(id, grid.Get("NAME")); })) {
        grid.CancelUpdate();
        return;
    }
    // The members' department texts now carry the new name: the member list shows them, so
    // that a member saved from it does not bring the old name back.
    LoadMitglieder();
}

void ZelvorMain::RemoveAbteilung() {
    EditGrid& grid = *AbteilungenLayout->AbteilungenGrid;
    if (grid.IsEmpty())
        return;
    const int verein = PersDropList->GetKey().toInt();
    const qint64 id = grid.Get("ID").toLongLong();
    const QString name = grid.Get("NAME").toString();
    {
        WithProgressDialog progress;
        CtrlLayoutProgress(progress, QStringLiteral("Alle Mitglieder löschen"));
        progress.StatusTxt->setText("Alle Mitglieder aus der " + name + " Abteilung löschen");
        progress.OpenMain();
        TrySql(QStringLiteral("[ZelvorMain::RemoveAbteilung()"), [&] {
            census::RemoveAbteilung(
                verein, id, [&](int i, int n) { progress.Step(i, n); },
                [](const QString& text) {
                    ShowSqlFailure(QStringLiteral("[ZelvorMain::UpdatePersonAbteilungen()"),
                                   SqlExc(text));
                });
        });
    }
    LoadMitglieder();
    ChangeVerband();
}
