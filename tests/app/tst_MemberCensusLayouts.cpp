/*
 * Checks that each layout page class builds its direct children exactly as a table of expected
 * items says: order, object names, classes, captions, font, ink, alignment, number ranges, design
 * rectangles and stretching. defineLayouts fills a function-local static map keyed by layout id,
 * plus a list that keeps the ids in definition order. The data functions read that list, so
 * initTestCase must fill it before any row is made. Each row builds a fresh page through the
 * stored factory and compares its children with the items, index by index. A final test puts one
 * page on the main window's tab control and checks that the page keeps its size and scrolls.
 */
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "ui/AnchorLayout.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/GetBtn.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/RichTextCtrl.h"
#include "ui/RichTextView.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

#include "support/LayoutPlace.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <functional>
#include <memory>

namespace {

// Bit flags for an item's growth: Quer takes all of the page's extra width, Hoch all of its extra
// height. Both are combined with OR, so Quer | Hoch (3) grows both ways and 0 keeps the item
// fixed.
enum Dehnung { Quer = 1, Hoch = 2 };
using Members = QList<QWidget*>;

// One item as the page must show it: name, control class, caption and design rectangle,
// with its stretching, font, ink, alignment and number range.
struct Eintrag {
    QString name;
    QString cls;
    QRect place;
    QString caption;
    // 0 means the item must keep its design rectangle whatever the page's size.
    int stretches = 0;
    bool isBold = false;
    // 0 means no height is set: the widget's font must then equal the application's standard font
    // for it, in both pixel and point size.
    int fontHeight = 0;
    // Left invalid (default-constructed), it means no palette may have been set on the widget at
    // all.
    QColor inkColour;
    bool rightAligned = false;
    // The INT_MIN/INT_MAX defaults are compared only for EditIntSpin widgets, so other classes
    // never need range().
    int min = INT_MIN;
    int max = INT_MAX;

