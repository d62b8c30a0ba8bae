/*
 * Filters every application event and, when a ShortcutOverride reaches a widget of the given
 * window with a key that exactly matches one of the listed sequences, ignores the override so the
 * window's shortcut fires. The filter is installed on construction and removed on destruction.
 */
#include "app/MenuKeys.h"

#include "ui/PressedKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MenuKeys::MenuKeys(QWidget* window, QList<QKeySequence> keys)
    : QObject(window), m_window(window), m_keys(std::move(keys)) {
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() {
    qApp->removeEventFilter(this);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Only the owning window is affected; dialogs and other top-level windows keep their own
    // handling of these keys.
    if (w->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed = PressedKey(*key);
    for (const QKeySequence& k : m_keys)
        if (k.matches(pressed) == QKeySequence::ExactMatch) {
            // Not claimed by the control: the menu's shortcut runs.
            event->ignore();
            return true;
        }
    return false;
}
