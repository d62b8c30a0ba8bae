/*
 * Checks that the shared DispAusr display paints the AusrufeSmall image centred in a cell when the
 * value is Null or an empty text, and paints nothing otherwise, both when called directly and
 * inside an EditGrid column. Reference images are built in memory: paintCell renders a value
 * through the shared instance, signCell draws the image centred on white, whiteCell is a blank
 * cell, and pixel-exact comparisons decide each case.
 */
#include "ui/DispAusr.h"
#include "ui/EditGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

class TestDispAusr : public QObject {
    Q_OBJECT
private slots:
    void signOnlyForNullOrEmpty_data();
    void signOnlyForNullOrEmpty();
    void oneSharedInstance();
    void gridColumnShowsTheSign();

private:
    // Renders one cell through DispAusr::Instance() onto an opaque white RGB32 image. Base is
    // forced to white so an unpainted background matches whiteCell pixel for pixel. Right
    // alignment is set so that a display honouring alignment would not land on the centred
    // reference.
    static QImage paintCell(const QVariant& value, QSize size = QSize(80, 24)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        option.state = QStyle::State_Enabled;
        option.palette = QApplication::palette();
        option.palette.setColor(QPalette::Base, Qt::white);
        option.font = QApplication::font();
        option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        DispAusr::Instance().Paint(p, option, value);
        return image;
    }
    // The sign centred on a white cell, as expected.
    static QImage signCell(QSize size = QSize(80, 24)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        const QImage sign = DispAusr::AusrufeSmall();
        // Integer halving centres the sign: for the default 80x24 cell and the 16x16 image it is
        // drawn at (32, 4).
        p.drawImage(QPoint((size.width() - sign.width()) / 2, (size.height() - sign.height()) / 2),
                    sign);
        return image;
    }
    static QImage whiteCell(QSize size = QSize(80, 24)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
};

void TestDispAusr::signOnlyForNullOrEmpty_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("sign");
    // Only Null and the empty text expect the sign; 0, 1 as number or as text, and a word all
    // expect a blank cell, so emptiness decides, not a falsy or numeric value.
    QTest::newRow("null") << QVariant() << true;
    QTest::newRow("empty text") << QVariant(QString("")) << true;
    QTest::newRow("one as number") << QVariant(1) << false;
    QTest::newRow("one as text") << QVariant(QString("1")) << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("word") << QVariant(QString("Gesamt")) << false;
}

void TestDispAusr::signOnlyForNullOrEmpty() {
    QFETCH(QVariant, value);
    QFETCH(bool, sign);
    const QImage cell = paintCell(value);
    // Exactly the centred sign, or nothing at all: never the value's text.
    QCOMPARE(cell, sign ? signCell() : whiteCell());
    // Guards the test itself: were the sign image blank, both expectations would be the same image
    // and every row would pass.
    QVERIFY(signCell() != whiteCell());
    // The shared instance carries nothing from one cell to the next.
    QCOMPARE(paintCell(QVariant(1)), whiteCell());
}

void TestDispAusr::oneSharedInstance() {
    // Equal addresses show that Instance() hands out one object on every call.
    QCOMPARE(&DispAusr::Instance(), &DispAusr::Instance());
    QCOMPARE(DispAusr::AusrufeSmall().size(), QSize(16, 16));
}

void TestDispAusr::gridColumnShowsTheSign() {
    EditGrid grid;
    grid.AddIndex();
    grid.AddColumn("jahrgang", "Jahrgang").AlignRight();
    // The display sits in column 2, after the index and "jahrgang"; row 0 holds the empty text,
    // row 1 the number 1.
    grid.AddColumn("Bemerkung", "Bemerkung").SetDisplay(DispAusr::Instance());
    grid.Add({1, 1990, QString("")});
    grid.Add({2, 1991, 1});
    grid.resize(300, 150);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.GetView();
    // The grab is converted to RGB32 so that pixel() values compare directly.
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage sign = DispAusr::AusrufeSmall().convertToFormat(QImage::Format_RGB32);
    // Counts the pixels of the whole cell rectangle that differ from the pixel just inside its
    // top-left corner, which is taken as the background.
    auto centrePixelDiffers = [&](int row) {
        const QRect r = view->visualRect(grid.GetView()->model()->index(row, 2));
        int differing = 0;
        const QRgb background = shot.pixel(r.left() + 1, r.top() + 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.pixel(x, y) != background)
                    ++differing;
        return differing;
    };
    // More than 20 differing pixels is taken as the sign drawn; a plain background yields 0.
    QVERIFY(centrePixelDiffers(0) > 20); // the sign
    QCOMPARE(centrePixelDiffers(1), 0);  // no sign, no "1"
}

QTEST_MAIN(TestDispAusr)
#include "tst_DispAusr.moc"