    // Each setter assigns through the comma operator and returns *this, so an item is built in one
    // chained expression such as I(...).bold().height(12).
    Eintrag& stretch(int s) { return stretches = s, *this; }
    Eintrag& bold() { return isBold = true, *this; }
    Eintrag& height(int h) { return fontHeight = h, *this; }
    Eintrag& ink(QColor c) { return inkColour = c, *this; }
    Eintrag& right() { return rightAligned = true, *this; }
    Eintrag& range(int lo, int hi) { return min = lo, max = hi, *this; }
};

// Everything not given here stays at its default; the caption's empty default means
// layoutCaptionOf must also return an empty string for the widget.
Eintrag I(const char* name, const char* cls, QRect place, const QString& caption = {}) {
    Eintrag it;
    it.name = name;
    it.cls = cls;
    it.place = place;
    it.caption = caption;
    return it;
}

// One page's expectations; `make` builds a new page each time it is called, so no test row sees
// state left by another.
struct Layout {
    QSize design;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<Members(QWidget*)> members; // the page's member pointers in declaration order
    QList<Eintrag> items;
};

// Function-local statics are built on first use, so they exist before defineLayouts or any data
// function touches them.
QMap<QString, Layout>& layouts() {
    static QMap<QString, Layout> all;
    return all;
}
QStringList& layoutOrder() {
    static QStringList order;
    return order;
}

// Erases the page type: the factory allocates a T, and the member lambda casts the QWidget back to
// T. That cast holds only for widgets made by the same entry's factory, which is how every test
// uses it.
template <class T, class MemberList>
void add(const QString& id, QSize design, MemberList members, QList<Eintrag> items) {
    layouts()[id] = {design, [] { return std::unique_ptr<QWidget>(new T); },
                     [members](QWidget* w) { return members(static_cast<T*>(w)); },
                     std::move(items)};
    layoutOrder() << id;
}

// Returns early once filled, so a second call neither rebuilds the map nor appends the ids to
// layoutOrder a second time.
void defineLayouts() {
    if (!layouts().isEmpty())
        return;
    // Only the tab control stretches, both ways. With the page grown by 200x100, its expected
    // rectangle {4, 24, 792, 572} becomes {4, 24, 992, 672}, the tab size
    // pageInTheMainWindowKeepsItsSize waits for at 1000x700.
    add<WithZelvorMainLayout>(
        "ZelvorMainLayout", {800, 600},
        [](WithZelvorMainLayout* p) {
            // The list must match the children's creation order, because itemsInOrder compares it
            // element for element with directChildren.
            return Members{p->tabs, p->dv___1, p->PersDropList, p->SchulLabel};
        },
        {
            I("tabs", "TabCtrl", {4, 24, 792, 572}).stretch(Quer | Hoch),
            I("dv___1", "Label", {8, 0, 108, 19}, "Aktuelle Perspektive:"),
            I("PersDropList", "DropList", {124, 0, 248, 19}),
            I("SchulLabel", "Label", {404, 0, 384, 19}).bold().height(12).ink({255, 0, 0}),
        });
    // The 792x548 design size is the size the page must keep once it sits on the main window's
    // tab.
    add<WithMitgliedImportDatenLayout>(
        "MitgliedImportDatenLayout", {792, 548},
        [](WithMitgliedImportDatenLayout* p) {
            return Members{p->MitgliederListe, p->OpenOfficeImportBtn,
                           p->ExcelImportBtn,  p->BeBerechnBtn,
                           p->AbtList,         p->dv___5,
                           p->VorNameEdit,     p->dv___7,
                           p->NameEdit,        p->dv___9,
                           p->dv___10,         p->EditAbteilungenButton};
        },
        {
            I("MitgliederListe", "EditGrid", {4, 84, 776, 432}),
            I("OpenOfficeImportBtn", "Button", {124, 8, 152, 23}, "Import OpenOffice Datei")
                .stretch(Quer),
            I("ExcelImportBtn", "Button", {4, 8, 112, 23}, "Import Excel Datei").stretch(Quer),
            I("BeBerechnBtn", "Button", {284, 8, 196, 24}, "Bestandserhebung neu berechnen"),
            I("AbtList", "DropList", {580, 8, 200, 23}),
            I("dv___5", "Label", {484, 12, 88, 19}, "Abteilung:").right(),
            I("VorNameEdit", "EditString", {224, 52, 104, 19}),
            I("dv___7", "Label", {160, 52, 52, 19}, "Vorname:"),
            I("NameEdit", "EditString", {52, 52, 96, 19}),
            I("dv___9", "Label", {16, 52, 30, 19}, "Name:"),
            I("dv___10", "LabelBox", {4, 36, 776, 44}, "Filter"),
            I("EditAbteilungenButton", "GetBtn", {480, 52, 104, 20}),
        });
    add<WithAbteilungenLayout>(
        "AbteilungenLayout", {800, 548},
        [](WithAbteilungenLayout* p) {
            return Members{p->AbteilungenGrid, p->dv___1, p->AbteilungTab, p->AbteilEdit};
        },
        {
            I("AbteilungenGrid", "EditGrid", {16, 40, 144, 460}),
            I("dv___1", "LabelBox", {8, 12, 160, 496}, "Abteilungen").bold().height(12),
            I("AbteilungTab", "TabCtrl", {172, 20, 608, 488}),
            I("AbteilEdit", "EditString", {16, 524, 148, 15}),
        });
    add<WithMitgliederZuordnungLayout>(
        "MitgliederZuordnungLayout", {580, 480},
        [](WithMitgliederZuordnungLayout* p) {
            return Members{p->dv___0,        p->dv___1,      p->WarnungBE,    p->InsertMitgl,
                           p->DelAllMitgl,   p->InsAllMitgl, p->DelMitgl,     p->dv___7,
                           p->AbteilungName, p->NichtMitgl,  p->AbtMitglieder};
        },
        {
            I("dv___0", "LabelBox", {4, 40, 256, 384}, "Mitglieder in der Abteilung")
                .bold()
                .height(12),
            I("dv___1", "LabelBox", {316, 40, 256, 384}, "Mitglieder nicht in der Abteilung")
                .bold()
                .height(12),
            I("WarnungBE", "StaticText", {40, 428, 508, 28}).bold().height(17).ink({255, 42, 0}),
            I("InsertMitgl", "Button", {264, 208, 48, 28}, "<"),
            I("DelAllMitgl", "Button", {264, 244, 48, 28}, ">>"),
            I("InsAllMitgl", "Button", {264, 280, 48, 28}, "<<"),
            I("DelMitgl", "Button", {264, 168, 48, 28}, ">"),
            I("dv___7", "StaticText", {16, 8, 64, 23}, "Abteilung:").bold().height(12),
            I("AbteilungName", "StaticText", {88, 8, 392, 24}).bold().height(12).ink({0, 0, 255}),
            I("NichtMitgl", "EditGrid", {320, 68, 244, 348}),
            I("AbtMitglieder", "EditGrid", {12, 68, 244, 348}),
        });
    // AddAbt stretches only downwards, so {228, 148, 32, 28} becomes {228, 148, 32, 128} when the
    // page grows by 200x100.
    add<WithVerbaendeZuordnungLayout>(
        "VerbaendeZuordnungLayout", {564, 428},
        [](WithVerbaendeZuordnungLayout* p) {
            return Members{p->VerbandListe,
                           p->DelAllAbt,
                           p->AddAllAbt,
                           p->DelAbt,
                           p->dv___4,
                           p->dv___5,
                           p->dv___6,
                           p->FreieAbteilungen,
                           p->VerbandAbteilungen,
                           p->ok,
                           p->AddAbt};
        },
        {
            I("VerbandListe", "DropList", {268, 36, 280, 19}),
            I("DelAllAbt", "Button", {228, 256, 32, 28}, "<<"),
            I("AddAllAbt", "Button", {228, 220, 32, 28}, ">>"),
            I("DelAbt", "Button", {228, 184, 32, 28}, "<"),
            I("dv___4", "LabelBox", {264, 72, 288, 296}, "Abteilungen im Fachverband:")
                .stretch(Quer)
                .height(12),
            I("dv___5", "LabelBox", {260, 16, 292, 48}, "Landesfachverband:")
                .stretch(Quer)
                .height(12),
            I("dv___6", "LabelBox", {8, 16, 216, 352}, "ohne Fachverbandzuordnung:")
                .stretch(Quer)
                .height(12),
            I("FreieAbteilungen", "EditGrid", {16, 44, 200, 312}),
            I("VerbandAbteilungen", "EditGrid", {272, 96, 268, 260}),
            I("ok", "Button", {192, 380, 104, 24}, "OK"),
            I("AddAbt", "Button", {228, 148, 32, 28}, ">").stretch(Hoch),
        });
    add<WithBEDatenLayout>(
        "BEDatenLayout", {792, 548},
        [](WithBEDatenLayout* p) {
            return Members{p->BETab, p->dv___1, p->ErfassungsJahrLabel, p->BeDelBtn,
                           p->BeVorjahrBtn};
        },
        {
            I("BETab", "TabCtrl", {4, 32, 776, 476}),
            I("dv___1", "Label", {8, 4, 80, 19}, "Erfassungsjahr: "),
            I("ErfassungsJahrLabel", "Label", {92, 4, 120, 19}).bold().ink({0, 0, 255}),
            I("BeDelBtn", "Button", {300, 4, 236, 24}, "Bestandserhebungdaten komplett löschen"),
            I("BeVorjahrBtn", "Button", {540, 4, 236, 24},
              "Bestandserhebung vom Vorjahr Übernehmen"),
        });
    // Three spin boxes with ranges: the two counts allow 0 to 10000, the year allows 1890 to 2009;
    // every caption "0" is the text the label starts with.
    add<WithSeiteALayout>(
        "SeiteALayout", {768, 444},
        [](WithSeiteALayout* p) {
            return Members{
                p->SeiteAGrid,    p->AchtungLabel2,    p->AchtungLabel1, p->dv___3,
                p->dv___4,        p->GesamtMannLabel,  p->dv___6,        p->GesamtFrauLabel,
                p->dv___8,        p->GesamtSummeLabel, p->dv___10,       p->dv___11,
                p->LfvMannLabel,  p->dv___13,          p->LfvFrauLabel,  p->dv___15,
                p->LfvSummeLabel, p->FrauEdit,         p->MannEdit,      p->JgEdit};
        },
        {
            I("SeiteAGrid", "EditGrid", {4, 80, 756, 356}),
            I("AchtungLabel2", "StaticText", {4, 64, 572, 15},
              "      Dadurch automatischer Übertrag auf Seite C")
                .bold()
                .ink({255, 0, 0}),
            I("AchtungLabel1", "StaticText", {4, 48, 572, 15},
              "!! - Achtung, nicht alle Mitglieder einem Landesfachverband zugeordnet.")
                .bold()
                .ink({255, 0, 0}),
            I("dv___3", "Label", {4, 4, 48, 19}, "Gesamt").stretch(Quer).bold(),
            I("dv___4", "Label", {132, 4, 48, 19}, "männlich: ").stretch(Quer),
            I("GesamtMannLabel", "Label", {180, 4, 36, 19}, "0").stretch(Quer).right(),
            I("dv___6", "Label", {220, 4, 44, 19}, "weiblich:").stretch(Quer),
            I("GesamtFrauLabel", "Label", {264, 4, 36, 19}, "0").right(),
            I("dv___8", "Label", {304, 4, 40, 19}, "Summe:").stretch(Quer),
            I("GesamtSummeLabel", "Label", {344, 4, 36, 19}, "0").right(),
            I("dv___10", "Label", {4, 24, 120, 19}, "Landesfachverbände").stretch(Quer).bold(),
            I("dv___11", "Label", {132, 24, 48, 19}, "männlich: ").stretch(Quer),
            I("LfvMannLabel", "Label", {180, 24, 36, 19}, "0").stretch(Quer).right(),
            I("dv___13", "Label", {220, 24, 44, 19}, "weiblich:").stretch(Quer),
            I("LfvFrauLabel", "Label", {264, 24, 36, 19}, "0").stretch(Quer).right(),
            I("dv___15", "Label", {304, 24, 40, 19}, "Summe:").stretch(Quer),
            I("LfvSummeLabel", "Label", {344, 24, 36, 19}, "0").right(),
            I("FrauEdit", "EditIntSpin", {564, 8, 64, 19}).right().range(0, 10000),
            I("MannEdit", "EditIntSpin", {480, 8, 64, 19}).right().range(0, 10000),
            I("JgEdit", "EditIntSpin", {652, 8, 64, 19}).right().range(1890, 2009),
        });
    // MannInsert and FrauInsert keep INT_MAX as their upper bound, so only their lower bound of 0
    // differs from the defaults.
    add<WithSeiteBLayout>(
        "SeiteBLayout", {768, 444},
        [](WithSeiteBLayout* p) {
            return Members{p->FachverbandGrid, p->VerbandListe, p->dv___2,     p->dv___3,
                           p->JgLabel,         p->FvInsert,     p->dv___6,     p->MannInsert,
                           p->dv___8,          p->FrauInsert,   p->GesamtGrid, p->dv___11,
                           p->dv___12,         p->LFVRichText,  p->MannEdit,   p->FrauEdit};
        },
        {
            I("FachverbandGrid", "EditGrid", {240, 72, 508, 200}),
            I("VerbandListe", "DropList", {244, 320, 280, 19}),
            I("dv___2", "LabelBox", {240, 284, 508, 72}, "Landesfachverband hinzufügen:")
                .stretch(Quer)
                .bold(),
            I("dv___3", "Label", {428, 296, 52, 19}, "Jahrgang:"),
            I("JgLabel", "Label", {480, 296, 44, 19}).bold(),
            I("FvInsert", "Button", {676, 320, 68, 20}, "hinzufügen"),
            I("dv___6", "Label", {528, 296, 68, 19}, "männlich:"),
            I("MannInsert", "EditIntSpin", {528, 320, 68, 19}).right().range(0, INT_MAX),
            I("dv___8", "Label", {604, 296, 68, 19}, "weiblich:"),
            I("FrauInsert", "EditIntSpin", {604, 320, 68, 19}).right().range(0, INT_MAX),
            I("GesamtGrid", "EditGrid", {12, 72, 208, 364}),
            I("dv___11", "LabelBox", {4, 52, 224, 388}, "Gesamtmitglieder").stretch(Quer).bold(),
            I("dv___12", "LabelBox", {232, 52, 524, 388}, "Zuordnung zu den Landesfachverbänden:")
                .bold(),
            I("LFVRichText", "RichTextCtrl", {8, 8, 748, 40}),
            I("MannEdit", "EditIntSpin", {472, 20, 64, 19}).right().range(0, 1000),
            I("FrauEdit", "EditIntSpin", {560, 20, 64, 19}).right().range(0, 1000),
        });
    add<WithSeiteCLayout>(
        "SeiteCLayout", {768, 444},
        [](WithSeiteCLayout* p) {
            return Members{p->SeiteCMitglieder, p->SeiteCRechnung, p->Mitgliederohne,
                           p->dv___3,           p->dv___4,         p->SeiteCAktivitaeten};
        },
        {
            I("SeiteCMitglieder", "EditGrid", {12, 52, 216, 380}),
            I("SeiteCRechnung", "EditGrid", {256, 52, 480, 116}),
            I("Mitgliederohne", "LabelBox", {8, 32, 232, 408},
              "Mitglieder ohne Landesfachverbandzuordnung")
                .stretch(Quer),
            I("dv___3", "LabelBox", {248, 32, 496, 144},
              "Berechnung zusätzliche Kosten für Mitglieder ohne Landesfachverband"),
            I("dv___4", "LabelBox", {248, 184, 496, 256},
              "Die hier gemeldeten Mitglieder nutzen die folgenden Vereinsangebote:"),
            I("SeiteCAktivitaeten", "EditGrid", {256, 204, 480, 228}),
        });
    // A page with a single item, which must then be the page's only direct child.
    add<WithBeZusammenfassung>("BeZusammenfassung", {768, 444},
                               [](WithBeZusammenfassung* p) { return Members{p->report}; },
                               {
                                   I("report", "RichTextView", {4, 4, 760, 436}),
                               });
}

// Only the page's own children are counted, in children() order, so widgets nested inside another
// child are not compared.
Members directChildren(QWidget* page) {
    return page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Labels, buttons and group boxes give their text or title; any other widget, such as a grid or a
// drop list, gives an empty string, which its item's caption must match.
QString layoutCaptionOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return {};
}

// An empty alignment for other classes is never checked, because itemLook compares alignment only
// for labels and spin boxes.
Qt::Alignment layoutAlignmentOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->alignment();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->alignment();
    return {};
}

