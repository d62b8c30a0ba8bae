/*
 * Checks eight page layouts of club data, officials and fees against tables written item by item.
 * Each page's direct children must match its table in order, name, class and caption, and each
 * member pointer must point at its own item. Shown at design size, each item must stand at its
 * place, with the table's bold, italic, height, ink and alignment, or with a font shrunk just far
 * enough for its caption to fit. Grids must carry exactly the editing option the table lists.
 * Grown by 200 by 100, only items marked Down get taller, by 100; nothing else moves or resizes.
 */
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandDatenLayout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "ui/AnchorLayout.h"
#include "ui/Button.h"
#include "ui/CaptionFit.h"
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

#include "support/LayoutPlace.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

// The pages of the club data, the officials and the fees, item by item as drawn.

namespace {

// Fixed: the item keeps its place and size when the page grows; Down: only its height grows, by as
// much as the page's height grows.
enum Stretch { Fixed, Down }; // these pages have no item that stretches across

// What an item's font and palette must be; a field left at its default means the page's own: not
// bold, not italic, the page's font size, the page's WindowText ink, and no alignment check.
struct Style {
    bool bold = false;
    bool italic = false;
    int height = 0; // font height in layout units; 0 = standard
    // An invalid colour, the default, means the page's WindowText colour; a valid one must hold
    // both for active and for disabled text.
    QColor ink{};
    // Empty: the alignment is not checked; otherwise it is compared with the horizontal part of a
    // label's or line edit's alignment.
    Qt::Alignment align{};
};

// One item: member name, control class, caption, place at design size (an empty place marks a
// grid's cell editor, parked somewhere along the bottom edge), anchoring and style.
struct Item {
    // Compared with the widget's objectName.
    QString name;
    // Compared with metaObject()->className(), so it must be the exact class, not a base class.
    QString cls;
    // A label's or button's text, a group box's title or a line edit's text (see captionOf); empty
    // for any other kind of widget.
    QString caption{};
    // A default, null rectangle marks a cell editor, which placesAndStyles checks by the editor
    // rows instead of by place.
    QRect place{};
    Stretch stretch = Fixed;
    Style style{};
};

// Everything one test row needs about one layout class, built by page<T>() so that the class
// itself supplies its design size and construction.
struct Page {
    QSize design;
    // Builds a new page each call; the caller owns it.
    std::function<QWidget*()> make;
    // The page's member pointers in declaration order.
    std::function<QList<QWidget*>(QWidget*)> members;
    // In the order of the page's direct children; the tests match the two lists by index.
    QList<Item> items;
    QStringList editingGrids; // grids the layout switches editing on for
    int editorTop = 0;        // the cell editors stand in rows from this top on
};

// Builds a Page for layout class T: the design size from T::DesignWidth and T::DesignHeight, make
// as new T, and members wrapped so it can be called on the plain QWidget the tests hold, cast back
// to T.
template <class T>
Page page(QList<Item> items, std::function<QList<QWidget*>(T*)> members,
          QStringList editingGrids = {}, int editorTop = 0) {
    return {QSize(T::DesignWidth, T::DesignHeight),
            [] { return new T; },
            [members](QWidget* w) { return members(static_cast<T*>(w)); },
            std::move(items),
            std::move(editingGrids),
            editorTop};
}

// The ink the club data page's one red item must have in the active and also the disabled state.
const QColor red(255, 0, 0);

// Listed in the page's child order, not by where items stand: the address fields come first
// although they stand on the right, and the Vereinsdaten box comes after the labels it surrounds.
// That box is the only item on this page marked Down.
QList<Item> vereinsDatenItems() {
    return {
        {"VereinAdressArtenDropList", "DropList", "", {548, 72, 112, 19}},
        {"VereinStrasseStaticText", "EditString", "", {548, 96, 168, 19}},
        {"VereinHausNummerStaticText", "EditString", "", {724, 96, 32, 19}},
        {"VereinPLzStaticText", "EditString", "", {548, 120, 48, 19}},
        {"VereinStadtStaticText", "EditString", "", {548, 144, 176, 19}},
        {"VereinAdressFreigabeDropList", "DropList", "", {548, 168, 48, 19}},
        {"VereinAdresseAbbruchButton", "Button", "Ändern Abbruch", {592, 196, 92, 20}},
        {"VereinAdresseSpeichernButton", "Button", "Speichern", {488, 196, 92, 20}},
        {"VereinEDVNrStaticText", "StaticText", "", {128, 28, 296, 19}},
        {"VereinNameStaticText", "StaticText", "", {128, 52, 296, 19}},
        {"VereinGruendungsJahrStaticText", "StaticText", "", {128, 100, 296, 19}},
        {"VereinSitzStaticText", "StaticText", "", {128, 124, 296, 19}},
        {"VereinEVStaticText", "StaticText", "", {128, 148, 296, 19}},
        {"VereinMitgliederStatusStaticText", "StaticText", "", {128, 172, 296, 19}},
        {"VereinEDVNrLabel", "Label", "EDV-Nummer:", {32, 28, 84, 19}},
        {"VereinKontoNrLabel", "Label", "Konto Nr.:", {232, 244, 56, 19}},
        {"VereinBLZLabel", "Label", "BLZ:", {236, 292, 56, 19}},
        {"VereinKreditInstitutLabel", "Label", "Kreditinstitut:", {28, 316, 76, 19}},
        {"VereinVereinNameLabel", "Label", "Vereinsname:", {32, 52, 84, 19}},
        {"VereinKurzNameLabel", "Label", "Kurzname:", {32, 76, 84, 19}},
        {"VereinGruendungsJahrLabel", "Label", "Gründungsjahr:", {32, 100, 84, 19}},
        {"VereinSitzLabel", "Label", "Sitz:", {32, 124, 84, 19}},
        {"VereinEVLabel", "Label", "e.V.:", {32, 148, 84, 19}},
        {"VereinMitgliedsStatusLabel", "Label", "Mitgliedsstatus:", {32, 172, 84, 19}},
        {"VereinStrasseLabel", "Label", "Straße:", {460, 96, 72, 19}},
        {"VereinPLzNummerLabel", "Label", "PLz:", {460, 120, 72, 19}},
        {"VereinStadtNummerLabel", "Label", "Stadt:", {460, 144, 72, 19}},
        {"VereinAdressFreigabeNummerLabel", "Label", "Freigabe:", {460, 168, 72, 19}},
        {"VereinVereinAdressArtNummerLabel", "Label", "Adress Art:", {460, 72, 72, 19}},
        {"VereinPostAnschriftNameLabel", "Label", "Name:", {460, 48, 72, 19}},
        {"VereinAdresseLabelBox", "LabelBox", "Adresse", {448, 8, 316, 216}},
        {"VereinsDatenLabelBox", "LabelBox", "Vereinsdaten", {20, 8, 416, 216}, Down},
        {"VereinKurzNameStaticText", "StaticText", "", {128, 76, 296, 19}},
        {"BankVervindungLabelBox", "LabelBox", "Bankverbindung", {20, 224, 416, 160}},
        {"VereinIBANLabel", "Label", "IBAN:", {28, 244, 30, 19}},
        {"VereinKontoNrStaticText", "StaticText", "", {296, 244, 128, 19}},
        {"VereinBLZStaticText", "StaticText", "", {296, 292, 128, 19}},
        {"VereinKreditInstitutStaticText", "StaticText", "", {112, 316, 312, 19}},
        {"VereinKontoInhaberLabel", "Label", "Kontoinhaber:", {28, 268, 76, 19}},
        {"VereinKontoInhaberStaticText", "StaticText", "", {112, 268, 312, 19}},
        {"VereinIBANStaticText", "StaticText", "", {68, 244, 132, 19}},
        {"VereinPostAnschriftNameStaticText", "StaticText", "", {548, 48, 204, 19}},
        {"VereinPost_GstAdressStaticText",
         "StaticText",
         "",
         {460, 24, 176, 19},
         Fixed,
         {.bold = true}},
        {"VereinFinanzamtStaticText", "StaticText", "", {576, 240, 176, 19}},
        {"VereinSteuerNrStaticText", "StaticText", "", {576, 260, 176, 19}},
        {"VereinArtStaticText", "StaticText", "", {576, 280, 176, 19}},
        {"VereinAusstellungsDatumStaticText", "StaticText", "", {576, 300, 176, 19}},
        {"VereinGueltigkeitsDatumStaticText", "StaticText", "", {576, 320, 176, 19}},
        {"GemeinntzigkeitLabelBox", "LabelBox", "Gemeinnützigkeit", {448, 224, 316, 160}},
        {"FsAbgelaufenStaticText",
         "StaticText",
         "",
         {576, 340, 176, 19},
         Fixed,
         {.bold = true, .ink = red}},
        {"VereinFreistellungLetzteAenderungStaticText",
         "StaticText",
         "",
         {576, 360, 176, 19},
         Fixed,
         {.italic = true}},
        {"dv___51", "StaticText", "Letzte Änderung:", {464, 360, 100, 19}},
        {"VereinFinanzamtLabel", "Label", "Finanzamt:", {464, 240, 100, 19}},
        {"VereinSteuerNrLabel", "Label", "Steuer Nr.:", {464, 260, 100, 19}},
        {"VereinArtLabel", "Label", "Art:", {464, 280, 100, 19}},
        {"VereinAusstellungsdatumLabel", "Label", "Ausstellungsdatum:", {464, 300, 100, 19}},
        {"VereinGueltigkeitsLabel", "Label", "Gültigkeit:", {464, 320, 100, 19}},
        {"dv___57", "LabelBox", "Telekommunikationen", {20, 392, 416, 120}},
        {"VereinKommunikationListe", "EditGrid", "", {28, 408, 396, 96}},
        {"VereinBICLabel", "Label", "BIC:", {28, 292, 30, 19}},
        {"VereinBICStaticText", "StaticText", "", {68, 292, 132, 19}},
    };
}

// Must name the same widgets in the same order as vereinsDatenItems, since itemsInOrder compares
// this list with the page's children pointer by pointer.
QList<QWidget*> vereinsDatenMembers(WithVereinsDatenLayout* p) {
    return {p->VereinAdressArtenDropList,
            p->VereinStrasseStaticText,
            p->VereinHausNummerStaticText,
            p->VereinPLzStaticText,
            p->VereinStadtStaticText,
            p->VereinAdressFreigabeDropList,
            p->VereinAdresseAbbruchButton,
            p->VereinAdresseSpeichernButton,
            p->VereinEDVNrStaticText,
            p->VereinNameStaticText,
            p->VereinGruendungsJahrStaticText,
            p->VereinSitzStaticText,
            p->VereinEVStaticText,
            p->VereinMitgliederStatusStaticText,
            p->VereinEDVNrLabel,
            p->VereinKontoNrLabel,
            p->VereinBLZLabel,
            p->VereinKreditInstitutLabel,
            p->VereinVereinNameLabel,
            p->VereinKurzNameLabel,
            p->VereinGruendungsJahrLabel,
            p->VereinSitzLabel,
            p->VereinEVLabel,
            p->VereinMitgliedsStatusLabel,
            p->VereinStrasseLabel,
            p->VereinPLzNummerLabel,
            p->VereinStadtNummerLabel,
            p->VereinAdressFreigabeNummerLabel,
            p->VereinVereinAdressArtNummerLabel,
            p->VereinPostAnschriftNameLabel,
            p->VereinAdresseLabelBox,
            p->VereinsDatenLabelBox,
            p->VereinKurzNameStaticText,
            p->BankVervindungLabelBox,
            p->VereinIBANLabel,
            p->VereinKontoNrStaticText,
            p->VereinBLZStaticText,
            p->VereinKreditInstitutStaticText,
            p->VereinKontoInhaberLabel,
            p->VereinKontoInhaberStaticText,
            p->VereinIBANStaticText,
            p->VereinPostAnschriftNameStaticText,
            p->VereinPost_GstAdressStaticText,
            p->VereinFinanzamtStaticText,
            p->VereinSteuerNrStaticText,
            p->VereinArtStaticText,
            p->VereinAusstellungsDatumStaticText,
            p->VereinGueltigkeitsDatumStaticText,
            p->GemeinntzigkeitLabelBox,
            p->FsAbgelaufenStaticText,
            p->VereinFreistellungLetzteAenderungStaticText,
            p->dv___51,
            p->VereinFinanzamtLabel,
            p->VereinSteuerNrLabel,
            p->VereinArtLabel,
            p->VereinAusstellungsdatumLabel,
            p->VereinGueltigkeitsLabel,
            p->dv___57,
            p->VereinKommunikationListe,
            p->VereinBICLabel,
            p->VereinBICStaticText};
}

// The group boxes and grids that the three person sub-pages other than the board share; the
// caller gives the names, the box captions and which of communication box and grid comes
// first.
QList<Item> personPageFrame(const QString& person, const QString& personCaption, int addressBoxH,
                            const QString& adr, const QString& komm, const QString& kommCaption,
                            bool kommGridFirst, const QString& fkt, const QString& fktCaption) {
    // The person grid comes first, then its box, then the address box, whose height is given by
    // the caller (120 or 124 below), then the address grid.
    QList<Item> items{
        {person, "EditGrid", "", {20, 24, 700, 144}},
        {"dv___1", "LabelBox", personCaption, {8, 8, 724, 168}},
        {"dv___2", "LabelBox", "Adresse(n)", {8, 180, 724, addressBoxH}},
        {adr, "EditGrid", "", {20, 196, 700, 96}},
    };
    // Whether the communication grid comes before or after its box in child order differs by page,
    // and so does the box's name: dv___5 when the grid is first, dv___4 otherwise.
    const Item kommGrid{komm, "EditGrid", "", {20, 332, 320, 100}};
    if (kommGridFirst)
        items << kommGrid << Item{"dv___5", "LabelBox", kommCaption, {8, 312, 340, 128}};
    else
        items << Item{"dv___4", "LabelBox", kommCaption, {8, 312, 340, 128}} << kommGrid;
    // The function box and its grid close the frame; each caller appends its page's cell editors
    // after them.
    items << Item{"dv___6", "LabelBox", fktCaption, {356, 312, 376, 128}}
          << Item{fkt, "EditGrid", "", {368, 332, 352, 100}};
    return items;
}

// The order must match pageIds, since a data row holds only an index into this list; each test
// call rebuilds the whole list.
QList<Page> pages() {
    QList<Page> all;
    // On this page only the communication grid has editing switched on.
    all << page<WithVereinsDatenLayout>(vereinsDatenItems(), vereinsDatenMembers,
                                        {"VereinKommunikationListe"});

    // The board page has just two direct children, a tab control and a button; no grid, so no
    // editing switch.
    all << page<WithVorstandLayout>(
        {
            {"VorstandTab", "TabCtrl", "", {12, 40, 752, 476}},
            {"PersonAnlegenBtn", "Button", "Person Anlegen", {12, 8, 128, 24}},
        },
        [](WithVorstandLayout* p) -> QList<QWidget*> {
            return {p->VorstandTab, p->PersonAnlegenBtn};
        });

    // Written out rather than built with personPageFrame: the function grid comes second and
    // stretches down, and the two date fields have fixed places, so no editorTop is given. Only
    // the first grid has editing switched on.
    all << page<WithVorstandDatenLayout>(
        {
            {"VereinVorstandMitgliederListe", "EditGrid", "", {20, 24, 700, 144}},
            {"VereinVorstandMitgliederFunktionListe", "EditGrid", "", {368, 332, 352, 100}, Down},
            {"VereinVorstandMitgliederAdrListe", "EditGrid", "", {20, 196, 700, 96}},
            {"VereinVorstandMitgliederKommListe", "EditGrid", "", {20, 332, 320, 100}},
            {"dv___4", "LabelBox", "Funktionsinhaber", {8, 8, 724, 168}},
            {"dv___5", "LabelBox", "Adresse(n)", {8, 180, 724, 124}},
            {"dv___6", "LabelBox", "Kommunikation(en)", {8, 312, 340, 128}},
            {"dv___7", "LabelBox", "Funktion(en)", {356, 312, 376, 128}},
            {"sterbedatum", "DropDate", "", {8, 444, 104, 19}},
            {"geburtsdatum", "DropDate", "", {116, 444, 104, 19}},
        },
        [](WithVorstandDatenLayout* p) -> QList<QWidget*> {
            return {p->VereinVorstandMitgliederListe,
                    p->VereinVorstandMitgliederFunktionListe,
                    p->VereinVorstandMitgliederAdrListe,
                    p->VereinVorstandMitgliederKommListe,
                    p->dv___4,
                    p->dv___5,
                    p->dv___6,
                    p->dv___7,
                    p->sterbedatum,
                    p->geburtsdatum};
        },
        {"VereinVorstandMitgliederListe"});

    // The twenty items after the frame have no place. They are cell editors that must stand in
    // rows at top 440 or 460 without overlapping. No grid on this page has editing switched on.
    all << page<WithVorstandEhemLayout>(
        personPageFrame("VereinVorstandEhemListe", "Ehemalige Funktionsträger", 120,
                        "VereinVorstandEhemAdrListe", "VereinVorstandEhemKommListe",
                        "Kommunikation(en", true, "VereinVorstandEhemFunktionListe",
                        "Funktion(en)")
            << QList<Item>{
                   {"sterbedatum", "DropDate"},   {"anfang", "DropDate"},
                   {"ende", "DropDate"},          {"geburtsdatum", "DropDate"},
                   {"anrede", "DropList"},        {"komart", "DropList"},
                   {"komfreigabe", "DropList"},   {"adrart", "DropList"},
                   {"adrfreigabe", "DropList"},   {"fktart", "DropList"},
                   {"vorname", "EditString"},     {"nachname", "EditString"},
                   {"geburtsname", "EditString"}, {"titel", "EditString"},
                   {"ibez", "EditString"},        {"komverbstr", "EditString"},
                   {"ort", "EditString"},         {"plz", "EditString"},
                   {"hausnr", "EditString"},      {"strasse", "EditString"},
               },
        [](WithVorstandEhemLayout* p) -> QList<QWidget*> {
            return {p->VereinVorstandEhemListe,
                    p->dv___1,
                    p->dv___2,
                    p->VereinVorstandEhemAdrListe,
                    p->VereinVorstandEhemKommListe,
                    p->dv___5,
                    p->dv___6,
                    p->VereinVorstandEhemFunktionListe,
                    p->sterbedatum,
                    p->anfang,
                    p->ende,
                    p->geburtsdatum,
                    p->anrede,
                    p->komart,
                    p->komfreigabe,
                    p->adrart,
                    p->adrfreigabe,
                    p->fktart,
                    p->vorname,
                    p->nachname,
                    p->geburtsname,
                    p->titel,
                    p->ibez,
                    p->komverbstr,
                    p->ort,
                    p->plz,
                    p->hausnr,
                    p->strasse};
        },
        {}, 440);

    // The frame with the communication box before its grid, then twenty cell editors in rows from
    // top 440; no grid has editing switched on.
    all << page<WithIntranetNutzerLayaout>(
        personPageFrame("VereinVorstandIntraListe", "Intranet Nutzer", 124,
                        "VereinVorstandIntraAdrListe", "VereinVorstandIntraKommListe",
                        "Kommunikation(en)", false, "VereinVorstandIntraFunktionListe",
                        "Funktion(n)")
            << QList<Item>{
                   {"sterbedatum", "DropDate"},  {"geburtsdatum", "DropDate"},
                   {"ende", "DropDate"},         {"anfang", "DropDate"},
                   {"anrede", "DropList"},       {"vorname", "EditString"},
                   {"nachname", "EditString"},   {"geburtsname", "EditString"},
                   {"titel", "EditString"},      {"ibez", "EditString"},
                   {"komverbstr", "EditString"}, {"ort", "EditString"},
                   {"plz", "EditString"},        {"hausnr", "EditString"},
                   {"strasse", "EditString"},    {"fktart", "DropList"},
                   {"komfreigabe", "DropList"},  {"adrart", "DropList"},
                   {"adrfreigabe", "DropList"},  {"komart", "DropList"},
               },
        [](WithIntranetNutzerLayaout* p) -> QList<QWidget*> {
            return {p->VereinVorstandIntraListe,
                    p->dv___1,
                    p->dv___2,
                    p->VereinVorstandIntraAdrListe,
                    p->dv___4,
                    p->VereinVorstandIntraKommListe,
                    p->dv___6,
                    p->VereinVorstandIntraFunktionListe,
                    p->sterbedatum,
                    p->geburtsdatum,
                    p->ende,
                    p->anfang,
                    p->anrede,
                    p->vorname,
                    p->nachname,
                    p->geburtsname,
                    p->titel,
                    p->ibez,
                    p->komverbstr,
                    p->ort,
                    p->plz,
                    p->hausnr,
                    p->strasse,
                    p->fktart,
                    p->komfreigabe,
                    p->adrart,
                    p->adrfreigabe,
                    p->komart};
        },
        {}, 440);

    // The same frame shape as the previous page, editors again from top 440, but here the person
    // grid has editing switched on.
    all << page<WithVorstandSonstLayout>(
        personPageFrame("VereinVostandSonstListe", "Sonstige Funktionsinhaber", 124,
                        "VereinVorstandSonstAdrListe", "VereinVorstandSonstKommListe",
                        "Kummunikation(en)", false, "VereinVorstandSonstFunktionListe",
                        "Funktion(en)")
            << QList<Item>{
                   {"sterbedatum", "DropDate"},  {"geburtsdatum", "DropDate"},
                   {"anrede", "DropList"},       {"fktart", "DropList"},
                   {"komfreigabe", "DropList"},  {"komart", "DropList"},
                   {"adrart", "DropList"},       {"adrfreigabe", "DropList"},
                   {"vorname", "EditString"},    {"anfang", "DropDate"},
                   {"ende", "DropDate"},         {"ibez", "EditString"},
                   {"komverbstr", "EditString"}, {"strasse", "EditString"},
                   {"hausnr", "EditString"},     {"plz", "EditString"},
                   {"ort", "EditString"},        {"nachname", "EditString"},
                   {"titel", "EditString"},      {"geburtsname", "EditString"},
               },
        [](WithVorstandSonstLayout* p) -> QList<QWidget*> {
            return {p->VereinVostandSonstListe,
                    p->dv___1,
                    p->dv___2,
                    p->VereinVorstandSonstAdrListe,
                    p->dv___4,
                    p->VereinVorstandSonstKommListe,
                    p->dv___6,
                    p->VereinVorstandSonstFunktionListe,
                    p->sterbedatum,
                    p->geburtsdatum,
                    p->anrede,
                    p->fktart,
                    p->komfreigabe,
                    p->komart,
                    p->adrart,
                    p->adrfreigabe,
                    p->vorname,
                    p->anfang,
                    p->ende,
                    p->ibez,
                    p->komverbstr,
                    p->strasse,
                    p->hausnr,
                    p->plz,
                    p->ort,
                    p->nachname,
                    p->titel,
                    p->geburtsname};
        },
        {"VereinVostandSonstListe"}, 440);

    // The style of this page's two buttons: bold and 12 high; both also stretch down with the
    // page.
    const Style button12{.bold = true, .height = 12};
    // The heading text is 36 high; if its caption is wider than its 352 pixels, placesAndStyles
    // accepts a smaller fitted size instead.
    all << page<WithVorstandBGBZuordnungLayout>(
        {
            {"VerguegbareFktListe", "EditGrid", "", {4, 80, 296, 204}},
            {"AddFkt", "Button", "hinzufügen", {312, 140, 84, 28}, Down, button12},
            {"DelFkt", "Button", "löschen", {312, 180, 84, 28}, Down, button12},
            {"VereinFktListe", "EditGrid", "", {408, 80, 300, 204}},
            {"dv___4",
             "StaticText",
             "§ 26 BGB Zuordnung",
             {164, 16, 352, 48},
             Fixed,
             {.height = 36}},
        },
        [](WithVorstandBGBZuordnungLayout* p) -> QList<QWidget*> {
            return {p->VerguegbareFktListe, p->AddFkt, p->DelFkt, p->VereinFktListe, p->dv___4};
        });

    // Only the amount field has a style of its own, right alignment; every other item keeps the
    // page's standard look and fixed place.
    all << page<WithBeitragLayout>(
        {
            {"dv___0", "LabelBox", "Beitrag", {12, 16, 680, 368}},
            {"BeitragInterneBez", "EditString", "", {124, 268, 152, 19}},
            {"BeitragSpeichern", "Button", "Speichern", {32, 308, 88, 28}},
            {"BeitragLoeschen", "Button", "Löschen", {140, 308, 88, 28}},
            {"BeitragBetrag",
             "EditDouble",
             "",
             {124, 236, 52, 19},
             Fixed,
             {.align = Qt::AlignRight}},
            {"BeitragJahr", "StaticText", "", {32, 140, 208, 19}},
            {"BeitragMitglied", "StaticText", "Mitglied*", {32, 176, 80, 19}},
            {"BeitragZahlungsweise", "StaticText", "Zahlungsweise*", {32, 208, 80, 19}},
            {"BeitragBeitrag", "StaticText", "Beitrag*", {32, 236, 80, 19}},
            {"dv___9", "StaticText", "€", {180, 236, 40, 19}},
            {"BeitragZusatz", "StaticText", "Zusatz", {32, 268, 80, 19}},
            {"Vereinebeitrag_Liste", "EditGrid", "", {32, 32, 628, 100}},
            {"BeitragsTyp", "DropList", "", {124, 176, 152, 19}},
            {"BeitragsZahlungsweise", "DropList", "", {124, 208, 152, 19}},
        },
        [](WithBeitragLayout* p) -> QList<QWidget*> {
            return {p->dv___0,          p->BeitragInterneBez,    p->BeitragSpeichern,
                    p->BeitragLoeschen, p->BeitragBetrag,        p->BeitragJahr,
                    p->BeitragMitglied, p->BeitragZahlungsweise, p->BeitragBeitrag,
                    p->dv___9,          p->BeitragZusatz,        p->Vereinebeitrag_Liste,
                    p->BeitragsTyp,     p->BeitragsZahlungsweise};
        });
    return all;
}

// The data rows' names, one per entry of pages() and in the same order.
const QStringList pageIds{"VereinsDatenLayout",         "VorstandLayout",
                          "VorstandDatenLayout",        "VorstandEhemLayout",
                          "IntranetNutzerLayaout",      "VorstandSonstLayout",
                          "VorstandBGBZuordnungLayout", "BeitragLayout"};

// Only direct children, in the order the page holds them; the widgets inside a grid or a box are
// not items of their own.
QList<QWidget*> itemsOf(QWidget* page) {
    return page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The first kind that matches decides; any other widget gives an empty caption, which the tables
// write as "".
QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

// Keeps only the horizontal bits, so a vertical alignment on the widget does not affect the
// comparison; other widget kinds give no alignment.
Qt::Alignment alignmentOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->alignment() & Qt::AlignHorizontal_Mask;
    return {};
}

// The page shown at its design size.
std::unique_ptr<QWidget> shownPage(const Page& p) {
    // The caller owns the page; the result is null when the window was never exposed, which each
    // test checks with QVERIFY before going on.
    std::unique_ptr<QWidget> w(p.make());
    w->resize(p.design);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

} // namespace

// Three data-driven tests sharing one row per page.
class TestClubLayouts : public QObject {
    Q_OBJECT
private slots:
    // Set once before any page is built, since every test compares geometries with the tables'
    // numbers unscaled.
    void initTestCase() { AnchorLayout::setZoom(1.0); }
    void itemsInOrder_data();
    void itemsInOrder();
    // Both later tests reuse the rows of itemsInOrder, one per page.
    void placesAndStyles_data() { itemsInOrder_data(); }
    void placesAndStyles();
    void growingPageStretchesOnlyStretchedItems_data() { itemsInOrder_data(); }
    void growingPageStretchesOnlyStretchedItems();
};

void TestClubLayouts::itemsInOrder_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < pageIds.size(); ++i)
        QTest::newRow(qPrintable(pageIds[i])) << i;
}

