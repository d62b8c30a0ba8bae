/*
 * Tests the about dialog's title, size, and the pixel places of its page view and OK button,
 * including how they move when the window grows. It also checks that the page view never shows
 * scroll bars, and that ShowAbout runs the dialog modally under the given owner and destroys it
 * afterwards. A script set on ModalRunner receives the dialog while it runs modally, and cleanup
 * clears that script after each test so the next one starts without it. closesWith ends the dialog
 * three ways through WhileModal and checks each time that the modal run finished.
 */
#include "app/AboutDlg.h"
#include "support/WhileModal.h"
#include "ui/Button.h"
#include "ui/ModalRunner.h"
#include "ui/RichTextView.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class TestAboutDlg : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ModalRunner::setScript({}); }
    void layoutAndPage();
    void pageWithoutScrollBar();
    void showAboutRunsTheDialogModally();
    void closesWith_data();
    void closesWith();
};

void TestAboutDlg::layoutAndPage() {
    AboutDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("About"));
    // The page view fills the width with a 4-pixel margin on each side (4 + 416 + 4 = 424), and
    // the 24-high button sits at y 308, under the view's bottom edge at 300.
    QCOMPARE(dlg.size(), QSize(424, 340));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.info->geometry(), QRect(4, 4, 416, 296));
    QCOMPARE(dlg.info->frameWidth(), 1);
    QCOMPARE(dlg.cancel->text(), QString("OK"));
    QCOMPARE(dlg.cancel->geometry(), QRect(176, 308, 72, 24));
    QVERIFY(dlg.info->toPlainText().contains("Zelvor v. 4.01"));
    QVERIFY(dlg.info->toPlainText().contains(QString("Qt ") + qVersion()));

    // The page stretches with the window; the button stays centred below it.
    dlg.resize(524, 400);
    // The window grew by 100 in width: the view takes all of it (416 to 516) and keeps its height
    // of 296, while the centred button moves right by half of it, 176 to 226.
    QTRY_COMPARE(dlg.info->width(), 516);
    QCOMPARE(dlg.info->height(), 296);
    QCOMPARE(dlg.cancel->geometry(), QRect(226, 308, 72, 24));
}

void TestAboutDlg::pageWithoutScrollBar() {
    AboutDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(dlg.info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Even a page longer than the view shows no scroll bar.
    dlg.info->append(QString("Zeile<br>").repeated(100));
    // A maximum above zero proves the text is longer than the view, so the hidden bar comes from
    // the policy and not from a short page.
    QVERIFY(dlg.info->verticalScrollBar()->maximum() > 0);
    QVERIFY(!dlg.info->verticalScrollBar()->isVisible());
}

void TestAboutDlg::showAboutRunsTheDialogModally() {
    QWidget owner;
    QString shownTitle;
    QWidget* shownParent = nullptr;
    ModalRunner::setScript([&](QDialog& d) {
        shownTitle = d.windowTitle();
        shownParent = d.parentWidget();
        auto* about = qobject_cast<AboutDlg*>(&d);
        // Any other dialog run during this test is left untouched and reports -1.
        if (!about)
            return -1;
        about->cancel->click();
        // After the click, the dialog's result is what the modal run reports back.
        return d.result();
    });
    AboutDlg::ShowAbout(&owner);
    QCOMPARE(shownTitle, QString("About"));
    QCOMPARE(shownParent, &owner);
    // The owner has no AboutDlg child left, so ShowAbout does not keep the dialog after the modal
    // run.
    QVERIFY(owner.findChildren<AboutDlg*>().isEmpty()); // destroyed when it ends
}

void TestAboutDlg::closesWith_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
}

void TestAboutDlg::closesWith() {
    QFETCH(QString, how);
    bool ended = false;
    WhileModal(
        [how](QDialog& d) {
            auto& about = static_cast<AboutDlg&>(d);
            if (how == "OK") {
                QTest::mouseClick(about.cancel, Qt::LeftButton);
            } else if (how == "Esc") {
                // Pressed while the page view has the keyboard: the view passes it on.
                QTest::keyClick(about.info, Qt::Key_Escape);
            } else {
                d.close();
            }
        },
        &ended);
    AboutDlg::ShowAbout(nullptr);
    QVERIFY(ended);
}

QTEST_MAIN(TestAboutDlg)
#include "tst_AboutDlg.moc"
