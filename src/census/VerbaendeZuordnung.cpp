/*
 * Connects the main window's association-assignment page to VerbaendeZuordnungFront. Each handler
 * builds a fresh front over the page layout, with the club key read from VereinAuswahl at that
 * moment and the class name "ZelvorMain" for failure tags. LoadVerbaende fills the association
 * list from VereinsVerbaende for the PersDropList club and then rebuilds both department grids.
 * The dialog runner reloads the page afterwards, so the page shows what the dialog wrote.
 */
#include "app/ZelvorMain.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "census/VerbaendeZuordnungFront.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/ModalRunner.h"

// The sub-page "Zuordnung zu den Fachverbänden": the selected club's departments assigned to
// its state sport associations. The work is VerbaendeZuordnungFront's, shared with the dialog.

namespace {
VerbaendeZuordnungFront front(ZelvorMain& w) {
    // The front holds only a reference to the layout. Building it anew per call means no club ID
    // is kept between clicks.
    return VerbaendeZuordnungFront(*w.VerbaendeZuordnungLayout, w.VereinAuswahl().GetKey().toInt(),
                                   QStringLiteral("ZelvorMain"));
}
} // namespace

void ZelvorMain::SetupVerbaendeZuordnungPage() {
    // The grid columns must exist before any fill, so this belongs in the start-up set-up.
    VerbaendeZuordnungFront::SetupGrids(*VerbaendeZuordnungLayout);
}

void ZelvorMain::BindVerbaendeZuordnungPage() {
    WithVerbaendeZuordnungLayout& p = *VerbaendeZuordnungLayout;
    // Each control goes to a one-line handler, whose method name becomes part of the failure tag.
    connect(p.VerbandListe, &DropList::action, this, &ZelvorMain::ChangeVerband);
    connect(p.AddAbt, &Button::action, this, &ZelvorMain::AddAbteilung);
    connect(p.DelAbt, &Button::action, this, &ZelvorMain::RemoveAbteilungZuordn);
    connect(p.AddAllAbt, &Button::action, this, &ZelvorMain::AddAllAbteilungen);
    connect(p.DelAllAbt, &Button::action, this, &ZelvorMain::RemoveAllAbteilungen);
}

void ZelvorMain::LoadVerbaende() {
    VerbaendeZuordnungFront f = front(*this);
    // The list is refilled first because ChangeVerband reads the chosen association from it.
    f.FillVerbandListe(VereinsVerbaende(PersDropList->GetKey().toInt()));
    f.ChangeVerband();
}

void ZelvorMain::ChangeVerband() {
    front(*this).ChangeVerband();
}

void ZelvorMain::AddAbteilung() {
    front(*this).AddAbteilung("AddAbteilung");
}

void ZelvorMain::RemoveAbteilungZuordn() {
    front(*this).RemoveAbteilung("RemoveAbteilungZuordn");
}

void ZelvorMain::AddAllAbteilungen() {
    front(*this).AddAll("AddAllAbteilungen");
}

void ZelvorMain::RemoveAllAbteilungen() {
    front(*this).RemoveAll("RemoveAllAbteilungen");
}

void ZelvorMain::RunVerbaendeZuordnungDlg(int vereinId) {
    VerbaendeZuordnungDlg dlg(vereinId, this);
    ModalRunner::Run(dlg);
    // The page reload runs after the modal dialog has closed, picking up any assignments made in
    // it.
    LoadVerbaende();
}