// Shows the page at its design size and waits until it is laid out.
bool showAtDesignSize(QWidget* page, QSize design) {
    // Resized before show, so the first layout pass already runs at the design size.
    page->resize(design);
    page->show();
    return QTest::qWaitForWindowExposed(page);
}

} // namespace

// Each data-driven test runs once per layout id, and every row builds its own page, which is
// destroyed at the end of the row.
class TestMemberCensusLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The zoom is set to 1.0 before any page is made, because the design rectangles and sizes
        // are compared pixel for pixel.
        AnchorLayout::setZoom(1.0);
        defineLayouts();
    }

    void itemsInOrder_data();
    void itemsInOrder();
    // The look and placement tests reuse the same id rows, so every layout is checked by all three
    // tests.
    void itemLook_data() { itemsInOrder_data(); }
    void itemLook();
    void placesAndStretching_data() { itemsInOrder_data(); }
    void placesAndStretching();
    void pageInTheMainWindowKeepsItsSize();
};

void TestMemberCensusLayouts::itemsInOrder_data() {
    QTest::addColumn<QString>("id");
    // Rows follow definition order and are named by the layout id, so a failure names its page.
    for (const QString& id : layoutOrder())
        QTest::newRow(qPrintable(id)) << id;
}

// The page's children are the items in item order, named and typed as the items, with their
// captions, and each member points to its item.
void TestMemberCensusLayouts::itemsInOrder() {
    QFETCH(QString, id);
    const Layout& l = layouts()[id];
    const auto page = l.make();
    const Members children = directChildren(page.get());

    QStringList names, expectedNames;
    for (QWidget* w : children)
        names << w->objectName();
    for (const Eintrag& it : l.items)
        expectedNames << it.name;
    // Names are compared first: if they differ the test stops here, so the index loop below never
    // reads past the children.
    QCOMPARE(names, expectedNames);
    // Each member pointer must be the child at the same index, which proves the members point to
    // the right widgets and not merely to widgets with matching names.
    QCOMPARE(l.members(page.get()), children);

    for (int i = 0; i < l.items.size(); ++i) {
        const Eintrag& it = l.items[i];
        QWidget* w = children[i];
        // The exact meta class name is compared, so a subclass of the expected control would fail.
        QVERIFY2(w->metaObject()->className() == it.cls, qPrintable(it.name));
        QVERIFY2(layoutCaptionOf(w) == it.caption, qPrintable(it.name + ": " + layoutCaptionOf(w)));
    }
}

