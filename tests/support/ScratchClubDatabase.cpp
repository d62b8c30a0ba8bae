/*
 * Creates a club database the way the window's start-up does. It runs a main window's database
 * initialisation with HOME and the working directory in scratch folders, and puts the environment
 * back in the destructor.
 */
#include "support/ScratchClubDatabase.h"

#include "app/ZelvorMain.h"
#include "ui/Splash.h"

#include <QDir>
#include <QFile>

namespace {
// The window that opened the session; it lives until the destructor deletes it.
ZelvorMain* g_creator = nullptr;
}

ScratchClubDatabase::ScratchClubDatabase()
    : m_oldCwd(QDir::currentPath()), m_oldHome(qgetenv("HOME")),
      m_oldXdg(qgetenv("XDG_DATA_HOME")) {
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(m_dir.path());
    g_creator = new ZelvorMain;
    // Zero, so the splash does not hold the test up.
    g_creator->SplashWaitMs = 0;
    g_creator->InitDatabase();
    CloseSplash();
    if (!g_creator->session.isOpen())
        qFatal("the scratch club database cannot be created");
}

ScratchClubDatabase::~ScratchClubDatabase() {
    // The window is deleted first, while the working directory and HOME still point at the scratch
    // folders.
    delete g_creator;
    g_creator = nullptr;
    QDir::setCurrent(m_oldCwd);
    qputenv("HOME", m_oldHome);
    // XDG_DATA_HOME is set again only if it had a value before; otherwise it stays unset.
    if (!m_oldXdg.isEmpty())
        qputenv("XDG_DATA_HOME", m_oldXdg);
}
