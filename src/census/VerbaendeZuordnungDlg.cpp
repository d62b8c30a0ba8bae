/*
 * Builds the assignment dialog around a VerbaendeZuordnungSeite whose club callback always returns
 * the dialog's fixed VereinID. The page creates its layout as a hidden child of the dialog. The
 * constructor shows that layout, places it in a margin-free fixed-size box and copies its controls
 * into the public members. It then runs the page's Setup, connects the buttons and loads the
 * association list once. Each button handler forwards to one page operation, passing its own
 * method name for the failure tag.
 */
#include "census/VerbaendeZuordnungDlg.h"

#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "ui/Button.h"
#include "ui/DropList.h"

#include <QVBoxLayout>

VerbaendeZuordnungDlg::VerbaendeZuordnungDlg(int VereinID, QWidget* parent)
    : QDialog(parent), VereinID(VereinID),
      seite(std::make_unique<VerbaendeZuordnungSeite>(
          this, [VereinID] { return std::optional<int>(VereinID); },
          QStringLiteral("VerbaendeZuordnungDlg"))) {
    // The layout belongs to the page but, as a Qt child of this dialog, lives as long as the
    // dialog does.
    Layout = &seite->Layout();
    Layout->show(); // the page's work makes its layout hidden, for a tab to show it
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Layout);
    // SetFixedSize makes the dialog take the layout's size hint and keep it.
    box->setSizeConstraint(QLayout::SetFixedSize); // not resizable
    VerbandListe = Layout->VerbandListe;
    DelAllAbt = Layout->DelAllAbt;
    AddAllAbt = Layout->AddAllAbt;
    DelAbt = Layout->DelAbt;
    dv___4 = Layout->dv___4;
    dv___5 = Layout->dv___5;
    dv___6 = Layout->dv___6;
    FreieAbteilungen = Layout->FreieAbteilungen;
    VerbandAbteilungen = Layout->VerbandAbteilungen;
    ok = Layout->ok;
    AddAbt = Layout->AddAbt;

    setWindowTitle(QStringLiteral("Abteilungen Zuordnung zu den Landesfachverbänden"));
    ok->setDefault(true);
    // OK only accepts the dialog, because every button has already written its change.
    connect(ok, &Button::action, this, &QDialog::accept);

    // Setup adds the grid columns, which LoadVerbaende below needs before filling rows.
    seite->Setup();
    connect(VerbandListe, &DropList::action, this, &VerbaendeZuordnungDlg::ChangeVerband);
    connect(AddAbt, &Button::action, this, &VerbaendeZuordnungDlg::AddAbteilung);
    connect(DelAbt, &Button::action, this, &VerbaendeZuordnungDlg::DelAbteilung);
    connect(AddAllAbt, &Button::action, this, &VerbaendeZuordnungDlg::AddAllAbteilungen);
    connect(DelAllAbt, &Button::action, this, &VerbaendeZuordnungDlg::DelAllAbteilungen);

    // Loading last ensures the grids are set up and the list's action is connected first.
    LoadVerbaende();
}

// Defined here, where VerbaendeZuordnungSeite is a complete type, because std::unique_ptr needs
// that to delete it.
VerbaendeZuordnungDlg::~VerbaendeZuordnungDlg() = default;

void VerbaendeZuordnungDlg::LoadVerbaende() {
    // The list comes from DialogVerbaende rather than VereinsVerbaende; ChangeVerband then fills
    // both grids for its first entry.
    seite->FillVerbandListe(DialogVerbaende(VereinID));
    seite->ChangeVerband();
}

void VerbaendeZuordnungDlg::ChangeVerband() {
    seite->ChangeVerband();
}

void VerbaendeZuordnungDlg::AddAbteilung() {
    // Zuordnen is the page's single-department operation. The name "AddAbteilung" only goes into
    // the failure tag "[VerbaendeZuordnungDlg::AddAbteilung()".
    seite->Zuordnen("AddAbteilung");
}

void VerbaendeZuordnungDlg::DelAbteilung() {
    seite->ZuordnungLoeschen("DelAbteilung");
}

void VerbaendeZuordnungDlg::AddAllAbteilungen() {
    seite->AlleZuordnen("AddAllAbteilungen");
}

void VerbaendeZuordnungDlg::DelAllAbteilungen() {
    seite->AlleLoeschen("DelAllAbteilungen");
}
