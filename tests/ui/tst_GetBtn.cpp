/*
 * Checks GetBtn, a button that shows a value rather than its label. The pixel tests paint it into
 * a 104 × 20 image and check three things: the grey box at the right, the dots inside the box, and
 * the red value text to its left. The other tests check that setting the value emits no button
 * signals, that "value" is the property EditGrid reads and writes, and that as a grid column
 * editor the button shows, changes, discards and commits the row's value.
 */
#include "ui/AnchorLayout.h"
#include "ui/EditGrid.h"
#include "ui/GetBtn.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

class TestGetBtn : public QObject {
    Q_OBJECT
private slots:
    // A zoom of 1.0 keeps the painting at the pixel positions the data rows name.
    void initTestCase() { AnchorLayout::setZoom(1.0); }
    void paintsBoxAndFrame_data();
    void paintsBoxAndFrame();
    void dotsStartInsideTheBox();
    void valueTextIsRedAndCoveredByTheBox_data();
    void valueTextIsRedAndCoveredByTheBox();
    void setDataPressesNothing();
    void valueIsTheUserProperty();
    void editsAGridColumn();

private:
    // Grabs an unshown button off screen. Converting to RGB32 drops alpha, so pixels compare
    // directly with opaque QColors.
    static QImage paint(const QVariant& value, QSize size = QSize(104, 20)) {
        GetBtn btn;
        btn.setText("ändern...");
        btn.resize(size);
        btn.SetData(value);
        return btn.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Loose thresholds accept the anti-aliased edges of red text and dark dots, not just one exact
    // colour.
    static bool isRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120; }
    static bool isDark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }
};

void TestGetBtn::paintsBoxAndFrame_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    const QColor white(255, 255, 255), grey(128, 128, 128), light(192, 192, 192);
    // Box 104 wide: grey frame from x = 74 to 102, y = 1 to 18, two pixels wide; light grey
    // inside from x = 76 to 100, y = 3 to 16; white above, below and to the right.
    QTest::newRow("frame top left") << 74 << 1 << grey;
    QTest::newRow("frame inner top left") << 75 << 2 << grey;
    QTest::newRow("frame bottom right") << 102 << 18 << grey;
    QTest::newRow("frame inner bottom right") << 101 << 17 << grey;
    QTest::newRow("frame left middle") << 74 << 10 << grey;
    QTest::newRow("fill top left") << 76 << 3 << light;
    QTest::newRow("fill bottom right") << 100 << 16 << light;
    QTest::newRow("fill left of dots") << 80 << 12 << light;
    QTest::newRow("white above frame") << 80 << 0 << white;
    QTest::newRow("white below frame") << 80 << 19 << white;
    QTest::newRow("white right of frame") << 103 << 10 << white;
    QTest::newRow("white left of frame") << 73 << 10 << white;
    QTest::newRow("white under value") << 40 << 18 << white;
}

void TestGetBtn::paintsBoxAndFrame() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    const QImage image = paint(QVariant());
    QCOMPARE(image.size(), QSize(104, 20));
    QCOMPARE(QColor(image.pixel(x, y)), colour);
}

void TestGetBtn::dotsStartInsideTheBox() {
    const QImage image = paint(QVariant());
    int firstDark = -1;
    // Scans columns from left to right over the light fill. The break and the outer loop's
    // firstDark test stop at the first column that holds a dark pixel, or leave -1 if no column
    // does.
    for (int x = 76; x <= 100 && firstDark < 0; ++x)
        for (int y = 3; y <= 16; ++y)
            if (isDark(image.pixel(x, y))) {
                firstDark = x;
                break;
            }
    // The dots must begin 8 to 11 pixels inside the fill's left edge at x = 76. A result of -1
    // fails here.
    QVERIFY2(firstDark >= 84, qPrintable(QString::number(firstDark)));
    QVERIFY2(firstDark <= 87, qPrintable(QString::number(firstDark)));
}

// A null or empty value draws no text. A non-empty value draws red text, even one much wider than
// the 74 pixels left of the box.
void TestGetBtn::valueTextIsRedAndCoveredByTheBox_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("redText");
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("empty") << QVariant(QString("")) << false;
    QTest::newRow("departments") << QVariant(QString("Fußball;")) << true;
    QTest::newRow("long") << QVariant(
                                 QString("Fußball; Tennis; Turnen; Schwimmen; Leichtathletik;"))
                          << true;
}

