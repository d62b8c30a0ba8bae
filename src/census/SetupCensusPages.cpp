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

// The start-up set-up of the association-assignment page. The member, department and census
// pages set themselves up in their own files (Mitglieder.cpp, Abteilungen.cpp,
// MitgliederZuordnung.cpp, BEDaten.cpp, SeiteA.cpp, SeiteB.cpp, SeiteC.cpp,
// BeZusammenfassung.cpp).

void ZelvorMain::SetupVerbaendeZuordnungPage() {
    // Grids VerbandAbteilungen and FreieAbteilungen: with the association assignment.
}

void ZelvorMain::BindVerbaendeZuordnungPage() {
    // VerbandListe and the four buttons, bound after the switch to German: with the
    // association assignment.
}
