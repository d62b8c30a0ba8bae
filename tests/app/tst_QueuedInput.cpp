#include "app/ZelvorMain.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/EventPump.h"
#include "ui/Splash.h"
#include "ui/TabCtrl.h"

#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

// User input that arrives while a long operation lets window events run stays queued until
// the operation is over: no second command and no switch of page or club can interleave.
class TestQueuedInput : public QObject {
    Q_OBJECT
private slots:
    void clickWaitsForTheLongOperation();
};

void TestQueuedInput::clickWaitsForTheLongOperation() {
    ScratchProgramDir dir;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(WindowAccess(w).InitWindow());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(WindowAccess(w).Tabs().currentIndex(), 0);

    // A click on the tab "Beitrag", queued by the window system as a real click would be.
    QTabBar* bar = WindowAccess(w).Tabs().tabBar();
    const QPoint inWindow = bar->mapTo(&w, bar->tabRect(5).center());
    QWindow* window = w.windowHandle();
    const QPointF local(inWindow);
    const QPointF global(w.mapToGlobal(inWindow));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);

    // Rows of a long operation: pending window events run, the click does not.
    for (int row = 0; row < 5; ++row)
        EventPump::Run();
    QCOMPARE(WindowAccess(w).Tabs().currentIndex(), 0);

    // Back in the event loop the click arrives.
    QTRY_COMPARE(WindowAccess(w).Tabs().currentIndex(), 5);
    CloseSplash();
}

int main(int argc, char** argv) {
    // The plain event dispatcher of the platform layer: it hands queued window-system input
    // on at the next pass of the event loop, unless user input is excluded.
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    TestQueuedInput test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_QueuedInput.moc"
