/*
 * Tests the progress window: the layout CtrlLayoutProgress builds, the bar updates through Step
 * and Set, closing and destroying the window, and the optional cancel button. A dialog is first
 * laid out, then opened with OpenMain; without a cancel button it opens non-modal, with one it
 * opens application-modal. Set maps 64-bit positions onto the int range of the progress bar, which
 * barPosition checks case by case through its data table. EventPump's counter is process-wide, so
 * the step test resets it before counting.
 */
#include "ui/EventPump.h"
#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void layoutGivesSizeTitleAndControls();
    void operationShowsStatusAndSteps();
    void barPosition_data();
    void barPosition();
    void closeBoxDoesNotDisturbTheOperation();
    void destructionClosesTheWindow();
    void cancelWindowIsModalAndCancels();
    void cancelEndsAWaitingRequestLoop();
};

void TestProgressDialog::layoutGivesSizeTitleAndControls() {
    WithProgressDialog dlg;
    // Laying out sets the title and a fixed 348 x 88 size; the status text stays empty and,
    // without Cancel::Yes, no cancel button is made.
    CtrlLayoutProgress(dlg, "Betandserhebung berechnen und speichern");
    QCOMPARE(dlg.windowTitle(), QString("Betandserhebung berechnen und speichern"));
    QCOMPARE(dlg.size(), QSize(348, 88));
    QCOMPARE(dlg.minimumSize(), QSize(348, 88));
    QCOMPARE(dlg.ProgrBar->geometry(), QRect(8, 44, 328, 24));
    QCOMPARE(dlg.StatusTxt->geometry(), QRect(8, 12, 328, 19));
    QVERIFY(dlg.StatusTxt->font().bold());
    QVERIFY(dlg.StatusTxt->text().isEmpty());
    QVERIFY(!dlg.CancelBtn);
    QVERIFY(!dlg.parentWidget());
    QVERIFY(dlg.isWindow());
    QVERIFY(!dlg.isVisible()); // laying out does not open it
}

void TestProgressDialog::operationShowsStatusAndSteps() {
    // The counter is shared across tests, so it is reset before counting one event pump per Step.
    EventPump::resetCount();
    WithProgressDialog dlg;
    CtrlLayoutProgress(dlg, "Alle Mitglieder zuordnen");
    dlg.StatusTxt->setText("Mitglieder werden zugeordnet");
    dlg.OpenMain();
    QVERIFY(dlg.isVisible());
    // Without a cancel button the window stays non-modal, so the rest of the program can still be
    // used while the operation runs.
    QCOMPARE(dlg.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());

    const int rows = 7;
    for (int i = 0; i < rows; ++i) {
        dlg.Step(i + 1, rows);
        QCOMPARE(dlg.ProgrBar->value(), i + 1);
        QCOMPARE(dlg.ProgrBar->maximum(), rows);
    }
    // Seven steps must have pumped events exactly seven times.
    QCOMPARE(EventPump::count(), rows);

    // A new phase restarts the bar on a fixed scale.
    dlg.StatusTxt->setText("Bestand speichern");
    // Step takes the position and a scale; a new phase can restart at 0 on a scale of 100.
    dlg.Step(0, 100);
    QCOMPARE(dlg.ProgrBar->value(), 0);
    QCOMPARE(dlg.ProgrBar->maximum(), 100);
    QCOMPARE(dlg.StatusTxt->text(), QString("Bestand speichern"));
    QVERIFY(!dlg.Canceled());

    // Painting works headless.
    const QImage shot = dlg.grab().toImage();
    QCOMPARE(shot.size(), QSize(348, 88));
}

void TestProgressDialog::barPosition_data() {
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::newRow("row of rows") << qint64(3) << qint64(10) << 3 << 10;
    QTest::newRow("done") << qint64(10) << qint64(10) << 10 << 10;
    // Positions past the total are clamped: 12 of 10 shows as a full bar of 10.
    QTest::newRow("past the end") << qint64(12) << qint64(10) << 10 << 10;
    // A total of 0 gives maximum 1 and value 0, an empty bar rather than a busy one.
    QTest::newRow("no rows: empty bar") << qint64(0) << qint64(0) << 0 << 1;
    // A negative total gives maximum 0, the busy-indicator form of QProgressBar; the value is then
    // not compared.
    QTest::newRow("unknown total: running bar") << qint64(5) << qint64(-1) << -1 << 0;
    // 3 GiB of 6 GiB does not fit an int, so the bar is scaled to maximum INT_MAX, and half of it,
    // 1073741823.5, is expected as 1073741824.
    QTest::newRow("bytes above int range")
        << qint64(3) * 1024 * 1024 * 1024 << qint64(6) * 1024 * 1024 * 1024
        << std::numeric_limits<int>::max() / 2 + 1 << std::numeric_limits<int>::max();
}

