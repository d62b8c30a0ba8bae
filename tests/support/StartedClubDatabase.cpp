/*
 * Sets up the same scratch HOME and working directory as ScratchClubDatabase, but opens the
 * database through ClubDatabase::Open with no window. The destructor closes it before restoring
 * the old environment.
 */
#include "support/StartedClubDatabase.h"

#include "db/InitDatabase.h"
#include "ui/DialogFeedback.h"

#include <QDir>
#include <QFile>

StartedClubDatabase::StartedClubDatabase()
    : m_oldCwd(QDir::currentPath()), m_oldHome(qgetenv("HOME")),
      m_oldXdg(qgetenv("XDG_DATA_HOME")) {
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(m_dir.path());
    DialogFeedback feedback;
    // The progress callback drops its texts, and a failed open ends the whole test process.
    if (!ClubDatabase::Open([](const QString&) {}, feedback).open)
        qFatal("the scratch club database cannot be created");
}

StartedClubDatabase::~StartedClubDatabase() {
    ClubDatabase::Close();
    QDir::setCurrent(m_oldCwd);
    qputenv("HOME", m_oldHome);
    if (!m_oldXdg.isEmpty())
        qputenv("XDG_DATA_HOME", m_oldXdg);
}
