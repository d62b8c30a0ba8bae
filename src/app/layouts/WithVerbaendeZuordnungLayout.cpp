/*
 * Builds the association-assignment layout: the free-departments grid at the left, the association
 * list and its departments grid at the right, a column of four move buttons between them and the
 * OK button below. Each control is placed at a fixed design rectangle and stored in its field, and
 * the widget is then sized from the builder.
 */
#include "app/layouts/WithVerbaendeZuordnungLayout.h"

#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

using H = AnchorLayout::H;
using V = AnchorLayout::V;

WithVerbaendeZuordnungLayout::WithVerbaendeZuordnungLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VerbandListe = b.add<DropList>("VerbandListe", {268, 36, 280, 19});
    DelAllAbt = b.add<Button>("DelAllAbt", {228, 256, 32, 28}, {.caption = "<<"});
    AddAllAbt = b.add<Button>("AddAllAbt", {228, 220, 32, 28}, {.caption = ">>"});
    DelAbt = b.add<Button>("DelAbt", {228, 184, 32, 28}, {.caption = "<"});
    dv___4 = b.add<LabelBox>(
        "dv___4", {264, 72, 288, 296},
        {.caption = "Abteilungen im Fachverband:", .h = H::LeftRight, .fontHeight = 12});
    dv___5 =
        b.add<LabelBox>("dv___5", {260, 16, 292, 48},
                        {.caption = "Landesfachverband:", .h = H::LeftRight, .fontHeight = 12});
    dv___6 = b.add<LabelBox>(
        "dv___6", {8, 16, 216, 352},
        {.caption = "ohne Fachverbandzuordnung:", .h = H::LeftRight, .fontHeight = 12});
    FreieAbteilungen = b.add<EditGrid>("FreieAbteilungen", {16, 44, 200, 312});
    VerbandAbteilungen = b.add<EditGrid>("VerbandAbteilungen", {272, 96, 268, 260});
    ok = b.add<Button>("ok", {192, 380, 104, 24}, {.caption = "OK"});
    // The four move buttons share the column 228..260 and stand 36 apart, a 28-high button plus a
    // gap of 8: 148, 184, 220, 256, reading down >, <, >>, <<.
    AddAbt = b.add<Button>("AddAbt", {228, 148, 32, 28}, {.caption = ">", .v = V::TopBottom});
    resize(b.size());
}
