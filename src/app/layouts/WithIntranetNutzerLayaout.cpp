/*
 * Builds the intranet-user sub-page through LayoutBuilder. It lays out four framed grids: the user
 * grid across the top, the address grid below it, and the communication and function grids side by
 * side. Twenty column editors follow in two rows of ten.
 */
#include "app/layouts/WithIntranetNutzerLayaout.h"

#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

WithIntranetNutzerLayaout::WithIntranetNutzerLayaout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VereinVorstandIntraListe = b.add<EditGrid>("VereinVorstandIntraListe", {20, 24, 700, 144});
    // Added after the grid it frames: the box covers x 8 to 732 and y 8 to 176, the grid x 20 to
    // 720 and y 24 to 168.
    dv___1 = b.add<LabelBox>("dv___1", {8, 8, 724, 168}, {.caption = "Intranet Nutzer"});
    dv___2 = b.add<LabelBox>("dv___2", {8, 180, 724, 124}, {.caption = "Adresse(n)"});
    VereinVorstandIntraAdrListe =
        b.add<EditGrid>("VereinVorstandIntraAdrListe", {20, 196, 700, 96});
    // The lower band splits at x 348: communications fill x 8 to 348 and functions 356 to 732,
    // both from y 312 to 440.
    dv___4 = b.add<LabelBox>("dv___4", {8, 312, 340, 128}, {.caption = "Kommunikation(en)"});
    VereinVorstandIntraKommListe =
        b.add<EditGrid>("VereinVorstandIntraKommListe", {20, 332, 320, 100});
    dv___6 = b.add<LabelBox>("dv___6", {356, 312, 376, 128}, {.caption = "Funktion(n)"});
    VereinVorstandIntraFunktionListe =
        b.add<EditGrid>("VereinVorstandIntraFunktionListe", {368, 332, 352, 100});
    // Editors of the grids' columns; the grids take them in, so their places never show.
    sterbedatum = b.add<DropDate>("sterbedatum", {8, 440, 62, 19});
    geburtsdatum = b.add<DropDate>("geburtsdatum", {74, 440, 62, 19});
    ende = b.add<DropDate>("ende", {140, 440, 62, 19});
    anfang = b.add<DropDate>("anfang", {206, 440, 62, 19});
    anrede = b.add<DropList>("anrede", {272, 440, 62, 19});
    vorname = b.add<EditString>("vorname", {338, 440, 62, 19});
    nachname = b.add<EditString>("nachname", {404, 440, 62, 19});
    geburtsname = b.add<EditString>("geburtsname", {470, 440, 62, 19});
    titel = b.add<EditString>("titel", {536, 440, 62, 19});
    ibez = b.add<EditString>("ibez", {602, 440, 62, 19});
    // The second row, at y 460: ten editors, each 62 wide at a 66-unit pitch from x 8, so the last
    // ends at 664 (602 + 62), as in the row above.
    komverbstr = b.add<EditString>("komverbstr", {8, 460, 62, 19});
    ort = b.add<EditString>("ort", {74, 460, 62, 19});
    plz = b.add<EditString>("plz", {140, 460, 62, 19});
    hausnr = b.add<EditString>("hausnr", {206, 460, 62, 19});
    strasse = b.add<EditString>("strasse", {272, 460, 62, 19});
    fktart = b.add<DropList>("fktart", {338, 460, 62, 19});
    komfreigabe = b.add<DropList>("komfreigabe", {404, 460, 62, 19});
    adrart = b.add<DropList>("adrart", {470, 460, 62, 19});
    adrfreigabe = b.add<DropList>("adrfreigabe", {536, 460, 62, 19});
    komart = b.add<DropList>("komart", {602, 460, 62, 19});
}
