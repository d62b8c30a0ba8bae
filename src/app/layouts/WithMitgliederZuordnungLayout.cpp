/*
 * Builds the department-members sub-page through LayoutBuilder. It places two framed grids,
 * members in the department at the left and the club's other members at the right, with a column
 * of move buttons between them and a warning line under both.
 */
#include "app/layouts/WithMitgliederZuordnungLayout.h"

#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

WithMitgliederZuordnungLayout::WithMitgliederZuordnungLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    dv___0 =
        b.add<LabelBox>("dv___0", {4, 40, 256, 384},
                        {.caption = "Mitglieder in der Abteilung", .bold = true, .fontHeight = 12});
    dv___1 = b.add<LabelBox>(
        "dv___1", {316, 40, 256, 384},
        {.caption = "Mitglieder nicht in der Abteilung", .bold = true, .fontHeight = 12});
    WarnungBE = b.add<StaticText>("WarnungBE", {40, 428, 508, 28},
                                  {.bold = true, .fontHeight = 17, .ink = QColor(255, 42, 0)});
    // The buttons stand at x 264, between the left frame, which ends at 260, and the right frame,
    // which starts at 316. From top to bottom they are ">", "<", ">>" and "<<", which is not their
    // creation order.
    InsertMitgl = b.add<Button>("InsertMitgl", {264, 208, 48, 28}, {.caption = "<"});
    DelAllMitgl = b.add<Button>("DelAllMitgl", {264, 244, 48, 28}, {.caption = ">>"});
    InsAllMitgl = b.add<Button>("InsAllMitgl", {264, 280, 48, 28}, {.caption = "<<"});
    DelMitgl = b.add<Button>("DelMitgl", {264, 168, 48, 28}, {.caption = ">"});
    dv___7 = b.add<StaticText>("dv___7", {16, 8, 64, 23},
                               {.caption = "Abteilung:", .bold = true, .fontHeight = 12});
    // Starts without a caption; shown bold blue next to the "Abteilung:" label.
    AbteilungName = b.add<StaticText>("AbteilungName", {88, 8, 392, 24},
                                      {.bold = true, .fontHeight = 12, .ink = QColor(0, 0, 255)});
    NichtMitgl = b.add<EditGrid>("NichtMitgl", {320, 68, 244, 348});
    AbtMitglieder = b.add<EditGrid>("AbtMitglieder", {12, 68, 244, 348});
    resize(b.size());
}
