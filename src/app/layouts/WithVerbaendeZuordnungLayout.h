#pragma once

#include <QWidget>

class Button;
class DropList;
class EditGrid;
class LabelBox;

// The departments' state sport associations: the free departments at the left, the chosen
// association and its departments at the right, the buttons that move them between. Also the
// window of the assignment dialog, which alone shows the button `ok`.
class WithVerbaendeZuordnungLayout : public QWidget {
public:
    explicit WithVerbaendeZuordnungLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 564, DesignHeight = 428;

    DropList* VerbandListe = nullptr;       // the club's associations
    Button* DelAllAbt = nullptr;            // un-assigns all departments
    Button* AddAllAbt = nullptr;            // assigns all free departments
    Button* DelAbt = nullptr;               // un-assigns the chosen department
    LabelBox* dv___4 = nullptr;             // frames VerbandAbteilungen
    LabelBox* dv___5 = nullptr;             // frames VerbandListe
    LabelBox* dv___6 = nullptr;             // frames FreieAbteilungen
    EditGrid* FreieAbteilungen = nullptr;   // departments without an association
    EditGrid* VerbandAbteilungen = nullptr; // departments of the chosen association
    Button* ok = nullptr;                   // closes the dialog; hidden on the page
    Button* AddAbt = nullptr;               // assigns the chosen free department
};
