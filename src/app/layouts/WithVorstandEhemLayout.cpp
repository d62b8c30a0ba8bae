/*
 * Builds the former-function-holders sub-page: the person grid, the address grid, and the
 * communication and function grids, each in a captioned box laid out as on the current-holders
 * page. Below the boxes come twenty column editors of those grids. Each is stored in its field so
 * the page code can hand it to the grid whose column it edits.
 */
#include "app/layouts/WithVorstandEhemLayout.h"

#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"

WithVorstandEhemLayout::WithVorstandEhemLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    // The grid spans 20..720 by 24..168, inside its frame at 8..732 by 8..176.
    VereinVorstandEhemListe = b.add<EditGrid>("VereinVorstandEhemListe", {20, 24, 700, 144});
    dv___1 = b.add<LabelBox>("dv___1", {8, 8, 724, 168}, {.caption = "Ehemalige Funktionsträger"});
    dv___2 = b.add<LabelBox>("dv___2", {8, 180, 724, 120}, {.caption = "Adresse(n)"});
    VereinVorstandEhemAdrListe = b.add<EditGrid>("VereinVorstandEhemAdrListe", {20, 196, 700, 96});
    VereinVorstandEhemKommListe =
        b.add<EditGrid>("VereinVorstandEhemKommListe", {20, 332, 320, 100});
    dv___5 = b.add<LabelBox>("dv___5", {8, 312, 340, 128}, {.caption = "Kommunikation(en"});
    dv___6 = b.add<LabelBox>("dv___6", {356, 312, 376, 128}, {.caption = "Funktion(en)"});
    VereinVorstandEhemFunktionListe =
        b.add<EditGrid>("VereinVorstandEhemFunktionListe", {368, 332, 352, 100});
    // Editors of the grids' columns; the grids take them in, so their places never show.
    sterbedatum = b.add<DropDate>("sterbedatum", {8, 440, 62, 19});
    // The date and list editors line up on the row at y 440 in columns 66 apart (8, 74, 140 ...
    // 602), each 62 wide, so the last ends at 664.
    anfang = b.add<DropDate>("anfang", {74, 440, 62, 19});
    ende = b.add<DropDate>("ende", {140, 440, 62, 19});
    geburtsdatum = b.add<DropDate>("geburtsdatum", {206, 440, 62, 19});
    anrede = b.add<DropList>("anrede", {272, 440, 62, 19});
    komart = b.add<DropList>("komart", {338, 440, 62, 19});
    komfreigabe = b.add<DropList>("komfreigabe", {404, 440, 62, 19});
    adrart = b.add<DropList>("adrart", {470, 440, 62, 19});
    adrfreigabe = b.add<DropList>("adrfreigabe", {536, 440, 62, 19});
    fktart = b.add<DropList>("fktart", {602, 440, 62, 19});
    // The string editors take a second row at y 460, 20 below, on the same columns.
    vorname = b.add<EditString>("vorname", {8, 460, 62, 19});
    nachname = b.add<EditString>("nachname", {74, 460, 62, 19});
    geburtsname = b.add<EditString>("geburtsname", {140, 460, 62, 19});
    titel = b.add<EditString>("titel", {206, 460, 62, 19});
    ibez = b.add<EditString>("ibez", {272, 460, 62, 19});
    komverbstr = b.add<EditString>("komverbstr", {338, 460, 62, 19});
    ort = b.add<EditString>("ort", {404, 460, 62, 19});
    plz = b.add<EditString>("plz", {470, 460, 62, 19});
    hausnr = b.add<EditString>("hausnr", {536, 460, 62, 19});
    strasse = b.add<EditString>("strasse", {602, 460, 62, 19});
}
