/*
 * Declares the former-function-holders sub-page as a QWidget whose constructor creates the four
 * grids, their frames and twenty column editors, and stores each in a public field. The fields
 * stay nullptr until the constructor has run. Page code reads the grids and hands the editors,
 * four dates, six lists and ten strings, to the grid columns they edit.
 */
#pragma once

#include <QWidget>

class DropDate;
class DropList;
class EditGrid;
class EditString;
class LabelBox;

// Sub-page "Ehemalige Funktionsträger" of the officials page: the former function holders
// with their addresses, communication links and functions, and the editors of those grids.
class WithVorstandEhemLayout : public QWidget {
public:
    explicit WithVorstandEhemLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 740, DesignHeight = 488;

    EditGrid* VereinVorstandEhemListe = nullptr;
    LabelBox* dv___1 = nullptr;
    LabelBox* dv___2 = nullptr;
    EditGrid* VereinVorstandEhemAdrListe = nullptr;
    EditGrid* VereinVorstandEhemKommListe = nullptr;
    LabelBox* dv___5 = nullptr;
    LabelBox* dv___6 = nullptr;
    EditGrid* VereinVorstandEhemFunktionListe = nullptr;
    // From here on, each field is a column editor rather than a visible part of the page.
    DropDate* sterbedatum = nullptr;
    DropDate* anfang = nullptr;
    DropDate* ende = nullptr;
    DropDate* geburtsdatum = nullptr;
    DropList* anrede = nullptr;
    DropList* komart = nullptr;
    DropList* komfreigabe = nullptr;
    DropList* adrart = nullptr;
    DropList* adrfreigabe = nullptr;
    DropList* fktart = nullptr;
    EditString* vorname = nullptr;
    EditString* nachname = nullptr;
    EditString* geburtsname = nullptr;
    EditString* titel = nullptr;
    EditString* ibez = nullptr;
    EditString* komverbstr = nullptr;
    EditString* ort = nullptr;
    EditString* plz = nullptr;
    EditString* hausnr = nullptr;
    EditString* strasse = nullptr;
};
