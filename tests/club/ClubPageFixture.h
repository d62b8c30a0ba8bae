#pragma once

#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "core/Clock.h"
#include "db/ReadTransaction.h"
#include "db/Sql.h"
#include "support/PageHost.h"
#include "support/QueryRows.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"

#include <QTest>
#include <memory>

// The club data page and the fee page built alone on a new club database in a scratch program
// folder, today fixed at 15 June 2026 (census year 2026), message boxes recorded.
struct ClubPageFixture : PageHost {
    std::unique_ptr<VereinsDatenSeite> vereinsDaten;
    std::unique_ptr<BeitragSeite> beitrag;

    ClubPageFixture() {
        Clock::setFixed(QDate(2026, 6, 15));
        start();
    }
    ~ClubPageFixture() {
        vereinsDaten.reset();
        beitrag.reset();
        Clock::setFixed(QDate());
    }

    // The pages made and set up as the start-up body does.
    void start() {
        vereinsDaten = std::make_unique<VereinsDatenSeite>(w.get(), gewaehlt());
        beitrag = std::make_unique<BeitragSeite>(w.get(), gewaehlt(), erfassungsJahr());
        vereinsDaten->Setup();
        beitrag->Setup();
    }
    // The program ends and starts again on the same database.
    void restart() {
        vereinsDaten.reset();
        beitrag.reset();
        reopen();
        start();
    }

    // The club is selected (as after the login), or none is.
    void select(int club) { verein = club; }
    void selectNone() { verein.reset(); }

    // The two pages' share of the reload when a club is chosen, in its order and in one read
    // transaction as there.
    void laden() {
        const ReadTransaction lesen;
        vereinsDaten->HoleVereinKommArten();
        vereinsDaten->LeseVereinAllgemeineDaten();
        vereinsDaten->LeseVereinAdresse();
        vereinsDaten->LeseVereinKommunikation();
        vereinsDaten->LeseVereinFreistellung();
        vereinsDaten->LeseVereinBankVerbindung();
        beitrag->BeitragJahrSetzen();
        beitrag->HoleVereinBeitrag();
        beitrag->HoleVereinsbeitragTyp();
        beitrag->HoleVereinsbeitragZahlArt();
    }

    static void exec(const QStringList& statements) {
        for (const QString& s : statements)
            if (!Sql().Execute(s))
                qFatal("set-up failed: %s", qPrintable(s));
    }
};

// The rows of a grid as texts, Null as "<null>".
inline QList<QStringList> gridRows(const EditGrid& g) {
    QList<QStringList> out;
    for (int r = 0; r < g.GetRowCount(); ++r) {
        QStringList row;
        for (const QVariant& v : g.GetRow(r))
            row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << row;
    }
    return out;
}
