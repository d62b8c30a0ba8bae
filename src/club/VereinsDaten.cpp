/*
 * Fills the main window's club-data page for the club in the selector, and writes its
 * communication and office-address edits to the database. Each reader first clears its fields,
 * then fills them only when a club is selected and the read finds data, so switching to a club
 * without data never leaves the previous club's values showing. HoleVereinKommArten must have run
 * before the grid is edited, because the insert and update handlers turn the shown kind name into
 * its number through VereinKommArten. VereinAdresseID links the address reader to the save button:
 * it stays 0 unless an office address was read.
 */
#include "core/club/Vereinsdaten.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "core/Clock.h"
#include "core/club/ArtenListe.h"
#include "core/club/VereinAdresse.h"
#include "core/club/VereinKommunikation.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"

// The club-data page "Aktuelle Vereinsdaten": the selected club's general data, bank account
// and tax exemption as downloaded, its address (the office address, which the user keeps, or
// else the postal address of the current holder of function 20, read-only) and its
// communication links, whose grid edits go straight to the database.

using Vereinsdaten::Anzeige;

namespace {
// Shown when a grid edit is tried with no club selected; the edit is then cancelled and nothing is
// written.
const QString keinVerein = QStringLiteral("Bitte zuerst einen Verein auswählen!");

// Key 0 is "ja" and key 1 is "nein"; selectFreigabe relies on these keys.
void fillFreigabe(DropList& list) {
    list.Clear();
    list.Add(0, QStringLiteral("ja"));
    list.Add(1, QStringLiteral("nein"));
}

// Only the exact stored text "ja" selects key 0; any other text, including an empty or null value,
// shows "nein".
void selectFreigabe(DropList& list, const QVariant& stored) {
    list.SetKey(stored.toString() == QLatin1String("ja") ? 0 : 1);
}

// Refilled on every read so that kinds added to the database appear; the stored kind is selected
// only after the list holds its entries.
void fillAdressArten(DropList& list, const QVariant& selected) {
    list.Clear();
    for (const ArtEintrag& a : LeseAdresseArten())
        list.Add(a.Art, a.Bezeichnung);
    list.SetKey(selected);
}

// Sets the three text fields and the release but not the address kind, which the callers select
// afterwards through fillAdressArten.
void showAdresse(WithVereinsDatenLayout& p, const VereinAdresse::Adresse& a) {
    p.VereinStadtStaticText->setText(a.ort);
    p.VereinPLzStaticText->setText(a.plz);
    p.VereinStrasseStaticText->setText(a.strasse);
    selectFreigabe(*p.VereinAdressFreigabeDropList, a.freigabe);
}
} // namespace

// Column 0 holds the row id that update and remove use; columns 1 to 3 (kind name, link text,
// release) are what the row handlers read through g.Get(1) to g.Get(3).
void ZelvorMain::SetupVereinsDatenPage() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    p.VereinHausNummerStaticText->hide();

    EditGrid& g = *p.VereinKommunikationListe;
    g.AddIndex(QStringLiteral("ID"));
    g.AddColumn(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 20)
        .Edit(VereinKommArtEdit);
    g.AddColumn(QStringLiteral("VerbindungStr"), QStringLiteral("Verbindung"))
        .Edit(VereinKommVerbindungEdit);
    g.AddColumn(QStringLiteral("v_freigabe"), QStringLiteral("Freigabe"), 15)
        .Edit(VereinKommFreigabeEdit);
    g.SetOptions(EditGrid::AllOptions);
    g.ShowToolBar();
    // Each grid edit is written to the database at once through these handlers; the page has no
    // separate save for the links.
    g.WhenInsertRow = [this] { InsertVereinKommunikation(); };
    g.WhenUpdateRow = [this] { UpdateVereinKommunikation(); };
    g.WhenRemoveRow = [this] { RemoveVereinKommunikation(); };

    connect(p.VereinAdresseAbbruchButton, &Button::action, this, &ZelvorMain::VereinAdresseAbbruch);
    connect(p.VereinAdresseSpeichernButton, &Button::action, this,
            &ZelvorMain::SpeichernVereinAdresse);
}

void ZelvorMain::LeseVereinAllgemeineDaten() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    // texts and values pair by index, so a new field needs an entry at the same place in both
    // arrays and a raised loop bound.
    StaticText* const texts[] = {
        p.VereinEDVNrStaticText,           p.VereinNameStaticText, p.VereinKurzNameStaticText,
        p.VereinGruendungsJahrStaticText,  p.VereinSitzStaticText, p.VereinEVStaticText,
        p.VereinMitgliederStatusStaticText};
    for (StaticText* t : texts)
        t->clear();
    // Without a club no read is made and the fields stay cleared.
    const std::optional<int> club = SelectedVerein();
    const auto a = club ? Vereinsdaten::LeseAllgemein(*club) : std::nullopt;
    if (!a)
        return;
    const QVariant values[] = {a->opId, a->name, a->kurzname, a->gjahr, a->sitz, a->ev, a->mstatus};
    for (int i = 0; i < 7; ++i)
        texts[i]->setText(Anzeige(values[i]));
}

