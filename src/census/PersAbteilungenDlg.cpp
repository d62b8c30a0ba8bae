/*
 * Builds the dialog's fixed-position layout and fills its two department grids from the database
 * once, in the constructor: the person's departments on the right and the club's free ones on the
 * left. The ">" and "<" buttons move one chosen row between the grids through move, which re-sorts
 * the target grid by name and rebuilds m_value from the right grid with UpdateValue. A read
 * failure is kept in m_lesefehler and disables OK, while Cancel still works. The dialog itself
 * never writes, so its caller takes GetData after acceptance.
 */
#include "census/PersAbteilungenDlg.h"

#include "core/census/Abteilungen.h"
#include "core/census/AbteilungsText.h"
#include "ui/Button.h"
#include "ui/ChosenRow.h"
#include "ui/DropDate.h"
#include "ui/EditGrid.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/Prompt.h"

// Each widget is placed at a fixed rectangle within the DesignWidth by DesignHeight design area.
WithPersAbteilungen::WithPersAbteilungen(QWidget* parent) : QDialog(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VerAbt = b.add<EditGrid>("VerAbt", {24, 128, 132, 116});
    dv___1 = b.add<LabelBox>("dv___1", {16, 108, 148, 144}, {.caption = "Verfügbare Abteilungen"});
    PersAbt = b.add<EditGrid>("PersAbt", {220, 128, 132, 116});
    dv___3 =
        b.add<LabelBox>("dv___3", {212, 108, 148, 144}, {.caption = "Abteilungen Zugehörigkeit"});
    DelAbtBtn = b.add<Button>("DelAbtBtn", {176, 172, 24, 20}, {.caption = "<"});
    AddAbtBtn = b.add<Button>("AddAbtBtn", {176, 144, 24, 20}, {.caption = ">"});
    dv___6 = b.add<LabelBox>("dv___6", {16, 8, 344, 88},
                             {.caption = "Abteilungen Zugehörigkeit für die Person:"});
    dv___7 = b.add<Label>("dv___7", {24, 72, 76, 19}, {.caption = "Geburtsdatum:"});
    dv___8 = b.add<Label>("dv___8", {24, 48, 52, 19}, {.caption = "Vorname:"});
    NameLabel = b.add<Label>("NameLabel", {112, 24, 244, 19}, {.bold = true});
    VorNameLabel = b.add<Label>("VorNameLabel", {112, 48, 244, 19}, {.bold = true});
    GeburtsDatum = b.add<DropDate>("GeburtsDatum", {112, 72, 244, 19}, {.readOnly = true});
    dv___12 = b.add<Label>("dv___12", {24, 24, 52, 19}, {.caption = "Name:"});
    cancel = b.add<Button>("cancel", {196, 260, 68, 20}, {.caption = "Abbrechen"});
    ok = b.add<Button>("ok", {116, 260, 68, 20}, {.caption = "Ok"});
    b.applySize();
}

PersAbteilungenDlg::PersAbteilungenDlg(int personId, const QString& NachName,
                                       const QString& VorName, const QDate& geburtsDatum,
                                       int vereinId, QWidget* parent)
    : WithPersAbteilungen(parent), m_personId(personId), m_vereinId(vereinId) {
    setWindowTitle(QStringLiteral("Person-Abteilung Zuordnung"));
    ok->setDefault(true); // Enter
    connect(ok, &Button::action, this, &QDialog::accept);
    connect(cancel, &Button::action, this, &QDialog::reject); // also Esc

    NameLabel->setText(NachName);
    VorNameLabel->setText(VorName);
    GeburtsDatum->setValue(geburtsDatum);

    // Both grids get the same index and column, so a row taken from one with GetRow fits the
    // other.
    for (EditGrid* grid : {VerAbt, PersAbt}) {
        grid->AddIndex("ID");
        grid->AddColumn("Abteilung", "Abteilung");
    }
    connect(AddAbtBtn, &Button::action, this, &PersAbteilungenDlg::AddAbteilung);
    connect(DelAbtBtn, &Button::action, this, &PersAbteilungenDlg::DelAbteilung);

    // Both reads finish before any row is added, so a failure in either one leaves both grids
    // empty rather than half filled.
    try {
        const QList<census::Abteilung> eigene = census::LesePersonAbteilungen(m_personId);
        const QList<census::Abteilung> freie = census::LeseFreieAbteilungen(m_vereinId, m_personId);
        for (const census::Abteilung& a : eigene)
            PersAbt->Add({a.id, a.NAME});
        for (const census::Abteilung& a : freie)
            VerAbt->Add({a.id, a.NAME});
    } catch (const SqlExc& e) {
        // Only the first SqlExc is kept; the caller asks Lesefehler before showing the dialog.
        m_lesefehler = e;
        ok->setEnabled(false);
    }
    // Runs after the reads, so m_value starts as the text of the stored departments, or of no
    // departments after a failure.
    UpdateValue();
}

void PersAbteilungenDlg::move(EditGrid& from, EditGrid& to) {
    // An empty source returns at once, before any hint is shown.
    if (from.IsEmpty())
        return;
    // Only a row the user chose: a list filled by code has no selected row, and a typed
    // letter that moves the cursor chooses none.
    if (!ChosenRowOrHint(from, QStringLiteral("Wählen Sie bitte eine Abteilung aus")))
        return;
    // The row is copied before Remove, because Remove takes the cursor's row away.
    const QVariantList row = from.GetRow(from.GetCursor());
    from.Remove(from.GetCursor());
    to.Add(row);
    // Sorting by the Abteilung column keeps both lists in name order whichever way rows move, and
    // UpdateValue depends on that order.
    to.Sort("Abteilung");
    UpdateValue();
}

void PersAbteilungenDlg::AddAbteilung() {
    move(*VerAbt, *PersAbt);
}

void PersAbteilungenDlg::DelAbteilung() {
    move(*PersAbt, *VerAbt);
}

// Reads the names in PersAbt's row order, which move keeps sorted, and builds the dialog's value
// from them with AbteilungenText.
void PersAbteilungenDlg::UpdateValue() {
    QStringList names;
    for (int i = 0; i < PersAbt->GetRowCount(); ++i)
        names << PersAbt->Get(i, "Abteilung").toString();
    m_value = census::AbteilungenText(names);
}
