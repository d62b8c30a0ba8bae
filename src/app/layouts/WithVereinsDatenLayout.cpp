/*
 * Builds the club-data page by placing every control at a fixed design rectangle through one
 * LayoutBuilder: general data, bank account and tax exemption as texts with their labels, the
 * address as edit fields, drop lists and two buttons, and the communication links as a grid. Each
 * control is stored in the field of the same name so the page code can reach it. The order of the
 * add calls does not follow the screen; only the rectangles decide where a control sits.
 */
#include "app/layouts/WithVereinsDatenLayout.h"

#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

WithVereinsDatenLayout::WithVereinsDatenLayout(QWidget* parent) : QWidget(parent) {
    using V = AnchorLayout::V;
    // Rectangles are read as left, top, width, height within the 772 by 520 design. The four boxes
    // tile it in two columns, 20..436 and 448..764, with rows 8..224 and 224..384, and the
    // communication box sits below at 392..512.
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));

    // Address part: the only fields the user edits (besides the communication grid).
    VereinAdressArtenDropList = b.add<DropList>("VereinAdressArtenDropList", {548, 72, 112, 19});
    // Though named StaticText, these four are EditString controls.
    VereinStrasseStaticText = b.add<EditString>("VereinStrasseStaticText", {548, 96, 168, 19});
    // The house number sits right of the street field: 548 + 168 = 716, plus a gap of 8, gives
    // 724.
    VereinHausNummerStaticText = b.add<EditString>("VereinHausNummerStaticText", {724, 96, 32, 19});
    VereinPLzStaticText = b.add<EditString>("VereinPLzStaticText", {548, 120, 48, 19});
    VereinStadtStaticText = b.add<EditString>("VereinStadtStaticText", {548, 144, 176, 19});
    VereinAdressFreigabeDropList =
        b.add<DropList>("VereinAdressFreigabeDropList", {548, 168, 48, 19});
    // Both address buttons sit on the row at y 196 inside the address box, which ends at 224:
    // Speichern at 488..580 to the left of Abbruch at 592..684.
    VereinAdresseAbbruchButton = b.add<Button>("VereinAdresseAbbruchButton", {592, 196, 92, 20},
                                               {.caption = "Ändern Abbruch"});
    VereinAdresseSpeichernButton =
        b.add<Button>("VereinAdresseSpeichernButton", {488, 196, 92, 20}, {.caption = "Speichern"});

    // The general-data texts fill the column 128..424 in rows 24 apart from 28 to 172, each paired
    // with a label at 32..116. The short-name text is added further down, but at y 76 it fills the
    // row between name and founding year.
    VereinEDVNrStaticText = b.add<StaticText>("VereinEDVNrStaticText", {128, 28, 296, 19});
    VereinNameStaticText = b.add<StaticText>("VereinNameStaticText", {128, 52, 296, 19});
    VereinGruendungsJahrStaticText =
        b.add<StaticText>("VereinGruendungsJahrStaticText", {128, 100, 296, 19});
    VereinSitzStaticText = b.add<StaticText>("VereinSitzStaticText", {128, 124, 296, 19});
    VereinEVStaticText = b.add<StaticText>("VereinEVStaticText", {128, 148, 296, 19});
    VereinMitgliederStatusStaticText =
        b.add<StaticText>("VereinMitgliederStatusStaticText", {128, 172, 296, 19});
    VereinEDVNrLabel =
        b.add<Label>("VereinEDVNrLabel", {32, 28, 84, 19}, {.caption = "EDV-Nummer:"});
    // Konto Nr. and BLZ labels pair with texts at 296..424 on rows 244 and 292, to the right of
    // IBAN and BIC on the same rows.
    VereinKontoNrLabel =
        b.add<Label>("VereinKontoNrLabel", {232, 244, 56, 19}, {.caption = "Konto Nr.:"});
    VereinBLZLabel = b.add<Label>("VereinBLZLabel", {236, 292, 56, 19}, {.caption = "BLZ:"});
    VereinKreditInstitutLabel = b.add<Label>("VereinKreditInstitutLabel", {28, 316, 76, 19},
                                             {.caption = "Kreditinstitut:"});
    VereinVereinNameLabel =
        b.add<Label>("VereinVereinNameLabel", {32, 52, 84, 19}, {.caption = "Vereinsname:"});
    VereinKurzNameLabel =
        b.add<Label>("VereinKurzNameLabel", {32, 76, 84, 19}, {.caption = "Kurzname:"});
    VereinGruendungsJahrLabel =
        b.add<Label>("VereinGruendungsJahrLabel", {32, 100, 84, 19}, {.caption = "Gründungsjahr:"});
    VereinSitzLabel = b.add<Label>("VereinSitzLabel", {32, 124, 84, 19}, {.caption = "Sitz:"});
    VereinEVLabel = b.add<Label>("VereinEVLabel", {32, 148, 84, 19}, {.caption = "e.V.:"});
    VereinMitgliedsStatusLabel = b.add<Label>("VereinMitgliedsStatusLabel", {32, 172, 84, 19},
                                              {.caption = "Mitgliedsstatus:"});
    VereinStrasseLabel =
        b.add<Label>("VereinStrasseLabel", {460, 96, 72, 19}, {.caption = "Straße:"});
    VereinPLzNummerLabel =
        b.add<Label>("VereinPLzNummerLabel", {460, 120, 72, 19}, {.caption = "PLz:"});
    VereinStadtNummerLabel =
        b.add<Label>("VereinStadtNummerLabel", {460, 144, 72, 19}, {.caption = "Stadt:"});
    VereinAdressFreigabeNummerLabel = b.add<Label>("VereinAdressFreigabeNummerLabel",
                                                   {460, 168, 72, 19}, {.caption = "Freigabe:"});
    VereinVereinAdressArtNummerLabel = b.add<Label>("VereinVereinAdressArtNummerLabel",
                                                    {460, 72, 72, 19}, {.caption = "Adress Art:"});
    VereinPostAnschriftNameLabel =
        b.add<Label>("VereinPostAnschriftNameLabel", {460, 48, 72, 19}, {.caption = "Name:"});
    VereinAdresseLabelBox =
        b.add<LabelBox>("VereinAdresseLabelBox", {448, 8, 316, 216}, {.caption = "Adresse"});
    VereinsDatenLabelBox = b.add<LabelBox>("VereinsDatenLabelBox", {20, 8, 416, 216},
                                           {.caption = "Vereinsdaten", .v = V::TopBottom});
    VereinKurzNameStaticText = b.add<StaticText>("VereinKurzNameStaticText", {128, 76, 296, 19});
    // The bank box starts at 224, where the data box above ends (8 + 216).
    BankVervindungLabelBox = b.add<LabelBox>("BankVervindungLabelBox", {20, 224, 416, 160},
                                             {.caption = "Bankverbindung"});
    // The IBAN and BIC labels are only 30 wide and their texts end at 200, which leaves room for
    // Konto Nr. and BLZ on the same rows.
    VereinIBANLabel = b.add<Label>("VereinIBANLabel", {28, 244, 30, 19}, {.caption = "IBAN:"});
    VereinKontoNrStaticText = b.add<StaticText>("VereinKontoNrStaticText", {296, 244, 128, 19});
    VereinBLZStaticText = b.add<StaticText>("VereinBLZStaticText", {296, 292, 128, 19});
    VereinKreditInstitutStaticText =
        b.add<StaticText>("VereinKreditInstitutStaticText", {112, 316, 312, 19});
    VereinKontoInhaberLabel =
        b.add<Label>("VereinKontoInhaberLabel", {28, 268, 76, 19}, {.caption = "Kontoinhaber:"});
    VereinKontoInhaberStaticText =
        b.add<StaticText>("VereinKontoInhaberStaticText", {112, 268, 312, 19});
    VereinIBANStaticText = b.add<StaticText>("VereinIBANStaticText", {68, 244, 132, 19});
    VereinPostAnschriftNameStaticText =
        b.add<StaticText>("VereinPostAnschriftNameStaticText", {548, 48, 204, 19});
    // Heading of the address box: "Geschäftsstelle" or "Postanschrift".
    VereinPost_GstAdressStaticText =
        b.add<StaticText>("VereinPost_GstAdressStaticText", {460, 24, 176, 19}, {.bold = true});
    // Tax-exemption texts span 576..752 in rows 20 apart from 240 to 360, with labels at 464.
    VereinFinanzamtStaticText = b.add<StaticText>("VereinFinanzamtStaticText", {576, 240, 176, 19});
    VereinSteuerNrStaticText = b.add<StaticText>("VereinSteuerNrStaticText", {576, 260, 176, 19});
    VereinArtStaticText = b.add<StaticText>("VereinArtStaticText", {576, 280, 176, 19});
    VereinAusstellungsDatumStaticText =
        b.add<StaticText>("VereinAusstellungsDatumStaticText", {576, 300, 176, 19});
    VereinGueltigkeitsDatumStaticText =
        b.add<StaticText>("VereinGueltigkeitsDatumStaticText", {576, 320, 176, 19});
    GemeinntzigkeitLabelBox = b.add<LabelBox>("GemeinntzigkeitLabelBox", {448, 224, 316, 160},
                                              {.caption = "Gemeinnützigkeit"});
    // Note that the tax exemption has expired; empty while it is valid.
    FsAbgelaufenStaticText = b.add<StaticText>("FsAbgelaufenStaticText", {576, 340, 176, 19},
                                               {.bold = true, .ink = QColor(255, 0, 0)});
    VereinFreistellungLetzteAenderungStaticText = b.add<StaticText>(
        "VereinFreistellungLetzteAenderungStaticText", {576, 360, 176, 19}, {.italic = true});
    // A StaticText with a caption rather than a Label serves as the label of the last-change row
    // at y 360.
    dv___51 = b.add<StaticText>("dv___51", {464, 360, 100, 19}, {.caption = "Letzte Änderung:"});
    VereinFinanzamtLabel =
        b.add<Label>("VereinFinanzamtLabel", {464, 240, 100, 19}, {.caption = "Finanzamt:"});
    VereinSteuerNrLabel =
        b.add<Label>("VereinSteuerNrLabel", {464, 260, 100, 19}, {.caption = "Steuer Nr.:"});
    VereinArtLabel = b.add<Label>("VereinArtLabel", {464, 280, 100, 19}, {.caption = "Art:"});
    VereinAusstellungsdatumLabel = b.add<Label>("VereinAusstellungsdatumLabel", {464, 300, 100, 19},
                                                {.caption = "Ausstellungsdatum:"});
    VereinGueltigkeitsLabel =
        b.add<Label>("VereinGueltigkeitsLabel", {464, 320, 100, 19}, {.caption = "Gültigkeit:"});
    // The communication box ends at 512, within 8 of the design height, and its grid at 28..424 by
    // 408..504 lies inside it.
    dv___57 = b.add<LabelBox>("dv___57", {20, 392, 416, 120}, {.caption = "Telekommunikationen"});
    VereinKommunikationListe = b.add<EditGrid>("VereinKommunikationListe", {28, 408, 396, 96});
    VereinKommunikationListe->ColorRows();
    // Of this page's controls, only this grid gets EditGrid::Editing.
    VereinKommunikationListe->SetOptions(EditGrid::Editing);
    VereinBICLabel = b.add<Label>("VereinBICLabel", {28, 292, 30, 19}, {.caption = "BIC:"});
    VereinBICStaticText = b.add<StaticText>("VereinBICStaticText", {68, 292, 132, 19});
}
