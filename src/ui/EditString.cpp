/*
 * Maps the line edit's text to a QVariant value; action() follows textEdited, which fires on
 * typing but not on setText.
 */
#include "ui/EditString.h"

EditString::EditString(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &EditString::action);
}

QVariant EditString::value() const {
    const QString t = text();
    // A null text becomes an empty non-null string, so value() is never Null.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

void EditString::setValue(const QVariant& v) {
    setText(v.isValid() && !v.isNull() ? v.toString() : QString());
}
