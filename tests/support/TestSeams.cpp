/*
 * Each ScratchProgramDir redirects the program paths to a temporary folder for its lifetime.
 * ScratchDatabase opens and closes the default SQLite connection with German collation.
 * InitUpToLogin drives the window's start-up through WindowAccess.
 */
#include "support/TestSeams.h"

#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "db/GermanCollation.h"
#include "support/WindowAccess.h"

#include <QSqlDatabase>

ScratchProgramDir::ScratchProgramDir() {
    AppPaths::overrideProgramDir(m_dir.path());
    // The redirect lasts until the destructor's reset.
    AppPaths::overrideProgramBaseName("zelvor");
}

ScratchProgramDir::~ScratchProgramDir() {
    AppPaths::resetOverrides();
}

ScratchDatabase::ScratchDatabase(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
    db.setDatabaseName(path);
    db.open();
    GermanCollation::Register(db);
}

ScratchDatabase::~ScratchDatabase() {
    {
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

bool InitUpToLogin(ZelvorMain& w) {
    // The && means the session is checked only when InitWindow succeeded.
    return WindowAccess(w).InitWindow() && WindowAccess(w).Session().isOpen();
}
