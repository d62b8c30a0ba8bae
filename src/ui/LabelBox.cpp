/*
 * A group box that lets mouse events through to the widgets beneath and takes no focus.
 */
#include "ui/LabelBox.h"

LabelBox::LabelBox(QWidget* parent) : QGroupBox(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}
