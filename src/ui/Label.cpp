/*
 * Shows its text as plain text, so markup appears literally; left-aligned, vertically centred.
 */
#include "ui/Label.h"

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
