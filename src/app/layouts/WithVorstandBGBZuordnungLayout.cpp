/*
 * Builds the § 26 BGB assignment sub-page: the available function kinds at the left, the club's
 * board functions at the right, two bold buttons between them and a large title above, each at a
 * fixed design rectangle.
 */
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"

#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

WithVorstandBGBZuordnungLayout::WithVorstandBGBZuordnungLayout(QWidget* parent) : QWidget(parent) {
    using V = AnchorLayout::V;
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VerguegbareFktListe = b.add<EditGrid>("VerguegbareFktListe", {4, 80, 296, 204});
    // The buttons at 312..396 fill the gap between the lists (4..300 and 408..708) at rows 140 and
    // 180, within the lists' 80..284.
    AddFkt =
        b.add<Button>("AddFkt", {312, 140, 84, 28},
                      {.caption = "hinzufügen", .v = V::TopBottom, .bold = true, .fontHeight = 12});
    DelFkt =
        b.add<Button>("DelFkt", {312, 180, 84, 28},
                      {.caption = "löschen", .v = V::TopBottom, .bold = true, .fontHeight = 12});
    VereinFktListe = b.add<EditGrid>("VereinFktListe", {408, 80, 300, 204});
    dv___4 = b.add<StaticText>("dv___4", {164, 16, 352, 48},
                               {.caption = "§ 26 BGB Zuordnung", .fontHeight = 36});
}
