#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "ui/Button.h"
#include "ui/EditString.h"

// The start-up set-up of the club-data, officials and fee pages, page by page. Each page's
// grid columns, options, tool bar and event bindings belong here, with the page's handlers.

void ZelvorMain::SetupVereinsDatenPage() {
    VereinsDatenLayout->VereinHausNummerStaticText->hide();
    // Grid VereinKommunikationListe and the address buttons: with the club data page.
}

void ZelvorMain::SetupBeitragPage() {
    BeitragLayout->BeitragLoeschen->setEnabled(false);
    BeitragLayout->BeitragSpeichern->setEnabled(true);
    // Grid Vereinebeitrag_Liste and the two buttons' actions: with the fee page.
}
