#pragma once

#include <QWidget>

class Button;
class DropList;
class EditGrid;
class EditIntSpin;
class Label;
class LabelBox;
class RichTextCtrl;

// Census page B: the association hint at the top, the whole-club birth years at the left,
// the association rows of the chosen birth year at the right with the row to add one more.
class WithSeiteBLayout : public QWidget {
public:
    explicit WithSeiteBLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 768, DesignHeight = 444;

    EditGrid* FachverbandGrid = nullptr; // association rows of the chosen birth year
    DropList* VerbandListe = nullptr;    // associations that can be added
    LabelBox* dv___2 = nullptr;          // frames the add row
    Label* dv___3 = nullptr;
    Label* JgLabel = nullptr;   // the chosen birth year
    Button* FvInsert = nullptr; // adds an association row
    Label* dv___6 = nullptr;
    EditIntSpin* MannInsert = nullptr; // men of the new row
    Label* dv___8 = nullptr;
    EditIntSpin* FrauInsert = nullptr;   // women of the new row
    EditGrid* GesamtGrid = nullptr;      // whole-club rows, read-only
    LabelBox* dv___11 = nullptr;         // frames GesamtGrid
    LabelBox* dv___12 = nullptr;         // frames the association part
    RichTextCtrl* LFVRichText = nullptr; // the association hint: a help topic put in at start
    EditIntSpin* MannEdit = nullptr;     // editor of the association grid's men column
    EditIntSpin* FrauEdit = nullptr;     // editor of the association grid's women column
};