void TestProgressDialog::barPosition() {
    QFETCH(qint64, pos);
    QFETCH(qint64, total);
    QFETCH(int, value);
    QFETCH(int, maximum);
    WithProgressDialog dlg;
    CtrlLayoutProgress(dlg, "t");
    dlg.Set(pos, total);
    QCOMPARE(dlg.ProgrBar->maximum(), maximum);
    if (maximum > 0)
        QCOMPARE(dlg.ProgrBar->value(), value);
}

void TestProgressDialog::closeBoxDoesNotDisturbTheOperation() {
    WithProgressDialog dlg;
    CtrlLayoutProgress(dlg, "Funktionen speichern");
    dlg.OpenMain();
    // Without a cancel button, closing only hides the window: later Step calls still set the bar,
    // and nothing is marked as cancelled.
    QVERIFY(dlg.close());
    QVERIFY(!dlg.isVisible());
    dlg.StatusTxt->setText("weiter");
    dlg.Step(4, 5); // later settings go to the closed window
    QCOMPARE(dlg.ProgrBar->value(), 4);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!dlg.Canceled());
}

void TestProgressDialog::destructionClosesTheWindow() {
    // A QPointer becomes null once the widget is deleted, which is how the test knows the object
    // is really gone.
    QPointer<WithProgressDialog> dlg = new WithProgressDialog;
    CtrlLayoutProgress(*dlg, "XML Mitgliederliste importieren");
    dlg->OpenMain();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QVERIFY(QApplication::topLevelWidgets().contains(dlg.data()));
    delete dlg.data();
    QVERIFY(dlg.isNull());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
}

void TestProgressDialog::cancelWindowIsModalAndCancels() {
    WithProgressDialog dlg(WithProgressDialog::Cancel::Yes);
    CtrlLayoutProgress(dlg, "Zelvor");
    QVERIFY(dlg.CancelBtn);
    QCOMPARE(dlg.CancelBtn->text(), QString("Abbrechen"));
    // With a cancel button the size comes from layoutSize(Cancel::Yes); the bar keeps the same
    // rectangle, and the button must lie inside the window without overlapping the bar.
    QCOMPARE(dlg.size(), WithProgressDialog::layoutSize(WithProgressDialog::Cancel::Yes));
    QCOMPARE(dlg.ProgrBar->geometry(), QRect(8, 44, 328, 24));
    QVERIFY(dlg.rect().contains(dlg.CancelBtn->geometry()));
    QVERIFY(!dlg.CancelBtn->geometry().intersects(dlg.ProgrBar->geometry()));

    dlg.OpenMain();
    QCOMPARE(dlg.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &dlg);

    QSignalSpy spy(&dlg, &WithProgressDialog::canceled);
    QVERIFY(!dlg.Canceled());
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    QVERIFY(dlg.Canceled());
    // A second click and then the close box must not emit canceled again; the spy must count
    // exactly one.
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    dlg.close(); // the close box cancels as well, but only once
    QCOMPARE(spy.count(), 1);
}

void TestProgressDialog::cancelEndsAWaitingRequestLoop() {
    // A request waits in its own event loop until its answer comes or Cancel is pressed.
    WithProgressDialog dlg(WithProgressDialog::Cancel::Yes);
    CtrlLayoutProgress(dlg, "Zelvor");
    dlg.OpenMain();
    QEventLoop request;
    bool answered = false;
    connect(&dlg, &WithProgressDialog::canceled, &request, &QEventLoop::quit);
    // A 5-second timer stands for an answer that arrives late, so the loop can only end early
    // through Cancel.
    QTimer answer;
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, &request, [&] {
        answered = true;
        request.quit();
    });
    answer.start(5000);
    // The click is queued to run after 50 ms, from inside the waiting request loop, the way a user
    // would press the button.
    QTimer::singleShot(50, &dlg, [&] { QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton); });
    dlg.Set(10, 100);
    request.exec();
    QVERIFY(!answered);
    QVERIFY(dlg.Canceled());
}

QTEST_MAIN(TestProgressDialog)
#include "tst_ProgressDialog.moc"
