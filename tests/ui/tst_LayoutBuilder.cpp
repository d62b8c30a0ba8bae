/*
 * Tests, for the LayoutBuilder, how controls placed at fixed design rectangles behave on the page:
 * anchoring on resize, automatic names, child and focus order, stacking, settings passed through
 * to each control, zoom and ink colours. Most cases build the shared TestPage, a 400 x 300 page
 * with eight items added in a fixed order, and compare geometry, names or order against that
 * order. The AnchorLayout zoom is process-wide state: fontHeightFollowsZoom sets it, and cleanup
 * puts it back to 1.0 after every test so later tests see unscaled sizes. Tests that check real
 * geometry or input show the window and wait until it is exposed or active.
 */
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/Option.h"
#include "ui/StaticText.h"
#include "ui/Switch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using H = AnchorLayout::H;
using V = AnchorLayout::V;

namespace {

// A test page in the style of the program's layouts, 400 x 300.
struct TestPage {
    QWidget page;
    EditString* across = nullptr; // left+right
    Label* caption = nullptr;     // unnamed, left+width
    EditIntSpin* number = nullptr;
    StaticText* tall = nullptr; // top+bottom
    Button* inBox = nullptr;    // lies under the later label box
    DropList* list = nullptr;
    LabelBox* box = nullptr;
    Button* ok = nullptr; // centred

    // Items are numbered by the order of their add calls, from 0 for across to 7 for ok; several
    // tests depend on this order rather than on positions.
    TestPage() {
        LayoutBuilder b(&page, QSize(400, 300));
        across = b.add<EditString>("across", {10, 10, 380, 19}, {.h = H::LeftRight});
        caption = b.add<Label>("", {10, 40, 100, 19}, {.caption = "Name:"});
        number = b.add<EditIntSpin>("number", {120, 40, 64, 19},
                                    {.align = Qt::AlignRight, .min = 0, .max = 1000});
        tall = b.add<StaticText>("tall", {300, 40, 90, 200}, {.v = V::TopBottom});
        inBox = b.add<Button>("inBox", {20, 90, 80, 24}, {.caption = "drücken"});
        list = b.add<DropList>("list", {120, 90, 100, 19});
        // The box is added after inBox and list although its rectangle (10..260, 70..130) encloses
        // both, so it is the later item lying over them.
        box = b.add<LabelBox>("", {10, 70, 250, 60}, {.caption = "Rahmen", .bold = true});
        // Horizontal centring: x 176 plus half of 48 gives 200, the middle of the 400-wide page,
        // and the tests expect this to hold after any resize.
        ok = b.add<Button>("ok", {176, 270, 48, 20}, {.caption = "OK", .h = H::Center});
        // The tests expect applySize to make the design size both the current and the minimum size
        // of the page.
        b.applySize();
    }
    // Listed in add order, the order that the child-order test compares against.
    QList<QWidget*> items() const { return {across, caption, number, tall, inBox, list, box, ok}; }
};

} // namespace

class TestLayoutBuilder : public QObject {
    Q_OBJECT
private slots:
    // Resets the zoom that fontHeightFollowsZoom changes, so that a failing test cannot leave
    // every later page scaled.
    void cleanup() { AnchorLayout::setZoom(1.0); }
    void growingTheWindowMovesOnlyAnchoredItems();
    void namesAndChildOrderFollowItemOrder();
    void focusChainFollowsItemOrder();
    void adoptedControlTakesItsItemPlaceInTheFocusChain();
    void laterItemLiesAbove();
    void clickReachesControlUnderLaterLabelBox();
    void settingsReachTheControl();
    void fontHeightFollowsZoom();
    void inkInEveryPaletteGroup();
    void controlTakenOverByAGridLeavesTheLayout();
    void censusYearDialogLayout();
};

