#pragma once

#include <QWidget>

class DropDate;
class DropList;
class EditGrid;
class EditString;
class LabelBox;

// The page of the other function holders with their addresses, communication links and
// functions, and the editors of those grids. It is set up like the other officials pages
// but stands on no tab.
class WithVorstandSonstLayout : public QWidget {
public:
    explicit WithVorstandSonstLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 740, DesignHeight = 484;

    EditGrid* VereinVostandSonstListe = nullptr;
    LabelBox* dv___1 = nullptr;
    LabelBox* dv___2 = nullptr;
    EditGrid* VereinVorstandSonstAdrListe = nullptr;
    LabelBox* dv___4 = nullptr;
    EditGrid* VereinVorstandSonstKommListe = nullptr;
    LabelBox* dv___6 = nullptr;
    EditGrid* VereinVorstandSonstFunktionListe = nullptr;
    DropDate* sterbedatum = nullptr;
    DropDate* geburtsdatum = nullptr;
    DropList* anrede = nullptr;
    DropList* fktart = nullptr;
    DropList* komfreigabe = nullptr;
    DropList* komart = nullptr;
    DropList* adrart = nullptr;
    DropList* adrfreigabe = nullptr;
    EditString* vorname = nullptr;
    DropDate* anfang = nullptr;
    DropDate* ende = nullptr;
    EditString* ibez = nullptr;
    EditString* komverbstr = nullptr;
    EditString* strasse = nullptr;
    EditString* hausnr = nullptr;
    EditString* plz = nullptr;
    EditString* ort = nullptr;
    EditString* nachname = nullptr;
    EditString* titel = nullptr;
    EditString* geburtsname = nullptr;
};
