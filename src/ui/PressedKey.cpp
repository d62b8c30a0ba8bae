/*
 * Builds the key sequence from the event's key and modifiers, with the keypad modifier removed.
 */
#include "ui/PressedKey.h"

#include <QKeyEvent>

QKeySequence PressedKey(const QKeyEvent& event) {
    return QKeySequence(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
}