void TestLayoutBuilder::growingTheWindowMovesOnlyAnchoredItems() {
    TestPage p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QCOMPARE(p.page.size(), QSize(400, 300));
    QCOMPARE(p.page.minimumSize(), QSize(400, 300));
    const QRect across = p.across->geometry();
    const QRect caption = p.caption->geometry();
    const QRect tall = p.tall->geometry();
    QCOMPARE(caption, QRect(10, 40, 100, 19));
    QCOMPARE(p.ok->geometry().center().x() - p.page.rect().center().x(), 0);

    // Growing by 200 x 100: across (left+right) must widen from 380 to 580 and tall (top+bottom)
    // must grow from 200 to 300, while their top-left corners and every unanchored item stay put.
    p.page.resize(600, 400);
    QTRY_COMPARE(p.page.size(), QSize(600, 400));
    QTRY_COMPARE(p.across->width(), across.width() + 200);
    QCOMPARE(p.across->pos(), across.topLeft());
    QCOMPARE(p.caption->geometry(), caption);
    QCOMPARE(p.tall->height(), tall.height() + 100);
    QCOMPARE(p.tall->pos(), tall.topLeft());
    QCOMPARE(p.ok->geometry().center().x() - p.page.rect().center().x(), 0);
    QCOMPARE(p.ok->size(), QSize(48, 20));
    QCOMPARE(p.ok->y(), 270);
}

void TestLayoutBuilder::namesAndChildOrderFollowItemOrder() {
    TestPage p;
    // An item added with an empty name gets "dv___" followed by its item index: caption is item 1
    // and box is item 6.
    QCOMPARE(p.caption->objectName(), QString("dv___1"));
    QCOMPARE(p.box->objectName(), QString("dv___6"));
    QCOMPARE(p.number->objectName(), QString("number"));
    // The page must hold no other direct child widgets, and its child order must equal the add
    // order; the plain loop repeats the check on the raw children() list.
    QCOMPARE(p.page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly), p.items());
    QList<QWidget*> children;
    for (QObject* o : p.page.children())
        if (o->isWidgetType())
            children << static_cast<QWidget*>(o);
    QCOMPARE(children, p.items());
    QCOMPARE(p.page.findChild<Label*>("dv___1"), p.caption);
}

// The item (a direct child of the page) a focus-chain widget belongs to.
static QWidget* itemOf(QWidget* page, QWidget* w) {
    // Walks up from a focus widget until its parent is the page; gives null if the widget is not
    // below the page at all.
    while (w && w->parentWidget() != page)
        w = w->parentWidget();
    return w;
}

static QList<QWidget*> focusOrder(QWidget* page) {
    QList<QWidget*> order;
    // The focus chain is circular, so the walk ends once it comes back to the page.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget* item = itemOf(page, w);
        // An item made of several focusable widgets shows up more than once in the chain; only its
        // first appearance counts.
        if (item && (order.isEmpty() || order.last() != item) && !order.contains(item))
            order << item;
    }
    return order;
}

void TestLayoutBuilder::focusChainFollowsItemOrder() {
    TestPage p;
    // caption, tall and box are expected to take no focus, so they are absent; inBox comes before
    // list in item order even though box is added after both.
    const QList<QWidget*> expected{p.across, p.number, p.inBox, p.list, p.ok};
    QCOMPARE(focusOrder(&p.page), expected);

    // Tab walks the same way.
    p.page.show();
    // Key clicks only move focus in an active window, so the page is activated before Tab is sent.
    QApplication::setActiveWindow(&p.page);
    QVERIFY(QTest::qWaitForWindowActive(&p.page));
    p.across->setFocus();
    QTRY_VERIFY(p.across->hasFocus());
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget currently has focus, the same way a user's Tab would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(itemOf(&p.page, QApplication::focusWidget()), expected[i]);
    }
}

void TestLayoutBuilder::adoptedControlTakesItsItemPlaceInTheFocusChain() {
    QWidget page;
    // As a child created before the builder, early would otherwise be first in both child order
    // and focus chain.
    auto* early = new EditString(&page); // built before the items that precede it
    LayoutBuilder b(&page, QSize(200, 100));
    auto* first = b.add<EditString>("first", {0, 0, 50, 19});
    auto* second = b.add<EditString>("second", {0, 20, 50, 19});
    // adopt must rename early and move it to third place in child order and in the focus chain,
    // between second and fourth.
    b.adopt(early, "third", {0, 40, 50, 19});
    auto* fourth = b.add<DropDate>("fourth", {0, 60, 80, 19});
    QCOMPARE(early->objectName(), QString("third"));
    const QList<QWidget*> items{first, second, early, fourth};
    QCOMPARE(focusOrder(&page), items);
    QCOMPARE(page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly), items);
}

