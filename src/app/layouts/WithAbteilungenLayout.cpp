/*
 * Builds the departments page through LayoutBuilder, which places each control by name at its
 * design rectangle, read as left, top, width and height.
 */
#include "app/layouts/WithAbteilungenLayout.h"

#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/TabCtrl.h"

WithAbteilungenLayout::WithAbteilungenLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    AbteilungenGrid = b.add<EditGrid>("AbteilungenGrid", {16, 40, 144, 460});
    // The frame spans x 8 to 168 and y 12 to 508, around the grid's 16 to 160 and 40 to 500.
    dv___1 = b.add<LabelBox>("dv___1", {8, 12, 160, 496},
                             {.caption = "Abteilungen", .bold = true, .fontHeight = 12});
    AbteilungTab = b.add<TabCtrl>("AbteilungTab", {172, 20, 608, 488});
    AbteilEdit = b.add<EditString>("AbteilEdit", {16, 524, 148, 15});
    resize(b.size());
}
