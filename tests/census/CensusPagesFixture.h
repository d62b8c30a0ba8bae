#pragma once

#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "db/ReadTransaction.h"
#include "support/PageHost.h"

#include <memory>

// The census page "Bestandserhebung" and its four sub-pages built alone, as the main window
// builds them, on a new club database: the selected club and the census year are the host's,
// the member pages it reaches are left out. Set up with setup(), as the start-up body does.
struct CensusPagesFixture : PageHost {
    std::unique_ptr<BEDatenSeite> daten;
    std::unique_ptr<BeSeiteA> seiteA;
    std::unique_ptr<BeSeiteB> seiteB;
    std::unique_ptr<BeSeiteC> seiteC;
    std::unique_ptr<BeZusammenfassungSeite> zusammenfassung;

    CensusPagesFixture() {
        daten = std::make_unique<BEDatenSeite>(
            w.get(),
            BeKontext{[this] { return verein.value_or(0); },
                      erfassungsJahr(),
                      gesamtVerbandId(),
                      {},
                      {},
                      [this] { return verein; },
                      [] { return QStringLiteral("TSV Testdorf"); }},
            BEDatenSeite::Mitgliederseiten{[] {}, [] {}, [] {}});
        BeKontext& bestand = daten->Kontext();
        seiteA = std::make_unique<BeSeiteA>(w.get(), bestand, *daten);
        seiteB = std::make_unique<BeSeiteB>(w.get(), bestand, *daten);
        seiteC = std::make_unique<BeSeiteC>(w.get(), bestand, *seiteA);
        zusammenfassung = std::make_unique<BeZusammenfassungSeite>(w.get(), bestand);
        daten->Unterseiten(*seiteA, *seiteB, *seiteC, *zusammenfassung);
    }
    ~CensusPagesFixture() {
        zusammenfassung.reset();
        seiteC.reset();
        seiteB.reset();
        seiteA.reset();
        daten.reset();
    }

    void setup() {
        daten->Setup();
        seiteA->Setup();
        seiteB->Setup();
        seiteC->Setup();
        zusammenfassung->Setup();
    }
    // The census pages' share of the reload when a club is chosen.
    void laden() {
        const ReadTransaction lesen;
        daten->LoadBestand();
        seiteC->LoadSAktiv();
    }
};
