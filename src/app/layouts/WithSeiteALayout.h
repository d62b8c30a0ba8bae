#pragma once

#include <QWidget>

class EditGrid;
class EditIntSpin;
class Label;
class StaticText;

// Census page A: the whole-club and association totals at the top, the grid's three number
// editors at the right, two warning lines, and the birth-year grid.
class WithSeiteALayout : public QWidget {
public:
    explicit WithSeiteALayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 768, DesignHeight = 444;

    EditGrid* SeiteAGrid = nullptr;      // page-A grid
    StaticText* AchtungLabel2 = nullptr; // warning, second line; hidden at start
    StaticText* AchtungLabel1 = nullptr; // warning, first line; hidden at start
    Label* dv___3 = nullptr;
    Label* dv___4 = nullptr;
    Label* GesamtMannLabel = nullptr; // whole-club men
    Label* dv___6 = nullptr;
    Label* GesamtFrauLabel = nullptr; // whole-club women
    Label* dv___8 = nullptr;
    Label* GesamtSummeLabel = nullptr; // whole-club sum
    Label* dv___10 = nullptr;
    Label* dv___11 = nullptr;
    Label* LfvMannLabel = nullptr; // association men
    Label* dv___13 = nullptr;
    Label* LfvFrauLabel = nullptr; // association women
    Label* dv___15 = nullptr;
    Label* LfvSummeLabel = nullptr;  // association sum
    EditIntSpin* FrauEdit = nullptr; // editor of the grid's women column
    EditIntSpin* MannEdit = nullptr; // editor of the grid's men column
    EditIntSpin* JgEdit = nullptr;   // editor of the grid's birth-year column
};
