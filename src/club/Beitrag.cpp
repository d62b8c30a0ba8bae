/*
 * Builds ZelvorMain's fee page and moves fees between the Vereinsbeitrag store and the page's
 * widgets. SetupBeitragPage sets the list's columns and binds the row event and both buttons.
 * HoleVereinBeitrag and the two kind readers fill the list and the drop lists. A chosen row loads
 * one fee by its ID into the fields. A save either updates the club's existing fee of that member
 * group in the census year or inserts a new one. Both save and delete end in neuLaden, which
 * rereads every list and turns Löschen off again.
 */
#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "core/club/Vereinsbeitrag.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

// The fee page "Beitrag": the selected club's fees of the census year in a read-only list; a
// row chosen is loaded into the fields below, "Speichern" stores the fields as the fee of the
// chosen member group (a yearly amount as a twelfth per month), "Löschen" deletes the row.

namespace {
void fillArten(DropList& list, const ArtenListe& arten) {
    // Cleared first, so a reload replaces the entries instead of adding them a second time.
    list.Clear();
    for (const ArtEintrag& a : arten)
        list.Add(a.Art, a.Bezeichnung);
}

// After a save or a delete: the fields emptied, the fee list and both kind lists read again.
void neuLaden(ZelvorMain& w) {
    WithBeitragLayout& p = *w.BeitragLayout;
    p.Vereinebeitrag_Liste->Clear();
    p.BeitragBetrag->clear();
    p.BeitragInterneBez->clear();
    w.HoleVereinsbeitragZahlArt();
    w.HoleVereinsbeitragTyp();
    w.HoleVereinBeitrag();
    // The cleared list has no chosen row, so Löschen waits until BeitragsDatenAendern enables it
    // again.
    p.BeitragLoeschen->setEnabled(false);
}
} // namespace

void ZelvorMain::SetupBeitragPage() {
    WithBeitragLayout& p = *BeitragLayout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    // Column 0 holds the fee ID: BeitragsDatenAendern reads it with Get(0), and LoescheBeitrag
    // with Get(cursor, 0).
    g.AddIndex(QStringLiteral("ID"));
    g.AddColumn(QStringLiteral("ErfassungsJahr"), QStringLiteral("Jahr")).AlignRight();
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Mitglied"));
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Beitrag")).AlignRight();
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("interne Bezeichnung"));
    g.AddColumn(QStringLiteral("Betrag"), QStringLiteral("monatlicher Betrag")).AlignRight();
    g.SetOptions(EditGrid::Options()); // fees are changed through the fields below
    g.WhenChangeRow = [this] { BeitragsDatenAendern(); };

    p.BeitragLoeschen->setEnabled(false);
    // Speichern is always on, because BeitragSpeichern checks every field itself before it writes.
    p.BeitragSpeichern->setEnabled(true);
    connect(p.BeitragSpeichern, &Button::action, this, &ZelvorMain::BeitragSpeichern);
    connect(p.BeitragLoeschen, &Button::action, this, &ZelvorMain::LoescheBeitrag);
}

void ZelvorMain::HoleVereinBeitrag() {
    EditGrid& g = *BeitragLayout->Vereinebeitrag_Liste;
    g.Clear();
    const std::optional<int> club = SelectedVerein();
    // With no club selected the list stays empty.
    if (!club)
        return;
    // Only fees of the census year are read, and the amount column shows the stored monthly amount
    // as BetragText.
    for (const Vereinsbeitrag::Zeile& z :
         Vereinsbeitrag::LeseBeitraege(*club, AktuellesErfassungsJahr))
        g.Add(
            {z.id, z.jahr, z.typ, z.zahlArt, z.iBezeichnung, Vereinsbeitrag::BetragText(z.betrag)});
}

void ZelvorMain::HoleVereinsbeitragTyp() {
    fillArten(*BeitragLayout->BeitragsTyp, Vereinsbeitrag::LeseTypen());
}

void ZelvorMain::HoleVereinsbeitragZahlArt() {
    fillArten(*BeitragLayout->BeitragsZahlungsweise, Vereinsbeitrag::LeseZahlArten());
}

