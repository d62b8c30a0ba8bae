#pragma once

#include <QWidget>

class Button;
class EditGrid;
class LabelBox;
class StaticText;

// The department's members: the members in the department at the left, the club's other
// members at the right, the buttons that move them between, and the warning line below.
class WithMitgliederZuordnungLayout : public QWidget {
public:
    explicit WithMitgliederZuordnungLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 580, DesignHeight = 480;

    LabelBox* dv___0 = nullptr;      // frames AbtMitglieder
    LabelBox* dv___1 = nullptr;      // frames NichtMitgl
    StaticText* WarnungBE = nullptr; // warning that the census must be computed again
    Button* InsertMitgl = nullptr;   // adds the chosen non-member
    Button* DelAllMitgl = nullptr;   // removes all members
    Button* InsAllMitgl = nullptr;   // adds all non-members
    Button* DelMitgl = nullptr;      // removes the chosen member
    StaticText* dv___7 = nullptr;
    StaticText* AbteilungName = nullptr; // the department in the grid's current row
    EditGrid* NichtMitgl = nullptr;      // club members not in the department
    EditGrid* AbtMitglieder = nullptr;   // members of the department
};
