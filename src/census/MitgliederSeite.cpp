/*
 * Implements the member list page as its own object. The constructor makes the hidden layout and
 * grid editors, Setup binds the grid's row events and the filters, and the load and filter methods
 * fill the grid. LoadMitglieder records the filter values; for the unfiltered list it also records
 * the club, the database state (Sql::Stand) and the rows read. MitgliederListeAktuell hands out
 * those rows only while club and state still match. FilterMitglieder and MitgliederGeloescht drop
 * that record, and NurBestandGeaendert moves it forward after a census write.
 */
#include "census/MitgliederSeite.h"

#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/PersAbteilungenDlg.h"
#include "core/census/AbteilungsText.h"
#include "core/census/Mitglieder.h"
#include "db/Sql.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/GetBtn.h"
#include "ui/ModalRunner.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

namespace {

// The failed inserts of a department text, one box each.
// The member in the grid's current row (the edited row while an edit runs).
census::Mitglied currentMitglied(const EditGrid& grid) {
    // The indexes follow the column order of Setup: 0 is the ID index, 1 the running number (not
    // read here), and 2 to 6 the edited columns.
    census::Mitglied m;
    m.id = grid.Get(0).toLongLong();
    m.NachName = grid.Get(2);
    m.VorName = grid.Get(3);
    m.GeburtsDatum = grid.Get(4);
    m.Geschlecht = grid.Get(5);
    m.Abteilungen = grid.Get(6);
    return m;
}

} // namespace

MitgliederSeite::MitgliederSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                                 std::function<int()> erfassungsJahr, Fenster aufrufe)
    : verein(std::move(gewaehlt)), jahr(std::move(erfassungsJahr)), fenster(std::move(aufrufe)),
      window(window), layout(new WithMitgliedImportDatenLayout(window)) {
    // The layout stays hidden until the window puts it on its tab.
    layout->hide();
    geburtsDatumEdit = NewGridEditor<DropDate>(window, "MitglGeburtsDatumEdit");
    nachNameEdit = NewGridEditor<EditString>(window, "MitglNachNameEdit");
    vorNameEdit = NewGridEditor<EditString>(window, "MitglVorNameEdit");
    geschlechtEdit = NewGridEditor<DropGrid>(window, "MitglGeschlechtEdit");
}

int MitgliederSeite::Verein() const {
    // With no club selected this gives 0, and the methods that use Verein() pass that 0 on as the
    // club.
    return verein().value_or(0);
}

void MitgliederSeite::Setup() {
    WithMitgliedImportDatenLayout& page = *layout;
    // Birth dates from 1 January 1890 to the end of the year before the census year, as the
    // census year stands at start.
    geburtsDatumEdit->setRange(QDate(1890, 1, 1), QDate(jahr() - 1, 12, 31));
    geschlechtEdit->Add(QStringLiteral("Mann")).Add(QStringLiteral("Frau"));
    page.EditAbteilungenButton->setText(QStringLiteral("ändern..."));

    EditGrid& grid = *page.MitgliederListe;
    // This column order fixes the indexes used by currentMitglied, fillMitglieder and
    // EditPersAbteilungen.
    grid.AddIndex("ID");
    grid.AddColumn("Nr", "Nr.", 35).AlignRight();
    // A member without a family name is not stored; the row keeps what was typed.
    grid.AddColumn("NachName", "Nachname", 150)
        .Edit(nachNameEdit)
        .Required(QStringLiteral("Bitte geben Sie einen Nachnamen ein. Ein Mitglied ohne "
                                 "Nachnamen wird nicht gespeichert."));
    grid.AddColumn("VorName", "Vorname", 150).Edit(vorNameEdit);
    grid.AddColumn("GeburtsDatum", "Geburtsdatum", 80).Edit(geburtsDatumEdit).AlignRight();
    grid.AddColumn("Geschlecht", "Geschlecht", 75).Edit(geschlechtEdit);
    grid.AddColumn("Abteilungen", "Abteilungen", 250).Edit(page.EditAbteilungenButton);
    grid.SetOptions(EditGrid::AllOptions);
    grid.ShowToolBar();
    // Failed inserts and updates keep the row in editing; a failed remove is cancelled instead.
    grid.WhenInsertRow = [this] { InsertMitglied(); };
    grid.WhenUpdateRow = [this] { UpdateMitglied(); };
    grid.WhenRemoveRow = [this] { RemoveMitglied(); };

    // The layout is each connection's context object, so Qt drops these lambdas, which use this
    // page, when the layout is destroyed.
    QObject::connect(page.AbtList, &DropList::action, layout, [this] { AbteilungGewaehlt(); });
    QObject::connect(page.EditAbteilungenButton, &GetBtn::clicked, layout,
                     [this] { EditPersAbteilungen(); });
    QObject::connect(page.NameEdit, &EditString::action, layout, [this] { NameGeaendert(); });
    QObject::connect(page.VorNameEdit, &EditString::action, layout, [this] { NameGeaendert(); });
    QObject::connect(page.ExcelImportBtn, &Button::action, layout,
                     [this] { fenster.excelImport(); });
    QObject::connect(page.OpenOfficeImportBtn, &Button::action, layout,
                     [this] { fenster.openOfficeImport(); });
    // BeBerechnBtn: bound with the census computation (BEDaten.cpp).
}

