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

void zeigen(WithBeitragLayout& p, const Vereinsbeitrag::Beitrag& b) {
    p.BeitragsTyp->SetKey(b.typ);
    p.BeitragsZahlungsweise->SetKey(b.zahlArt);
    p.BeitragBetrag->setText(Vereinsbeitrag::BetragEditText(b.betrag));
    p.BeitragInterneBez->setText(b.iBezeichnung.toString());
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
    nichtGelesen.reset();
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
    std::optional<Vereinsbeitrag::Beitrag> b;
    const bool gelesen = TrySql(QStringLiteral("ZelvorMain::BeitragsDatenAendern()"),
                                [&] { b = Vereinsbeitrag::LeseBeitrag(id); });
    // Fields a failed read left empty show nothing chosen, and "Speichern" reads the fee again
    // before it stores anything over it.
    p.BeitragsTyp->SetIndex(gelesen ? 0 : -1);
    p.BeitragsZahlungsweise->SetIndex(gelesen ? 0 : -1);
    p.BeitragBetrag->clear();
    p.BeitragInterneBez->clear();
    if (b)
        zeigen(p, *b);
    nichtGelesen = gelesen ? std::nullopt : std::optional<int>(id);
    p.BeitragLoeschen->setEnabled(true);
    FelderGeladen();
}

bool BeitragSeite::BeitragNachlesen() {
    WithBeitragLayout& p = *layout;
    std::optional<Vereinsbeitrag::Beitrag> b;
    if (!TrySql(QStringLiteral("ZelvorMain::BeitragsDatenAendern()"),
                [&] { b = Vereinsbeitrag::LeseBeitrag(*nichtGelesen); }))
        return false;
    nichtGelesen.reset();
    if (!b)
        return true; // no longer stored: nothing of it can be overwritten
    // The stored fee where nothing was typed since the failed read, the typed values elsewhere;
    // where that shows a stored value the user had not seen, he sees it before anything is
    // stored.
    const QStringList getippt = Felder();
    const QStringList leer = geladen;
    zeigen(p, *b);
    FelderGeladen();
    if (getippt.value(0) != leer.value(0) && !p.BeitragsTyp->SetKey(getippt.value(0)))
        p.BeitragsTyp->SetIndex(-1);
    if (getippt.value(1) != leer.value(1) && !p.BeitragsZahlungsweise->SetKey(getippt.value(1)))
        p.BeitragsZahlungsweise->SetIndex(-1);
    if (getippt.value(2) != leer.value(2))
        p.BeitragBetrag->setText(getippt.value(2));
    if (getippt.value(3) != leer.value(3))
        p.BeitragInterneBez->setText(getippt.value(3));
    if (Felder() == getippt)
        return true; // nothing stored was left out: the fields are stored as typed
    Prompt::Information(QStringLiteral(
        "Der Beitrag konnte beim Auswählen nicht aus der Datenbank gelesen werden. Jetzt ist er "
        "gelesen: Die Felder, die Sie nicht geändert haben, zeigen die gespeicherten Werte. Es "
        "wurde noch nichts gespeichert.\nBitte prüfen Sie die Felder und klicken Sie dann noch "
        "einmal auf \"Speichern\"."));
    return false;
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
    // Fields that a failed read left empty are never stored over the fee.
    if (nichtGelesen && !BeitragNachlesen())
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
    nichtGelesen.reset();
    FelderGeladen();
}
