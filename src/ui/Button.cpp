/*
 * Push button that emits action() on every click and never auto-defaults.
 */
#include "ui/Button.h"

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &Button::action);
}