// Fonts, inks, alignments and number ranges as the items set them, and nothing on the others.
void TestMemberCensusLayouts::itemLook() {
    QFETCH(QString, id);
    const Layout& l = layouts()[id];
    const auto page = l.make();
    const Members children = directChildren(page.get());
    QCOMPARE(children.size(), l.items.size());

    for (int i = 0; i < l.items.size(); ++i) {
        const Eintrag& it = l.items[i];
        QWidget* w = children[i];
        const char* name = qPrintable(it.name);
        // The font the application gives this widget's class, used as the expected font when the
        // item sets no height.
        const QFont standard = QApplication::font(w);

        QVERIFY2(w->font().bold() == it.isBold, name);
        if (it.fontHeight > 0) {
            QVERIFY2(w->font().pixelSize() == it.fontHeight, name);
        } else {
            QVERIFY2(w->font().pixelSize() == standard.pixelSize(), name);
            QVERIFY2(w->font().pointSizeF() == standard.pointSizeF(), name);
        }

        // The ink must appear as WindowText in all three colour groups, so the text keeps its
        // colour when the window is inactive or the widget is disabled.
        if (it.inkColour.isValid()) {
            for (const auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                QVERIFY2(w->palette().color(g, QPalette::WindowText) == it.inkColour, name);
        } else {
            // WA_SetPalette is set once a palette is assigned to the widget, so an item without
            // ink must carry no palette of its own.
            QVERIFY2(!w->testAttribute(Qt::WA_SetPalette), name);
        }

        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            // Only the horizontal bits are compared; an item that is not right-aligned must be
            // exactly AlignLeft.
            const Qt::Alignment h = layoutAlignmentOf(w) & Qt::AlignHorizontal_Mask;
            QVERIFY2(h == (it.rightAligned ? Qt::AlignRight : Qt::AlignLeft), name);
        }

        if (auto* number = qobject_cast<EditIntSpin*>(w)) {
            QVERIFY2(number->min() == it.min, name);
            QVERIFY2(number->max() == it.max, name);
        }
    }
}

