/*
 * Keeps two grids in step with the stored department membership. LoadAbteilMitglieder fills the
 * current department's members on the left and the club's other members on the right. The four
 * buttons connected in Setup move one chosen person (moveOne) or a whole list (moveAll). Each move
 * first lets the member page settle its unsaved input, then writes through
 * census::AbteilMitgliederZuordnen inside TrySql; only on success does it reload both grids, read
 * the member list again and show the census warning. The flag geladen and the remembered id
 * gezeigteAbteilung carry state between loads: the first lets AbtMitgliederNachladen skip a
 * repeated load, and the second decides whether a user's row choice survives a reload.
 */
#include "census/MitgliederZuordnungSeite.h"

#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "census/AbteilungenSeite.h"
#include "core/census/Abteilungen.h"
#include "core/census/Mitglieder.h"
#include "ui/Button.h"
#include "ui/ChosenRow.h"
#include "ui/EditGrid.h"
#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"

#include <QLabel>

namespace {

// The rows of a list of persons.
QList<QVariantList> zeilen(const QList<census::AbteilPerson>& personen) {
    QList<QVariantList> rows;
    rows.reserve(personen.size());
    for (const census::AbteilPerson& p : personen)
        rows.append({p.id, p.NachName, p.VorName, p.GeburtsDatum});
    return rows;
}

// Every person id of a grid, in grid order, taken before the lists change.
QList<qint64> personIds(const EditGrid& grid) {
    QList<qint64> ids;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        ids << grid.Get(i, 0).toLongLong();
    return ids;
}

// Scans the rows from the top and puts the cursor on the first row whose ID equals personId,
// scrolling it into view; when no row matches, the cursor stays wherever the reload left it.
void selectPerson(EditGrid& grid, qint64 personId) {
    for (int i = 0; i < grid.GetRowCount(); ++i)
        if (grid.Get(i, 0).toLongLong() == personId) {
            grid.SetCursor(i);
            grid.ScrollToCursor(true);
            return;
        }
}

} // namespace

MitgliederZuordnungSeite::MitgliederZuordnungSeite(QWidget* window,
                                                   std::function<std::optional<int>()> gewaehlt,
                                                   const AbteilungenSeite& abteilungen,
                                                   Mitgliederliste mitglieder)
    : verein(std::move(gewaehlt)), abteilungen(abteilungen), mitglieder(std::move(mitglieder)),
      layout(new WithMitgliederZuordnungLayout(window)) {
    layout->hide();
}

void MitgliederZuordnungSeite::Setup() {
    WithMitgliederZuordnungLayout& page = *layout;
    // Both grids get the same index and columns, so rows from zeilen fit either side and a moved
    // person has the same row shape in both lists.
    for (EditGrid* grid : {page.AbtMitglieder, page.NichtMitgl}) {
        grid->AddIndex("ID");
        grid->AddColumn("NachName", "Nachname");
        grid->AddColumn("VorName", "Vorname");
        grid->AddColumn("GeburtsDatum", "Geburtsdatum").AlignRight();
    }
    // With layout as the context object, Qt drops these connections when the layout is destroyed.
    QObject::connect(page.DelMitgl, &Button::action, layout, [this] { RemoveAbteilMitglied(); });
    QObject::connect(page.InsertMitgl, &Button::action, layout, [this] { InsertAbteilMitglied(); });
    QObject::connect(page.DelAllMitgl, &Button::action, layout,
                     [this] { RemoveAllAbteilMitglied(); });
    QObject::connect(page.InsAllMitgl, &Button::action, layout,
                     [this] { InsertAllAbteilMitglied(); });
}

void MitgliederZuordnungSeite::LoadAbteilMitglieder() {
    WithMitgliederZuordnungLayout& page = *layout;
    // Set first, so that even a load that finds no department counts as done for
    // AbtMitgliederNachladen.
    geladen = true;
    const std::optional<census::Abteilung> abteilung = abteilungen.AktuelleAbteilung();
    // A member the user chose stays chosen while the same department is shown and the member
    // is still listed; otherwise no row is chosen, so that ">" and "<" never move a member the
    // user did not choose.
    const bool gleicheAbteilung = abteilung && gezeigteAbteilung == abteilung->id;
    // The choices are read before Clear, which drops them. Example: department 7 is shown and the
    // user chose person 42 on the left; if 7 is still current, 42 is kept, but after a switch to
    // department 8 both values stay nullopt.
    const std::optional<qint64> drinGewaehlt =
        gleicheAbteilung ? page.AbtMitglieder->ChosenId() : std::nullopt;
    const std::optional<qint64> draussenGewaehlt =
        gleicheAbteilung ? page.NichtMitgl->ChosenId() : std::nullopt;
    // Cleared here and set again only after both grids are filled, so it names a department only
    // while that department's rows are shown.
    gezeigteAbteilung.reset();
    page.AbtMitglieder->Clear();
    page.NichtMitgl->Clear();
    if (!abteilung) {
        page.AbteilungName->setText(QString()); // no department of another club stays shown
        return;
    }
    // Without a selected club, 0 is passed on to the reads.
    const int club = verein().value_or(0);
    page.AbteilungName->setText(abteilung->NAME.toString());
    const QList<census::AbteilPerson> drin = census::LeseAbteilMitglieder(club, abteilung->id);
    page.AbtMitglieder->AddRows(zeilen(drin));
    // The other members are those of the member list when it holds every member as stored
    // (as on a club switch, which loads it first); otherwise they are read.
    const MitgliederZeilen* liste = mitglieder.aktuell(club);
    page.NichtMitgl->AddRows(zeilen(liste ? census::NichtMitgliederAus(liste->mitglieder, drin)
                                          : census::LeseNichtMitglieder(club, abteilung->id)));
    gezeigteAbteilung = abteilung->id;
    // Restored after filling because the rows are new; a remembered id that is no longer listed
    // leaves that grid without a chosen row.
    page.AbtMitglieder->KeepChoice(drinGewaehlt, true);
    page.NichtMitgl->KeepChoice(draussenGewaehlt, true);
}

