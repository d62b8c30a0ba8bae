#include "census/VerbaendeZuordnungDlg.h"

#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/VerbaendeZuordnungFront.h"
#include "ui/Button.h"
#include "ui/DropList.h"

#include <QVBoxLayout>

namespace {
VerbaendeZuordnungFront front(VerbaendeZuordnungDlg& d) {
    return VerbaendeZuordnungFront(*d.Layout, d.VereinID, QStringLiteral("VerbaendeZuordnungDlg"));
}
} // namespace

VerbaendeZuordnungDlg::VerbaendeZuordnungDlg(int VereinID, QWidget* parent)
    : QDialog(parent), VereinID(VereinID) {
    Layout = new WithVerbaendeZuordnungLayout(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Layout);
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
    connect(ok, &Button::action, this, &QDialog::accept);

    VerbaendeZuordnungFront::SetupGrids(*Layout);
    connect(VerbandListe, &DropList::action, this, &VerbaendeZuordnungDlg::ChangeVerband);
    connect(AddAbt, &Button::action, this, &VerbaendeZuordnungDlg::AddAbteilung);
    connect(DelAbt, &Button::action, this, &VerbaendeZuordnungDlg::DelAbteilung);
    connect(AddAllAbt, &Button::action, this, &VerbaendeZuordnungDlg::AddAllAbteilungen);
    connect(DelAllAbt, &Button::action, this, &VerbaendeZuordnungDlg::DelAllAbteilungen);

    LoadVerbaende();
}

void VerbaendeZuordnungDlg::LoadVerbaende() {
    VerbaendeZuordnungFront f = front(*this);
    f.FillVerbandListe(DialogVerbaende(VereinID));
    f.ChangeVerband();
}

void VerbaendeZuordnungDlg::ChangeVerband() {
    front(*this).ChangeVerband();
}

void VerbaendeZuordnungDlg::AddAbteilung() {
    front(*this).AddAbteilung("AddAbteilung");
}

void VerbaendeZuordnungDlg::DelAbteilung() {
    front(*this).RemoveAbteilung("DelAbteilung");
}

void VerbaendeZuordnungDlg::AddAllAbteilungen() {
    front(*this).AddAll("AddAllAbteilungen");
}

void VerbaendeZuordnungDlg::DelAllAbteilungen() {
    front(*this).RemoveAll("DelAllAbteilungen");
}
