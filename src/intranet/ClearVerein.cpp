#include "app/ZelvorMain.h"
#include "core/intranet/LoginDocument.h"

// Clean-up of a club before its record of the login document is read again: fronts of the
// reader (core/intranet/LoginDocument).

void ZelvorMain::ClearVereinByIdobject(int idobject) {
    LoginDoc->ClearVereinByIdobject(idobject);
}

void ZelvorMain::ClearVereinVorstand(int verein) {
    LoginDoc->ClearVereinVorstand(verein);
}

void ZelvorMain::ClearVerein(int verein) {
    LoginDoc->ClearVerein(verein);
}

void ZelvorMain::UpdateOldReferences() {
    LoginDoc->UpdateOldReferences();
}
