/*
 * Declares the club-data page as a QWidget whose constructor creates every child control and
 * stores it in a public field, so the page code reads and fills the controls through these fields.
 * Each field starts as nullptr and is set only by the constructor, so it must not be used on an
 * object whose constructor has not run. Most fields come in label and text pairs. The few editable
 * ones are the address drop lists, edit fields and buttons and the communication grid.
 */
#pragma once

#include <QWidget>

// Forward declarations are enough because the class holds only pointers; the .cpp includes the
// full control headers.
class Button;
class DropList;
class EditGrid;
class EditString;
class Label;
class LabelBox;
class StaticText;

// The club-data page "Aktuelle Vereinsdaten": the club's general data, bank account and tax
// exemption as downloaded (texts), its address (edit fields and drop lists) and its
// communication links (grid).
class WithVereinsDatenLayout : public QWidget {
public:
    explicit WithVereinsDatenLayout(QWidget* parent = nullptr);
    // The design size is handed to the LayoutBuilder, and every rectangle in the .cpp lies inside
    // it; the boxes reach x 764 and y 512.
    static constexpr int DesignWidth = 772, DesignHeight = 520;

    DropList* VereinAdressArtenDropList = nullptr;
    // These four address fields are EditString despite the StaticText in their names.
    EditString* VereinStrasseStaticText = nullptr;
    EditString* VereinHausNummerStaticText = nullptr;
    EditString* VereinPLzStaticText = nullptr;
    EditString* VereinStadtStaticText = nullptr;
    DropList* VereinAdressFreigabeDropList = nullptr;
    Button* VereinAdresseAbbruchButton = nullptr;
    Button* VereinAdresseSpeichernButton = nullptr;
    StaticText* VereinEDVNrStaticText = nullptr;
    StaticText* VereinNameStaticText = nullptr;
    StaticText* VereinGruendungsJahrStaticText = nullptr;
    StaticText* VereinSitzStaticText = nullptr;
    StaticText* VereinEVStaticText = nullptr;
    StaticText* VereinMitgliederStatusStaticText = nullptr;
    Label* VereinEDVNrLabel = nullptr;
    Label* VereinKontoNrLabel = nullptr;
    Label* VereinBLZLabel = nullptr;
    Label* VereinKreditInstitutLabel = nullptr;
    Label* VereinVereinNameLabel = nullptr;
    Label* VereinKurzNameLabel = nullptr;
    Label* VereinGruendungsJahrLabel = nullptr;
    Label* VereinSitzLabel = nullptr;
    Label* VereinEVLabel = nullptr;
    Label* VereinMitgliedsStatusLabel = nullptr;
    Label* VereinStrasseLabel = nullptr;
    Label* VereinPLzNummerLabel = nullptr;
    Label* VereinStadtNummerLabel = nullptr;
    Label* VereinAdressFreigabeNummerLabel = nullptr;
    Label* VereinVereinAdressArtNummerLabel = nullptr;
    Label* VereinPostAnschriftNameLabel = nullptr;
    LabelBox* VereinAdresseLabelBox = nullptr;
    LabelBox* VereinsDatenLabelBox = nullptr;
    StaticText* VereinKurzNameStaticText = nullptr;
    LabelBox* BankVervindungLabelBox = nullptr;
    Label* VereinIBANLabel = nullptr;
    StaticText* VereinKontoNrStaticText = nullptr;
    StaticText* VereinBLZStaticText = nullptr;
    StaticText* VereinKreditInstitutStaticText = nullptr;
    Label* VereinKontoInhaberLabel = nullptr;
    StaticText* VereinKontoInhaberStaticText = nullptr;
    StaticText* VereinIBANStaticText = nullptr;
    StaticText* VereinPostAnschriftNameStaticText = nullptr;
    StaticText* VereinPost_GstAdressStaticText = nullptr;
    StaticText* VereinFinanzamtStaticText = nullptr;
    StaticText* VereinSteuerNrStaticText = nullptr;
    StaticText* VereinArtStaticText = nullptr;
    StaticText* VereinAusstellungsDatumStaticText = nullptr;
    StaticText* VereinGueltigkeitsDatumStaticText = nullptr;
    LabelBox* GemeinntzigkeitLabelBox = nullptr;
    StaticText* FsAbgelaufenStaticText = nullptr;
    StaticText* VereinFreistellungLetzteAenderungStaticText = nullptr;
    // A StaticText that carries the caption of the last-change row.
    StaticText* dv___51 = nullptr;
    Label* VereinFinanzamtLabel = nullptr;
    Label* VereinSteuerNrLabel = nullptr;
    Label* VereinArtLabel = nullptr;
    Label* VereinAusstellungsdatumLabel = nullptr;
    Label* VereinGueltigkeitsLabel = nullptr;
    LabelBox* dv___57 = nullptr;
    // The communication-link grid, the one grid of the page given the Editing option.
    EditGrid* VereinKommunikationListe = nullptr;
    Label* VereinBICLabel = nullptr;
    StaticText* VereinBICStaticText = nullptr;
};
