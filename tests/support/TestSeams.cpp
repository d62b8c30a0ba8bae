#include "support/TestSeams.h"

#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "ui/ModalRunner.h"

#include <QDialog>
#include <QSqlDatabase>

ScratchProgramDir::ScratchProgramDir() {
    AppPaths::overrideProgramDir(m_dir.path());
    AppPaths::overrideProgramBaseName("zelvor");
}

ScratchProgramDir::~ScratchProgramDir() { AppPaths::resetOverrides(); }

ScratchDatabase::ScratchDatabase(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
    db.setDatabaseName(path);
    db.open();
}

ScratchDatabase::~ScratchDatabase() {
    {
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

bool InitUpToLogin(ZelvorMain& w) {
    ModalRunner::setScript([](QDialog&) { return int(QDialog::Rejected); });
    ZelvorMain::setProcessEnder([] {});
    w.Init();
    ModalRunner::setScript({});
    ZelvorMain::setProcessEnder({});
    return w.session.isOpen();
}
