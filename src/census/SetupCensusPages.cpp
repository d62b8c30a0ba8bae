#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/GetBtn.h"
#include "ui/StaticText.h"

// The start-up set-up of the member and department pages, page by page. Each page's grid
// columns, options, tool bar and event bindings belong here, with the page's handlers. The census
// pages are set up in their own files (BEDaten, SeiteA, SeiteB, SeiteC, BeZusammenfassung).

void ZelvorMain::SetupMitgliederPage() {
    // Birth dates from 1 January 1890 to the end of the year before the census year, as the
    // census year stands at start.
    MitglGeburtsDatumEdit->setRange(QDate(1890, 1, 1), QDate(AktuellesErfassungsJahr - 1, 12, 31));
    MitglGeschlechtEdit->Add(QStringLiteral("Mann")).Add(QStringLiteral("Frau"));
    MitgliedImportDatenLayout->EditAbteilungenButton->setText(QStringLiteral("ändern..."));
    // Grid MitgliederListe and the page's other actions: with the member list.
    connect(MitgliedImportDatenLayout->BeBerechnBtn, &Button::action, this,
            &ZelvorMain::CalcBestand, Qt::UniqueConnection);
}

void ZelvorMain::SetupAbteilungenPage() {
    // Grid AbteilungenGrid and its events: with the departments page.
}

void ZelvorMain::SetupMitgliederZuordnungPage() {
    // Grids AbtMitglieder and NichtMitgl and the four buttons: with the departments page.
}

void ZelvorMain::SetupVerbaendeZuordnungPage() {
    // Grids VerbandAbteilungen and FreieAbteilungen: with the association assignment.
}

void ZelvorMain::BindVerbaendeZuordnungPage() {
    // VerbandListe and the four buttons, bound after the switch to German: with the
    // association assignment.
}
