#include "app/ZelvorMain.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "core/club/ArtenListe.h"
#include "ui/DropList.h"

// The kind lists of the officials pages: the name-to-number maps (refilled, never emptied)
// and the drop lists that offer the names, each entry's key its text.

namespace {
void fuelle(std::initializer_list<DropList*> lists, const ArtenListe& arten) {
    for (DropList* l : lists) {
        l->Clear();
        for (const ArtEintrag& a : arten)
            l->Add(a.Bezeichnung);
    }
}

void fuelleFreigabe(DropList* list) {
    list->Clear();
    for (const QString& t : FreigabeTexte())
        list->Add(t);
}
} // namespace

void ZelvorMain::HoleFunktionArten() {
    const ArtenListe arten = LeseFunktionArten(); // without the intranet user
    fuelle({VstFktArtEdit, VorstandSonstLayout->fktart, VorstandEhemLayout->fktart,
            IntranetNutzerLayaout->fktart},
           arten);
    ArtenUebernehmen(FunktionArten, arten);
}

void ZelvorMain::HoleVereinVorstandKommArten() {
    fuelleFreigabe(VstKommFreigabeEdit);
    const ArtenListe arten = LeseVerbindungArten();
    fuelle({VstKommArtEdit, VorstandSonstLayout->komart, VorstandEhemLayout->komart,
            IntranetNutzerLayaout->komart},
           arten);
    ArtenUebernehmen(VorstandKommArten, arten);
}

void ZelvorMain::HoleVereinVorstandAdrArten() {
    fuelleFreigabe(VstAdrFreigabeEdit);
    const ArtenListe arten = LeseAdresseArten();
    fuelle({VstAdrArtEdit, VorstandSonstLayout->adrart, VorstandEhemLayout->adrart,
            IntranetNutzerLayaout->adrart},
           arten);
    ArtenUebernehmen(AdrArten, arten);
}
