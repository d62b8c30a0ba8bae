/*
 * Builds the main window's controls: a caption and a drop list on the top row, a red bold label
 * beside them, and the tab control below, which is anchored to all four edges so it grows with the
 * window.
 */
#include "app/layouts/WithZelvorMainLayout.h"

#include "ui/DropList.h"
#include "ui/Label.h"
#include "ui/LayoutBuilder.h"
#include "ui/TabCtrl.h"

using H = AnchorLayout::H;
using V = AnchorLayout::V;

WithZelvorMainLayout::WithZelvorMainLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    // It covers 4..796 by 24..596 of the 800 by 600 design, which leaves the row from 0 to 19 for
    // the controls above.
    tabs = b.add<TabCtrl>("tabs", {4, 24, 792, 572}, {.h = H::LeftRight, .v = V::TopBottom});
    dv___1 = b.add<Label>("dv___1", {8, 0, 108, 19}, {.caption = "Aktuelle Perspektive:"});
    PersDropList = b.add<DropList>("PersDropList", {124, 0, 248, 19});
    SchulLabel = b.add<Label>("SchulLabel", {404, 0, 384, 19},
                              {.bold = true, .fontHeight = 12, .ink = QColor(255, 0, 0)});
    // No minimum: the window may be smaller than its design (the pages then scroll).
    resize(b.size());
}
