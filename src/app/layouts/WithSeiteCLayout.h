#pragma once

#include <QWidget>

class EditGrid;
class LabelBox;

// Census page C: the members without an association at the left, the extra cost and the
// club's sports activities at the right.
class WithSeiteCLayout : public QWidget {
public:
    explicit WithSeiteCLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 768, DesignHeight = 444;

    EditGrid* SeiteCMitglieder = nullptr;   // members without an association per birth year
    EditGrid* SeiteCRechnung = nullptr;     // extra-cost rows
    LabelBox* Mitgliederohne = nullptr;     // frames SeiteCMitglieder
    LabelBox* dv___3 = nullptr;             // frames SeiteCRechnung
    LabelBox* dv___4 = nullptr;             // frames SeiteCAktivitaeten
    EditGrid* SeiteCAktivitaeten = nullptr; // the club's sports activities of the census year
};
