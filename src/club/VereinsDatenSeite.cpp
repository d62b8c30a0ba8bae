/*
 * Runs the club-data page as an object of its own: it owns the page layout and the grid editors,
 * reads the selected club through the callback it was given, and writes communication and
 * office-address edits to the database. Each reader clears its fields and fills them only for a
 * selected club with data. The address reader and SpeichernVereinAdresse share adresseId and the
 * snapshot adresseGespeichert, which the unsaved-input check set up in the constructor compares
 * against the current fields. A failed database step keeps the page as it was: a failed grid edit
 * stays in editing or keeps its row, and an address that could not be read cannot be typed into.
 */
#include "club/VereinsDatenSeite.h"

#include "app/layouts/WithVereinsDatenLayout.h"
#include "club/VerbindungFehlt.h"
#include "core/Clock.h"
#include "core/club/ArtenListe.h"
#include "core/club/VereinAdresse.h"
#include "core/club/VereinKommunikation.h"
#include "core/club/Vereinsdaten.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"
#include "ui/UnsavedInput.h"
#include "ui/VereinAusgewaehlt.h"

using Vereinsdaten::Anzeige;

namespace {
// Key 0 is "ja" and key 1 is "nein"; selectFreigabe relies on these keys.
void fillFreigabe(DropList& list) {
    list.Clear();
    list.Add(0, QStringLiteral("ja"));
    list.Add(1, QStringLiteral("nein"));
}

// A stored "ja" selects key 0; any other text, an empty one included, selects "nein".
void selectFreigabe(DropList& list, const QVariant& stored) {
    list.SetKey(stored.toString() == QLatin1String("ja") ? 0 : 1);
}

// Refilled on every read; the stored kind is selected only once the entries are in the list.
void fillAdressArten(DropList& list, const QVariant& selected) {
    list.Clear();
    for (const ArtEintrag& a : LeseAdresseArten())
        list.Add(a.Art, a.Bezeichnung);
    list.SetKey(selected);
}

// Leaves the address kind to fillAdressArten, which every caller runs afterwards.
void showAdresse(WithVereinsDatenLayout& p, const VereinAdresse::Adresse& a) {
    p.VereinStadtStaticText->setText(a.ort);
    p.VereinPLzStaticText->setText(a.plz);
    p.VereinStrasseStaticText->setText(a.strasse);
    selectFreigabe(*p.VereinAdressFreigabeDropList, a.freigabe);
}
} // namespace

// The grid editors exist from construction on, which Setup needs when it binds them to the
// columns.
VereinsDatenSeite::VereinsDatenSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt)
    : verein(std::move(gewaehlt)), layout(new WithVereinsDatenLayout(window)) {
    layout->hide();
    kommArtEdit = NewGridEditor<DropList>(window, "VereinKommArtEdit");
    kommFreigabeEdit = NewGridEditor<DropList>(window, "VereinKommFreigabeEdit");
    kommVerbindungEdit = NewGridEditor<EditString>(window, "VereinKommVerbindungEdit");
    // The office address typed and not stored; the communication grid counts by itself.
    UnsavedInput::AddForm(
        *layout, [this] { return AdresseGeaendert(); }, [this] { VereinAdresseAbbruch(); });
}

void VereinsDatenSeite::Setup() {
    WithVereinsDatenLayout& p = *layout;
    p.VereinHausNummerStaticText->hide();

    // Column 0 is the row id that update and remove use; the row handlers read columns 1 to 3 as
    // kind name, link text and release.
    EditGrid& g = *p.VereinKommunikationListe;
    g.AddIndex(QStringLiteral("ID"));
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 20).Edit(kommArtEdit);
    // A link is its number or address: one without it holds nothing to store or send.
    g.AddColumn(QStringLiteral("VerbindungStr"), QStringLiteral("Verbindung"))
        .Edit(kommVerbindungEdit)
        .Required(VerbindungFehlt);
    g.AddColumn(QStringLiteral("v_freigabe"), QStringLiteral("Freigabe"), 15)
        .Edit(kommFreigabeEdit);
    g.SetOptions(EditGrid::AllOptions);
    g.ShowToolBar();
    // Each grid edit goes straight to the database through these handlers; the links have no
    // separate save.
    g.WhenInsertRow = [this] { InsertVereinKommunikation(); };
    g.WhenUpdateRow = [this] { UpdateVereinKommunikation(); };
    g.WhenRemoveRow = [this] { RemoveVereinKommunikation(); };

    // The layout is the connection's context, so once it is destroyed the buttons no longer call
    // into this object.
    QObject::connect(p.VereinAdresseAbbruchButton, &Button::action, layout,
                     [this] { VereinAdresseAbbruch(); });
    QObject::connect(p.VereinAdresseSpeichernButton, &Button::action, layout,
                     [this] { SpeichernVereinAdresse(); });
}

