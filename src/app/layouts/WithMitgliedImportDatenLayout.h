#pragma once

#include <QWidget>

class Button;
class DropList;
class EditGrid;
class EditString;
class GetBtn;
class Label;
class LabelBox;

// The member page: the import buttons, the census computation and the department filter at
// the top, the name filter below, and the member grid over the rest of the page.
class WithMitgliedImportDatenLayout : public QWidget {
public:
    explicit WithMitgliedImportDatenLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 792, DesignHeight = 548;

    EditGrid* MitgliederListe = nullptr;   // member grid
    Button* OpenOfficeImportBtn = nullptr; // OpenOffice import
    Button* ExcelImportBtn = nullptr;      // Excel import
    Button* BeBerechnBtn = nullptr;        // computes the census
    DropList* AbtList = nullptr;           // department filter of the member grid
    Label* dv___5 = nullptr;
    EditString* VorNameEdit = nullptr; // first-name filter
    Label* dv___7 = nullptr;
    EditString* NameEdit = nullptr; // surname filter
    Label* dv___9 = nullptr;
    LabelBox* dv___10 = nullptr;             // frames the filter row
    GetBtn* EditAbteilungenButton = nullptr; // editor of the grid's column "Abteilungen"
};