// At the design size each item stands on its design rectangle; when the page grows, the
// items that stretch grow with it and every other item keeps its place and size.
void TestMemberCensusLayouts::placesAndStretching() {
    QFETCH(QString, id);
    const Layout& l = layouts()[id];
    const auto page = l.make();
    // The page must already have its design size before it is shown, and report that size as its
    // size hint.
    QCOMPARE(page->size(), l.design);
    QCOMPARE(page->sizeHint(), l.design);
    QVERIFY(showAtDesignSize(page.get(), l.design));
    const Members children = directChildren(page.get());
    QCOMPARE(children.size(), l.items.size());

    for (int i = 0; i < l.items.size(); ++i)
        QVERIFY2(AtPlace(children[i], l.items[i].place), qPrintable(l.items[i].name));

    // Example: OpenOfficeImportBtn stretches Quer, so {124, 8, 152, 23} must become {124, 8, 352,
    // 23}. Fixed items keep their rectangle, and every item keeps its top left.
    const QSize grown = l.design + QSize(200, 100);
    page->resize(grown);
    QTRY_COMPARE(page->size(), grown);
    // Waits until the layout itself has taken the new geometry, not only the widget, before the
    // children's places are read.
    QTRY_COMPARE(page->layout()->geometry(), QRect(QPoint(0, 0), grown));
    for (int i = 0; i < l.items.size(); ++i) {
        const Eintrag& it = l.items[i];
        const QRect expected(
            it.place.topLeft(),
            it.place.size() + QSize(it.stretches & Quer ? 200 : 0, it.stretches & Hoch ? 100 : 0));
        QVERIFY2(AtPlace(children[i], expected), qPrintable(it.name));
    }
}

