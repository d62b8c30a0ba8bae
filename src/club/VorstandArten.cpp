#include "app/ZelvorMain.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "club/VorstandSeite.h"
#include "core/club/ArtenListe.h"
#include "ui/DropList.h"

// The kind lists of the officials pages: the name-to-number maps (refilled, never emptied)
// and the drop lists that offer the names, each entry's key its text.

namespace {
// The kind names into the lists (each emptied first) and the map.
void fuelle(std::initializer_list<DropList*> lists, QMap<QString, int>& map,
            const ArtenListe& arten) {
    QStringList namen;
    for (const ArtEintrag& a : arten)
        namen << a.Bezeichnung;
    for (DropList* l : lists)
        FuelleListe(*l, namen);
    ArtenUebernehmen(map, arten);
}
} // namespace

void ZelvorMain::HoleFunktionArten() {
    fuelle({VstFktArtEdit, VorstandSonstLayout->fktart, VorstandEhemLayout->fktart,
            IntranetNutzerLayaout->fktart},
           FunktionArten, LeseFunktionArten()); // without the intranet user
}

void ZelvorMain::HoleVereinVorstandKommArten() {
    FuelleListe(*VstKommFreigabeEdit, FreigabeTexte());
    fuelle({VstKommArtEdit, VorstandSonstLayout->komart, VorstandEhemLayout->komart,
            IntranetNutzerLayaout->komart},
           VorstandKommArten, LeseVerbindungArten());
}

void ZelvorMain::HoleVereinVorstandAdrArten() {
    FuelleListe(*VstAdrFreigabeEdit, FreigabeTexte());
    fuelle({VstAdrArtEdit, VorstandSonstLayout->adrart, VorstandEhemLayout->adrart,
            IntranetNutzerLayaout->adrart},
           AdrArten, LeseAdresseArten());
}
