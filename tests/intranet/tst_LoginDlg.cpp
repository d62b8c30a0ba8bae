/*
 * Checks the login dialog with QtTest: its title, size, and the position, object name and text of
 * each widget child in creation order, plus fonts, echo modes and focus order. It also checks, one
 * data row at a time, that Ok, Enter, Abbrechen and Esc close the dialog as Accepted or Rejected
 * while keeping the typed text unchanged.
 */
#include "intranet/LoginDlg.h"
#include "ui/AnchorLayout.h"

#include "support/LayoutPlace.h"

#include <QTest>

class tst_LoginDlg : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so each test sees the zoom of 1.0 that the expected size and
    // rectangles are written for.
    void initTestCase() { AnchorLayout::setZoom(1.0); }
    void itemsInLayoutOrder();
    void okAndCancel_data();
    void okAndCancel();
};

void tst_LoginDlg::itemsInLayoutOrder() {
    LoginDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Login"));
    dlg.show();
    QCOMPARE(dlg.size(), QSize(244, 160));
    struct Item {
        QWidget* w;
        const char* name;
        QRect rect;
        QString text;
    };
    // Entries must follow the order of dlg.children(). The loop takes one entry per widget child
    // by position, so an added widget or a reordering fails the pointer comparison.
    const Item items[] = {
        {dlg.Benurzer, "Benurzer", {100, 60, 128, 19}, ""},
        {dlg.dv___1, "dv___1", {12, 60, 88, 19}, "Benutzernummer:"},
        {dlg.Password, "Password", {100, 92, 128, 19}, ""},
        {dlg.dv___3, "dv___3", {12, 92, 52, 19}, "Password:"},
        {dlg.ok, "ok", {44, 124, 68, 20}, "Ok"},
        {dlg.cancel, "cancel", {124, 124, 68, 20}, "Abbrechen"},
        {dlg.dv___6, "dv___6", {12, 4, 220, 19}, "Bitte identifizieren Sie sich mit Ihrer"},
        {dlg.dv___7, "dv___7", {12, 28, 220, 19}, "Benutzernummer und Ihrem Passwort:"},
    };
    const QObjectList children = dlg.children();
    int index = 0;
    for (QObject* c : children) {
        // Only widget children use up an entry; any other QObject child is passed over.
        if (!c->isWidgetType())
            continue;
        const Item& it = items[index++];
        QCOMPARE(c, static_cast<QObject*>(it.w));
        QCOMPARE(c->objectName(), QString(it.name));
        QVERIFY(AtPlace(it.w, it.rect));
        // Text is compared only for labels and buttons; the line edits carry "" and are checked
        // empty further down.
        if (auto* l = qobject_cast<QLabel*>(it.w))
            QCOMPARE(l->text(), it.text);
        if (auto* b = qobject_cast<QPushButton*>(it.w))
            QCOMPARE(b->text(), it.text);
    }
    // Fewer than eight widget children would pass the loop without error, so the count is checked
    // here.
    QCOMPARE(index, 8);
    QVERIFY(dlg.dv___6->font().bold() && dlg.dv___7->font().bold());
    QVERIFY(!dlg.dv___1->font().bold());
    QCOMPARE(dlg.Password->echoMode(), QLineEdit::Password);
    QCOMPARE(dlg.Benurzer->echoMode(), QLineEdit::Normal);
    QVERIFY(dlg.Benurzer->text().isEmpty() && dlg.Password->text().isEmpty());
    // focus: user number, password, then the buttons
    QList<QWidget*> chain;
    // Follows Qt's focus chain from the user number field and collects only widgets that take
    // focus, until four are found. The labels, which have NoFocus, drop out of the list.
    for (QWidget* w = dlg.Benurzer; chain.size() < 4; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            chain << w;
    QCOMPARE(chain, QList<QWidget*>({dlg.Benurzer, dlg.Password, dlg.ok, dlg.cancel}));
}

void tst_LoginDlg::okAndCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Enter in the password") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Abbrechen") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Esc") << "esc" << int(QDialog::Rejected);
}

void tst_LoginDlg::okAndCancel() {
    QFETCH(QString, how);
    QFETCH(int, result);
    LoginDlg dlg;
    dlg.show();
    // Input is simulated only after the window is exposed, so the keys and clicks reach a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The spaces are typed on purpose, so the final comparisons show the text was kept exactly as
    // entered, spaces included.
    QTest::keyClicks(dlg.Benurzer, " 12345 ");
    QTest::keyClicks(dlg.Password, "geh eim ");
    if (how == "ok")
        QTest::mouseClick(dlg.ok, Qt::LeftButton);
    else if (how == "cancel")
        QTest::mouseClick(dlg.cancel, Qt::LeftButton);
    else
        QTest::keyClick(dlg.Password, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
    QCOMPARE(dlg.result(), result);
    QCOMPARE(dlg.Benurzer->text(), QString(" 12345 "));
    QCOMPARE(dlg.Password->text(), QString("geh eim "));
}

QTEST_MAIN(tst_LoginDlg)
#include "tst_LoginDlg.moc"
