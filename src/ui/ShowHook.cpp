/*
 * Watches the owning widget's events and runs the stored function on each Show event.
 */
#include "ui/ShowHook.h"

#include <QEvent>
#include <QWidget>

ShowHook::ShowHook(QWidget* widget, std::function<void()> run)
    : QObject(widget), m_run(std::move(run)) {
    widget->installEventFilter(this);
}

bool ShowHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Show)
        m_run();
    // The event still reaches the widget.
    return false;
}
