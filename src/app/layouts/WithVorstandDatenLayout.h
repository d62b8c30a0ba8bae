#pragma once

#include <QWidget>

class DropDate;
class EditGrid;
class LabelBox;

// Sub-page "Funktionsträger" of the officials page: the current function holders with their
// addresses, communication links and functions. The editors of its grids are controls of their
// own that VorstandSeite makes, except the two date fields of the person grid.
class WithVorstandDatenLayout : public QWidget {
public:
    explicit WithVorstandDatenLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 740, DesignHeight = 484;

    EditGrid* VereinVorstandMitgliederListe = nullptr;
    EditGrid* VereinVorstandMitgliederFunktionListe = nullptr;
    EditGrid* VereinVorstandMitgliederAdrListe = nullptr;
    EditGrid* VereinVorstandMitgliederKommListe = nullptr;
    LabelBox* dv___4 = nullptr;
    LabelBox* dv___5 = nullptr;
    LabelBox* dv___6 = nullptr;
    LabelBox* dv___7 = nullptr;
    DropDate* sterbedatum = nullptr;
    DropDate* geburtsdatum = nullptr;
};