void VereinsDatenSeite::LeseVereinAllgemeineDaten() {
    WithVereinsDatenLayout& p = *layout;
    // texts and values pair by index; a new field needs an entry at the same place in both arrays
    // and a raised loop bound.
    StaticText* const texts[] = {
        p.VereinEDVNrStaticText,           p.VereinNameStaticText, p.VereinKurzNameStaticText,
        p.VereinGruendungsJahrStaticText,  p.VereinSitzStaticText, p.VereinEVStaticText,
        p.VereinMitgliederStatusStaticText};
    for (StaticText* t : texts)
        t->clear();
    const std::optional<int> club = verein();
    const auto a = club ? Vereinsdaten::LeseAllgemein(*club) : std::nullopt;
    if (!a)
        return;
    const QVariant values[] = {a->opId, a->name, a->kurzname, a->gjahr, a->sitz, a->ev, a->mstatus};
    for (int i = 0; i < 7; ++i)
        texts[i]->setText(Anzeige(values[i]));
}

void VereinsDatenSeite::LeseVereinFreistellung() {
    WithVereinsDatenLayout& p = *layout;
    StaticText* const texts[] = {p.VereinFinanzamtStaticText,
                                 p.VereinSteuerNrStaticText,
                                 p.VereinArtStaticText,
                                 p.VereinAusstellungsDatumStaticText,
                                 p.VereinGueltigkeitsDatumStaticText,
                                 p.VereinFreistellungLetzteAenderungStaticText};
    for (StaticText* t : texts)
        t->clear();
    // Cleared on its own, because it is set only when Vereinsdaten::Abgelaufen reports the
    // validity date as expired against today.
    p.FsAbgelaufenStaticText->clear();
    const std::optional<int> club = verein();
    const auto f = club ? Vereinsdaten::LeseFreistellung(*club) : std::nullopt;
    if (!f)
        return;
    const QVariant values[] = {f->finanzAmt,         f->gemeinNuetzNr,     f->fbArt,
                               f->ausstellungsdatum, f->gueltigkeitsdatum, f->fStellungsDatum};
    for (int i = 0; i < 6; ++i)
        texts[i]->setText(Anzeige(values[i]));
    if (Vereinsdaten::Abgelaufen(f->gueltigkeitsdatum, Clock::today()))
        p.FsAbgelaufenStaticText->setText(QStringLiteral("ist abgelaufen!!!"));
}

void VereinsDatenSeite::LeseVereinBankVerbindung() {
    WithVereinsDatenLayout& p = *layout;
    StaticText* const texts[] = {p.VereinKontoNrStaticText,      p.VereinKreditInstitutStaticText,
                                 p.VereinKontoInhaberStaticText, p.VereinBLZStaticText,
                                 p.VereinBICStaticText,          p.VereinIBANStaticText};
    for (StaticText* t : texts)
        t->clear();
    const std::optional<int> club = verein();
    const auto b = club ? Vereinsdaten::LeseBankverbindung(*club) : std::nullopt;
    if (!b)
        return;
    const QVariant values[] = {b->kontoNr, b->bankName, b->kontoInhaber, b->blz, b->bic, b->iban};
    for (int i = 0; i < 6; ++i)
        texts[i]->setText(Anzeige(values[i]));
}

// The kind editor shows names only; kommArten keeps the name-to-number map that ArtNummer reads on
// insert and update.
void VereinsDatenSeite::HoleVereinKommArten() {
    kommFreigabeEdit->Clear();
    for (const QString& t : FreigabeTexte())
        kommFreigabeEdit->Add(t);
    const ArtenListe arten = LeseVerbindungArten();
    kommArtEdit->Clear();
    for (const ArtEintrag& a : arten)
        kommArtEdit->Add(a.Bezeichnung);
    ArtenUebernehmen(kommArten, arten);
}

