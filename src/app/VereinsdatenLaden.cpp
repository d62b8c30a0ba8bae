#include "app/ZelvorMain.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteC.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "db/ReadTransaction.h"

namespace {
std::function<void(const char*)> g_reloadObserver;
}

void ZelvorMain::setReloadObserver(std::function<void(const char*)> observer) {
    g_reloadObserver = std::move(observer);
}

// Rebuilds every page for the selected club from the database; each loader reads the selected
// club itself and handles its own failures. What a page showed before is discarded. The pages
// read in one read transaction.
void ZelvorMain::VereinsdatenLaden() {
    struct Step {
        const char* name;
        void (*run)(ZelvorMain& w);
    };
    static const Step steps[] = {
        {"HoleVereinKommArten", [](ZelvorMain& w) { w.vereinsDaten->HoleVereinKommArten(); }},
        {"LeseVereinAllgemeineDaten",
         [](ZelvorMain& w) { w.vereinsDaten->LeseVereinAllgemeineDaten(); }},
        {"LeseVereinAdresse", [](ZelvorMain& w) { w.vereinsDaten->LeseVereinAdresse(); }},
        {"LeseVereinKommunikation",
         [](ZelvorMain& w) { w.vereinsDaten->LeseVereinKommunikation(); }},
        {"LeseVereinFreistellung", [](ZelvorMain& w) { w.vereinsDaten->LeseVereinFreistellung(); }},
        {"LeseVereinBankVerbindung",
         [](ZelvorMain& w) { w.vereinsDaten->LeseVereinBankVerbindung(); }},
        {"LoadMitglieder", [](ZelvorMain& w) { w.LoadMitglieder(); }},
        {"LoadVerbaende", [](ZelvorMain& w) { w.verbaende->LoadVerbaende(); }},
        {"LoadAbteilungen", [](ZelvorMain& w) { w.abteilungen->LoadAbteilungen(); }},
        {"LoadAbteilMitglieder",
         [](ZelvorMain& w) { w.mitgliederZuordnung->AbtMitgliederNachladen(); }},
        {"LoadBestand", [](ZelvorMain& w) { w.bestandDaten->LoadBestand(); }},
        {"LoadSAktiv", [](ZelvorMain& w) { w.seiteC->LoadSAktiv(); }},
        {"VorstandNeuLaden", [](ZelvorMain& w) { w.funktionstraeger->VorstandNeuLaden(); }},
        {"BeitragJahr", [](ZelvorMain& w) { w.beitrag->BeitragJahrSetzen(); }},
        {"HoleVereinBeitrag", [](ZelvorMain& w) { w.beitrag->HoleVereinBeitrag(); }},
        {"HoleVereinsbeitragTyp", [](ZelvorMain& w) { w.beitrag->HoleVereinsbeitragTyp(); }},
        {"HoleVereinsbeitragZahlArt",
         [](ZelvorMain& w) { w.beitrag->HoleVereinsbeitragZahlArt(); }},
    };
    geladenerVerein = SelectedVerein();
    const ReadTransaction lesen;
    for (const Step& s : steps) {
        if (g_reloadObserver)
            g_reloadObserver(s.name);
        s.run(*this);
    }
}
