#include "census/AbteilungenSeite.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

#include <QLabel>

AbteilungenSeite::AbteilungenSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                                   Nachbarn nachbarn)
    : verein(std::move(gewaehlt)), nachbarn(std::move(nachbarn)),
      layout(new WithAbteilungenLayout(window)) {
    layout->hide();
}

int AbteilungenSeite::club() const {
    return verein().value_or(0);
}

void AbteilungenSeite::Setup() {
    EditGrid& grid = *layout->AbteilungenGrid;
    grid.AddIndex("ID");
    // A department is known by its name (the members' department texts name it): a row without
    // one is not stored and stays in editing with what was typed.
    grid.AddColumn("NAME", "Abteilung")
        .Edit(layout->AbteilEdit)
        .Required(QStringLiteral("Bitte geben Sie einen Namen für die Abteilung ein. Eine "
                                 "Abteilung ohne Namen wird nicht gespeichert."));
    grid.SetOptions(EditGrid::AllOptions);
    grid.ShowToolBar();
    grid.WhenInsertRow = [this] { InsertAbteilung(); };
    grid.WhenUpdateRow = [this] { UpdateAbteilung(); };
    grid.WhenRemoveRow = [this] { RemoveAbteilung(); };
    // A renamed department reloads the member list: a member row being edited there is asked
    // about first.
    grid.WhenAcceptRow = [this](bool neu) {
        return neu || UnsavedInput::MayGoOn(nachbarn.eingabenVerwerfen, nachbarn.mitgliederListe);
    };
    grid.WhenChangeRow = [this] { nachbarn.mitglieder().LoadAbteilMitglieder(); };
}

void AbteilungenSeite::LoadAbteilungen() {
    EditGrid& grid = *layout->AbteilungenGrid;
    DropList& filter = nachbarn.abteilungsFilter();
    nachbarn.mitglieder().AbteilungenNeuGeladen();
    grid.Clear();
    filter.Clear();
    filter.Add(0, QStringLiteral("Alle"));
    for (const census::Abteilung& a : census::LeseAbteilungen(club())) {
        grid.Add({a.id, a.NAME});
        filter.Add(a.id, a.NAME.toString());
    }
    if (!grid.IsEmpty())
        grid.SetCursor(0); // shows the first department's members
    filter.SetKey(0);      // runs no action: the member list stays as it is
}

std::optional<census::Abteilung> AbteilungenSeite::AktuelleAbteilung() const {
    const EditGrid& grid = *layout->AbteilungenGrid;
    if (grid.IsEmpty())
        return std::nullopt;
    return census::Abteilung{grid.Get("ID").toLongLong(), grid.Get("NAME")};
}

void AbteilungenSeite::InsertAbteilung() {
    EditGrid& grid = *layout->AbteilungenGrid;
    const std::optional<int> gewaehlt = verein();
    qint64 id = 0;
    if (VereinAusgewaehlt(gewaehlt) &&
        TrySql(QStringLiteral("[ ZelvorMain::InsertAbteilung()"),
               [&] { id = census::InsertAbteilung(*gewaehlt, grid.Get("NAME")); })) {
        grid.Set("ID", id);
        LoadAbteilungen();
        Waehle(id);
        nachbarn.verbaende().ChangeVerband();
    } else {
        grid.KeepEditing(); // not stored: the typed row stays in editing
    }
}

void AbteilungenSeite::UpdateAbteilung() {
    EditGrid& grid = *layout->AbteilungenGrid;
    if (grid.IsEmpty())
        return;
    const qint64 id = grid.Get("ID").toLongLong();
    if (!TrySql(QStringLiteral("[ZelvorMain::UpdateAbteilung()"),
                [&] { census::RenameAbteilung(id, grid.Get("NAME")); })) {
        grid.KeepEditing();
        return;
    }
    // The members' department texts now carry the new name: the member list shows them, so
    // that a member saved from it does not bring the old name back.
    nachbarn.loadMitglieder();
    Waehle(id);
}

void AbteilungenSeite::Waehle(qint64 id) {
    EditGrid& grid = *layout->AbteilungenGrid;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.Get(row, "ID").toLongLong() == id) {
            if (grid.GetCursor() == row)
                nachbarn.mitglieder().LoadAbteilMitglieder();
            else
                grid.SetCursor(row); // shows its members
            return;
        }
}

void AbteilungenSeite::RemoveAbteilung() {
    EditGrid& grid = *layout->AbteilungenGrid;
    if (grid.IsEmpty())
        return;
    // The member list is read again afterwards: a member row being edited there goes first,
    // or the department stays.
    if (!UnsavedInput::MayGoOn(nachbarn.eingabenVerwerfen, nachbarn.mitgliederListe)) {
        grid.CancelRemove();
        return;
    }
    const int verein = club();
    const qint64 id = grid.Get("ID").toLongLong();
    const QString name = grid.Get("NAME").toString();
    bool entfernt = false;
    {
        WithProgressDialog progress;
        CtrlLayoutProgress(progress, QStringLiteral("Alle Mitglieder löschen"));
        progress.StatusTxt->setText("Alle Mitglieder aus der " + name + " Abteilung löschen");
        progress.OpenMain();
        entfernt = TrySql(QStringLiteral("[ZelvorMain::RemoveAbteilung()"), [&] {
            census::RemoveAbteilung(verein, id, [&](int i, int n) { progress.Step(i, n); });
        });
    }
    if (!entfernt) {
        grid.CancelRemove(); // nothing was removed: the pages show what is stored
        return;
    }
    nachbarn.loadMitglieder();
    nachbarn.verbaende().ChangeVerband();
}
