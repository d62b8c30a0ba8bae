#include "club/BeitragSeite.h"

#include "app/layouts/WithBeitragLayout.h"
#include "core/club/Vereinsbeitrag.h"
#include "ui/Button.h"
#include "ui/ChosenRow.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"
#include "ui/VereinAusgewaehlt.h"

namespace {
void fillArten(DropList& list, const ArtenListe& arten) {
    QList<std::pair<QVariant, QString>> entries;
    for (const ArtEintrag& a : arten)
        entries.append({a.Art, a.Bezeichnung});
    list.Fill(entries);
}
} // namespace

BeitragSeite::BeitragSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                           std::function<int()> erfassungsJahr, UnsavedInput::Check verwerfen)
    : verein(std::move(gewaehlt)), jahr(std::move(erfassungsJahr)),
      eingabenVerwerfen(std::move(verwerfen)), layout(new WithBeitragLayout(window)) {
    layout->hide();
    UnsavedInput::AddForm(
        *layout, [this] { return HatUngespeicherteEingaben(); }, [this] { EingabenVerwerfen(); });
}

void BeitragSeite::Setup() {
    WithBeitragLayout& p = *layout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    g.AddIndex(QStringLiteral("ID"));
    g.AddColumn(QStringLiteral("ErfassungsJahr"), QStringLiteral("Jahr")).AlignRight();
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Mitglied"));
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Beitrag")).AlignRight();
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("interne Bezeichnung"));
    g.AddColumn(QStringLiteral("Betrag"), QStringLiteral("monatlicher Betrag")).AlignRight();
    g.SetOptions(EditGrid::Options()); // fees are changed through the fields below
    g.WhenChangeRow = [this] { BeitragsDatenAendern(); };
    g.WhenLeaveRow = [this] { return UnsavedInput::MayGoOn(eingabenVerwerfen, {layout}); };

    p.BeitragLoeschen->setEnabled(false);
    p.BeitragSpeichern->setEnabled(true);
    QObject::connect(p.BeitragSpeichern, &Button::action, layout, [this] { BeitragSpeichern(); });
    QObject::connect(p.BeitragLoeschen, &Button::action, layout, [this] { LoescheBeitrag(); });
    FelderGeladen();
}

void BeitragSeite::BeitragJahrSetzen() {
    layout->BeitragJahr->setText("Eingabe für das Jahr " + QString::number(jahr()));
    layout->BeitragBetrag->setValue(QVariant());
    layout->BeitragInterneBez->setText(QString());
    FelderGeladen();
}

void BeitragSeite::HoleVereinBeitrag() {
    EditGrid& g = *layout->Vereinebeitrag_Liste;
    g.Clear();
    const std::optional<int> club = verein();
    if (!club)
        return;
    for (const Vereinsbeitrag::Zeile& z : Vereinsbeitrag::LeseBeitraege(*club, jahr()))
        g.Add(
            {z.id, z.jahr, z.typ, z.zahlArt, z.iBezeichnung, Vereinsbeitrag::BetragText(z.betrag)});
}

void BeitragSeite::HoleVereinsbeitragTyp() {
    fillArten(*layout->BeitragsTyp, Vereinsbeitrag::LeseTypen());
    FelderGeladen();
}

void BeitragSeite::HoleVereinsbeitragZahlArt() {
    fillArten(*layout->BeitragsZahlungsweise, Vereinsbeitrag::LeseZahlArten());
    FelderGeladen();
}

void BeitragSeite::BeitragsDatenAendern() {
    WithBeitragLayout& p = *layout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    if (g.GetCurrentRow() < 0)
        return;
    const int id = g.Get(0).toInt();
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
    p.BeitragLoeschen->setEnabled(true);
    FelderGeladen();
}

QStringList BeitragSeite::Felder() const {
    const WithBeitragLayout& p = *layout;
    return {p.BeitragsTyp->GetKey().toString(), p.BeitragsZahlungsweise->GetKey().toString(),
            p.BeitragBetrag->text(), p.BeitragInterneBez->text()};
}