void ZelvorMain::LeseVereinFreistellung() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    StaticText* const texts[] = {p.VereinFinanzamtStaticText,
                                 p.VereinSteuerNrStaticText,
                                 p.VereinArtStaticText,
                                 p.VereinAusstellungsDatumStaticText,
                                 p.VereinGueltigkeitsDatumStaticText,
                                 p.VereinFreistellungLetzteAenderungStaticText};
    for (StaticText* t : texts)
        t->clear();
    // The expiry note is not in texts and is cleared on its own, because it is set only when
    // Vereinsdaten::Abgelaufen reports the validity date as expired against today.
    p.FsAbgelaufenStaticText->clear();
    const std::optional<int> club = SelectedVerein();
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

void ZelvorMain::LeseVereinBankVerbindung() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    StaticText* const texts[] = {p.VereinKontoNrStaticText,      p.VereinKreditInstitutStaticText,
                                 p.VereinKontoInhaberStaticText, p.VereinBLZStaticText,
                                 p.VereinBICStaticText,          p.VereinIBANStaticText};
    for (StaticText* t : texts)
        t->clear();
    const std::optional<int> club = SelectedVerein();
    const auto b = club ? Vereinsdaten::LeseBankverbindung(*club) : std::nullopt;
    if (!b)
        return;
    const QVariant values[] = {b->kontoNr, b->bankName, b->kontoInhaber, b->blz, b->bic, b->iban};
    for (int i = 0; i < 6; ++i)
        texts[i]->setText(Anzeige(values[i]));
}

// The grid's kind editor lists only the names; ArtenUebernehmen keeps the name-to-number map that
// ArtNummer reads when a row is inserted or updated.
void ZelvorMain::HoleVereinKommArten() {
    VereinKommFreigabeEdit->Clear();
    for (const QString& t : FreigabeTexte())
        VereinKommFreigabeEdit->Add(t);
    const ArtenListe arten = LeseVerbindungArten();
    VereinKommArtEdit->Clear();
    for (const ArtEintrag& a : arten)
        VereinKommArtEdit->Add(a.Bezeichnung);
    ArtenUebernehmen(VereinKommArten, arten);
}

void ZelvorMain::LeseVereinKommunikation() {
    EditGrid& g = *VereinsDatenLayout->VereinKommunikationListe;
    // Cleared first so that rows of the previously selected club never remain, even when no club
    // is selected.
    g.Clear();
    const std::optional<int> club = SelectedVerein();
    if (!club)
        return;
    // Each row holds id, kind name, link text and release, in the grid's column order.
    for (const VereinKommunikation::Verbindung& v : VereinKommunikation::Lese(*club))
        g.Add({v.id, v.art, v.verbindungStr, v.freigabe});
}

void ZelvorMain::LeseVereinAdresse() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    p.VereinPostAnschriftNameStaticText->clear();
    p.VereinStrasseStaticText->clear();
    p.VereinPLzStaticText->clear();
    p.VereinStadtStaticText->clear();
    // Reset before the read: only a found office address sets it, and SpeichernVereinAdresse
    // stores nothing while it is 0.
    VereinAdresseID = 0;

    const std::optional<int> club = SelectedVerein();
    const auto adresse = club ? VereinAdresse::LeseGeschaeftsstelle(*club) : std::nullopt;
    // The release list is refilled before showAdresse selects in it, because clearing it
    // afterwards would lose the selection.
    fillFreigabe(*p.VereinAdressFreigabeDropList);
    QVariant art;
    if (adresse) {
        showAdresse(p, *adresse);
        art = adresse->art;
        VereinAdresseID = adresse->id;
    }
    fillAdressArten(*p.VereinAdressArtenDropList, art);

    const bool office = adresse.has_value();
    // With no office address, the postal address is shown instead, and both lists are refilled
    // with its values.
    if (!office)
        LeseVereinAdressePoastAnschrift();
    p.VereinPost_GstAdressStaticText->setText(office ? QStringLiteral("Geschäftsstelle")
                                                     : QStringLiteral("Postanschrift"));
    // The name row shows only for the postal address; the save and cancel buttons and the editors
    // only for the office address, the one the user may change.
    p.VereinPostAnschriftNameLabel->setVisible(!office);
    p.VereinPostAnschriftNameStaticText->setVisible(!office);
    p.VereinAdresseSpeichernButton->setVisible(office);
    p.VereinAdresseAbbruchButton->setVisible(office);
    QWidget* const editors[] = {p.VereinAdressArtenDropList, p.VereinStrasseStaticText,
                                p.VereinPLzStaticText, p.VereinStadtStaticText,
                                p.VereinAdressFreigabeDropList};
    for (QWidget* e : editors)
        e->setEnabled(office);
}

