#include "app/ZelvorMain.h"
#include "core/intranet/CensusDocument.h"
#include "intranet/IntranetSitzung.h"
#include "ui/DropList.h"

// The census document of the selected club for the census year in force, sent under the
// current user (core/intranet/CensusDocument).

QByteArray ZelvorMain::GenerateBeXML() {
    return CensusDocument::GenerateBeXML(PersDropList->GetKey().toInt(), AktuellesErfassungsJahr,
                                         Sitzung().AktuellerBenutzer());
}
