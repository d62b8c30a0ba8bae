/*
 * Lets queued events other than user input run, so windows repaint while long work holds the
 * window thread. Run processes pending events once and counts each call in a file-wide counter
 * that count() and resetCount() expose. Wait and ShowNow both spin a local QEventLoop that skips
 * user input: Wait stops when a single-shot timer fires, and ShowNow stops once the window is
 * exposed or a second has passed.
 */
#include "ui/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
int g_count = 0;
constexpr int kExposeLimitMs = 1000;
constexpr int kPollMs = 10;
} // namespace

void EventPump::Run() {
    ++g_count;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int EventPump::count() {
    return g_count;
}
void EventPump::resetCount() {
    g_count = 0;
}

void EventPump::Wait(int ms) {
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Blocks here until the timer quits the loop, while repaints and timers keep running.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void EventPump::ShowNow(QWidget* window) {
    window->show();
    QWindow* handle = window->windowHandle();
    // With no native window, or one already exposed, the polling loop is skipped.
    if (handle && !handle->isExposed()) {
        QEventLoop loop;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (handle->isExposed() || waited.elapsed() >= kExposeLimitMs)
                loop.quit();
        });
        poll.start(kPollMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The exposed window paints now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
