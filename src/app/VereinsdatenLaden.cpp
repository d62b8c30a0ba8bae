#include "app/ZelvorMain.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteC.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "db/OhneWarten.h"
#include "db/ReadTransaction.h"
#include "ui/DropList.h"
#include "ui/OneFailureBox.h"
#include "ui/SqlFailure.h"

namespace {
std::function<void(const char*)> g_reloadObserver;
}

void ZelvorMain::setReloadObserver(std::function<void(const char*)> observer) {
    g_reloadObserver = std::move(observer);
}

// Rebuilds every page for the selected club from the database; each loader reads the selected
// club itself and handles its own failures. What a page showed before is discarded. The pages
// read in one read transaction, which takes the database's read lock before any page changes:
// a database that another program locks is said once, at the first read, and the pages keep
// what they show, the selector back on their club. Once the lock is held no other program can
// write until the pages are read; a failure is said after, when the lock has ended. With no
// club chosen the pages show none even when the database cannot be read: what they read of
// their lists fails at once then, and they show them empty.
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
    const OneFailureBox box; // shown once the read lock has ended
    const ReadTransaction lesen;
    std::optional<OhneWarten> sofort;
    if (!TrySql(QStringLiteral("[ZelvorMain::VereinsdatenLaden()"),
                [] { ReadTransaction::Sperren(); })) {
        if (SelectedVerein()) {
            if (geladenerVerein)
                PersDropList->SetKey(*geladenerVerein);
            else
                PersDropList->SetIndex(-1);
            return;
        }
        sofort.emplace();
    }
    geladenerVerein = SelectedVerein();
    for (const Step& s : steps) {
        if (g_reloadObserver)
            g_reloadObserver(s.name);
        s.run(*this);
    }
}