void TestLayoutBuilder::laterItemLiesAbove() {
    QWidget page;
    LayoutBuilder b(&page, QSize(200, 100));
    auto* under = b.add<StaticText>("under", {10, 10, 100, 40}, {.caption = "unten"});
    auto* over = b.add<StaticText>("over", {50, 20, 100, 40}, {.caption = "oben"});
    page.resize(200, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The two rectangles overlap on x 50..110 and y 20..50: (20,15) lies only in under, while
    // (60,30) lies in both and must hit over, the later item.
    QCOMPARE(page.childAt(20, 15), under);
    QCOMPARE(page.childAt(60, 30), over);
}

void TestLayoutBuilder::clickReachesControlUnderLaterLabelBox() {
    TestPage p;
    // For comparison: a plain group box laid over a button swallows the click.
    auto* plainButton = new Button(&p.page);
    plainButton->setGeometry(280, 250, 80, 20);
    auto* plainBox = new QGroupBox("plain", &p.page);
    plainBox->setGeometry(270, 240, 100, 40);

    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QSignalSpy clicked(p.inBox, &Button::action);
    QSignalSpy plainClicked(plainButton, &Button::action);
    const QPoint inButton = p.inBox->geometry().center();
    // inButton is (60,102), inside box's 10..260 by 70..130 area; childAt must still return inBox,
    // so the LabelBox must not take the hit.
    QVERIFY(p.box->geometry().contains(inButton));
    QCOMPARE(p.page.childAt(inButton), p.inBox);

    QWindow* window = p.page.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, inButton);
    QTRY_COMPARE(clicked.count(), 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, plainButton->geometry().center());
    // A negative check needs some time for a click that might still be delivered before the count
    // is read.
    QTest::qWait(50);
    QCOMPARE(plainClicked.count(), 0);
}

void TestLayoutBuilder::settingsReachTheControl() {
    TestPage p;
    QCOMPARE(p.caption->text(), QString("Name:"));
    QCOMPARE(p.inBox->text(), QString("drücken"));
    QCOMPARE(p.box->title(), QString("Rahmen"));
    QVERIFY(p.box->font().bold());
    QVERIFY(!p.caption->font().bold());
    QCOMPARE(p.number->min(), 0);
    QCOMPARE(p.number->max(), 1000);
    QCOMPARE(p.number->alignment(), Qt::Alignment(Qt::AlignRight));

    QWidget page;
    LayoutBuilder b(&page, QSize(300, 200));
    // A right alignment given to a Label is expected to come back combined with vertical centring.
    auto* right = b.add<Label>("right", {0, 0, 50, 19}, {.caption = "0", .align = Qt::AlignRight});
    auto* date = b.add<DropDate>("date", {0, 20, 80, 19},
                                 {.min = QDate(1890, 1, 1), .max = QDate(2009, 12, 31)});
    auto* amount =
        b.add<EditDouble>("amount", {0, 40, 50, 19}, {.min = 0.0, .max = 99.5, .readOnly = true});
    auto* plz = b.add<EditString>("plz", {0, 60, 50, 19}, {.maxChars = 5});
    auto* pw = b.add<EditString>("pw", {0, 80, 50, 19}, {.password = true});
    // The caption's lines become separate case buttons: "ja\nnein" gives two, with "nein" at index
    // 1.
    auto* sw = b.add<Switch>("sw", {0, 100, 80, 20}, {.caption = "ja\nnein"});
    auto* opt = b.add<Option>("opt", {0, 120, 200, 16}, {.caption = "korrekt", .italic = true});
    QCOMPARE(right->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(date->min(), QDate(1890, 1, 1));
    QCOMPARE(date->max(), QDate(2009, 12, 31));
    QCOMPARE(amount->max(), 99.5);
    QVERIFY(amount->isReadOnly());
    QCOMPARE(plz->maxLength(), 5);
    QCOMPARE(pw->echoMode(), QLineEdit::Password);
    QCOMPARE(sw->GetCount(), 2);
    QCOMPARE(sw->caseButton(1)->text(), QString("nein"));
    QCOMPARE(opt->text(), QString("korrekt"));
    QVERIFY(opt->font().italic());
    // Counts only the seven items of this builder; the TestPage builder above is a separate one.
    QCOMPARE(b.itemCount(), 7);
}

void TestLayoutBuilder::fontHeightFollowsZoom() {
    QWidget page;
    {
        LayoutBuilder b(&page, QSize(300, 200));
        auto* t = b.add<StaticText>("t", {0, 0, 100, 30}, {.bold = true, .fontHeight = 17});
        QCOMPARE(t->font().pixelSize(), 17);
        QVERIFY(t->font().bold());
    }
    // With zoom 2, fontHeight 12 becomes pixel size 24, design size 300 x 200 becomes 600 x 400,
    // and rectangle (4,6,100,30) becomes (8,12,200,60).
    AnchorLayout::setZoom(2.0);
    QWidget zoomed;
    LayoutBuilder b(&zoomed, QSize(300, 200));
    auto* t = b.add<StaticText>("t", {4, 6, 100, 30}, {.fontHeight = 12});
    QCOMPARE(t->font().pixelSize(), 24);
    QCOMPARE(b.size(), QSize(600, 400));
    b.applySize();
    zoomed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoomed));
    QCOMPARE(t->geometry(), QRect(8, 12, 200, 60));
}