// Names, classes and captions in item order; every member points at its own item.
void TestClubLayouts::itemsInOrder() {
    QFETCH(int, index);
    // pages() is rebuilt for every row, and at(index) takes the row's page.
    const Page p = pages().at(index);
    std::unique_ptr<QWidget> w(p.make());
    // The size hint must already be the design size before the page is shown.
    QCOMPARE(w->sizeHint(), p.design);

    const QList<QWidget*> items = itemsOf(w.get());
    QStringList names, classes, captions, expectedNames, expectedClasses, expectedCaptions;
    for (QWidget* item : items) {
        names << item->objectName();
        classes << item->metaObject()->className();
        captions << captionOf(item);
    }
    for (const Item& e : p.items) {
        expectedNames << e.name;
        expectedClasses << e.cls;
        expectedCaptions << e.caption;
    }
    QCOMPARE(names, expectedNames);
    QCOMPARE(classes, expectedClasses);
    QCOMPARE(captions, expectedCaptions);
    // Compares pointers, so each member must point at the very child in the same position, not
    // just one with the same name.
    QCOMPARE(p.members(w.get()), items);
}

// Places at design size, fonts, inks, alignments and the grids' editing switch.
void TestClubLayouts::placesAndStyles() {
    QFETCH(int, index);
    const Page p = pages().at(index);
    std::unique_ptr<QWidget> w = shownPage(p);
    QVERIFY(w);
    const QList<QWidget*> items = itemsOf(w.get());
    // Checked before the loop, which indexes both lists by the same i.
    QCOMPARE(items.size(), p.items.size());
    // Taken from the page itself, so each item's font and ink are compared with what the page
    // passes on.
    const QFont standard = w->font();
    const QColor standardInk = w->palette().color(QPalette::WindowText);
    QList<QRect> editorPlaces;

    for (int i = 0; i < items.size(); ++i) {
        QWidget* item = items[i];
        const Item& e = p.items[i];
        const QByteArray where = e.name.toUtf8();
        // A cell editor must be 19 high, have its top at editorTop or editorTop + 20 (440 or 460
        // here), lie wholly inside the page, and not overlap any earlier editor; two rows of 19
        // one 20-pixel step apart leave one pixel between them.
        if (e.place.isNull()) {
            // A cell editor: its own place in the rows along the bottom edge.
            const QRect r = item->geometry();
            QVERIFY2(p.editorTop > 0, where);
            QVERIFY2(r.top() == p.editorTop || r.top() == p.editorTop + 20, where);
            QVERIFY2(r.height() == 19 && r.left() >= 0 && r.right() < p.design.width(), where);
            QVERIFY2(r.bottom() < p.design.height(), where);
            for (const QRect& other : editorPlaces)
                QVERIFY2(!other.intersects(r), where);
            editorPlaces << r;
        } else {
            QVERIFY2(AtPlace(item, e.place), where);
        }

        const QFont f = item->font();
        QVERIFY2(f.bold() == e.style.bold, where);
        QVERIFY2(f.italic() == e.style.italic, where);
        // With a height, the item's pixel size must equal it. Otherwise both its pixel and its
        // point size must be the page's, which covers a font set either in pixels or in points.
        const bool designFont = e.style.height > 0 ? f.pixelSize() == e.style.height
                                                   : f.pixelSize() == standard.pixelSize() &&
                                                         f.pointSizeF() == standard.pointSizeF();
        // A different font is accepted only as a fitted caption: it fits now, is smaller than the
        // design size, and one pixel more would need more than the item's width. For example,
        // designed at 12 and shrunk to 10: it must fit at 10 and must not fit at 11.
        if (!designFont) {
            // A caption wider than its item: its font shrank just as far as needed.
            const int designPixels =
                e.style.height > 0 ? e.style.height : QFontInfo(standard).pixelSize();
            QVERIFY2(!CaptionFit::text(item).isEmpty() && CaptionFit::fits(item), where);
            QVERIFY2(f.pixelSize() > 0 && f.pixelSize() < designPixels, where);
            QFont larger = f;
            larger.setPixelSize(f.pixelSize() + 1);
            QVERIFY2(CaptionFit::neededWidth(item, larger) > item->width(), where);
        }

        const QColor expectedInk = e.style.ink.isValid() ? e.style.ink : standardInk;
        QVERIFY2(item->palette().color(QPalette::Active, QPalette::WindowText) == expectedInk,
                 where);
        // An item with an ink of its own must keep it also when disabled.
        if (e.style.ink.isValid())
            QVERIFY2(item->palette().color(QPalette::Disabled, QPalette::WindowText) == e.style.ink,
                     where);

        if (e.style.align)
            QVERIFY2(alignmentOf(item) == e.style.align, where);

        // Every grid is checked: the listed ones must have exactly the Editing option, every other
        // grid no options at all.
        if (auto* grid = qobject_cast<EditGrid*>(item)) {
            const EditGrid::Options expected = p.editingGrids.contains(e.name)
                                                   ? EditGrid::Options(EditGrid::Editing)
                                                   : EditGrid::Options();
            QVERIFY2(grid->GetOptions() == expected, where);
        }
    }
    // Also fails for a listed name that is no grid of the page, a case the loop above cannot
    // detect.
    for (const QString& name : p.editingGrids)
        QVERIFY2(w->findChild<EditGrid*>(name), qPrintable(name));
}

