/*
 * Builds the member page through LayoutBuilder: a strip of buttons and filters above, and the
 * member grid below, from y 84 to 516.
 */
#include "app/layouts/WithMitgliedImportDatenLayout.h"

#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/GetBtn.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

using H = AnchorLayout::H;

WithMitgliedImportDatenLayout::WithMitgliedImportDatenLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    MitgliederListe = b.add<EditGrid>("MitgliederListe", {4, 84, 776, 432});
    // Excel's button is at x 4 and OpenOffice's at x 124, so on screen they appear in the reverse
    // of the order they are created. Both take the horizontal anchor H::LeftRight.
    OpenOfficeImportBtn = b.add<Button>("OpenOfficeImportBtn", {124, 8, 152, 23},
                                        {.caption = "Import OpenOffice Datei", .h = H::LeftRight});
    ExcelImportBtn = b.add<Button>("ExcelImportBtn", {4, 8, 112, 23},
                                   {.caption = "Import Excel Datei", .h = H::LeftRight});
    BeBerechnBtn = b.add<Button>("BeBerechnBtn", {284, 8, 196, 24},
                                 {.caption = "Bestandserhebung neu berechnen"});
    AbtList = b.add<DropList>("AbtList", {580, 8, 200, 23});
    // Right-aligned from x 484 to 572, so "Abteilung:" ends next to the department list, which
    // starts at 580.
    dv___5 = b.add<Label>("dv___5", {484, 12, 88, 19},
                          {.caption = "Abteilung:", .align = Qt::AlignRight});
    VorNameEdit = b.add<EditString>("VorNameEdit", {224, 52, 104, 19});
    dv___7 = b.add<Label>("dv___7", {160, 52, 52, 19}, {.caption = "Vorname:"});
    NameEdit = b.add<EditString>("NameEdit", {52, 52, 96, 19});
    dv___9 = b.add<Label>("dv___9", {16, 52, 30, 19}, {.caption = "Name:"});
    // Frames the filter row from y 36 to 80, around the name fields at y 52 and just above the
    // grid.
    dv___10 = b.add<LabelBox>("dv___10", {4, 36, 776, 44}, {.caption = "Filter"});
    EditAbteilungenButton = b.add<GetBtn>("EditAbteilungenButton", {480, 52, 104, 20});
    resize(b.size());
}
