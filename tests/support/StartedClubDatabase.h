#pragma once

#include "support/TestSeams.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A club database as the start-up creates it, the default connection, in a scratch program folder
// that is also the working directory (where downloaded documents are copied), with HOME in a
// scratch folder (the secret store's key). For the tests of the core, which need no window.
class StartedClubDatabase {
public:
    StartedClubDatabase();
    ~StartedClubDatabase();
    QString file(const QString& name) const { return m_dir.file(name); }

private:
    ScratchProgramDir m_dir;
    QString m_oldCwd;
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldXdg;
};
