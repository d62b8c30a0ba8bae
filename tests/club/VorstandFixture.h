#pragma once

#include "club/FunktionstraegerSeiten.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "club/VorstandDaten.h"
#include "club/VorstandSeite.h"
#include "core/Clock.h"
#include "db/ReadTransaction.h"
#include "db/Sql.h"
#include "support/PageHost.h"
#include "support/QueryRows.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"

#include <QTest>
#include <memory>

// The officials page "Vorstand" with its officials pages and the § 26 BGB page built alone on a
// new club database, the clock at 15 June 2026, club 1 "TV Adler" selected (2 "SC Zebra" the
// other), recorded message boxes. "Person Anlegen" reloads the officials pages, as the club
// reload would.
struct VorstandFixture : PageHost {
    std::unique_ptr<VorstandBGBZuordnungSeite> bgb;
    std::unique_ptr<FunktionstraegerSeiten> fkt;
    int reloads = 0; // how often "Person Anlegen" asked for the club's reload

    static QDate heute() { return QDate(2026, 6, 15); }

    VorstandFixture() {
        Clock::setFixed(heute());
        verein = 1;
        bgb = std::make_unique<VorstandBGBZuordnungSeite>(
            w.get(), gewaehlt(),
            [this](FunktionstraegerSeite seite) { fkt->Seite(seite).LesePersonen(); });
        fkt = std::make_unique<FunktionstraegerSeiten>(w.get(), gewaehlt(), *bgb, [this] {
            ++reloads;
            const ReadTransaction lesen;
            fkt->VorstandNeuLaden();
        });
        fkt->SeitenAufReiter();
        fkt->SetupSeiten();
        bgb->Setup();
        fkt->Setup();
    }
    ~VorstandFixture() {
        ModalRunner::setScript({});
        fkt.reset();
        bgb.reset();
        Clock::setFixed(QDate());
    }

    static void exec(const QStringList& statements) {
        for (const QString& s : statements)
            if (!Sql().Execute(s))
                qFatal("statement failed: %s", qPrintable(s));
    }

    // The officials of every kind (VorstandDaten.h).
    static void officials() { exec(VorstandDaten()); }

    FunktionstraegerSeiten& seiten() const { return *fkt; }
    VorstandSeite& seite(FunktionstraegerSeite s) const { return seiten().Seite(s); }

    // The last names of a grid's rows (person grid column 5).
    static QStringList namen(const EditGrid& g) {
        QStringList n;
        for (int r = 0; r < g.GetRowCount(); ++r)
            n << g.Get(r, 5).toString();
        return n;
    }
    static int zeile(const EditGrid& g, const QString& nachname) {
        for (int r = 0; r < g.GetRowCount(); ++r)
            if (g.Get(r, 5).toString() == nachname)
                return r;
        return -1;
    }
};

Q_DECLARE_METATYPE(FunktionstraegerSeite)
