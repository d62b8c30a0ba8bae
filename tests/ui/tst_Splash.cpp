/*
 * Tests the splash window: its size, centring, frame and painted pixels, where its six child
 * widgets sit, the status line's text and fonts, SetStatus with its static observer, and the
 * shared instance reached through GetSplash, ShowSplash and CloseSplash. The shared-instance tests
 * expect GetSplash to return one object throughout, so the last test closes it first to start
 * hidden whatever ran before, and removes its event filters before closing.
 */
#include "support/Sanitized.h"
#include "ui/EventPump.h"
#include "ui/Images.h"
#include "ui/Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void windowHasItsSizePlaceAndLook();
    void childrenArePlacedAsDesigned_data();
    void childrenArePlacedAsDesigned();
    void statusLineStartsWithTheMemoryUse();
    void setStatusChangesTheLineAndTellsTheObserver();
    void sharedSplashOpensAndClosesHarmlessly();
    void splashIsDrawnBeforeTheWorkAndDuringTheWait();
};

namespace {
// qobject_cast yields null when the child at that index is not a QLabel, so the tests use this
// only for indices 1, 2 and 5, the text labels.
QLabel* label(Splash& s, int index) {
    return qobject_cast<QLabel*>(s.SplashCtrls().at(index));
}
} // namespace

void TestSplash::windowHasItsSizePlaceAndLook() {
    Splash splash;
    QCOMPARE(splash.size(), QSize(170, 169));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash.testAttribute(Qt::WA_ShowWithoutActivating));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of slack per axis allows for integer halving when the work area and the window
    // differ by an odd number of pixels.
    QVERIFY(qAbs(splash.geometry().center().x() - work.center().x()) <= 1);
    QVERIFY(qAbs(splash.geometry().center().y() - work.center().y()) <= 1);

    // Painted headless: border, white background, the picture, the dividing line.
    const QImage shot = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(170, 169));
    const QRgb border = shot.pixel(0, 0);
    QVERIFY(border != qRgb(255, 255, 255));
    // (169, 168) is the last pixel of the 170 by 169 grab, so the frame must run round the
    // bottom-right corner too.
    QCOMPARE(shot.pixel(169, 168), border);
    // Places inside the one-pixel frame are shifted by one in the grab, so row 67 of the interior
    // is row 68 here.
    QCOMPARE(shot.pixel(1 + 3, 1 + 160), qRgb(255, 255, 255)); // bottom-left corner inside
    QCOMPARE(shot.pixel(1 + 2, 1 + 67), qRgb(0, 0, 128));      // dividing line, left end
    QCOMPARE(shot.pixel(1 + 165, 1 + 67), qRgb(0, 0, 128));    // and right end
    // The line spans interior x 2 to 165 (width 164), so x 166 is background again.
    QCOMPARE(shot.pixel(1 + 166, 1 + 67), qRgb(255, 255, 255));

    // The picture lies at (10, 10) inside the frame, above the background.
    const QImage logo = Images::logo();
    // Takes the first fully opaque logo pixel, because a translucent one would blend with the
    // white background and no longer equal the logo's own value.
    QPoint opaque(-1, -1);
    for (int y = 0; y < logo.height() && opaque.x() < 0; ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qAlpha(logo.pixel(x, y)) == 255) {
                opaque = QPoint(x, y);
                break;
            }
    QVERIFY(opaque.x() >= 0);
    // Interior (10, 10) plus the frame gives offset 11; alpha is forced to 0xff because the grab
    // was converted to RGB32.
    QCOMPARE(shot.pixel(opaque + QPoint(11, 11)), logo.pixel(opaque) | 0xff000000);
}

void TestSplash::childrenArePlacedAsDesigned_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place"); // inside the one-pixel frame
    QTest::newRow("picture") << 0 << QRect(10, 10, 138, 57);
    QTest::newRow("title") << 1 << QRect(20, 75, 137, 25);
    // The inner height 167, less a 20-pixel bottom margin and the 12-pixel label height, puts the
    // status line at y 135.
    QTest::newRow("status") << 2 << QRect(20, 167 - 20 - 12, 137, 12);
    QTest::newRow("background") << 3 << QRect(0, 0, 168, 167);
    QTest::newRow("line") << 4 << QRect(2, 67, 164, 1);
    // 167 - 40 - 12 gives y 115, so the caption sits 20 pixels above the status line.
    QTest::newRow("caption") << 5 << QRect(20, 167 - 40 - 12, 137, 12);
}

void TestSplash::childrenArePlacedAsDesigned() {
    QFETCH(int, index);
    QFETCH(QRect, place);
    Splash splash;
    QCOMPARE(splash.SplashCtrls().size(), 6);
    QWidget* child = splash.SplashCtrls().at(index);
    // mapTo gives the child's top-left in splash coordinates; subtracting (1, 1) moves it into the
    // frame's interior, where the table's places are measured.
    QCOMPARE(QRect(child->mapTo(&splash, QPoint(0, 0)) - QPoint(1, 1), child->size()), place);
}

