#include "ui/DialogFeedback.h"
#include "ui/EventPump.h"
#include "ui/ProgressDialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

// The progress of a long reading on the screen: one window for all its items, shown once,
// redrawn at most every 50 ms.
class tst_DialogFeedback : public QObject {
    Q_OBJECT
private slots:
    void oneWindowShownOnceForAllItems();
    void barFollowsAfterThePause();
};

namespace {
// Counts the events of one kind that reach a widget.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : m_type(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};
} // namespace

// 150 items one after the other, as the census document of 50 clubs with three associations
// each reports them: the window stays up with the texts of the item at hand, the bar is painted
// and the events run only every 50 ms, and the window goes when the events run after the last.
void tst_DialogFeedback::oneWindowShownOnceForAllItems() {
    DialogFeedback feedback;
    feedback.ProgressOpen("BE-Daten Importieren", "BE-Daten für Verein 0 speichern");
    WithProgressDialog* window = feedback.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    EventCounter shows(window, QEvent::Show);
    EventCounter hides(window, QEvent::Hide);
    EventCounter barPaints(window->ProgrBar, QEvent::Paint);
    EventPump::resetCount();

    QElapsedTimer clock;
    clock.start();
    for (int item = 0; item < 150; ++item) {
        if (item > 0)
            feedback.ProgressOpen("BE-Daten Importieren",
                                  "BE-Daten für Verein " + QString::number(item) + " speichern");
        for (int row = 0; row < 20; ++row) {
            feedback.ProgressStep(row, 20);
            QThread::usleep(50); // a row written
        }
        feedback.ProgressClose();
    }
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(feedback.window(), window);
    QCOMPARE(shows.count, 0);
    QCOMPARE(hides.count, 0);
    QVERIFY(window->isVisible());
    QCOMPARE(window->StatusTxt->text(), QString("BE-Daten für Verein 149 speichern"));
    const int redrawsAllowed = int(elapsed / DialogFeedback::RedrawMs) + 1;
    QVERIFY2(EventPump::count() <= redrawsAllowed,
             qPrintable(QString("%1 runs in %2 ms").arg(EventPump::count()).arg(elapsed)));
    // A new range and a new value of the bar make one paint, not two.
    QVERIFY2(
        barPaints.count <= EventPump::count(),
        qPrintable(QString("%1 paints in %2 runs").arg(barPaints.count).arg(EventPump::count())));

    // Back at the events: hidden, and kept for the next reading, which shows it again.
    QCoreApplication::processEvents();
    QVERIFY(!window->isVisible());
    QCOMPARE(hides.count, 1);
    feedback.ProgressOpen("Vereinsdaten Importieren", "Vereinsdaten für TSV speichern");
    QCOMPARE(feedback.window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(shows.count, 1);
    QCOMPARE(window->windowTitle(), QString("Vereinsdaten Importieren"));
    feedback.ProgressClose();
    QCoreApplication::processEvents();
    QVERIFY(!window->isVisible());
}

// A step after the pause takes the bar to its position and lets the window repaint; a step
// right after it waits for the next one.
void tst_DialogFeedback::barFollowsAfterThePause() {
    DialogFeedback feedback;
    feedback.ProgressOpen("Funktionen speichern", "Funktionen speichern");
    QProgressBar* bar = feedback.window()->ProgrBar;
    QTest::qWait(DialogFeedback::RedrawMs + 10);
    EventPump::resetCount();
    feedback.ProgressStep(3, 10);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(bar->maximum(), 10);
    QCOMPARE(EventPump::count(), 1);
    feedback.ProgressStep(4, 10);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(EventPump::count(), 1);
    QTest::qWait(DialogFeedback::RedrawMs + 10);
    feedback.ProgressStep(9, 10);
    QCOMPARE(bar->value(), 9);
    QCOMPARE(EventPump::count(), 2);
    feedback.ProgressClose();
}

QTEST_MAIN(tst_DialogFeedback)
#include "tst_DialogFeedback.moc"
