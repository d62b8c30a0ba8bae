#include "app/ErfassungsjahrDlg.h"
#include "app/layouts/WithVorstandLayout.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VorstandSeite.h"
#include "club/fktinhDlg.h"
#include "support/PageHost.h"
#include "support/RealStart.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropGrid.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/ReadingOrder.h"
#include "ui/TabCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// Keys act where the user is: the page keys of the main window change no field of a dialog, and
// a button whose command disables it leaves the focus on its page.
class tst_TastenAmOrt : public QObject {
    Q_OBJECT
private slots:
    void pageKeysChangeNoFieldOfADialog_data();
    void pageKeysChangeNoFieldOfADialog();
    void aButtonThatDisablesItselfKeepsTheFocusOnItsPage_data();
    void aButtonThatDisablesItselfKeepsTheFocusOnItsPage();
    void neinShowsTheSubTabWithTheTypedInput();
};

namespace {

// A window like the program's: a choice above the tabs, whose page keys it takes, and Tab in
// reading order.
class TabWindow : public QWidget {
public:
    TabWindow() {
        auto* box = new QVBoxLayout(this);
        auswahl = new QComboBox(this);
        auswahl->addItems({"Verein 1", "Verein 2"});
        tabs = new TabCtrl(this);
        box->addWidget(auswahl);
        box->addWidget(tabs);
        for (const char* caption : {"Eins", "Zwei"}) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            auto* field = new QLineEdit(page);
            auto* button = new Button(page);
            button->setText("Löschen");
            layout->addWidget(field);
            layout->addWidget(button);
            fields << field;
            buttons << button;
            tabs->Add(page, QString::fromLatin1(caption));
        }
        tabs->TakePageKeys();
        resize(400, 300);
    }

    QComboBox* auswahl;
    TabCtrl* tabs;
    QList<QLineEdit*> fields;
    QList<Button*> buttons;

protected:
    bool focusNextPrevChild(bool next) override {
        return ReadingOrder::FocusNext(this, next) || QWidget::focusNextPrevChild(next);
    }
};

struct PageKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

Q_DECLARE_METATYPE(PageKey)

void tst_TastenAmOrt::pageKeysChangeNoFieldOfADialog_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<PageKey>("key");
    const QList<std::pair<const char*, PageKey>> keys = {
        {"Ctrl+PageDown", {Qt::Key_PageDown, Qt::ControlModifier}},
        {"Ctrl+PageUp", {Qt::Key_PageUp, Qt::ControlModifier}},
        {"Ctrl+Tab", {Qt::Key_Tab, Qt::ControlModifier}},
        {"Ctrl+Shift+Tab", {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}},
        // The keypad's with NumLock off: the same keys with the keypad modifier.
        {"Ctrl+PageDown of the keypad",
         {Qt::Key_PageDown, Qt::ControlModifier | Qt::KeypadModifier}},
        {"Ctrl+PageUp of the keypad", {Qt::Key_PageUp, Qt::ControlModifier | Qt::KeypadModifier}}};
    for (const char* dialog : {"Anrede", "Erfassungsjahr"})
        for (const auto& [name, key] : keys)
            QTest::newRow(qPrintable(QString("%1, %2").arg(dialog, name))) << dialog << key;
}

// "Eingabe einer neuen Person" with its Anrede, "Erfassungsjahr setzen" with its year, over a
// window whose tabs take the page keys.
void tst_TastenAmOrt::pageKeysChangeNoFieldOfADialog() {
    QFETCH(QString, dialog);
    QFETCH(PageKey, key);
    PageHost host; // the year dialog reads the configured year
    TabWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    std::unique_ptr<QDialog> dlg;
    QWidget* field = nullptr;
    if (dialog == "Anrede") {
        auto* person = new fktinhDlg({}, {}, &window);
        field = person->FrauMannAuswahlDropGrid;
        dlg.reset(person);
    } else {
        auto* jahr = new ErfassungsjahrDlg(&window);
        field = jahr->EJahrInput;
        dlg.reset(jahr);
    }
    dlg->setWindowModality(Qt::ApplicationModal); // as the program runs it
    dlg->show();
    dlg->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dlg.get());
    field->setFocus(Qt::TabFocusReason);
    QWidget* focus = dlg->focusWidget();
    QVERIFY2(focus && (focus == field || field->isAncestorOf(focus)),
             qPrintable(focus
                            ? focus->metaObject()->className() + QString(" ") + focus->objectName()
                            : QString("none")));
    const QVariant before = EditGrid::ReadEditor(field);
    QVERIFY(!before.toString().isEmpty());
    QTest::keyClick(focus, key.key, key.modifiers);
    QCOMPARE(EditGrid::ReadEditor(field), before);
    QCOMPARE(window.tabs->currentIndex(), 0);
    // In the window itself they still switch the tabs.
    dlg->close();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.fields[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.fields[0], key.key, key.modifiers);
    QCOMPARE(window.tabs->currentIndex(), 1);
}

