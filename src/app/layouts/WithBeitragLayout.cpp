/*
 * Builds the fee page through LayoutBuilder. The fee grid sits at the top of the "Beitrag" frame
 * with the year line under it, then four rows each pair a caption at x 32 with a field at x 124,
 * and the two buttons sit at the bottom.
 */
#include "app/layouts/WithBeitragLayout.h"

#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

WithBeitragLayout::WithBeitragLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    dv___0 = b.add<LabelBox>("dv___0", {12, 16, 680, 368}, {.caption = "Beitrag"});
    // This text field is the value of the "Zusatz" row at y 268.
    BeitragInterneBez = b.add<EditString>("BeitragInterneBez", {124, 268, 152, 19});
    BeitragSpeichern =
        b.add<Button>("BeitragSpeichern", {32, 308, 88, 28}, {.caption = "Speichern"});
    BeitragLoeschen = b.add<Button>("BeitragLoeschen", {140, 308, 88, 28}, {.caption = "Löschen"});
    // Right-aligned and 52 wide (x 124 to 176), so the "€" caption at x 180 follows the amount.
    BeitragBetrag =
        b.add<EditDouble>("BeitragBetrag", {124, 236, 52, 19}, {.align = Qt::AlignRight});
    // "Eingabe für das Jahr " and the census year, set when the club's pages are loaded.
    BeitragJahr = b.add<StaticText>("BeitragJahr", {32, 140, 208, 19});
    // Captions ending in "*" mark the fields a fee needs.
    BeitragMitglied =
        b.add<StaticText>("BeitragMitglied", {32, 176, 80, 19}, {.caption = "Mitglied*"});
    BeitragZahlungsweise =
        b.add<StaticText>("BeitragZahlungsweise", {32, 208, 80, 19}, {.caption = "Zahlungsweise*"});
    BeitragBeitrag =
        b.add<StaticText>("BeitragBeitrag", {32, 236, 80, 19}, {.caption = "Beitrag*"});
    dv___9 = b.add<StaticText>("dv___9", {180, 236, 40, 19}, {.caption = "€"});
    BeitragZusatz = b.add<StaticText>("BeitragZusatz", {32, 268, 80, 19}, {.caption = "Zusatz"});
    Vereinebeitrag_Liste = b.add<EditGrid>("Vereinebeitrag_Liste", {32, 32, 628, 100});
    // The two drop lists sit in the rows of the "Mitglied*" caption (y 176) and the
    // "Zahlungsweise*" caption (y 208).
    BeitragsTyp = b.add<DropList>("BeitragsTyp", {124, 176, 152, 19});
    BeitragsZahlungsweise = b.add<DropList>("BeitragsZahlungsweise", {124, 208, 152, 19});
}
