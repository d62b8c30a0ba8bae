#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "ui/EditDouble.h"
#include "ui/EditString.h"
#include "ui/StaticText.h"

namespace {
std::function<void(const char*)> g_reloadObserver;
}

void ZelvorMain::setReloadObserver(std::function<void(const char*)> observer) {
    g_reloadObserver = std::move(observer);
}

// The reload's step for the department page's member lists: LoadAbteilungen, the step before,
// has loaded them already when it placed the cursor on a first department; with no
// department they are loaded here, and so emptied.
void ZelvorMain::AbtMitgliederNachladen() {
    if (!AbtMitgliederGeladen)
        LoadAbteilMitglieder();
}

// Rebuilds every page for the selected club from the database; each loader reads the selected
// club itself and handles its own failures. What a page showed before is discarded.
void ZelvorMain::VereinsdatenLaden() {
    using Loader = void (ZelvorMain::*)();
    struct Step {
        const char* name;
        Loader run;
    };
    static const Step before[] = {
        {"HoleVereinKommArten", &ZelvorMain::HoleVereinKommArten},
        {"LeseVereinAllgemeineDaten", &ZelvorMain::LeseVereinAllgemeineDaten},
        {"LeseVereinAdresse", &ZelvorMain::LeseVereinAdresse},
        {"LeseVereinKommunikation", &ZelvorMain::LeseVereinKommunikation},
        {"LeseVereinFreistellung", &ZelvorMain::LeseVereinFreistellung},
        {"LeseVereinBankVerbindung", &ZelvorMain::LeseVereinBankVerbindung},
        {"LoadMitglieder", &ZelvorMain::LoadMitglieder},
        {"LoadVerbaende", &ZelvorMain::LoadVerbaende},
        {"LoadAbteilungen", &ZelvorMain::LoadAbteilungen},
        {"LoadAbteilMitglieder", &ZelvorMain::AbtMitgliederNachladen},
        {"LoadBestand", &ZelvorMain::LoadBestand},
        {"LoadSAktiv", &ZelvorMain::LoadSAktiv},
        {"VorstandNeuLaden", &ZelvorMain::VorstandNeuLaden},
    };
    static const Step after[] = {
        {"HoleVereinBeitrag", &ZelvorMain::HoleVereinBeitrag},
        {"HoleVereinsbeitragTyp", &ZelvorMain::HoleVereinsbeitragTyp},
        {"HoleVereinsbeitragZahlArt", &ZelvorMain::HoleVereinsbeitragZahlArt},
    };
    auto run = [this](const Step& s) {
        if (g_reloadObserver)
            g_reloadObserver(s.name);
        (this->*s.run)();
    };
    for (const Step& s : before)
        run(s);

    if (g_reloadObserver)
        g_reloadObserver("BeitragJahr");
    BeitragLayout->BeitragJahr->setText("Eingabe für das Jahr " +
                                        QString::number(AktuellesErfassungsJahr));
    BeitragLayout->BeitragBetrag->setValue(QVariant());
    BeitragLayout->BeitragInterneBez->setText(QString());

    for (const Step& s : after)
        run(s);
}