// Grown by (+200, +100), a page lengthens the items that stretch down and leaves every other
// item where and as large as it was.
void TestClubLayouts::growingPageStretchesOnlyStretchedItems() {
    QFETCH(int, index);
    const Page p = pages().at(index);
    std::unique_ptr<QWidget> w = shownPage(p);
    QVERIFY(w);
    const QList<QWidget*> items = itemsOf(w.get());
    QList<QRect> before;
    for (QWidget* item : items)
        before << item->geometry();

    // QTRY_COMPARE waits until the window has taken the new size, and processEvents lets the
    // layout run before the places are read.
    w->resize(p.design + QSize(200, 100));
    QTRY_COMPARE(w->size(), p.design + QSize(200, 100));
    QApplication::processEvents();
    for (int i = 0; i < items.size(); ++i) {
        const Item& e = p.items[i];
        QRect expected = before[i];
        // Only a Down item's height changes; x, y and width must stay as before for every item.
        // For example, the Vereinsdaten box at 20, 8, 416, 216 becomes 20, 8, 416, 316.
        if (e.stretch == Down)
            expected.setHeight(expected.height() + 100);
        QVERIFY2(items[i]->geometry() == expected, e.name.toUtf8());
    }
}

// Creates the application object the widgets need and runs the three tests for each of the eight
// rows.
QTEST_MAIN(TestClubLayouts)
#include "tst_ClubLayouts.moc"