void TestLayoutBuilder::inkInEveryPaletteGroup() {
    QWidget page;
    LayoutBuilder b(&page, QSize(300, 200));
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Each control type takes its ink in its own palette role: WindowText for the label,
    // ButtonText for the button, Text for the edit, in the active, inactive and disabled groups
    // alike.
    auto* label = b.add<Label>("label", {0, 0, 100, 19}, {.ink = red});
    auto* button = b.add<Button>("button", {0, 20, 100, 19}, {.caption = "x", .ink = blue});
    auto* edit = b.add<EditString>("edit", {0, 40, 100, 19}, {.ink = blue});
    for (const QPalette::ColorGroup g :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(label->palette().color(g, QPalette::WindowText), red);
        QCOMPARE(button->palette().color(g, QPalette::ButtonText), blue);
        QCOMPARE(edit->palette().color(g, QPalette::Text), blue);
    }
    // Once disabled, the label reads from the Disabled group, where the ink must still be red.
    label->setEnabled(false);
    QCOMPARE(label->palette().color(label->palette().currentColorGroup(), QPalette::WindowText),
             red);
}

// A grid takes a page's control in as its cell editor: the page no longer places it.
void TestLayoutBuilder::controlTakenOverByAGridLeavesTheLayout() {
    TestPage p;
    QWidget grid(&p.page);
    // The grid widget is a child of the page but was not added by the builder, so the layout still
    // counts exactly the eight items.
    QCOMPARE(p.page.layout()->count(), 8);
    // Moving number to another parent must take it out of the page's layout as well: eight items
    // become seven.
    p.number->setParent(&grid);
    QCOMPARE(p.page.layout()->count(), 7);
    p.number->setGeometry(1, 2, 30, 15);
    p.page.resize(600, 400);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    // across still follows the resize (380 + 200 = 580), while number keeps the geometry its new
    // parent gave it.
    QTRY_COMPARE(p.across->width(), 580);
    QCOMPARE(p.number->geometry(), QRect(1, 2, 30, 15));
}

// The census-year dialog: a caption stretching across, a field stretching down.
void TestLayoutBuilder::censusYearDialogLayout() {
    QWidget dlg;
    LayoutBuilder b(&dlg, QSize(236, 68));
    auto* caption = b.add<Label>("", {12, 8, 124, 19},
                                 {.caption = "Aktuelles Erfassungsjahr:", .h = H::LeftRight});
    auto* year =
        b.add<Label>("EJahrLabel", {136, 8, 84, 19}, {.bold = true, .ink = QColor(0, 0, 255)});
    auto* input =
        b.add<EditIntSpin>("EJahrInput", {12, 32, 124, 19}, {.v = V::TopBottom, .min = 2009});
    auto* set = b.add<Button>("EJahrSetzen", {136, 32, 84, 20}, {.caption = "Setzen"});
    b.applySize();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(caption->objectName(), QString("dv___0"));
    QCOMPARE(input->geometry(), QRect(12, 32, 124, 19));
    // Grows the 236 x 68 dialog by 100 x 30: input (top+bottom) grows from 19 to 49 in height,
    // caption (left+right) from 124 to 224 in width, and year and set keep their rectangles.
    dlg.resize(336, 98);
    QTRY_COMPARE(input->height(), 49);
    QCOMPARE(caption->width(), 224);
    QCOMPARE(year->geometry(), QRect(136, 8, 84, 19));
    QCOMPARE(set->geometry(), QRect(136, 32, 84, 20));
    QCOMPARE(input->min(), 2009);
}

QTEST_MAIN(TestLayoutBuilder)
#include "tst_LayoutBuilder.moc"
