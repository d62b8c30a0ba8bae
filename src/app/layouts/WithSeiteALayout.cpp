/*
 * Builds census page A through LayoutBuilder. It places two rows of totals at the top left, three
 * number spins at the top right, two red warning lines, and the grid from y 80 down.
 */
#include "app/layouts/WithSeiteALayout.h"

#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

using H = AnchorLayout::H;

WithSeiteALayout::WithSeiteALayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    // The grid fills x 4 to 760 and y 80 to 436, leaving 8 units below it in the 444-high page.
    SeiteAGrid = b.add<EditGrid>("SeiteAGrid", {4, 80, 756, 356});
    // The second warning line sits right under the first (y 64 against 48). Leading spaces indent
    // its caption so that it reads as the continuation of the first line's sentence.
    AchtungLabel2 =
        b.add<StaticText>("AchtungLabel2", {4, 64, 572, 15},
                          {.caption = "      Dadurch automatischer Übertrag auf Seite C",
                           .bold = true,
                           .ink = QColor(255, 0, 0)});
    AchtungLabel1 = b.add<StaticText>(
        "AchtungLabel1", {4, 48, 572, 15},
        {.caption = "!! - Achtung, nicht alle Mitglieder einem Landesfachverband zugeordnet.",
         .bold = true,
         .ink = QColor(255, 0, 0)});
    // Row y 4 holds the whole-club totals and row y 24 the association totals. Each row has
    // caption and right-aligned value pairs at x 132/180, 220/264 and 304/344, and every value
    // starts as "0".
    dv___3 = b.add<Label>("dv___3", {4, 4, 48, 19},
                          {.caption = "Gesamt", .h = H::LeftRight, .bold = true});
    dv___4 = b.add<Label>("dv___4", {132, 4, 48, 19}, {.caption = "männlich: ", .h = H::LeftRight});
    GesamtMannLabel = b.add<Label>("GesamtMannLabel", {180, 4, 36, 19},
                                   {.caption = "0", .h = H::LeftRight, .align = Qt::AlignRight});
    dv___6 = b.add<Label>("dv___6", {220, 4, 44, 19}, {.caption = "weiblich:", .h = H::LeftRight});
    GesamtFrauLabel = b.add<Label>("GesamtFrauLabel", {264, 4, 36, 19},
                                   {.caption = "0", .align = Qt::AlignRight});
    dv___8 = b.add<Label>("dv___8", {304, 4, 40, 19}, {.caption = "Summe:", .h = H::LeftRight});
    GesamtSummeLabel = b.add<Label>("GesamtSummeLabel", {344, 4, 36, 19},
                                    {.caption = "0", .align = Qt::AlignRight});
    dv___10 = b.add<Label>("dv___10", {4, 24, 120, 19},
                           {.caption = "Landesfachverbände", .h = H::LeftRight, .bold = true});
    dv___11 =
        b.add<Label>("dv___11", {132, 24, 48, 19}, {.caption = "männlich: ", .h = H::LeftRight});
    LfvMannLabel = b.add<Label>("LfvMannLabel", {180, 24, 36, 19},
                                {.caption = "0", .h = H::LeftRight, .align = Qt::AlignRight});
    dv___13 =
        b.add<Label>("dv___13", {220, 24, 44, 19}, {.caption = "weiblich:", .h = H::LeftRight});
    LfvFrauLabel = b.add<Label>("LfvFrauLabel", {264, 24, 36, 19},
                                {.caption = "0", .h = H::LeftRight, .align = Qt::AlignRight});
    dv___15 = b.add<Label>("dv___15", {304, 24, 40, 19}, {.caption = "Summe:", .h = H::LeftRight});
    LfvSummeLabel =
        b.add<Label>("LfvSummeLabel", {344, 24, 36, 19}, {.caption = "0", .align = Qt::AlignRight});
    // The men and women spins take 0 to 10000, and the birth-year spin takes 1890 to 2009. From
    // left to right they sit as men, women, year (x 480, 564, 652), though women's is created
    // first.
    FrauEdit = b.add<EditIntSpin>("FrauEdit", {564, 8, 64, 19},
                                  {.align = Qt::AlignRight, .min = 0, .max = 10000});
    MannEdit = b.add<EditIntSpin>("MannEdit", {480, 8, 64, 19},
                                  {.align = Qt::AlignRight, .min = 0, .max = 10000});
    JgEdit = b.add<EditIntSpin>("JgEdit", {652, 8, 64, 19},
                                {.align = Qt::AlignRight, .min = 1890, .max = 2009});
    resize(b.size());
}
