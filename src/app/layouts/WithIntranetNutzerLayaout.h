/*
 * Declares the intranet-user sub-page: four grids, the frames around them, and the editors the
 * grids use for their columns.
 */
#pragma once

#include <QWidget>

class DropDate;
class DropList;
class EditGrid;
class EditString;
class LabelBox;

// Sub-page "Intranet Nutzer" of the officials page: the club's intranet users with their
// addresses, communication links and functions, and the editors of those grids.
class WithIntranetNutzerLayaout : public QWidget {
public:
    explicit WithIntranetNutzerLayaout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 740, DesignHeight = 484;

    EditGrid* VereinVorstandIntraListe = nullptr;
    // dv___1, dv___2, dv___4 and dv___6 frame, in that order, the user, address, communication and
    // function grids declared next to them.
    LabelBox* dv___1 = nullptr;
    LabelBox* dv___2 = nullptr;
    EditGrid* VereinVorstandIntraAdrListe = nullptr;
    LabelBox* dv___4 = nullptr;
    EditGrid* VereinVorstandIntraKommListe = nullptr;
    LabelBox* dv___6 = nullptr;
    EditGrid* VereinVorstandIntraFunktionListe = nullptr;
    // The column editors: four DropDate, then DropList and EditString ones, in the order the
    // constructor places them across two rows.
    DropDate* sterbedatum = nullptr;
    DropDate* geburtsdatum = nullptr;
    DropDate* ende = nullptr;
    DropDate* anfang = nullptr;
    DropList* anrede = nullptr;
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
    DropList* fktart = nullptr;
    DropList* komfreigabe = nullptr;
    DropList* adrart = nullptr;
    DropList* adrfreigabe = nullptr;
    DropList* komart = nullptr;
};
