#pragma once

#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"

#include <QtTest>

// A scratch club database with every table and the built-in kind lists (addresses,
// communication, fee groups and intervals), for the window-free club code.
struct ClubDb {
    ScratchProgramDir dir;
    ScratchDatabase db{dir.file("Zelvor.db3")};

    ClubDb() {
        QSqlDatabase::database().transaction(); // one write to the disk, not one per table
        SqlSchema schema;
        All_Tables(schema);
        if (SqlSchema::RunScript(schema.Upgrade()) != 0)
            qFatal("schema not created");
        for (const ReferenceList* list :
             {&ReferenceData::AdresseArt(), &ReferenceData::VerbindungArt(),
              &ReferenceData::VereinsbeitragTyp(), &ReferenceData::VereinsbeitragZahlArt()})
            ReferenceInsert::All(*list);
        QSqlDatabase::database().commit();
    }

    // Runs set-up statements; a failing one fails the test set-up loudly.
    static void exec(const QStringList& statements) {
        for (const QString& s : statements)
            if (!Sql().Execute(s))
                qFatal("set-up failed: %s", qPrintable(s));
    }
};