void BeitragSeite::FelderGeladen() {
    geladen = Felder();
}

bool BeitragSeite::HatUngespeicherteEingaben() const {
    // Before the page was first loaded nothing can have been typed.
    return !geladen.isEmpty() && Felder() != geladen;
}

void BeitragSeite::EingabenVerwerfen() {
    if (!HatUngespeicherteEingaben())
        return;
    WithBeitragLayout& p = *layout;
    if (!p.BeitragsTyp->SetKey(geladen.value(0)))
        p.BeitragsTyp->SetIndex(-1);
    if (!p.BeitragsZahlungsweise->SetKey(geladen.value(1)))
        p.BeitragsZahlungsweise->SetIndex(-1);
    p.BeitragBetrag->setText(geladen.value(2));
    p.BeitragInterneBez->setText(geladen.value(3));
}

void BeitragSeite::BeitragSpeichern() {
    WithBeitragLayout& p = *layout;
    const std::optional<int> club = verein();
    if (!VereinAusgewaehlt(club))
        return;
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
    if (typ <= 0 || monat.zahlArt <= 0 || !(monat.betrag > 0.0)) {
        Prompt::Information(QStringLiteral("Felder mit * müssen ausgefüllt werden!"));
        return;
    }

    // A fee of the group that cannot be looked up is not taken for none: it would be stored a
    // second time. The failure is the insert's, and nothing is written.
    // A store that failed has said why and changed nothing: the typed fee stays, and the list
    // is not read again (under another program's lock it would read empty).
    std::optional<int> vorhanden;
    if (!TrySql(QStringLiteral("ZelvorMain::BeitragInsert()"),
                [&] { vorhanden = Vereinsbeitrag::FindeBeitrag(*club, jahr(), typ); }))
        return;
    const bool gespeichert = vorhanden
                                 ? BeitragUpdate(*vorhanden, monat.zahlArt, betrag, iBezeichnung)
                                 : BeitragInsert(*club, typ, monat.zahlArt, betrag, iBezeichnung);
    if (gespeichert)
        NeuLaden();
}

bool BeitragSeite::BeitragUpdate(int id, int zahlArt, const QString& betrag,
                                 const QString& iBezeichnung) {
    return TrySql(QStringLiteral("ZelvorMain::BeitragUpdate()"),
                  [&] { Vereinsbeitrag::Update(id, zahlArt, betrag, iBezeichnung); });
}

bool BeitragSeite::BeitragInsert(int club, int typ, int zahlArt, const QString& betrag,
                                 const QString& iBezeichnung) {
    return TrySql(QStringLiteral("ZelvorMain::BeitragInsert()"), [&] {
        Vereinsbeitrag::Insert(club, jahr(), typ, zahlArt, betrag, iBezeichnung);
    });
}

void BeitragSeite::LoescheBeitrag() {
    WithBeitragLayout& p = *layout;
    EditGrid& g = *p.Vereinebeitrag_Liste;
    // Only the fee the user chose in the list: a typed letter moves the cursor, and that row
    // is not deleted.
    if (!verein())
        return;
    const std::optional<qint64> gewaehlt =
        ChosenRowOrHint(g, QStringLiteral("Wählen Sie bitte einen Beitrag aus"));
    if (!gewaehlt || !UnsavedInput::MayGoOn(eingabenVerwerfen, {layout}))
        return;
    const int id = int(*gewaehlt);
    // A fee that could not be removed stays in the list, which is not read again.
    if (TrySql(QStringLiteral("ZelvorMain::LoescheBeitrag()"),
               [id] { Vereinsbeitrag::Loesche(id); }))
        NeuLaden();
}

void BeitragSeite::NeuLaden() {
    WithBeitragLayout& p = *layout;
    p.Vereinebeitrag_Liste->Clear();
    p.BeitragBetrag->clear();
    p.BeitragInterneBez->clear();
    HoleVereinsbeitragZahlArt();
    HoleVereinsbeitragTyp();
    HoleVereinBeitrag();
    p.BeitragLoeschen->setEnabled(false);
    FelderGeladen();
}
