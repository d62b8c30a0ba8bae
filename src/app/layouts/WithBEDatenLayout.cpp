/*
 * Builds the census page through LayoutBuilder. The year label and two buttons sit in a strip 4
 * units from the top, and the sub-page tab control runs from y 32 down to 508.
 */
#include "app/layouts/WithBEDatenLayout.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutBuilder.h"
#include "ui/TabCtrl.h"

WithBEDatenLayout::WithBEDatenLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    BETab = b.add<TabCtrl>("BETab", {4, 32, 776, 476});
    dv___1 = b.add<Label>("dv___1", {8, 4, 80, 19}, {.caption = "Erfassungsjahr: "});
    // Added without a caption, so it shows text only once one is set. It is bold blue and starts
    // at x 92, just after the caption label, which ends at 88.
    ErfassungsJahrLabel = b.add<Label>("ErfassungsJahrLabel", {92, 4, 120, 19},
                                       {.bold = true, .ink = QColor(0, 0, 255)});
    BeDelBtn = b.add<Button>("BeDelBtn", {300, 4, 236, 24},
                             {.caption = "Bestandserhebungdaten komplett löschen"});
    BeVorjahrBtn = b.add<Button>("BeVorjahrBtn", {540, 4, 236, 24},
                                 {.caption = "Bestandserhebung vom Vorjahr Übernehmen"});
    resize(b.size());
}