void ZelvorMain::BeitragsDatenAendern() {
    WithBeitragLayout& p = *BeitragLayout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    // After Clear there is no current row, and then nothing is loaded.
    if (g.GetCurrentRow() < 0)
        return;
    const int id = g.Get(0).toInt();
    // The fields are reset first. A fee that LeseBeitrag does not find then leaves the first
    // entries and empty fields, not the previous row's values.
    p.BeitragsTyp->SetIndex(0);
    p.BeitragsZahlungsweise->SetIndex(0);
    p.BeitragBetrag->clear();
    p.BeitragInterneBez->clear();
    if (const auto b = Vereinsbeitrag::LeseBeitrag(id)) {
        p.BeitragsTyp->SetKey(b->typ);
        p.BeitragsZahlungsweise->SetKey(b->zahlArt);
        p.BeitragBetrag->setText(Vereinsbeitrag::BetragEditText(b->betrag));
        p.BeitragInterneBez->setText(b->iBezeichnung.toString());
    }
    // Löschen is enabled even when the read found no fee.
    p.BeitragLoeschen->setEnabled(true);
}

void ZelvorMain::BeitragSpeichern() {
    WithBeitragLayout& p = *BeitragLayout;
    const std::optional<int> club = SelectedVerein();
    if (!club) {
        Prompt::Information(QStringLiteral("Bitte zuerst einen Verein auswählen!"));
        return;
    }
    // The checks run in field order, and focus goes to the first field that fails.
    if (p.BeitragsTyp->GetKey().isNull()) {
        Prompt::Information(QStringLiteral("Bitte das Feld Mitglied ausfüllen!"));
        p.BeitragsTyp->setFocus();
        return;
    }
    if (p.BeitragsZahlungsweise->GetKey().isNull()) {
        Prompt::Information(QStringLiteral("Bitte das Feld Zahlungsweise ausfüllen!"));
        p.BeitragsZahlungsweise->setFocus();
        return;
    }
    const QVariant eingabe = p.BeitragBetrag->value();
    // The negated comparison also rejects NaN, so an amount of 0 or below prompts.
    if (eingabe.isNull() || !(eingabe.toDouble() > 0.0)) {
        Prompt::Information(QStringLiteral("Bitte das Feld Beitrag ausfüllen!"));
        p.BeitragBetrag->setFocus();
        return;
    }
    const int typ = p.BeitragsTyp->GetKey().toInt();
    const Vereinsbeitrag::Monatsbeitrag monat =
        Vereinsbeitrag::AufMonat(p.BeitragsZahlungsweise->GetKey().toInt(), eingabe.toDouble());
    const QString betrag = Vereinsbeitrag::BetragSpeicherText(monat.betrag);
    const QString iBezeichnung = p.BeitragInterneBez->text();
    // These checks use the converted values from AufMonat, so they can fail even after the field
    // checks above have passed.
    if (typ <= 0 || monat.zahlArt <= 0 || !(monat.betrag > 0.0)) {
        Prompt::Information(QStringLiteral("Felder mit * müssen ausgefüllt werden!"));
        return;
    }

    // A club holds at most one fee per year and member group here, so a match is updated and only
    // a miss inserts a new fee.
    if (const auto id = Vereinsbeitrag::FindeBeitrag(*club, AktuellesErfassungsJahr, typ))
        BeitragUpdate(*id, monat.zahlArt, betrag, iBezeichnung);
    else
        BeitragInsert(*club, typ, monat.zahlArt, betrag, iBezeichnung);

    neuLaden(*this);
}

void ZelvorMain::BeitragUpdate(int id, int zahlArt, const QString& betrag,
                               const QString& iBezeichnung) {
    // TrySql runs the write under this method's name as its label.
    TrySql(QStringLiteral("ZelvorMain::BeitragUpdate()"),
           [&] { Vereinsbeitrag::Update(id, zahlArt, betrag, iBezeichnung); });
}

void ZelvorMain::BeitragInsert(int verein, int typ, int zahlArt, const QString& betrag,
                               const QString& iBezeichnung) {
    TrySql(QStringLiteral("ZelvorMain::BeitragInsert()"), [&] {
        Vereinsbeitrag::Insert(verein, AktuellesErfassungsJahr, typ, zahlArt, betrag, iBezeichnung);
    });
}

void ZelvorMain::LoescheBeitrag() {
    WithBeitragLayout& p = *BeitragLayout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    // Without a selected club or a cursor row, nothing is deleted.
    if (!SelectedVerein() || !g.IsCursor())
        return;
    // The ID comes from column 0 of the cursor row.
    Vereinsbeitrag::Loesche(g.Get(g.GetCursor(), 0).toInt());
    neuLaden(*this);
}
