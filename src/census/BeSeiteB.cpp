#include "census/BeSeiteB.h"

#include "app/layouts/WithSeiteBLayout.h"
#include "census/BEDatenSeite.h"
#include "census/BeKontext.h"
#include "census/BestandGrid.h"
#include "core/census/BestandEingaben.h"
#include "core/census/BestandSeiten.h"
#include "core/census/BestandStorage.h"
#include "ui/Button.h"
#include "ui/DialogFeedback.h"
#include "ui/DispAusr.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/HelpTopics.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/RichTextCtrl.h"
#include "ui/SqlFailure.h"
#include "ui/UnsavedInput.h"
#include "ui/VereinAusgewaehlt.h"

BeSeiteB::BeSeiteB(QWidget* window, const BeKontext& k, BEDatenSeite& d)
    : kontext(k), daten(d), layout(new WithSeiteBLayout(window)) {
    layout->hide();
    insertGesetzt = InsertFelder();
    UnsavedInput::AddForm(
        *layout, [this] { return HatUngespeicherteEingaben(); }, [this] { EingabenVerwerfen(); });
}

void BeSeiteB::Setup() {
    // The notice on the membership in the state sport associations.
    layout->LFVRichText->setHtml(GetTopic(QStringLiteral("Zelvor/app/LFV$de-de")).text);
    layout->MannEdit->setMin(0);
    layout->FrauEdit->setMin(0);

    EditGrid& g = *layout->GesamtGrid;
    g.AddIndex("ID");
    g.AddColumn("NAME", QString());
    g.AddColumn("jahrgang", "Jahrgang").AlignRight();
    g.AddColumn("aktiv_mann", "männlich").AlignRight();
    g.AddColumn("aktiv_frau", "weiblich").AlignRight();
    g.AddColumn("Bemerkung", "Bemerkung").SetDisplay(DispAusr::Instance());
    g.SetOptions({});
    g.WhenChangeRow = [this] { ChangeBJahrgang(); };
    // Another birth year puts the new row's counts back to 0, and reloads the association grid.
    g.WhenLeaveRow = [this] { return UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, {layout}); };

    EditGrid& fv = *layout->FachverbandGrid;
    fv.AddIndex("ID");
    fv.AddColumn("NAME", "Landesfachverband", 250);
    fv.AddColumn("jahrgang", "Jahrgang", 75).AlignRight();
    fv.AddColumn("aktiv_mann", "männlich", 75).Edit(layout->MannEdit).AlignRight();
    fv.AddColumn("aktiv_frau", "weiblich", 75).Edit(layout->FrauEdit).AlignRight();
    fv.SetOptions(EditGrid::Editing | EditGrid::Removing | EditGrid::Accepting |
                  EditGrid::Canceling);
    fv.ShowToolBar();
    fv.WhenUpdateRow = [this] { UpdateFV(); };
    fv.WhenRemoveRow = [this] { RemoveFV(); };
    fv.WhenChangeRow = [this] { ChangeFV(); };
    // Storing or removing a row reloads the census pages: typed input on them is asked about
    // first.
    fv.WhenAcceptRow = [this](bool) {
        return UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, daten.Bereiche());
    };

    QObject::connect(layout->FvInsert, &Button::action, layout, [this] { InsertFV(); });
}

QStringList BeSeiteB::InsertFelder() const {
    return {layout->MannInsert->text(), layout->FrauInsert->text()};
}

void BeSeiteB::InsertFelderSetzen(const QVariant& wert) {
    layout->MannInsert->setValue(wert);
    layout->FrauInsert->setValue(wert);
    insertGesetzt = InsertFelder();
}

bool BeSeiteB::HatUngespeicherteEingaben() const {
    return !einfuegen && InsertFelder() != insertGesetzt;
}

void BeSeiteB::EingabenVerwerfen() {
    layout->MannInsert->setText(insertGesetzt.value(0));
    layout->FrauInsert->setText(insertGesetzt.value(1));
}

void BeSeiteB::Leeren() {
    layout->GesamtGrid->Clear();
    layout->FachverbandGrid->Clear();
}

void BeSeiteB::GesamtZeigen(const QList<BestandJahrgang>& jahrgaenge) {
    EditGrid& gesamt = *layout->GesamtGrid;
    for (const BestandJahrgang& j : jahrgaenge)
        gesamt.Add(GesamtZeile(j));
}

void BeSeiteB::ErsteZeile() {
    layout->GesamtGrid->SetCursor(0);
}

void BeSeiteB::ChangeBJahrgang() {
    EditGrid& gesamt = *layout->GesamtGrid;
    if (gesamt.IsEmpty())
        return;
    const int j = gesamt.Get("jahrgang").toInt();
    EditGrid& fv = *layout->FachverbandGrid;
    fv.Clear();
    int sum_m = 0, sum_f = 0;
    QList<BestandVerbandZeile> rows;
    const bool gelesen = TrySql("[ZelvorMain::ChangeBJahrgang()", [&] {
        rows = BestandStorage::JahrgangVerbaendeLesen(kontext.verein(), kontext.jahr(), j);
    });
    layout->JgLabel->setText(QString::number(j));
    if (!gelesen) {
        // Rows that could not be read are not shown as none: no difference is shown and no
        // association offered, so that no second row of an association is stored for the year.
        InsertFelderSetzen(0);
        layout->VerbandListe->Clear();
        return;
    }
    for (const BestandVerbandZeile& r : rows) {
        fv.Add({r.ID, r.NAME, r.jahrgang, r.aktiv_mann, r.aktiv_frau});
        sum_m += r.aktiv_mann;
        sum_f += r.aktiv_frau;
    }
    if (!rows.isEmpty())
        fv.Add({-1, QString(), QString(), QString(), QString()});
    fv.Add({-1, "Differenz zu Gesamt", QString(), gesamt.Get("aktiv_mann").toInt() - sum_m,
            gesamt.Get("aktiv_frau").toInt() - sum_f});
    InsertFelderSetzen(0);
    LoadJgFV();
}

