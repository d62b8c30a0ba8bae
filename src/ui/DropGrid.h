#pragma once

#include "ui/DropList.h"

// A drop-down choice among fixed entries (each text usually its own key); as DropList.
class DropGrid : public DropList {
    Q_OBJECT
public:
    explicit DropGrid(QWidget* parent = nullptr) : DropList(parent) {}
};