// With no postal address found, the fields stay as LeseVereinAdresse cleared them and both lists
// are refilled with a null key to select.
void ZelvorMain::LeseVereinAdressePoastAnschrift() {
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    fillFreigabe(*p.VereinAdressFreigabeDropList);
    const std::optional<int> club = SelectedVerein();
    const auto post = club ? VereinAdresse::LesePostanschrift(*club, Clock::today()) : std::nullopt;
    QVariant art;
    if (post) {
        p.VereinPostAnschriftNameStaticText->setText(post->vorName + " " + post->nachName);
        showAdresse(p, post->adresse);
        art = post->adresse.art;
    }
    fillAdressArten(*p.VereinAdressArtenDropList, art);
}

void ZelvorMain::SpeichernVereinAdresse() {
    const std::optional<int> club = SelectedVerein();
    if (!club || VereinAdresseID == 0)
        return; // no office address on the page
    WithVereinsDatenLayout& p = *VereinsDatenLayout;
    TrySql(QStringLiteral("ZelvorMain::SpeichernVereinAdresse()"), [&] {
        // The hidden house-number field is sent along with the visible address fields.
        VereinAdresse::Speichern(VereinAdresseID, *club, p.VereinPLzStaticText->text(),
                                 p.VereinStrasseStaticText->text(), p.VereinStadtStaticText->text(),
                                 p.VereinAdressArtenDropList->GetKey(),
                                 p.VereinAdressFreigabeDropList->GetValue(),
                                 p.VereinHausNummerStaticText->text());
    });
}

// Cancel discards typed address changes by reading the stored address again.
void ZelvorMain::VereinAdresseAbbruch() {
    LeseVereinAdresse();
}

void ZelvorMain::InsertVereinKommunikation() {
    EditGrid& g = *VereinsDatenLayout->VereinKommunikationListe;
    const std::optional<int> club = SelectedVerein();
    if (!club) {
        g.CancelInsert();
        Prompt::Information(keinVerein);
        return;
    }
    // The kind name chosen in column 1 becomes its number through VereinKommArten, which
    // HoleVereinKommArten fills.
    const int art = ArtNummer(VereinKommArten, g.Get(1));
    int id = 0;
    if (TrySql(QStringLiteral("InsertVereinKommunikation()"),
               [&] { id = VereinKommunikation::Insert(*club, art, g.Get(2), g.Get(3)); }))
        g.Set(0, id); // the new row can be changed or removed before the next reload
}

// Updates the stored row found by the id in column 0 with the row's current kind, link text and
// release.
void ZelvorMain::UpdateVereinKommunikation() {
    EditGrid& g = *VereinsDatenLayout->VereinKommunikationListe;
    if (!SelectedVerein()) {
        g.CancelUpdate();
        Prompt::Information(keinVerein);
        return;
    }
    const int art = ArtNummer(VereinKommArten, g.Get(1));
    TrySql(QStringLiteral("ZelvorMain::UpdateVereinKommunikation()"),
           [&] { VereinKommunikation::Update(g.Get(0).toInt(), art, g.Get(2), g.Get(3)); });
}

// Removes the stored row with the id in column 0; without a club the removal is cancelled and the
// row stays.
void ZelvorMain::RemoveVereinKommunikation() {
    EditGrid& g = *VereinsDatenLayout->VereinKommunikationListe;
    if (!SelectedVerein()) {
        g.CancelRemove();
        Prompt::Information(keinVerein);
        return;
    }
    TrySql(QStringLiteral("ZelvorMain::RemoveVereinKommunikation()"),
           [&] { VereinKommunikation::Remove(g.Get(0).toInt()); });
}

// False without a club, with no query made; the same holds for the postal-address check below.
bool ZelvorMain::VereinEmailVorhandenGeschaeftsstelle() {
    const std::optional<int> club = SelectedVerein();
    return club && VereinKommunikation::EmailVorhandenGeschaeftsstelle(*club);
}

bool ZelvorMain::VereinEmailVorhandenPostanschrift() {
    const std::optional<int> club = SelectedVerein();
    return club && VereinKommunikation::EmailVorhandenPostanschrift(*club);
}