void TestGetBtn::valueTextIsRedAndCoveredByTheBox() {
    QFETCH(QVariant, value);
    QFETCH(bool, redText);
    const QImage image = paint(value);
    bool redLeft = false;
    bool redInBox = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y))) {
                // Red left of x = 74 counts as value text. Red inside the frame's rectangle would
                // mean the text was drawn over the box. Red right of the box, or above or below
                // it, is ignored.
                if (x < 74)
                    redLeft = true;
                else if (x <= 102 && y >= 1 && y <= 18)
                    redInBox = true; // the box covers the text's end
            }
    QCOMPARE(redLeft, redText);
    QVERIFY(!redInBox);
    // The label "ändern..." is never drawn: without a value only white shows left of the box.
    if (!redText)
        for (int x = 0; x < 74; ++x)
            for (int y = 0; y < 20; ++y)
                QCOMPARE(QColor(image.pixel(x, y)), QColor(255, 255, 255));
}

// Neither SetData nor a write to the "value" property may emit clicked, pressed or toggled. The
// later setProperty replaces the first value.
void TestGetBtn::setDataPressesNothing() {
    GetBtn btn;
    QSignalSpy clicked(&btn, &QAbstractButton::clicked);
    QSignalSpy pressed(&btn, &QAbstractButton::pressed);
    QSignalSpy toggled(&btn, &QAbstractButton::toggled);
    btn.SetData("Fußball;");
    btn.setProperty("value", QString("Tennis;"));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(btn.GetData(), QVariant(QString("Tennis;")));
    // mouseClick aims at the widget's centre by default, so a known size keeps that point on the
    // button.
    btn.resize(104, 20);
    QTest::mouseClick(&btn, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1); // the user's press runs the action
}

void TestGetBtn::valueIsTheUserProperty() {
    GetBtn btn;
    QVERIFY(btn.GetData().isNull()); // Null after construction
    QCOMPARE(QString(btn.metaObject()->userProperty().name()), QString("value"));
    // The value written by WriteEditor appears in GetData. A null value written back reads as
    // invalid.
    EditGrid::WriteEditor(&btn, QVariant(QString("Turnen;")));
    QCOMPARE(btn.GetData(), QVariant(QString("Turnen;")));
    EditGrid::WriteEditor(&btn, QVariant());
    QVERIFY(!EditGrid::ReadEditor(&btn).isValid());
}

void TestGetBtn::editsAGridColumn() {
    // Like the member list: the button edits the department column; pressing it lets the
    // page's handler put a new value into the row, which the button then shows.
    QWidget page;
    page.resize(400, 200);
    auto* grid = new EditGrid(&page);
    grid->setGeometry(0, 0, 400, 200);
    auto* btn = new GetBtn(&page);
    btn->setText("ändern...");
    grid->AddIndex();
    grid->AddColumn("NachName", "Nachname", 150);
    // Edit makes the button the editor of the department column. Add supplies the index first,
    // then one value per column.
    grid->AddColumn("Abteilungen", "Abteilungen", 250).Edit(btn);
    grid->SetOptions(EditGrid::AllOptions);
    grid->Add({1, "Muster", "Fußball;"});
    QStringList updates;
    // Runs when an edit is committed. Reading Get at that moment shows the value the row receives.
    grid->WhenUpdateRow = [&] { updates << grid->Get("Abteilungen").toString(); };
    QObject::connect(btn, &QAbstractButton::clicked, grid,
                     [&] { grid->Set("Abteilungen", "Fußball; Tennis;"); });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    grid->SetCursor(0);

    // In the first round the edit is cancelled. The handler's Set changes what the button shows,
    // but DoCancel leaves row 0 unchanged and does not call WhenUpdateRow.
    QVERIFY(grid->DoEdit());
    QVERIFY(btn->isVisible());
    QCOMPARE(btn->GetData(), QVariant("Fußball;"));
    QTest::mouseClick(btn, Qt::LeftButton);
    QCOMPARE(btn->GetData(), QVariant("Fußball; Tennis;"));
    QVERIFY(grid->DoCancel());
    QCOMPARE(grid->Get(0, "Abteilungen"), QVariant("Fußball;"));
    QVERIFY(updates.isEmpty());

    // In the second round the edit is accepted. WhenUpdateRow runs once with the new value, the
    // row keeps it, and the editor is hidden.
    QVERIFY(grid->DoEdit());
    QTest::mouseClick(btn, Qt::LeftButton);
    QVERIFY(grid->DoAccept());
    QCOMPARE(updates, QStringList{"Fußball; Tennis;"});
    QCOMPARE(grid->Get(0, "Abteilungen"), QVariant("Fußball; Tennis;"));
    QVERIFY(!btn->isVisible());
}

QTEST_MAIN(TestGetBtn)
#include "tst_GetBtn.moc"