namespace {

void fillMitglieder(EditGrid& grid, const QList<census::Mitglied>& rows) {
    grid.Clear();
    QList<QVariantList> zeilen;
    zeilen.reserve(rows.size());
    // Nr counts from 1 in list order, so three members get 1, 2 and 3, and a filtered list numbers
    // its hits again from 1.
    int nr = 0;
    for (const census::Mitglied& m : rows)
        zeilen.append(
            {m.id, ++nr, m.NachName, m.VorName, m.GeburtsDatum, m.Geschlecht, m.Abteilungen});
    grid.AddRows(zeilen);
    if (!grid.IsEmpty())
        grid.SetCursor(0);
}

// The department chosen in the filter, 0 for "Alle" or no entry.
qint64 filterAbteilung(const DropList& list) {
    const int pos = list.GetIndex();
    // Index 0 is the entry for all departments and -1 means no entry, so both give 0; index 2
    // gives the key of the second department after it.
    return pos > 0 ? list.GetKey(pos).toLongLong() : 0;
}

} // namespace

void MitgliederSeite::LoadMitglieder() {
    WithMitgliedImportDatenLayout& page = *layout;
    const int club = Verein();
    const qint64 abteilung = filterAbteilung(*page.AbtList);
    page.MitgliederListe->Clear();
    page.NameEdit->setValue(QString());
    page.VorNameEdit->setValue(QString());
    // The filter values used to fill the list are recorded so that AbteilungGewaehlt and
    // NameGeaendert can restore them when a reload is refused.
    gefilterteAbteilung = page.AbtList->GetKey();
    filterName.clear();
    filterVorname.clear();
    // The record is dropped before reading, so a replaced list never stays current. The state is
    // taken before the read, so any later change makes Sql::Stand differ.
    stand.reset();
    zeilen.reset();
    const auto jetzt = Sql::Stand();
    auto gelesen = std::make_shared<MitgliederZeilen>();
    gelesen->mitglieder = census::LeseMitglieder(club, abteilung);
    fillMitglieder(*page.MitgliederListe, gelesen->mitglieder);
    // Only the unfiltered list with a known state is recorded; otherwise MitgliederListeAktuell
    // returns null.
    if (abteilung == 0 && jetzt.first >= 0 && jetzt.second >= 0) {
        stand = std::make_pair(club, jetzt);
        zeilen = std::move(gelesen);
    }
}

const MitgliederZeilen* MitgliederSeite::MitgliederListeAktuell(int club) const {
    if (stand && zeilen && stand->first == club && stand->second == Sql::Stand())
        return zeilen.get();
    return nullptr;
}

void MitgliederSeite::AlleZeigen() {
    DropList* abt = layout->AbtList;
    // With no entries nothing is selected, and filterAbteilung counts the missing entry as all
    // departments.
    if (abt->GetCount() > 0)
        abt->SetIndex(0);
    if (!MitgliederListeVollstaendig())
        LoadMitglieder();
}

bool MitgliederSeite::MitgliederListeVollstaendig() const {
    const WithMitgliedImportDatenLayout& page = *layout;
    return !page.MitgliederListe->IsEditing() && filterAbteilung(*page.AbtList) == 0 &&
           MitgliederListeAktuell(Verein());
}

void MitgliederSeite::MitgliederGeloescht() {
    layout->MitgliederListe->Clear();
    // zeilen is kept but is read only together with stand, so resetting stand is enough to make
    // MitgliederListeAktuell return null.
    stand.reset();
}

void MitgliederSeite::NurBestandGeaendert() {
    // A census write changes Sql::Stand but not the members. Moving the recorded state forward
    // keeps the rows usable; otherwise the next MitgliederListeAktuell would miss and the members
    // would be read again.
    if (stand)
        stand->second = Sql::Stand();
}