void BeSeiteB::LoadJgFV() {
    DropList& liste = *layout->VerbandListe;
    liste.Clear();
    const EditGrid& fv = *layout->FachverbandGrid;
    for (const VereinVerband& v : VereinVerbaendeLesen(kontext.verein())) {
        // Associations with a row for this birth year are not offered (known by their long
        // name; the last grid row is the difference row).
        bool hatZeile = false;
        for (int r = 0; r + 1 < fv.GetRowCount() && !hatZeile; ++r)
            hatZeile = fv.Get(r, "NAME").toString() == v.LANG_NAME;
        if (!hatZeile)
            liste.Add(v.ID, v.NAME + "(" + v.LANG_NAME + ")");
    }
    if (liste.GetCount() > 0)
        liste.SetIndex(0);
}

void BeSeiteB::ChangeFV() {
    // Only association rows can be edited, not the separator and the difference row.
    const bool verband = layout->FachverbandGrid->Get("ID").toInt() > 0;
    layout->MannEdit->setReadOnly(!verband);
    layout->FrauEdit->setReadOnly(!verband);
}

void BeSeiteB::UpdateFV() {
    EditGrid& fv = *layout->FachverbandGrid;
    if (!VereinAusgewaehlt(kontext.gewaehlt())) {
        fv.KeepEditing(); // nothing stored: the edit stays in the row being edited
        return;
    }
    const EditGrid& gesamt = *layout->GesamtGrid;
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e =
        BestandEingaben::UpdateFV(feedback, kontext.verein(), kontext.jahr(), fv.Get("ID").toInt(),
                                  fv.Get("aktiv_mann"), fv.Get("aktiv_frau"),
                                  {gesamt.Get("jahrgang").toInt(), gesamt.Get("aktiv_mann").toInt(),
                                   gesamt.Get("aktiv_frau").toInt()});
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        fv.CancelUpdate();
        if (!e.meldung.isEmpty())
            Prompt::Exclamation(e.meldung);
        return;
    }
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen) {
        fv.KeepEditing(); // not stored: the edit stays in the row being edited
        return;
    }
    fv.CancelUpdate(); // the database is the source
    const int c = fv.GetCursor();
    daten.LoadBestand();
    CursorZurueck(&fv, c);
}

void BeSeiteB::RemoveFV() {
    EditGrid& fv = *layout->FachverbandGrid;
    if (!UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, daten.Bereiche())) {
        fv.CancelRemove();
        return;
    }
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e =
        BestandEingaben::RemoveFV(feedback, kontext.jahr(), fv.Get("ID").toInt());
    // Refused or failed, nothing was removed: the row stays. Stored, the reload shows it gone.
    fv.CancelRemove();
    if (e.art != BestandEingaben::Ergebnis::Gespeichert)
        return;
    EditGrid* gesamt = layout->GesamtGrid;
    const int c = gesamt->GetCursor();
    daten.LoadBestand();
    CursorZurueck(gesamt, c);
}

void BeSeiteB::InsertFV() {
    EditGrid* gesamt = layout->GesamtGrid;
    if (!VereinAusgewaehlt(kontext.gewaehlt()))
        return; // nothing stored: the typed counts stay
    {
        // The new counts are what is stored here, not input the reload would lose.
        einfuegen = true;
        const bool weiter = UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, daten.Bereiche());
        einfuegen = false;
        if (!weiter)
            return;
    }
    std::optional<BestandEingaben::GesamtJahrgang> jahrgang;
    if (gesamt->GetCurrentRow() >= 0)
        jahrgang = BestandEingaben::GesamtJahrgang{gesamt->Get("jahrgang").toInt(),
                                                   gesamt->Get("aktiv_mann").toInt(),
                                                   gesamt->Get("aktiv_frau").toInt()};
    DialogFeedback feedback;
    const BestandEingaben::Ergebnis e = BestandEingaben::InsertFV(
        feedback, kontext.verein(), kontext.jahr(), layout->MannInsert->value(),
        layout->FrauInsert->value(), jahrgang, layout->VerbandListe->GetKey());
    if (e.art == BestandEingaben::Ergebnis::Abgelehnt) {
        Prompt::Exclamation(e.meldung);
        return;
    }
    // Nothing was stored and the pages still show what is: the typed counts stay.
    if (e.art == BestandEingaben::Ergebnis::Fehlgeschlagen)
        return;
    const int c = gesamt->GetCursor();
    daten.LoadBestand();
    CursorZurueck(gesamt, c);
}
