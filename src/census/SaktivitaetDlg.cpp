/*
 * Builds the dialog's fixed layout and keeps its two ways of choosing in step. Picking a row in
 * SAktivGrid sets CurrAktivID and the red CurrAktiv label through choose, while typing into
 * NewAktiv records the text in NewAktivValue and drops the list choice. Typing into FilterEdit
 * reloads the grid from VerfuegbareAktivitaeten with the filter text and clears any choice.
 * Uebernehmen accepts only when CurrAktivID is not 0 or the typed name is not blank.
 */
#include "census/SaktivitaetDlg.h"

#include "core/census/SAktivitaeten.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/Prompt.h"

WithSaktivitaetLayout::WithSaktivitaetLayout(QWidget* parent) : QDialog(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    SAktivGrid = b.add<EditGrid>("SAktivGrid", {20, 100, 324, 184});
    dv___1 = b.add<Label>(
        "dv___1", {12, 36, 344, 19},
        {.caption = "Wählen Sie eine vorhandene Sportaktivität:", .bold = true, .fontHeight = 12});
    dv___2 = b.add<Label>(
        "dv___2", {12, 304, 344, 19},
        {.caption = "oder geben Sie bitte eine neue:", .bold = true, .fontHeight = 12});
    dv___3 = b.add<LabelBox>("dv___3", {12, 324, 344, 56}, {.caption = "Neue Sportaktivität"});
    NewAktiv = b.add<EditString>("NewAktiv", {24, 344, 320, 19});
    dv___5 =
        b.add<LabelBox>("dv___5", {12, 60, 344, 236}, {.caption = "Verfügbare Sportaktivitäten"});
    dv___6 = b.add<Label>("dv___6", {20, 76, 40, 19}, {.caption = "Filter:"});
    FilterEdit = b.add<EditString>("FilterEdit", {68, 76, 276, 19});
    cancel = b.add<Button>("cancel", {192, 392, 68, 20}, {.caption = "Abbrechen"});
    ok = b.add<Button>("ok", {112, 392, 68, 20}, {.caption = "Ok"});
    CurrAktiv =
        b.add<Label>("CurrAktiv", {60, 12, 296, 19}, {.bold = true, .ink = QColor(255, 0, 0)});
    dv___11 = b.add<Label>("dv___11", {12, 12, 44, 19}, {.caption = "Auswahl:"});
    b.applySize();
}

SaktivitaetDlg::SaktivitaetDlg(int VereinID, int Jahr, QWidget* parent)
    : WithSaktivitaetLayout(parent), VereinID(VereinID), Jahr(Jahr) {
    setWindowTitle(QStringLiteral("Sportaktivität hinzufügen"));
    ok->setDefault(true);
    // Connected to Uebernehmen instead of accept, so the check runs before the dialog closes.
    connect(ok, &Button::action, this, &SaktivitaetDlg::Uebernehmen); // also Enter
    connect(cancel, &Button::action, this, &QDialog::reject);

    SAktivGrid->AddIndex(QStringLiteral("ID"));
    SAktivGrid->AddColumn(QStringLiteral("NAME"), QStringLiteral("Name"));

    SAktivGrid->WhenChangeRow = [this] { ChangeAktiv(); };
    connect(FilterEdit, &EditString::action, this, &SaktivitaetDlg::Filter);
    connect(NewAktiv, &EditString::action, this, &SaktivitaetDlg::ChangeNewAktiv);

    // The first fill is unfiltered; Filter passes FilterEdit's text for each later reload.
    for (const AktivitaetEintrag& a : VerfuegbareAktivitaeten(VereinID, Jahr))
        SAktivGrid->Add({a.id, a.name});
}

// Column 0 is the ID index and column 1 the name. Row -1 empties the label and sets CurrAktivID to
// 0, which Uebernehmen reads as no choice.
void SaktivitaetDlg::choose(int row) {
    if (row < 0) {
        CurrAktiv->setText(QString());
        CurrAktivID = 0;
        return;
    }
    CurrAktiv->setText(SAktivGrid->Get(row, 1).toString());
    CurrAktivID = SAktivGrid->Get(row, 0).toInt();
}

void SaktivitaetDlg::ChangeAktiv() {
    if (!SAktivGrid->IsCursor())
        return;
    NewAktiv->setText(QString()); // shown empty; the typed name stays in NewAktivValue
    choose(SAktivGrid->GetCursor());
}

void SaktivitaetDlg::Filter() {
    const QList<AktivitaetEintrag> rows =
        VerfuegbareAktivitaeten(VereinID, Jahr, FilterEdit->text());
    // Clear and choose(-1) go together because the old choice may not be among the filtered rows.
    SAktivGrid->Clear();
    choose(-1);
    for (const AktivitaetEintrag& a : rows)
        SAktivGrid->Add({a.id, a.name});
}

void SaktivitaetDlg::Uebernehmen() {
    // A name of only spaces counts as none because of trimmed; for example, "  " with CurrAktivID
    // 0 keeps the dialog open, while a list choice alone is enough.
    if (CurrAktivID == 0 && NewAktivValue.toString().trimmed().isEmpty()) {
        // Nothing would be added: the dialog stays open and says what it needs.
        Prompt::Information(QStringLiteral("Bitte wählen Sie eine Sportaktivität aus der Liste "
                                           "oder geben Sie den Namen einer neuen ein."));
        // Focus goes to whichever input the user can still use: the list when it has rows,
        // otherwise the name field.
        if (SAktivGrid->GetRowCount() > 0)
            SAktivGrid->setFocus(Qt::OtherFocusReason);
        else
            NewAktiv->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

void SaktivitaetDlg::ChangeNewAktiv() {
    // The raw text is stored; blanks are only trimmed when Uebernehmen checks it.
    NewAktivValue = NewAktiv->value();
    // A non-empty name takes precedence and drops the list choice; emptying the field makes the
    // grid's current row, if any, the choice again.
    if (!NewAktivValue.toString().isEmpty())
        choose(-1);
    else if (SAktivGrid->IsCursor())
        choose(SAktivGrid->GetCursor());
}
