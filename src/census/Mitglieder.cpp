/*
 * Runs the member list page on the main window. SetupMitgliederPage builds the grid and binds its
 * row events and filters. LoadMitglieder and FilterMitglieder fill the grid through
 * fillMitglieder, and the row handlers write each edit to the database at once. Only
 * LoadMitglieder, and only for the unfiltered list, remembers the club and the database state
 * (Sql::Stand) with the rows it read. MitgliederListeAktuell hands those rows out only while club
 * and state both still match, and FilterMitglieder drops the memory.
 */
#include "core/census/Mitglieder.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/PersAbteilungenDlg.h"
#include "core/census/AbteilungsText.h"
#include "db/Sql.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/GetBtn.h"
#include "ui/ModalRunner.h"
#include "ui/SqlFailure.h"

// The member list page "Mitglieder Liste": the selected club's members in MitgliederListe,
// kept by hand; the department filter AbtList and the name filter; the member inserts of the
// imports.

namespace {

// The failed inserts of a department text, one box each.
void showParseFailures(const QStringList& failures) {
    // Each failure text is wrapped in an SqlExc so it is shown like a failed statement; an empty
    // list shows nothing.
    for (const QString& text : failures)
        ShowSqlFailure(QStringLiteral("[*ZelvorMain::parseAbteilungen:"), SqlExc(text));
}

// The member in the grid's current row (the edited row while an edit runs).
census::Mitglied currentMitglied(const EditGrid& grid) {
    // The indexes follow the column order of SetupMitgliederPage: 0 is the ID index, 1 the running
    // number (not read here), and 2 to 6 the edited columns.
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

void ZelvorMain::SetupMitgliederPage() {
    WithMitgliedImportDatenLayout& page = *MitgliedImportDatenLayout;
    // Birth dates from 1 January 1890 to the end of the year before the census year, as the
    // census year stands at start.
    MitglGeburtsDatumEdit->setRange(QDate(1890, 1, 1), QDate(AktuellesErfassungsJahr - 1, 12, 31));
    MitglGeschlechtEdit->Add(QStringLiteral("Mann")).Add(QStringLiteral("Frau"));
    page.EditAbteilungenButton->setText(QStringLiteral("ändern..."));

    EditGrid& grid = *page.MitgliederListe;
    // This column order fixes the indexes used by currentMitglied, fillMitglieder and
    // EditPersAbteilungen, so moving a column means changing all three.
    grid.AddIndex("ID");
    grid.AddColumn("Nr", "Nr.", 35).AlignRight();
    // A member without a family name is not stored; the row keeps what was typed.
    grid.AddColumn("NachName", "Nachname", 150)
        .Edit(MitglNachNameEdit)
        .Required(QStringLiteral("Bitte geben Sie einen Nachnamen ein. Ein Mitglied ohne "
                                 "Nachnamen wird nicht gespeichert."));
    grid.AddColumn("VorName", "Vorname", 150).Edit(MitglVorNameEdit);
    grid.AddColumn("GeburtsDatum", "Geburtsdatum", 80).Edit(MitglGeburtsDatumEdit).AlignRight();
    grid.AddColumn("Geschlecht", "Geschlecht", 75).Edit(MitglGeschlechtEdit);
    grid.AddColumn("Abteilungen", "Abteilungen", 250).Edit(page.EditAbteilungenButton);
    grid.SetOptions(EditGrid::AllOptions);
    grid.ShowToolBar();
    // Each grid edit reaches the database at once through these handlers; a failed one cancels the
    // grid's insert, update or remove.
    grid.WhenInsertRow = [this] { InsertMitglied(); };
    grid.WhenUpdateRow = [this] { UpdateMitglied(); };
    grid.WhenRemoveRow = [this] { RemoveMitglied(); };

    connect(page.AbtList, &DropList::action, this, &ZelvorMain::LoadMitglieder);
    connect(page.EditAbteilungenButton, &GetBtn::clicked, this, &ZelvorMain::EditPersAbteilungen);
    connect(page.NameEdit, &EditString::action, this, &ZelvorMain::FilterMitglieder);
    connect(page.VorNameEdit, &EditString::action, this, &ZelvorMain::FilterMitglieder);
    connect(page.ExcelImportBtn, &Button::action, this, &ZelvorMain::ExcelImport);
    connect(page.OpenOfficeImportBtn, &Button::action, this, &ZelvorMain::OpenOfficeImport);
    // BeBerechnBtn: bound with the census computation (BEDaten.cpp).
}

namespace {

void fillMitglieder(EditGrid& grid, const QList<census::Mitglied>& rows) {
    grid.Clear();
    QList<QVariantList> zeilen;
    zeilen.reserve(rows.size());
    // Nr counts from 1 in list order, so three members get 1, 2 and 3, and a name-filtered list
    // numbers its hits again from 1. Each row's values follow the grid's column order.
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

void ZelvorMain::LoadMitglieder() {
    WithMitgliedImportDatenLayout& page = *MitgliedImportDatenLayout;
    const int verein = PersDropList->GetKey().toInt();
    const qint64 abteilung = filterAbteilung(*page.AbtList);
    page.MitgliederListe->Clear();
    // The name filters are emptied to match the list, which is read by club and department only.
    page.NameEdit->setValue(QString());
    page.VorNameEdit->setValue(QString());
    // The memory is dropped before reading, so a replaced list never stays current. The state is
    // taken before the read, so any change after it makes Sql::Stand differ.
    MitgliederListeStand.reset();
    MitgliederListeZeilen.reset();
    const auto stand = Sql::Stand();
    auto zeilen = std::make_shared<MitgliederZeilen>();
    zeilen->mitglieder = census::LeseMitglieder(verein, abteilung);
    fillMitglieder(*page.MitgliederListe, zeilen->mitglieder);
    // Only the unfiltered list with a known state is remembered; otherwise MitgliederListeAktuell
    // returns null.
    if (abteilung == 0 && stand.first >= 0 && stand.second >= 0) {
        MitgliederListeStand = std::make_pair(verein, stand);
        MitgliederListeZeilen = std::move(zeilen);
    }
}

const MitgliederZeilen* ZelvorMain::MitgliederListeAktuell(int verein) const {
    // Club and state must both match; otherwise callers such as LoadAbteilMitglieder read the
    // members themselves.
    if (MitgliederListeStand && MitgliederListeZeilen && MitgliederListeStand->first == verein &&
        MitgliederListeStand->second == Sql::Stand())
        return MitgliederListeZeilen.get();
    return nullptr;
}

bool ZelvorMain::MitgliederListeVollstaendig() const {
    const WithMitgliedImportDatenLayout& page = *MitgliedImportDatenLayout;
    // A row being edited may hold unstored input, so the list never counts as complete during an
    // edit.
    return !page.MitgliederListe->IsEditing() && filterAbteilung(*page.AbtList) == 0 &&
           MitgliederListeAktuell(PersDropList->GetKey().toInt());
}

void ZelvorMain::FilterMitglieder() {
    WithMitgliedImportDatenLayout& page = *MitgliedImportDatenLayout;
    // A name-filtered list shows only some members, so it stops counting as the club's whole list.
    MitgliederListeStand.reset();
    fillMitglieder(*page.MitgliederListe,
                   census::LeseMitglieder(PersDropList->GetKey().toInt(),
                                          filterAbteilung(*page.AbtList), page.NameEdit->text(),
                                          page.VorNameEdit->text()));
}

void ZelvorMain::InsertMitglied() {
    EditGrid& grid = *MitgliedImportDatenLayout->MitgliederListe;
    const int verein = PersDropList->GetKey().toInt();
    const census::Mitglied m = currentMitglied(grid);
    qint64 id = 0;
    if (!TrySql(QStringLiteral("[ZelvorMain::InsertMitglied()"),
                [&] { id = census::InsertMitglied(verein, m); })) {
        grid.CancelInsert();
        return;
    }
    // The new id goes into the index column so that later updates and removals of this row address
    // the stored member.
    grid.Set(0, id);
    parseAbteilungen(int(id), m.Abteilungen.toString());
    LoadAbteilMitglieder();
}

void ZelvorMain::UpdateMitglied() {
    EditGrid& grid = *MitgliedImportDatenLayout->MitgliederListe;
    const census::Mitglied m = currentMitglied(grid);
    if (!TrySql(QStringLiteral("[ZelvorMain::UpdateMitglied()"),
                [&] { census::UpdateMitglied(m); })) {
        grid.CancelUpdate();
        return;
    }
    // The old links go first, so departments no longer named in the text lose their link when the
    // text is parsed again.
    ClearPersAbteilungen(int(m.id));
    parseAbteilungen(int(m.id), m.Abteilungen.toString());
    LoadAbteilMitglieder();
}

void ZelvorMain::RemoveMitglied() {
    EditGrid& grid = *MitgliedImportDatenLayout->MitgliederListe;
    const qint64 id = grid.Get(0).toLongLong();
    if (!TrySql(QStringLiteral("[ZelvorMain::RemoveMitglied()"),
                [&] { census::RemoveMitglied(id); })) {
        grid.CancelRemove();
        return;
    }
    LoadAbteilMitglieder();
}

void ZelvorMain::ClearPersAbteilungen(int Person_ID) {
    TrySql(QStringLiteral("[ZelvorMain::ClearPersAbteilungen()"),
           [&] { census::ClearPersAbteilungen(Person_ID); });
}

void ZelvorMain::parseAbteilungen(int Person_ID, const QString& Abteilungen) {
    showParseFailures(
        census::ParseAbteilungen(PersDropList->GetKey().toInt(), Person_ID, Abteilungen));
}

void ZelvorMain::EditPersAbteilungen() {
    EditGrid& grid = *MitgliedImportDatenLayout->MitgliederListe;
    const int verein = PersDropList->GetKey().toInt();
    // The dialog works on the current row. An accepted choice only replaces the row's department
    // text, and this method writes nothing to the database.
    PersAbteilungenDlg dlg(grid.Get(0).toInt(), grid.Get(2).toString(), grid.Get(3).toString(),
                           grid.Get(4).toDate(), verein, this);
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return;
    grid.Set("Abteilungen", dlg.GetData());
}
