/*
 * Builds census page C by placing its three grids and the three boxes that frame them at fixed
 * design rectangles, then sizes the widget to what the builder reports.
 */
#include "app/layouts/WithSeiteCLayout.h"

#include "ui/EditGrid.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

using H = AnchorLayout::H;

WithSeiteCLayout::WithSeiteCLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    // Read as left, top, width, height, this grid covers 12..228 by 52..432, which lies inside its
    // frame Mitgliederohne at 8..240 by 32..440.
    SeiteCMitglieder = b.add<EditGrid>("SeiteCMitglieder", {12, 52, 216, 380});
    SeiteCRechnung = b.add<EditGrid>("SeiteCRechnung", {256, 52, 480, 116});
    Mitgliederohne = b.add<LabelBox>(
        "Mitgliederohne", {8, 32, 232, 408},
        {.caption = "Mitglieder ohne Landesfachverbandzuordnung", .h = H::LeftRight});
    dv___3 = b.add<LabelBox>(
        "dv___3", {248, 32, 496, 144},
        {.caption = "Berechnung zusätzliche Kosten für Mitglieder ohne Landesfachverband"});
    dv___4 = b.add<LabelBox>(
        "dv___4", {248, 184, 496, 256},
        {.caption = "Die hier gemeldeten Mitglieder nutzen die folgenden Vereinsangebote:"});
    SeiteCAktivitaeten = b.add<EditGrid>("SeiteCAktivitaeten", {256, 204, 480, 228});
    resize(b.size());
}
