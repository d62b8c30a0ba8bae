/*
 * Only clicked, which the user's toggle emits, forwards to action; setChecked by code stays
 * silent.
 */
#include "ui/Option.h"

Option::Option(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, &Option::action);
}
