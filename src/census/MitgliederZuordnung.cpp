#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "census/MitgliederSeite.h"
#include "core/census/Abteilungen.h"
#include "core/census/AbteilungsText.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"

#include "ui/StaticText.h"
#include <QLabel>

// The sub-page "Abteilung Mitglieder": the members of the department in the current row of
// AbteilungenGrid (AbtMitglieder, left) and the club's other members (NichtMitgl, right), with
// the four buttons that move members between them.

void ZelvorMain::SetupMitgliederZuordnungPage() {
    WithMitgliederZuordnungLayout& page = *MitgliederZuordnungLayout;
    for (EditGrid* grid : {page.AbtMitglieder, page.NichtMitgl}) {
        grid->AddIndex("ID");
        grid->AddColumn("NachName", "Nachname");
        grid->AddColumn("VorName", "Vorname");
        grid->AddColumn("GeburtsDatum", "Geburtsdatum").AlignRight();
    }
    connect(page.DelMitgl, &Button::action, this, &ZelvorMain::RemoveAbteilMitglied);
    connect(page.InsertMitgl, &Button::action, this, &ZelvorMain::InsertAbteilMitglied);
    connect(page.DelAllMitgl, &Button::action, this, &ZelvorMain::RemoveAllAbteilMitglied);
    connect(page.InsAllMitgl, &Button::action, this, &ZelvorMain::InsertAllAbteilMitglied);
}

namespace {
// The rows of a list of persons.
QList<QVariantList> zeilen(const QList<census::AbteilPerson>& personen) {
    QList<QVariantList> rows;
    rows.reserve(personen.size());
    for (const census::AbteilPerson& p : personen)
        rows.append({p.id, p.NachName, p.VorName, p.GeburtsDatum});
    return rows;
}
} // namespace

void ZelvorMain::LoadAbteilMitglieder() {
    WithMitgliederZuordnungLayout& page = *MitgliederZuordnungLayout;
    const EditGrid& abteilungen = *AbteilungenLayout->AbteilungenGrid;
    AbtMitgliederGeladen = true;
    page.AbtMitglieder->Clear();
    page.NichtMitgl->Clear();
    if (abteilungen.IsEmpty()) {
        page.AbteilungName->setText(QString()); // no department of another club stays shown
        return;
    }
    const int verein = PersDropList->GetKey().toInt();
    const qint64 id = abteilungen.Get("ID").toLongLong();
    page.AbteilungName->setText(abteilungen.Get("NAME").toString());
    const QList<census::AbteilPerson> drin = census::LeseAbteilMitglieder(verein, id);
    page.AbtMitglieder->AddRows(zeilen(drin));
    if (!page.AbtMitglieder->IsEmpty())
        page.AbtMitglieder->SetCursor(0);
    // The other members are those of the member list when it holds every member as stored
    // (as on a club switch, which loads it first); otherwise they are read.
    const MitgliederZeilen* liste = MitgliederPage().MitgliederListeAktuell(verein);
    page.NichtMitgl->AddRows(zeilen(liste ? census::NichtMitgliederAus(liste->mitglieder, drin)
                                          : census::LeseNichtMitglieder(verein, id)));
}

namespace {

// Every person id of a grid, in grid order, taken before the lists change.
QList<qint64> personIds(const EditGrid& grid) {
    QList<qint64> ids;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        ids << grid.Get(i, 0).toLongLong();
    return ids;
}

void selectPerson(EditGrid& grid, qint64 personId) {
    for (int i = 0; i < grid.GetRowCount(); ++i)
        if (grid.Get(i, 0).toLongLong() == personId) {
            grid.SetCursor(i);
            grid.ScrollToCursor(true);
            return;
        }
}

} // namespace

// One person from the source list into the department (or out of it); the moved person is
// selected in the other list.
static void moveOne(ZelvorMain& w, bool hinein, const QString& tag) {
    WithMitgliederZuordnungLayout& page = *w.MitgliederZuordnungLayout;
    const EditGrid& abteilungen = *w.AbteilungenLayout->AbteilungenGrid;
    EditGrid& from = hinein ? *page.NichtMitgl : *page.AbtMitglieder;
    EditGrid& to = hinein ? *page.AbtMitglieder : *page.NichtMitgl;
    if (from.IsEmpty() || abteilungen.IsEmpty())
        return;
    const qint64 person = from.Get(0).toLongLong();
    const qint64 abteilung = abteilungen.Get("ID").toLongLong();
    const bool moved =
        TrySql(tag, [&] { census::AbteilMitgliederZuordnen(abteilung, {person}, hinein); });
    w.LoadAbteilMitglieder();
    if (!moved)
        return;
    selectPerson(to, person);
    w.LoadMitglieder();
    w.SetBestandOutdated();
}

// Every person of the source list, in one transaction, behind the progress window.
static void moveAll(ZelvorMain& w, bool hinein, const QString& tag) {
    WithMitgliederZuordnungLayout& page = *w.MitgliederZuordnungLayout;
    const EditGrid& abteilungen = *w.AbteilungenLayout->AbteilungenGrid;
    const EditGrid& from = hinein ? *page.NichtMitgl : *page.AbtMitglieder;
    if (from.IsEmpty() || abteilungen.IsEmpty())
        return;
    const qint64 abteilung = abteilungen.Get("ID").toLongLong();
    const QString name = abteilungen.Get("NAME").toString();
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
    const bool moved = TrySql(tag, [&] {
        census::AbteilMitgliederZuordnen(abteilung, persons, hinein,
                                         [&](int i, int n) { progress.Step(i, n); });
    });
    w.LoadAbteilMitglieder();
    if (!moved)
        return;
    w.LoadMitglieder();
    w.SetBestandOutdated();
}

void ZelvorMain::InsertAbteilMitglied() {
    moveOne(*this, true, QStringLiteral("[ZelvorMain::InsertAbteilMitglied()"));
}

void ZelvorMain::RemoveAbteilMitglied() {
    moveOne(*this, false, QStringLiteral("[ZelvorMain::RemoveAbteilMitglied()"));
}

void ZelvorMain::InsertAllAbteilMitglied() {
    moveAll(*this, true, QStringLiteral("[ZelvorMain::InsertAllAbteilMitglied()"));
}

void ZelvorMain::RemoveAllAbteilMitglied() {
    moveAll(*this, false, QStringLiteral("[ZelvorMain::RemoveAllAbteilMitglied()"));
}

void ZelvorMain::SetBestandOutdated() {
    MitgliederZuordnungLayout->WarnungBE->setText(
        QStringLiteral("Die Bestandserhebung mus neu berechnet werden !!"));
}