// The main window's tab control grows and shrinks with the window, while the page on it keeps
// its own size at the top left of its tab: nothing on it stretches, and where the tab is
// smaller the page scrolls.
void TestMemberCensusLayouts::pageInTheMainWindowKeepsItsSize() {
    WithZelvorMainLayout main;
    // The window must allow a minimum below its 800x600 design, or the later resize to 600x400
    // could not shrink it.
    QVERIFY(main.minimumSize().width() < 800 && main.minimumSize().height() < 600);
    auto* members = new WithMitgliedImportDatenLayout;
    // Add places the page on its tab inside a scroll area, which scrollArea(0) returns below.
    main.tabs->Add(members, "Mitglieder Liste");
    QCOMPARE(main.tabs->widget(0), members);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The page keeps its own design size at its tab's top left, not the tab's size.
    QTRY_COMPARE(members->size(), QSize(792, 548));
    QCOMPARE(members->pos(), QPoint(0, 0));
    const QRect excel = members->ExcelImportBtn->geometry();
    const QRect grid = members->MitgliederListe->geometry();
    QScrollArea* area = main.tabs->scrollArea(0);

    main.resize(1000, 700);
    // 992x672 is the tab's 792x572 design grown by the window's extra 200x100, the same growth
    // placesAndStretching expects for the tabs item.
    QTRY_COMPARE(main.tabs->size(), QSize(992, 672));
    // Lets the scroll area catch up with the tab's new size before the page and the scroll bars
    // are read.
    QApplication::processEvents();
    QCOMPARE(members->size(), QSize(792, 548));
    QCOMPARE(members->ExcelImportBtn->geometry(), excel);
    QCOMPARE(members->MitgliederListe->geometry(), grid);
    // With a viewport taller than the 548-pixel page, nothing is left to scroll vertically.
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    // The drop list above the tabs keeps its design rectangle at any window size.
    QCOMPARE(main.PersDropList->geometry(), QRect(124, 0, 248, 19));

    main.resize(600, 400);
    QTRY_COMPARE(main.tabs->size(), QSize(592, 372));
    QApplication::processEvents();
    QCOMPARE(members->size(), QSize(792, 548));
    QCOMPARE(members->ExcelImportBtn->geometry(), excel);
    const QSize room = area->viewport()->size();
    QCOMPARE(area->horizontalScrollBar()->maximum(), 792 - room.width());
    // Each scroll bar's maximum is the page's extent minus the viewport's, so every part of the
    // 792x548 page can be scrolled into view.
    QCOMPARE(area->verticalScrollBar()->maximum(), 548 - room.height());
}

QTEST_MAIN(TestMemberCensusLayouts)
#include "tst_MemberCensusLayouts.moc"
