#pragma once

#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/ModalRunner.h"

#include <QTest>
#include <memory>

// The main window with its pages set up on a new club database, two clubs in the club
// selector (3 "TSV" selected, 4 "SV"), recorded message boxes.
struct MemberPagesFixture {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<ZelvorMain> w;

    MemberPagesFixture() {
        w = std::make_unique<ZelvorMain>();
        WindowAccess(*w).SetSplashWaitMs(0);
        if (!InitUpToLogin(*w))
            qFatal("no database");
        WindowAccess(*w).VereinAuswahl().Add(3, "TSV").Add(4, "SV");
        WindowAccess(*w).VereinAuswahl().SetIndex(0);
    }
    ~MemberPagesFixture() {
        ModalRunner::setScript({});
        w.reset();
    }

    // The whole-club association (row 1, sparten_nr 0), as a download stores it and the start
    // reads it: the census computed after an import is stored under it.
    void gesamtVerband() const {
        exec("insert into FACHVERBAND (ID, NAME, sparten_nr) values (1, 'Gesamtverein', 0)");
        WindowAccess(*w).ReadGesamtVerbandID();
    }

    static void exec(const QString& statement) { ExecSql(statement); }
    static QString one(const QString& query) { return QueryValue(query); }
};
