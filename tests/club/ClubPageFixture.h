#pragma once

#include "app/ZelvorMain.h"
#include "core/Clock.h"
#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"

#include <QTest>
#include <memory>

// A main window started up to the login on a new club database in a scratch program folder,
// today fixed at 15 June 2026 (census year 2026), message boxes recorded.
struct ClubPageFixture {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<ZelvorMain> w;

    ClubPageFixture() {
        Clock::setFixed(QDate(2026, 6, 15));
        start();
    }
    ~ClubPageFixture() {
        w.reset();
        Clock::setFixed(QDate());
    }

    void start() {
        w = std::make_unique<ZelvorMain>();
        w->SetSplashWaitMs(0);
        if (!w->InitWindow())
            qFatal("window not started");
        WindowAccess(*w).SetAktuellesErfassungsJahr(2026);
    }
    // The program ends and starts again on the same database.
    void restart() {
        w.reset();
        start();
    }

    // The club selector holds the club and has it selected (as after the login), or is empty.
    void select(int club) {
        WindowAccess(*w).VereinAuswahl().Clear();
        WindowAccess(*w).VereinAuswahl().Add(club,
                                             QStringLiteral("Verein ") + QString::number(club));
        WindowAccess(*w).VereinAuswahl().SetIndex(0);
    }
    void selectNone() { WindowAccess(*w).VereinAuswahl().Clear(); }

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