void TestSplash::statusLineStartsWithTheMemoryUse() {
    Splash splash;
    const QString line = splash.status();
    const QRegularExpressionMatch m = QRegularExpression("^Speichernutzung (\\d+) KB$").match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    // AddressSanitizer keeps a heap of its own, which the C library's figures do not count.
    if (!ZELVOR_SANITIZED)
        QVERIFY(m.captured(1).toLongLong() > 0);
    QCOMPARE(label(splash, 2)->text(), line);

    QCOMPARE(label(splash, 1)->text(), QString("Zelvor v. 4.01"));
    QCOMPARE(label(splash, 1)->font().pixelSize(), 20);
    // Both the Active and the Disabled palette groups must carry the title colour, not only the
    // one in use now.
    for (auto group : {QPalette::Active, QPalette::Disabled})
        QCOMPARE(label(splash, 1)->palette().color(group, QPalette::WindowText),
                 QColor(64, 64, 128));
    QCOMPARE(label(splash, 5)->text(), QString("Status:"));
    QCOMPARE(label(splash, 5)->font().pixelSize(), 10);
    QCOMPARE(label(splash, 2)->font().pixelSize(), 10);
}

void TestSplash::setStatusChangesTheLineAndTellsTheObserver() {
    QStringList seen;
    // The observer is static and captures seen by reference, so it must be cleared before seen
    // goes out of scope, as the end of this test does.
    Splash::setObserver([&seen](const QString& t) { seen << t; });
    Splash splash;
    splash.SetStatus("lege neue Tabellen an...");
    QCOMPARE(splash.status(), QString("lege neue Tabellen an..."));
    QCOMPARE(label(splash, 2)->text(), QString("lege neue Tabellen an..."));
    splash.SetStatus("");
    QCOMPARE(splash.status(), QString());
    // An empty status is passed on to the observer like any other.
    QCOMPARE(seen, QStringList({"lege neue Tabellen an...", ""}));
    Splash::setObserver(nullptr);
    splash.SetStatus("x");
    // With the observer cleared, "x" is not recorded.
    QCOMPARE(seen.size(), 2);
}

void TestSplash::sharedSplashOpensAndClosesHarmlessly() {
    // Closing with nothing open, even twice, must pass without error.
    CloseSplash(); // nothing open yet
    CloseSplash();
    Splash* first = GetSplash();
    QVERIFY(first);
    QCOMPARE(GetSplash(), first);
    // GetSplash creates the shared splash hidden; only ShowSplash shows it.
    QVERIFY(!first->isVisible());

    ShowSplash();
    QCOMPARE(GetSplash(), first);
    QVERIFY(first->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(first));

    first->SetStatus("erzeuge Tabellen");
    CloseSplash();
    QVERIFY(!first->isVisible());
    CloseSplash();
    QVERIFY(!first->isVisible());
    // The one splash object stays and keeps its last text.
    QCOMPARE(GetSplash(), first);
    QCOMPARE(first->status(), QString("erzeuge Tabellen"));
}

namespace {
// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets every event, paints included, go on to the widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

// The splash is drawn when ShowSplash returns, and the start-up wait lets window events run
// (timers, the repainted status line) instead of sleeping on the window thread.
void TestSplash::splashIsDrawnBeforeTheWorkAndDuringTheWait() {
    // Hides the shared splash left by earlier tests, so ShowSplash here shows it afresh.
    CloseSplash();
    Splash* splash = GetSplash();
    PaintCounter window, status;
    splash->installEventFilter(&window);
    splash->SplashCtrls().at(2)->installEventFilter(&status);
    ShowSplash();
    QVERIFY(splash->windowHandle()->isExposed());
    // No event loop runs between ShowSplash and here, so the paint must already have happened
    // inside ShowSplash.
    QVERIFY(window.paints > 0);

    splash->SetStatus("lege neue Tabellen an...");
    const int before = status.paints;
    int fired = 0;
    QTimer::singleShot(20, [&] { ++fired; });
    QElapsedTimer waited;
    waited.start();
    EventPump::Wait(200);
    // 190 rather than 200 leaves room for timer coarseness.
    QVERIFY(waited.elapsed() >= 190);
    QCOMPARE(fired, 1);
    // The status line repainted during the wait, so Wait processed events rather than sleeping.
    QVERIFY(status.paints > before);
    // The shared splash outlives these local counters, so their filters must come off before the
    // test returns.
    splash->removeEventFilter(&window);
    splash->SplashCtrls().at(2)->removeEventFilter(&status);
    CloseSplash();
}

QTEST_MAIN(TestSplash)
#include "tst_Splash.moc"
