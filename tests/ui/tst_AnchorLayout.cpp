/*
 * Checks how AnchorLayout places a child given in a 400 x 300 design: its horizontal and vertical
 * anchors decide which margins, sizes or centre offsets are kept when the page takes another size.
 * Every position and size is scaled by the global zoom. The zoom is also checked against the size
 * hint, unit scaling, the refusal of a zero zoom and the zoom taken from a font's size.
 */
#include "ui/AnchorLayout.h"

#include <QFont>
#include <QTest>
#include <QWidget>

using H = AnchorLayout::H;
using V = AnchorLayout::V;

class TestAnchorLayout : public QObject {
    Q_OBJECT
private slots:
    // The zoom is global to AnchorLayout, so each test sets it back; otherwise a later row or test
    // would start at the last row's zoom.
    void cleanup() { AnchorLayout::setZoom(1.0); }
    void placesByAnchoring_data();
    void placesByAnchoring();
    void zoomScalesUnitsAndSize();
    void zoomFromFontFollowsTheFont();
};

// The anchor enums must be registered as metatypes before they can serve as QTest data columns.
Q_DECLARE_METATYPE(AnchorLayout::H)
Q_DECLARE_METATYPE(AnchorLayout::V)

void TestAnchorLayout::placesByAnchoring_data() {
    QTest::addColumn<QRect>("design");
    QTest::addColumn<AnchorLayout::H>("h");
    QTest::addColumn<AnchorLayout::V>("v");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("actual");
    QTest::addColumn<QRect>("expected");

    // Design size 400 x 300 throughout.
    const QSize grown(600, 400);
    QTest::newRow("left+width keeps place and size")
        << QRect(10, 20, 100, 19) << H::LeftWidth << V::TopHeight << 1.0 << grown
        << QRect(10, 20, 100, 19);
    // The right margin in the design is 400 - 10 - 380 = 10, so at width 600 the child is 600 - 10
    // - 10 = 580 wide.
    QTest::newRow("left+right grows with the width")
        << QRect(10, 20, 380, 19) << H::LeftRight << V::TopHeight << 1.0 << grown
        << QRect(10, 20, 580, 19);
    QTest::newRow("top+bottom grows with the height")
        << QRect(10, 20, 100, 200) << H::LeftWidth << V::TopBottom << 1.0 << grown
        << QRect(10, 20, 100, 300);
    // The kept margins need 20 of the 15 pixels, which gives a width of -5; this is clamped to 0.
    QTest::newRow("left+right shrinks, never below zero")
        << QRect(10, 20, 380, 19) << H::LeftRight << V::TopHeight << 1.0 << QSize(15, 300)
        << QRect(10, 20, 0, 19);
    // The design centre is 176 + 24 = 200, the middle of 400; at width 600 the middle is 300, so x
    // = 300 - 24 = 276.
    QTest::newRow("centred stays centred") << QRect(176, 270, 48, 20) << H::Center << V::TopHeight
                                           << 1.0 << grown << QRect(276, 270, 48, 20);
    // The centre 40 + 30 = 70 lies 130 left of 200; at width 600 it lies 130 left of 300, at 170,
    // so x = 170 - 30 = 140.
    QTest::newRow("centred off-centre keeps its offset")
        << QRect(40, 270, 60, 20) << H::Center << V::TopHeight << 1.0 << grown
        << QRect(140, 270, 60, 20);
    // The centre 140 + 10 = 150 is the middle of 300; at height 400 it moves to 200, so y = 190.
    QTest::newRow("centred vertically") << QRect(10, 140, 60, 20) << H::LeftWidth << V::Center
                                        << 1.0 << grown << QRect(10, 190, 60, 20);
    // Left 10, top 20 and height 20 become 15, 30 and 30; the right margin of 10 becomes 15, so
    // the width is 700 - 30 = 670.
    QTest::newRow("zoom 1.5, margins scaled")
        << QRect(10, 20, 380, 20) << H::LeftRight << V::TopHeight << 1.5 << QSize(700, 450)
        << QRect(15, 30, 700 - 15 - 15, 30);
    // At zoom 2 the design is 800 x 600 and the child 96 x 40, centred at 400, so x = 352; the top
    // of 270 becomes 540.
    QTest::newRow("zoom 2, centred") << QRect(176, 270, 48, 20) << H::Center << V::TopHeight << 2.0
                                     << QSize(800, 600) << QRect(352, 540, 96, 40);
}

void TestAnchorLayout::placesByAnchoring() {
    QFETCH(QRect, design);
    QFETCH(AnchorLayout::H, h);
    QFETCH(AnchorLayout::V, v);
    QFETCH(double, zoom);
    QFETCH(QSize, actual);
    QFETCH(QRect, expected);

    AnchorLayout::setZoom(zoom);
    QWidget page;
    auto* layout = new AnchorLayout(&page, QSize(400, 300));
    auto* child = new QWidget(&page);
    layout->addAnchored(child, design, h, v);
    layout->setGeometry(QRect(QPoint(0, 0), actual));
    QCOMPARE(child->geometry(), expected);
}

void TestAnchorLayout::zoomScalesUnitsAndSize() {
    AnchorLayout::setZoom(1.25);
    QWidget page;
    auto* layout = new AnchorLayout(&page, QSize(400, 300));
    // 400 x 300 times 1.25 gives 500 x 375, and 19 times 1.25 = 23.75 rounds to 24.
    QCOMPARE(layout->sizeHint(), QSize(500, 375));
    QCOMPARE(AnchorLayout::scaled(19), 24);
    AnchorLayout::setZoom(0); // refused: back to 1
    QCOMPARE(AnchorLayout::zoom(), 1.0);
}

void TestAnchorLayout::zoomFromFontFollowsTheFont() {
    QFont small = QApplication::font();
    small.setPixelSize(10);
    QFont big = small;
    big.setPixelSize(20);
    const double zs = AnchorLayout::zoomFromFont(small);
    const double zb = AnchorLayout::zoomFromFont(big);
    QVERIFY(zs > 0);
    // Doubling the pixel size must raise the zoom by more than 1.6 times; the margin allows for
    // font metrics that do not scale exactly.
    QVERIFY2(zb > 1.6 * zs, qPrintable(QString("%1 %2").arg(zs).arg(zb)));
    // Without an argument, the zoom comes from the application font.
    QCOMPARE(AnchorLayout::zoomFromFont(), AnchorLayout::zoomFromFont(QApplication::font()));
}

QTEST_MAIN(TestAnchorLayout)
#include "tst_AnchorLayout.moc"
