/*
 * Census page C shows read-only grids with the members of each birth year that have no state sport
 * association and the extra cost computed for them. It also keeps the club's list of sports
 * activities for the census year. BestandCost derives both cost grids from the birth years held in
 * the context and tells page A whether to show its warning. LoadSAktiv fills the activity grid
 * from the database. Appending an activity runs SaktivitaetDlg and stores the choice, and removing
 * one deletes it; if either database step fails, the grid's row change is undone.
 */
#include "census/BeSeiteC.h"

#include "app/layouts/WithSeiteCLayout.h"
#include "census/BeKontext.h"
#include "census/BeSeiteA.h"
#include "census/SaktivitaetDlg.h"
#include "core/census/BestandSeiten.h"
#include "core/census/SAktivitaeten.h"
#include "ui/EditGrid.h"
#include "ui/Label.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

BeSeiteC::BeSeiteC(QWidget* window, const BeKontext& k, BeSeiteA& a)
    : fenster(window), kontext(k), seiteA(a), layout(new WithSeiteCLayout(window)) {
    layout->hide();
}

void BeSeiteC::Setup() {
    EditGrid& m = *layout->SeiteCMitglieder;
    m.AddIndex("ID");
    m.AddColumn("jahrgang", "Jahrgang").AlignRight();
    m.AddColumn("aktiv_mann", "männlich").AlignRight();
    m.AddColumn("aktiv_frau", "weiblich").AlignRight();
    // With no options set, this grid cannot be edited; only BestandCost fills it.
    m.SetOptions({});

    EditGrid& r = *layout->SeiteCRechnung; // no index column
    r.AddColumn("Name", QString());
    r.AddColumn("Anzahl", "Anzahl").AlignRight();
    r.AddColumn("Summe", "Summe").AlignRight();
    r.SetOptions({});

    SetupSAktivGrid(); // the club's sports activities
}

void BeSeiteC::BestandCost() {
    const BestandKosten kosten = KostenBerechnen(kontext.BestandJahrgangListe, kontext.jahr());
    EditGrid& m = *layout->SeiteCMitglieder;
    m.Clear();
    for (const BestandOhneVerband& z : kosten.zeilen)
        m.Add({z.ID, z.jahrgang, z.aktiv_mann, z.aktiv_frau});
    EditGrid& r = *layout->SeiteCRechnung;
    r.Clear();
    // Each line from KostenZeilen is read at indexes 0 to 2, one text for each of the three
    // columns.
    for (const QStringList& z : KostenZeilen(kosten))
        r.Add({z[0], z[1], z[2]});
    // Any carried-over member shows the warning: 0 youths and 1 adult already give 1.
    seiteA.AchtungZeigen(kosten.jugend + kosten.erwachsene > 0);
}

void BeSeiteC::SetupSAktivGrid() {
    EditGrid& grid = *layout->SeiteCAktivitaeten;
    grid.AddIndex(QStringLiteral("ID"));
    grid.AddColumn(QStringLiteral("Liste"), QStringLiteral("Liste der Sportaktivitäten im Verein"));
    // Existing activity rows cannot be edited, only appended or removed.
    grid.SetOptions(EditGrid::Appending | EditGrid::Removing);
    grid.ShowToolBar();
    grid.WhenInsertRow = [this] { AddSAktiv(); };
    grid.WhenRemoveRow = [this] { RemoveAktiv(); };
}

void BeSeiteC::LoadSAktiv() {
    EditGrid& grid = *layout->SeiteCAktivitaeten;
    grid.Clear();
    for (const AktivitaetEintrag& a : VereinsAktivitaeten(kontext.verein(), kontext.jahr()))
        grid.Add({a.id, a.name});
}

void BeSeiteC::AddSAktiv() {
    EditGrid& grid = *layout->SeiteCAktivitaeten;
    // Without a chosen club, the appended row is dropped before the dialog opens.
    if (!VereinAusgewaehlt(kontext.gewaehlt())) {
        grid.CancelInsert();
        return;
    }
    const int verein = kontext.verein();
    SaktivitaetDlg dlg(verein, kontext.jahr(), fenster);
    // Closing the dialog without accepting drops the appended row.
    if (ModalRunner::Run(dlg) != QDialog::Accepted) {
        grid.CancelInsert();
        return;
    }
    const AktivitaetWahl wahl{dlg.CurrAktivID, dlg.CurrAktiv->text(), dlg.GetData().toString()};
    AktivitaetErgebnis r;
    if (!TrySql(QStringLiteral("[ZelvorMain::AddSAktiv()"),
                [&] { r = AktivitaetHinzufuegen(verein, kontext.jahr(), wahl); })) {
        grid.CancelInsert();
        return;
    }
    // Only Gelistet keeps the appended row and fills it with the stored id and name. SchonGelistet
    // and OhneName fall through to CancelInsert, so no second row is added for an activity that is
    // already listed.
    switch (r.art) {
    case AktivitaetErgebnis::Gelistet:
        grid.Set(QStringLiteral("ID"), r.id);
        grid.Set(QStringLiteral("Liste"), r.name);
        return;
    case AktivitaetErgebnis::SchonGelistet:
        Prompt::Information(QStringLiteral("Die Sportaktivität \"%1\" steht für %2 schon in der "
                                           "Liste des Vereins.")
                                .arg(r.name, QString::number(kontext.jahr())));
        break;
    case AktivitaetErgebnis::OhneName:
        break;
    }
    grid.CancelInsert();
}

void BeSeiteC::RemoveAktiv() {
    EditGrid& grid = *layout->SeiteCAktivitaeten;
    // Without a cursor there is no row to remove, so nothing is written.
    if (!grid.IsCursor())
        return;
    const int id = grid.Get(QStringLiteral("ID")).toInt();
    // The removal goes straight to the database; if the call fails, the grid keeps the row.
    if (!TrySql(QStringLiteral("[ZelvorMain::RemoveAktiv()"),
                [&] { AktivitaetEntfernen(kontext.verein(), id, kontext.jahr()); }))
        grid.CancelRemove();
}
