#pragma once

#include "ui/EditIntSpin.h"

// An integer field without spin buttons that can be empty; otherwise as EditIntSpin.
class EditInt : public EditIntSpin {
    Q_OBJECT
public:
    explicit EditInt(QWidget* parent = nullptr);
};