// Space on a button whose command disables it: Qt hands the focus on as Tab would, which led
// out of the page to the choice above the tabs (where Down chose another club). It goes to the
// page's next input instead.
void tst_TastenAmOrt::aButtonThatDisablesItselfKeepsTheFocusOnItsPage_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("first page") << 0;
    QTest::newRow("second page") << 1;
}

void tst_TastenAmOrt::aButtonThatDisablesItselfKeepsTheFocusOnItsPage() {
    QFETCH(int, tab);
    TabWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabs->setCurrentIndex(tab);
    Button* button = window.buttons[tab];
    QObject::connect(button, &Button::action, button, [button] { button->setEnabled(false); });
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(!button->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window.fields[tab]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(window.auswahl->currentIndex(), 0);
}

// A row typed into on "Intranet Nutzer", then "§ 26 BGB Zuordnung" shown (it reads that page not
// again, so nothing is asked), then "Funktionsträger" clicked, which would read it again: "Nein"
// shows "Intranet Nutzer" with the open row and the typing goes on there; the page knows that
// tab is shown, so a second click and "Nein" show it again, not "§ 26 BGB Zuordnung".
void tst_TastenAmOrt::neinShowsTheSubTabWithTheTypedInput() {
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    WindowAccess a(start.Window());
    QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), "Vorstand"));
    TabCtrl& sub = *a.FunktionstraegerPages().Layout().VorstandTab;
    QVERIFY(RealStart::ClickTab(sub.tabBar(), "Intranet Nutzer"));
    QWidget* page = sub.widget(sub.currentIndex());
    EditGrid* grid = nullptr;
    for (EditGrid* g : page->findChildren<EditGrid*>())
        if (!grid && g->isVisible() && g->GetRowCount() > 0 &&
            (g->GetOptions() & EditGrid::Editing))
            grid = g;
    QVERIFY(grid);
    QTableView* view = grid->GetView();
    int column = 0; // a column typed into (its editor a text field), double-clicked
    while (column < grid->GetColumnCount() &&
           (!grid->IsColumnVisible(column) || !qobject_cast<QLineEdit*>(grid->GetEditor(column))))
        ++column;
    QVERIFY(column < grid->GetColumnCount());
    const QPoint cell = view->visualRect(view->model()->index(0, column)).center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(grid->IsEditing());
    auto* typing = qobject_cast<QLineEdit*>(grid->GetEditor(column));
    QCOMPARE(RealStart::Focus(), typing);
    RealStart::Type("X");
    const QString typed = typing->text();
    QVERIFY(typed.endsWith("X"));
    QVERIFY(RealStart::ClickTab(sub.tabBar(), QString::fromUtf8("§ 26 BGB Zuordnung")));
    QCOMPARE(sub.currentIndex(), 3);
    for (int round = 0; round < 2; ++round) {
        const QString asked = RealStart::AnswerBox(
            [&] { RealStart::ClickTab(sub.tabBar(), QString::fromUtf8("Funktionsträger")); },
            "Nein");
        QVERIFY2(!asked.isEmpty(), "no question");
        QCOMPARE(sub.tabText(sub.currentIndex()), QString("Intranet Nutzer"));
        QVERIFY(grid->IsEditing());
        QCOMPARE(RealStart::Focus(), typing);
        QCOMPARE(typing->text(), typed);
    }
}

QTEST_MAIN(tst_TastenAmOrt)
#include "tst_TastenAmOrt.moc"
