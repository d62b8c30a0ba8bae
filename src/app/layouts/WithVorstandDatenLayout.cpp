/*
 * Builds the function-holders sub-page: the person grid at the top, the address grid below it, and
 * the communication and function grids side by side at the bottom, each inside a captioned box.
 * Two date editors for the person grid are placed below the boxes.
 */
#include "app/layouts/WithVorstandDatenLayout.h"

#include "ui/DropDate.h"
#include "ui/EditGrid.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

WithVorstandDatenLayout::WithVorstandDatenLayout(QWidget* parent) : QWidget(parent) {
    using V = AnchorLayout::V;
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VereinVorstandMitgliederListe =
        b.add<EditGrid>("VereinVorstandMitgliederListe", {20, 24, 700, 144});
    // On this sub-page, only the person grid is given EditGrid::Editing.
    VereinVorstandMitgliederListe->SetOptions(EditGrid::Editing);
    VereinVorstandMitgliederFunktionListe = b.add<EditGrid>(
        "VereinVorstandMitgliederFunktionListe", {368, 332, 352, 100}, {.v = V::TopBottom});
    VereinVorstandMitgliederAdrListe =
        b.add<EditGrid>("VereinVorstandMitgliederAdrListe", {20, 196, 700, 96});
    VereinVorstandMitgliederKommListe =
        b.add<EditGrid>("VereinVorstandMitgliederKommListe", {20, 332, 320, 100});
    dv___4 = b.add<LabelBox>("dv___4", {8, 8, 724, 168}, {.caption = "Funktionsinhaber"});
    dv___5 = b.add<LabelBox>("dv___5", {8, 180, 724, 124}, {.caption = "Adresse(n)"});
    dv___6 = b.add<LabelBox>("dv___6", {8, 312, 340, 128}, {.caption = "Kommunikation(en)"});
    dv___7 = b.add<LabelBox>("dv___7", {356, 312, 376, 128}, {.caption = "Funktion(en)"});
    // Editors of the person grid's date columns; the grid takes them in.
    sterbedatum = b.add<DropDate>("sterbedatum", {8, 444, 104, 19});
    // It sits beside the death-date editor at x 116, below the boxes, which end at 440 (312 +
    // 128).
    geburtsdatum = b.add<DropDate>("geburtsdatum", {116, 444, 104, 19});
}
