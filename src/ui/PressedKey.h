#pragma once

#include <QKeySequence>

class QKeyEvent;

// The key combination of a key press as the program's shortcuts are written. The keypad's keys
// count as the others: with NumLock off its PageUp and PageDown come with the keypad modifier,
// which no shortcut names, and a key filter that compared the modifiers exactly would let them
// through to the fields (Ctrl with the keypad's PageUp counted a year up by ten).
QKeySequence PressedKey(const QKeyEvent& event);
