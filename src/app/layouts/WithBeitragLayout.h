/*
 * Declares the fee page's layout: the grid of fees and the fields and buttons of one fee, with
 * their captions.
 */
#pragma once

#include <QWidget>

class Button;
class DropList;
class EditDouble;
class EditGrid;
class EditString;
class LabelBox;
class StaticText;

// The fee page "Beitrag": the club's fees of the census year and the fields of one fee.
class WithBeitragLayout : public QWidget {
public:
    explicit WithBeitragLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 708, DesignHeight = 408;

    LabelBox* dv___0 = nullptr;
    EditString* BeitragInterneBez = nullptr;
    Button* BeitragSpeichern = nullptr;
    Button* BeitragLoeschen = nullptr;
    EditDouble* BeitragBetrag = nullptr;
    StaticText* BeitragJahr = nullptr;
    // BeitragMitglied through BeitragZusatz are StaticText row captions. Each row's value is the
    // DropList, EditDouble or EditString member placed at the same height.
    StaticText* BeitragMitglied = nullptr;
    StaticText* BeitragZahlungsweise = nullptr;
    StaticText* BeitragBeitrag = nullptr;
    StaticText* dv___9 = nullptr;
    StaticText* BeitragZusatz = nullptr;
    EditGrid* Vereinebeitrag_Liste = nullptr;
    DropList* BeitragsTyp = nullptr;
    DropList* BeitragsZahlungsweise = nullptr;
};
