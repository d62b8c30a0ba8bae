/*
 * Builds census page B through LayoutBuilder. A rich-text line runs across the top, the whole-club
 * grid sits in a frame at the left, and at the right is the association grid with a framed row for
 * adding an association.
 */
#include "app/layouts/WithSeiteBLayout.h"

#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/RichTextCtrl.h"

using H = AnchorLayout::H;

WithSeiteBLayout::WithSeiteBLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    // Created before its frames; the "Landesfachverband hinzufügen:" box (y 284 to 356) sits under
    // this grid, which ends at y 272.
    FachverbandGrid = b.add<EditGrid>("FachverbandGrid", {240, 72, 508, 200});
    VerbandListe = b.add<DropList>("VerbandListe", {244, 320, 280, 19});
    dv___2 = b.add<LabelBox>(
        "dv___2", {240, 284, 508, 72},
        {.caption = "Landesfachverband hinzufügen:", .h = H::LeftRight, .bold = true});
    // The add row: caption labels at y 296 above the association list, and the men and women spins
    // and the "hinzufügen" button at y 320. JgLabel starts empty and bold.
    dv___3 = b.add<Label>("dv___3", {428, 296, 52, 19}, {.caption = "Jahrgang:"});
    JgLabel = b.add<Label>("JgLabel", {480, 296, 44, 19}, {.bold = true});
    FvInsert = b.add<Button>("FvInsert", {676, 320, 68, 20}, {.caption = "hinzufügen"});
    dv___6 = b.add<Label>("dv___6", {528, 296, 68, 19}, {.caption = "männlich:"});
    MannInsert =
        b.add<EditIntSpin>("MannInsert", {528, 320, 68, 19}, {.align = Qt::AlignRight, .min = 0});
    dv___8 = b.add<Label>("dv___8", {604, 296, 68, 19}, {.caption = "weiblich:"});
    FrauInsert =
        b.add<EditIntSpin>("FrauInsert", {604, 320, 68, 19}, {.align = Qt::AlignRight, .min = 0});
    GesamtGrid = b.add<EditGrid>("GesamtGrid", {12, 72, 208, 364});
    dv___11 = b.add<LabelBox>("dv___11", {4, 52, 224, 388},
                              {.caption = "Gesamtmitglieder", .h = H::LeftRight, .bold = true});
    dv___12 = b.add<LabelBox>("dv___12", {232, 52, 524, 388},
                              {.caption = "Zuordnung zu den Landesfachverbänden:", .bold = true});
    LFVRichText = b.add<RichTextCtrl>("LFVRichText", {8, 8, 748, 40});
    // These two spins take 0 to 1000, a tenth of page A's limit, while the add row's spins set
    // only a minimum of 0.
    MannEdit = b.add<EditIntSpin>("MannEdit", {472, 20, 64, 19},
                                  {.align = Qt::AlignRight, .min = 0, .max = 1000});
    FrauEdit = b.add<EditIntSpin>("FrauEdit", {560, 20, 64, 19},
                                  {.align = Qt::AlignRight, .min = 0, .max = 1000});
    resize(b.size());
}
