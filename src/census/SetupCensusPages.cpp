#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/GetBtn.h"
#include "ui/HelpTopics.h"
#include "ui/RichTextCtrl.h"
#include "ui/StaticText.h"

// The start-up set-up of the census pages, page by page. Each page's grid columns, options,
// tool bar and event bindings belong here, with the page's handlers. The member and department
// pages set themselves up in their own files (Mitglieder.cpp, Abteilungen.cpp,
// MitgliederZuordnung.cpp).

void ZelvorMain::SetupVerbaendeZuordnungPage() {
    // Grids VerbandAbteilungen and FreieAbteilungen: with the association assignment.
}

void ZelvorMain::SetupBEDatenPage() {
    connect(BEDatenLayout->BeDelBtn, &Button::action, this, &ZelvorMain::RemoveBE);
    // Action of BeVorjahrBtn: with the census computation.
}

void ZelvorMain::SetupSeiteAPage() {
    SeiteALayout->JgEdit->setMax(AktuellesErfassungsJahr - 1);
    SeiteALayout->AchtungLabel1->hide();
    SeiteALayout->AchtungLabel2->hide();
    // Grid SeiteAGrid and its events: with census page A.
}

void ZelvorMain::SetupSeiteBPage() {
    // The notice on the membership in the state sport associations.
    SeiteBLayout->LFVRichText->setHtml(GetTopic(QStringLiteral("Zelvor/app/LFV$de-de")).text);
    // Grids GesamtGrid and FachverbandGrid and FvInsert: with census page B.
}

void ZelvorMain::SetupSeiteCPage() {
    // Grids SeiteCMitglieder, SeiteCRechnung and SeiteCAktivitaeten: with census page C and
    // the sports activities.
}

void ZelvorMain::SetupBeZusammenfassungPage() {
    // Nothing beyond its layout and its tab.
}

void ZelvorMain::BindVerbaendeZuordnungPage() {
    // VerbandListe and the four buttons, bound after the switch to German: with the
    // association assignment.
}
