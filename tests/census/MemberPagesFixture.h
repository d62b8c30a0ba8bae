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

    static void exec(const QString& statement) { ExecSql(statement); }
    static QString one(const QString& query) { return QueryValue(query); }
};