void VereinsDatenSeite::LeseVereinKommunikation() {
    EditGrid& g = *layout->VereinKommunikationListe;
    // Cleared first so that the previous club's rows never remain, even with no club selected.
    g.Clear();
    const std::optional<int> club = verein();
    if (!club)
        return;
    for (const VereinKommunikation::Verbindung& v : VereinKommunikation::Lese(*club))
        g.Add({v.id, v.art, v.verbindungStr, v.freigabe});
}

void VereinsDatenSeite::LeseVereinAdresse() {
    WithVereinsDatenLayout& p = *layout;
    p.VereinPostAnschriftNameStaticText->clear();
    p.VereinStrasseStaticText->clear();
    p.VereinPLzStaticText->clear();
    p.VereinStadtStaticText->clear();
    // Reset before the read, so an empty or failed read leaves no office address to save or to
    // count as changed.
    adresseId = 0;

    const std::optional<int> club = verein();
    std::optional<VereinAdresse::Adresse> adresse;
    std::optional<VereinAdresse::Postanschrift> post;
    // With no club nothing is read and gelesen stays true, so the page shows an empty postal
    // address. The postal address is read only when no office address exists, inside the same
    // TrySql, so a failure in either read makes gelesen false.
    const bool gelesen = !club || TrySql(QStringLiteral("ZelvorMain::LeseVereinAdresse()"), [&] {
        adresse = VereinAdresse::LeseGeschaeftsstelle(*club);
        if (!adresse)
            post = VereinAdresse::LesePostanschrift(*club, Clock::today());
    });
    fillFreigabe(*p.VereinAdressFreigabeDropList);
    QVariant art;
    if (adresse) {
        showAdresse(p, *adresse);
        art = adresse->art;
        adresseId = adresse->id;
    }
    fillAdressArten(*p.VereinAdressArtenDropList, art);

    const bool office = adresse.has_value();
    // The postal address is shown only when the read succeeded; after a failure the cleared fields
    // stay.
    if (!office && gelesen)
        LeseVereinAdressePoastAnschrift(post);
    // An address that could not be read is neither: its empty fields cannot be typed into or
    // stored, and "Abbrechen" reads it again.
    p.VereinPost_GstAdressStaticText->setText(!gelesen ? QString()
                                              : office ? QStringLiteral("Geschäftsstelle")
                                                       : QStringLiteral("Postanschrift"));
    p.VereinPostAnschriftNameLabel->setVisible(!office && gelesen);
    p.VereinPostAnschriftNameStaticText->setVisible(!office && gelesen);
    p.VereinAdresseSpeichernButton->setVisible(office || !gelesen);
    p.VereinAdresseSpeichernButton->setEnabled(gelesen);
    p.VereinAdresseAbbruchButton->setVisible(office || !gelesen);
    QWidget* const editors[] = {p.VereinAdressArtenDropList, p.VereinStrasseStaticText,
                                p.VereinPLzStaticText, p.VereinStadtStaticText,
                                p.VereinAdressFreigabeDropList};
    for (QWidget* e : editors)
        e->setEnabled(office);
    // The snapshot must stay the last step, after every field and list is filled, so that
    // AdresseGeaendert reports no change right after a read.
    adresseGespeichert = AdressFelder();
}

// Shows the postal address that LeseVereinAdresse already read instead of reading it again; with
// none, the fields stay cleared.
void VereinsDatenSeite::LeseVereinAdressePoastAnschrift(
    const std::optional<VereinAdresse::Postanschrift>& post) {
    WithVereinsDatenLayout& p = *layout;
    fillFreigabe(*p.VereinAdressFreigabeDropList);
    QVariant art;
    if (post) {
        p.VereinPostAnschriftNameStaticText->setText(post->vorName + " " + post->nachName);
        showAdresse(p, post->adresse);
        art = post->adresse.art;
    }
    fillAdressArten(*p.VereinAdressArtenDropList, art);
}