// Only clears the flag; the grids keep their rows until AbtMitgliederNachladen or
// LoadAbteilMitglieder refills them.
void MitgliederZuordnungSeite::AbteilungenNeuGeladen() {
    geladen = false;
}

// Loads only when nothing has loaded since AbteilungenNeuGeladen, so a load already done when the
// department list placed its cursor is not repeated.
void MitgliederZuordnungSeite::AbtMitgliederNachladen() {
    if (!geladen)
        LoadAbteilMitglieder();
}

void MitgliederZuordnungSeite::moveOne(bool hinein, const QString& tag) {
    WithMitgliederZuordnungLayout& page = *layout;
    // hinein true moves from NichtMitgl into AbtMitglieder; false moves the other way.
    EditGrid& from = hinein ? *page.NichtMitgl : *page.AbtMitglieder;
    EditGrid& to = hinein ? *page.AbtMitglieder : *page.NichtMitgl;
    const std::optional<census::Abteilung> abteilung = abteilungen.AktuelleAbteilung();
    // Only a member the user sees chosen moves: a list without a chosen row (either list after
    // a load) moves nobody, never the row that happened to be filled last.
    const std::optional<qint64> gewaehlt =
        ChosenRowOrHint(from, QStringLiteral("Wählen Sie bitte ein Mitglied aus"));
    // MayGoOn is asked last, so the unsaved-input question only comes up when there is both a
    // person and a department to move.
    if (!gewaehlt || !abteilung ||
        !UnsavedInput::MayGoOn(mitglieder.eingabenVerwerfen, mitglieder.liste))
        return;
    // The id is copied out because the reload below empties both grids.
    const qint64 person = *gewaehlt;
    const bool moved =
        TrySql(tag, [&] { census::AbteilMitgliederZuordnen(abteilung->id, {person}, hinein); });
    // Not moved: the lists show what is stored and are not read again.
    if (!moved)
        return;
    // Reload first, then select: the reload refills the target grid, and selecting afterwards
    // shows the moved person in the list it went to.
    LoadAbteilMitglieder();
    selectPerson(to, person);
    // The member page's list is read again because membership changed; MayGoOn above has already
    // dealt with its unsaved input.
    mitglieder.laden();
    SetBestandOutdated();
}

void MitgliederZuordnungSeite::moveAll(bool hinein, const QString& tag) {
    WithMitgliederZuordnungLayout& page = *layout;
    const EditGrid& from = hinein ? *page.NichtMitgl : *page.AbtMitglieder;
    const std::optional<census::Abteilung> abteilung = abteilungen.AktuelleAbteilung();
    // An empty source list ends the call before any question or progress window appears.
    if (from.IsEmpty() || !abteilung ||
        !UnsavedInput::MayGoOn(mitglieder.eingabenVerwerfen, mitglieder.liste))
        return;
    const QString name = abteilung->NAME.toString();
    // The ids are taken in grid order, so the write sees exactly the rows the user saw.
    const QList<qint64> persons = personIds(from);
    WithProgressDialog progress;
    if (hinein) {
        CtrlLayoutProgress(progress, QStringLiteral("Alle Mitglieder zuordnen"));
        progress.StatusTxt->setText("Mitglieder der " + name + " Abteilung zuordnen");
    } else {
        CtrlLayoutProgress(progress, QStringLiteral("Alle Mitglieder löschen"));
        progress.StatusTxt->setText("Alle Mitglieder aus der " + name + " Abteilung löschen");
    }
    progress.OpenMain();
    // The callback passes the write's step i of n to the progress window as it goes through the
    // persons.
    const bool moved = TrySql(tag, [&] {
        census::AbteilMitgliederZuordnen(abteilung->id, persons, hinein,
                                         [&](int i, int n) { progress.Step(i, n); });
    });
    // On failure nothing is reloaded, as in moveOne; unlike moveOne, no person is selected after a
    // success.
    if (!moved)
        return;
    LoadAbteilMitglieder();
    mitglieder.laden();
    SetBestandOutdated();
}

void MitgliederZuordnungSeite::InsertAbteilMitglied() {
    moveOne(true, QStringLiteral("[ZelvorMain::InsertAbteilMitglied()"));
}

void MitgliederZuordnungSeite::RemoveAbteilMitglied() {
    moveOne(false, QStringLiteral("[ZelvorMain::RemoveAbteilMitglied()"));
}

// Insert moves into the department and Remove moves out of it; the tag goes to TrySql, which
// reports it with a failure.
void MitgliederZuordnungSeite::InsertAllAbteilMitglied() {
    moveAll(true, QStringLiteral("[ZelvorMain::InsertAllAbteilMitglied()"));
}

void MitgliederZuordnungSeite::RemoveAllAbteilMitglied() {
    moveAll(false, QStringLiteral("[ZelvorMain::RemoveAllAbteilMitglied()"));
}

void MitgliederZuordnungSeite::SetBestandOutdated() {
    // Each successful move calls this; the text stays until ClearBestandOutdated empties it.
    layout->WarnungBE->setText(QStringLiteral("Die Bestandserhebung mus neu berechnet werden !!"));
}

void MitgliederZuordnungSeite::ClearBestandOutdated() {
    layout->WarnungBE->setText(QString());
}
