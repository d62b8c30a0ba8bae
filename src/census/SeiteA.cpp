#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "census/BestandGrid.h"
#include "core/census/BestandSeiten.h"
#include "core/census/BestandSpeicher.h"
#include "db/Sql.h"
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

namespace {
const char* const zahlenFehlen =
    "Man muss den Jahrgang, Zahl der Mitglieder männlich, weiblich eingeben!";

bool istLeer(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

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

    const BestandSeiteA seite =
        SeiteALesen(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr);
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
    const QVariant jg = g.Get("jahrgang"), m = g.Get("aktiv_mann"), f = g.Get("aktiv_frau");
    if (istLeer(jg) || istLeer(m) || istLeer(f)) {
        Prompt::Exclamation(zahlenFehlen);
        g.CancelInsert();
        return;
    }
    const int jahrgang = jg.toInt();
    const int neu = g.GetCurrentRow();
    for (int r = 0; r < g.GetRowCount(); ++r)
        if (r != neu && !g.Get(r, "ID").isNull() && g.Get(r, "jahrgang").toInt() == jahrgang) {
            Prompt::Exclamation("Den Jahrgang " + QString::number(jahrgang) +
                                " gibt es schon in der Datenbank");
            g.CancelInsert();
            return;
        }
    InsertBestand(AktuellesErfassungsJahr, PersDropList->GetKey().toInt(), GesamtVerbandID,
                  jahrgang, m.toInt(), f.toInt());
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c);
}

void ZelvorMain::UpdateGesamt() {
    EditGrid& g = *SeiteALayout->SeiteAGrid;
    const QVariant m = g.Get("aktiv_mann"), f = g.Get("aktiv_frau");
    if (istLeer(m) || istLeer(f)) {
        Prompt::Exclamation(zahlenFehlen);
        g.CancelUpdate();
        return;
    }
    const bool ok = TrySql("[ZelvorMain::UpdateGesamt()", [&] {
        GesamtAendern(AktuellesErfassungsJahr, PersDropList->GetKey().toInt(), GesamtVerbandID,
                      g.Get("jahrgang").toInt(), m.toInt(), f.toInt());
    });
    if (!ok)
        return; // the grid keeps the edit until the next reload
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c);
}

void ZelvorMain::RemoveGesamt() {
    EditGrid& g = *SeiteALayout->SeiteAGrid;
    const int jahrgang = g.Get("jahrgang").toInt();
    const bool ok = TrySql("[ZelvorMain::RemoveGesamt()", [&] {
        Sql sql;
        sql.Delete("BESTAND", "Verein_ID = ? and ErfassungsJahr = ? and jahrgang = ?",
                   {PersDropList->GetKey().toInt(), AktuellesErfassungsJahr, jahrgang});
    });
    if (!ok)
        return;
    const int c = g.GetCursor();
    LoadBestand();
    CursorZurueck(&g, c - 1);
}