void VereinsDatenSeite::SpeichernVereinAdresse() {
    const std::optional<int> club = verein();
    if (!VereinAusgewaehlt(club) || adresseId == 0)
        return; // no club chosen (said), or no office address on the page
    WithVereinsDatenLayout& p = *layout;
    // The snapshot is renewed only after a successful save; after a failure the typed values still
    // count as unsaved.
    if (TrySql(QStringLiteral("ZelvorMain::SpeichernVereinAdresse()"), [&] {
            VereinAdresse::Speichern(
                adresseId, *club, p.VereinPLzStaticText->text(), p.VereinStrasseStaticText->text(),
                p.VereinStadtStaticText->text(), p.VereinAdressArtenDropList->GetKey(),
                p.VereinAdressFreigabeDropList->GetValue(), p.VereinHausNummerStaticText->text());
        }))
        adresseGespeichert = AdressFelder();
}

// Six values in a fixed order (kind key as text, street, hidden house number, postcode, city,
// release), compared element by element with the snapshot. For example, changing only the city
// makes the lists differ at the fifth place, so AdresseGeaendert returns true.
QStringList VereinsDatenSeite::AdressFelder() const {
    const WithVereinsDatenLayout& p = *layout;
    return {p.VereinAdressArtenDropList->GetKey().toString(),
            p.VereinStrasseStaticText->text(),
            p.VereinHausNummerStaticText->text(),
            p.VereinPLzStaticText->text(),
            p.VereinStadtStaticText->text(),
            p.VereinAdressFreigabeDropList->GetValue()};
}

// With adresseId 0 (postal address, no club, or a failed read) nothing counts as changed.
bool VereinsDatenSeite::AdresseGeaendert() const {
    // Only the office address can be edited; the postal address is shown read-only.
    return adresseId != 0 && AdressFelder() != adresseGespeichert;
}

// Reading again discards typed values and renews the snapshot; the unsaved-input check also uses
// this as its discard step.
void VereinsDatenSeite::VereinAdresseAbbruch() {
    LeseVereinAdresse();
}

void VereinsDatenSeite::InsertVereinKommunikation() {
    EditGrid& g = *layout->VereinKommunikationListe;
    const std::optional<int> club = verein();
    // VereinAusgewaehlt tells the user when no club is selected; the new row is then dropped and
    // nothing is written.
    if (!VereinAusgewaehlt(club)) {
        g.CancelInsert();
        return;
    }
    // The kind name in column 1 becomes its number through kommArten, which HoleVereinKommArten
    // fills.
    const int art = ArtNummer(kommArten, g.Get(1));
    int id = 0;
    if (TrySql(QStringLiteral("InsertVereinKommunikation()"),
               [&] { id = VereinKommunikation::Insert(*club, art, g.Get(2), g.Get(3)); }))
        g.Set(0, id); // the new row can be changed or removed before the next reload
    else
        g.KeepEditing(); // not stored: the typed row stays in editing
}

// Updates the stored row by the id in column 0; if that fails, the row stays in editing with its
// typed values.
void VereinsDatenSeite::UpdateVereinKommunikation() {
    EditGrid& g = *layout->VereinKommunikationListe;
    if (!VereinAusgewaehlt(verein())) {
        g.CancelUpdate();
        return;
    }
    const int art = ArtNummer(kommArten, g.Get(1));
    if (!TrySql(QStringLiteral("ZelvorMain::UpdateVereinKommunikation()"),
                [&] { VereinKommunikation::Update(g.Get(0).toInt(), art, g.Get(2), g.Get(3)); }))
        g.KeepEditing();
}

// Removes the stored row with the id in column 0; without a club the removal is cancelled.
void VereinsDatenSeite::RemoveVereinKommunikation() {
    EditGrid& g = *layout->VereinKommunikationListe;
    if (!VereinAusgewaehlt(verein())) {
        g.CancelRemove();
        return;
    }
    if (!TrySql(QStringLiteral("ZelvorMain::RemoveVereinKommunikation()"),
                [&] { VereinKommunikation::Remove(g.Get(0).toInt()); }))
        g.CancelRemove(); // nothing was removed: the row stays
}

// False without a club, with no query made; the same holds for the postal-address check below.
bool VereinsDatenSeite::VereinEmailVorhandenGeschaeftsstelle() const {
    const std::optional<int> club = verein();
    return club && VereinKommunikation::EmailVorhandenGeschaeftsstelle(*club);
}

bool VereinsDatenSeite::VereinEmailVorhandenPostanschrift() const {
    const std::optional<int> club = verein();
    return club && VereinKommunikation::EmailVorhandenPostanschrift(*club);
}
