#include "app/ZelvorMain.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "intranet/IntranetClient.h"
#include "ui/DropList.h"
#include "ui/UnsavedInput.h"

#include <QCloseEvent>

// What the user typed and has not stored yet: a grid row being edited on any page (a new row
// or a changed one, until Enter or Esc), the office address changed on "Aktuelle
// Vereinsdaten", a fee's fields changed on "Beitrag" or the counts of a new association row on
// census page B, each without storing them (ui/UnsavedInput). Switching page tabs keeps all of
// it; every command that would clear or reload a page holding some asks first: here the club
// switch, the reload from the intranet and the end of the program; the census year, the census
// computation and the imports where the window starts them; the pages' own commands through
// the check they are given.

bool ZelvorMain::HatUngespeicherteEingaben() const {
    return eingaben->Any();
}

bool ZelvorMain::UngespeichertesVerwerfen(const QList<const QWidget*>& bereiche) {
    return eingaben->Discard(bereiche);
}

void ZelvorMain::VereinGewaehlt() {
    if (UngespeichertesVerwerfen()) {
        VereinsdatenLaden();
        return;
    }
    // The user stays in the edit: the selector shows the club the pages belong to again.
    if (geladenerVerein)
        PersDropList->SetKey(*geladenerVerein);
    else
        PersDropList->SetIndex(-1);
}

void ZelvorMain::VereinsdatenNeuLaden() {
    if (UngespeichertesVerwerfen())
        intranet->VereinsdatenNeuLaden();
}

void ZelvorMain::closeEvent(QCloseEvent* event) {
    if (UngespeichertesVerwerfen())
        event->accept();
    else
        event->ignore();
}
