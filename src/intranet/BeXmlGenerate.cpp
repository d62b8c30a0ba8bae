#include "core/intranet/CensusDocument.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"

// The census document of the selected club for the census year in force, sent under the
// current user (core/intranet/CensusDocument).

QByteArray IntranetClient::GenerateBeXML() {
    return CensusDocument::GenerateBeXML(SelectedVereinId(), fenster.erfassungsJahr(),
                                         Sitzung().AktuellerBenutzer());
}
