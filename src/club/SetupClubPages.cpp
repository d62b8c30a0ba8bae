// Set-up of the pages that have no file of their own yet. Each page's Setup...Page, its loader
// and its handlers live together in one file named after the page (e.g. census/SeiteA.cpp,
// club/Beitrag.cpp): a page's set-up moves out of here into that file when the page is built,
// and this file goes when the last page has moved.

#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandDatenLayout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "ui/Button.h"
#include "ui/EditString.h"

// The start-up set-up of the club-data, officials and fee pages, page by page. Each page's
// grid columns, options, tool bar and event bindings belong here, with the page's handlers.

void ZelvorMain::SetupVereinsDatenPage() {
    VereinsDatenLayout->VereinHausNummerStaticText->hide();
    // Grid VereinKommunikationListe and the address buttons: with the club data page.
}

void ZelvorMain::SetupVorstandDatenPage() {
    // The four grids of the board page and their events: with the officials pages.
}

void ZelvorMain::SetupVorstandEhemPage() {
    // The four grids of the former officials and their events: with the officials pages.
}

void ZelvorMain::SetupIntranetNutzerPage() {
    // The four grids of the intranet users and their events: with the officials pages.
}

void ZelvorMain::SetupVorstandSonstPage() {
    // The four grids of the other officials and their events: with the officials pages.
}

void ZelvorMain::SetupVorstandBGBZuordnungPage() {
    // Grids VerguegbareFktListe and VereinFktListe, AddFkt and DelFkt: with the board page.
}

void ZelvorMain::SetupVorstandPage() {
    // PersonAnlegenBtn and the action of VorstandTab: with the officials pages.
}

void ZelvorMain::SetupBeitragPage() {
    BeitragLayout->BeitragLoeschen->setEnabled(false);
    BeitragLayout->BeitragSpeichern->setEnabled(true);
    // Grid Vereinebeitrag_Liste and the two buttons' actions: with the fee page.
}
