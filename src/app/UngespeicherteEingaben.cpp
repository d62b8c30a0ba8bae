#include "app/ZelvorMain.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "intranet/IntranetClient.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/Prompt.h"

#include <QCloseEvent>

// What the user typed and has not stored yet: a grid row being edited on any page (a new row
// or a changed one, until Enter or Esc), the office address changed on "Aktuelle
// Vereinsdaten" or a fee's fields changed on "Beitrag", each without "Speichern". Switching page
// tabs keeps all of it; the club switch, the reload from the intranet and the end of the program
// would lose it, so they ask first.

bool ZelvorMain::HatUngespeicherteEingaben() const {
    if (vereinsDaten->HatUngespeicherteEingaben() || beitrag->HatUngespeicherteEingaben())
        return true;
    for (const EditGrid* grid : mainLayout->findChildren<EditGrid*>())
        if (grid->IsEditing())
            return true;
    return false;
}

bool ZelvorMain::UngespeichertesVerwerfen() {
    if (!HatUngespeicherteEingaben())
        return true;
    if (!Prompt::YesNo(QStringLiteral("Es gibt Eingaben, die noch nicht gespeichert sind.\n"
                                      "Sollen sie verworfen werden?")))
        return false;
    for (EditGrid* grid : mainLayout->findChildren<EditGrid*>())
        if (grid->IsEditing())
            grid->DoCancel();
    if (vereinsDaten->HatUngespeicherteEingaben())
        vereinsDaten->VereinAdresseAbbruch();
    beitrag->EingabenVerwerfen();
    return true;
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
