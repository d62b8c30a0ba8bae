#pragma once

#include <QWidget>

class EditGrid;
class EditString;
class LabelBox;
class TabCtrl;

// The departments page: the department grid with its name editor at the left, the tab
// control of the two department sub-pages at the right.
class WithAbteilungenLayout : public QWidget {
public:
    explicit WithAbteilungenLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 800, DesignHeight = 548;

    EditGrid* AbteilungenGrid = nullptr; // department grid
    LabelBox* dv___1 = nullptr;          // frames the grid
    TabCtrl* AbteilungTab = nullptr;     // the sub-pages of the departments
    EditString* AbteilEdit = nullptr;    // editor of the grid's name column
};