void MitgliederSeite::AbteilungGewaehlt() {
    WithMitgliedImportDatenLayout& page = *layout;
    if (UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, {page.MitgliederListe})) {
        LoadMitglieder();
        return;
    }
    // If the key the list was filled with is no longer in the filter, no entry is selected.
    if (!page.AbtList->SetKey(gefilterteAbteilung))
        page.AbtList->SetIndex(-1);
}

void MitgliederSeite::NameGeaendert() {
    WithMitgliedImportDatenLayout& page = *layout;
    if (UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, {page.MitgliederListe})) {
        FilterMitglieder();
        return;
    }
    // The name fields show again the texts the list was filtered with.
    page.NameEdit->setValue(filterName);
    page.VorNameEdit->setValue(filterVorname);
}

void MitgliederSeite::FilterMitglieder() {
    WithMitgliedImportDatenLayout& page = *layout;
    // The texts are recorded before the read so that a later refused change can restore them.
    filterName = page.NameEdit->text();
    filterVorname = page.VorNameEdit->text();
    stand.reset();
    fillMitglieder(*page.MitgliederListe,
                   census::LeseMitglieder(Verein(), filterAbteilung(*page.AbtList),
                                          page.NameEdit->text(), page.VorNameEdit->text()));
}

void MitgliederSeite::InsertMitglied() {
    EditGrid& grid = *layout->MitgliederListe;
    const std::optional<int> gewaehlt = verein();
    if (!VereinAusgewaehlt(gewaehlt)) {
        grid.KeepEditing(); // nothing stored: the typed row stays in editing
        return;
    }
    const int club = *gewaehlt;
    const census::Mitglied m = currentMitglied(grid);
    qint64 id = 0;
    // The member with its departments, or nothing: then the typed row stays in editing.
    if (!TrySql(QStringLiteral("[ZelvorMain::InsertMitglied()"),
                [&] { id = census::MitgliedAnlegen(club, m); })) {
        grid.KeepEditing();
        return;
    }
    // The new id goes into the index column so that the row's later update or removal addresses
    // the stored member.
    grid.Set(0, id);
    fenster.abteilMitgliederLaden();
}

void MitgliederSeite::UpdateMitglied() {
    EditGrid& grid = *layout->MitgliederListe;
    const census::Mitglied m = currentMitglied(grid);
    // The department text creates the departments it names for the club.
    const std::optional<int> club = verein();
    // The || stops at the club check, so with no club selected no statement runs and the row stays
    // in editing, as after a failed update.
    if (!VereinAusgewaehlt(club) || !TrySql(QStringLiteral("[ZelvorMain::UpdateMitglied()"),
                                            [&] { census::MitgliedAendern(*club, m); })) {
        grid.KeepEditing();
        return;
    }
    fenster.abteilMitgliederLaden();
}

void MitgliederSeite::RemoveMitglied() {
    EditGrid& grid = *layout->MitgliederListe;
    // Removal needs no club, because the member is deleted by its id alone.
    const qint64 id = grid.Get(0).toLongLong();
    if (!TrySql(QStringLiteral("[ZelvorMain::RemoveMitglied()"),
                [&] { census::RemoveMitglied(id); })) {
        grid.CancelRemove();
        return;
    }
    fenster.abteilMitgliederLaden();
}

void MitgliederSeite::ClearPersAbteilungen(int Person_ID) {
    TrySql(QStringLiteral("[ZelvorMain::ClearPersAbteilungen()"),
           [&] { census::ClearPersAbteilungen(Person_ID); });
}

void MitgliederSeite::parseAbteilungen(int Person_ID, const QString& Abteilungen) {
    const int club = Verein();
    TrySql(QStringLiteral("[*ZelvorMain::parseAbteilungen:"),
           [&] { census::ParseAbteilungen(club, Person_ID, Abteilungen); });
}

void MitgliederSeite::EditPersAbteilungen() {
    EditGrid& grid = *layout->MitgliederListe;
    // The dialog is built from the current row's id, names and birth date and from the selected
    // club.
    PersAbteilungenDlg dlg(grid.Get(0).toInt(), grid.Get(2).toString(), grid.Get(3).toString(),
                           grid.Get(4).toDate(), Verein(), window);
    // Departments that cannot be read are said, and the department text stays as it is.
    if (dlg.Lesefehler()) {
        ShowSqlFailure(QStringLiteral("ZelvorMain::EditPersAbteilungen()"), *dlg.Lesefehler());
        return;
    }
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return;
    // Only the row's department text changes here; this method writes nothing to the database.
    grid.Set("Abteilungen", dlg.GetData());
}
