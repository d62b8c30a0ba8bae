/*
 * An EditIntSpin with its spin buttons and stepping switched off.
 */
#include "ui/EditInt.h"

EditInt::EditInt(QWidget* parent) : EditIntSpin(parent) {
    setSpin(false);
}
