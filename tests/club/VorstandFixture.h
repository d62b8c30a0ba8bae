#pragma once

#include "app/ZelvorMain.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VorstandDaten.h"
#include "club/VorstandSeite.h"
#include "core/Clock.h"
#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"

#include <QTest>
#include <memory>

// A main window set up up to the login on a new club database, the clock at 15 June 2026,
// two clubs in the selector (1 "TV Adler" selected, 2 "SC Zebra") and recorded message boxes.
struct VorstandFixture {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<ZelvorMain> main;

    static QDate heute() { return QDate(2026, 6, 15); }

    VorstandFixture() {
        Clock::setFixed(heute());
        main = std::make_unique<ZelvorMain>();
        main->SetSplashWaitMs(0);
        if (!InitUpToLogin(*main))
            qFatal("no database");
        WindowAccess(*main).VereinAuswahl().Add(1, "TV Adler");
        WindowAccess(*main).VereinAuswahl().Add(2, "SC Zebra");
        WindowAccess(*main).VereinAuswahl().SetIndex(0);
    }
    ~VorstandFixture() {
        ModalRunner::setScript({});
        main.reset();
        Clock::setFixed(QDate());
    }

    static void exec(const QStringList& statements) {
        for (const QString& s : statements)
            if (!Sql().Execute(s))
                qFatal("statement failed: %s", qPrintable(s));
    }

    // The officials of every kind (VorstandDaten.h).
    static void officials() { exec(VorstandDaten()); }

    FunktionstraegerSeiten& seiten() const { return WindowAccess(*main).FunktionstraegerPages(); }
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
