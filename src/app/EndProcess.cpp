#include "app/ZelvorMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
std::function<void()> g_processEnder;
} // namespace

void ZelvorMain::setProcessEnder(std::function<void()> ender) {
    g_processEnder = std::move(ender);
}

void ZelvorMain::EndProcessAfterFailedLogin() {
    if (g_processEnder) {
        g_processEnder();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
    // Nothing of the program runs after this: no backup, no destruction of the main window.
    std::fflush(nullptr);
    std::_Exit(0);
}
