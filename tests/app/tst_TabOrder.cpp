#include "app/AboutDlg.h"
#include "app/ErfassungsjahrDlg.h"
#include "app/SysInfoDlg.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "census/PersAbteilungenDlg.h"
#include "census/SaktivitaetDlg.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "club/fktinhDlg.h"
#include "intranet/Abschluss_Schritt2.h"
#include "intranet/LoginDlg.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/RealStart.h"
#include "support/StartedClubDatabase.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/ReadingOrder.h"
#include "ui/TabCtrl.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

// Tab walks every page and dialog in reading order: through a label box's controls top to
// bottom and left to right, then on to the next box, and from the middle of a page never out
// to the page tabs or the club selector.
class tst_TabOrder : public QObject {
    Q_OBJECT
private slots:
    void pagesOfTheWindow();
    void dialogs();
    void shownPageFocusesItsFirstInput();
    void dialogsWrapAround_data();
    void dialogsWrapAround();
    // From the window as a real start leaves it (logged in through the login dialog).
    void clickedTabFocusesItsPageAfterTheLogin();
    void tabFromATabBarGoesToThePage_data();
    void tabFromATabBarGoesToThePage();
    void oneCycleForwardAndBackward();
    void pageKeysSwitchTabsFromEveryControl_data();
    void pageKeysSwitchTabsFromEveryControl();
};

namespace {

bool tabStop(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// The control a focused widget belongs to (a grid for its table, a field for its inner edit).
QWidget* stopOf(QWidget* focused, const QList<QWidget*>& controls) {
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (controls.contains(w))
            return w;
    return focused;
}

// What Tab reaches from the first control of `page` on, as long as it stays on the page.
QList<QWidget*> walk(QWidget* page, const QList<QWidget*>& controls) {
    QList<QWidget*> seen;
    QWidget* window = page->window();
    for (QWidget* c : controls)
        if (tabStop(c->focusProxy() ? c->focusProxy() : c)) {
            c->setFocus(Qt::TabFocusReason);
            seen << c;
            break;
        }
    while (!seen.isEmpty() && seen.size() < 200) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (!now || !page->isAncestorOf(now))
            break;
        now = stopOf(now, controls);
        if (seen.contains(now))
            break;
        seen << now;
    }
    return seen;
}

// The innermost label box around a control's middle; null for none.
const QGroupBox* boxOf(QWidget* page, QWidget* w) {
    const QPoint middle = w->mapTo(page, w->rect().center());
    const QGroupBox* inner = nullptr;
    for (const QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (!box->isVisible())
            continue;
        const QRect r(box->mapTo(page, QPoint(0, 0)), box->size());
        if (r.contains(middle) &&
            (!inner || r.width() * r.height() < inner->width() * inner->height()))
            inner = box;
    }
    return inner;
}

// Whether a control is a command button (anything but a check box or a choice).
bool commandButton(const QWidget* w) {
    return !ReadingOrder::TakesInput(w) && !qobject_cast<const QTabBar*>(w);
}

// Within a label box (or outside all of them) the next stop is never wholly above the one
// before it, nor to its left on the same line: the buttons a page starts with included.
QStringList againstReading(QWidget* page, const QList<QWidget*>& stops) {
    QStringList found;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget* a = stops[i - 1];
        QWidget* b = stops[i];
        if (boxOf(page, a) != boxOf(page, b) || a->parentWidget() != b->parentWidget())
            continue;
        const QRect ra(a->mapTo(page, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(page, QPoint(0, 0)), b->size());
        const bool above = rb.bottom() < ra.top();
        const bool sameLine = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
        if (above || (sameLine && rb.left() < ra.left()))
            found << a->objectName() + " -> " + b->objectName();
    }
    return found;
}

// Checks one page or dialog: Tab reaches every control that takes it in reading order.
void checkPage(QWidget* page, const QString& name) {
    const QList<QWidget*> controls = ReadingOrder::Controls(page);
    QList<QWidget*> expected;
    for (QWidget* c : controls)
        if (tabStop(c->focusProxy() ? c->focusProxy() : c))
            expected << c;
    const QList<QWidget*> stops = walk(page, controls);
    QStringList walked, wanted;
    for (QWidget* w : stops)
        walked << w->objectName();
    for (QWidget* w : expected)
        wanted << w->objectName();
    QVERIFY2(walked == wanted,
             qPrintable(name + ": " + walked.join(", ") + "\nexpected " + wanted.join(", ")));
    const QStringList wrong = againstReading(page, stops);
    QVERIFY2(wrong.isEmpty(), qPrintable(name + ": " + wrong.join("; ")));
}

// `first` comes right before `second`, or at least before it, on Tab.
int position(const QList<QWidget*>& controls, const QWidget* w) {
    return int(controls.indexOf(const_cast<QWidget*>(w)));
}

// The window started up to the login, shown and active.
bool ShownUpToLogin(ZelvorMain& w) {
    WindowAccess(w).SetSplashWaitMs(0);
    if (!InitUpToLogin(w))
        return false;
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

void tst_TabOrder::pagesOfTheWindow() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    ZelvorMain w;
    QVERIFY(ShownUpToLogin(w));

    int pages = 0;
    std::function<void(TabCtrl*, const QString&)> visit = [&](TabCtrl* tabs, const QString& path) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = tabs->widget(i);
            const QString name = path + "/" + tabs->tabText(i);
            ++pages;
            checkPage(page, name);
            if (QTest::currentTestFailed())
                return;
            for (TabCtrl* inner : page->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly))
                visit(inner, name);
        }
    };
    visit(&WindowAccess(w).Tabs(), "");
    QCOMPARE(pages, 6 + 2 + 4 + 4);

    // The cases that went wrong: the fee's amount, its addition, then "Speichern".
    const WithBeitragLayout& fee = WindowAccess(w).BeitragPage().Layout();
    const QList<QWidget*> feeOrder = ReadingOrder::Controls(const_cast<WithBeitragLayout*>(&fee));
    QCOMPARE(position(feeOrder, fee.BeitragInterneBez), position(feeOrder, fee.BeitragBetrag) + 1);
    QCOMPARE(position(feeOrder, fee.BeitragSpeichern),
             position(feeOrder, fee.BeitragInterneBez) + 1);
    WindowAccess(w).Tabs().setCurrentWidget(&WindowAccess(w).BeitragPage().Layout());
    fee.BeitragBetrag->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fee.BeitragBetrag, "3,00");
    QTest::keyClick(fee.BeitragBetrag, Qt::Key_Tab);
    QTest::keyClicks(w.focusWidget(), "Kinderbeitrag");
    QCOMPARE(fee.BeitragInterneBez->text(), QString("Kinderbeitrag"));
    // The member page: the filter (Name, then Vorname) before the grid.
    const WithMitgliedImportDatenLayout& members = WindowAccess(w).MitgliederPage().Layout();
    const QList<QWidget*> memberOrder =
        ReadingOrder::Controls(const_cast<WithMitgliedImportDatenLayout*>(&members));
    QVERIFY(position(memberOrder, members.NameEdit) < position(memberOrder, members.VorNameEdit));
    QVERIFY(position(memberOrder, members.VorNameEdit) <
            position(memberOrder, members.MitgliederListe));
    // The club's address: "Speichern" stands left of "Ändern Abbruch".
    const WithVereinsDatenLayout& club = WindowAccess(w).VereinsDatenPage().Layout();
    const QList<QWidget*> clubOrder =
        ReadingOrder::Controls(const_cast<WithVereinsDatenLayout*>(&club));
    QCOMPARE(position(clubOrder, club.VereinAdresseAbbruchButton),
             position(clubOrder, club.VereinAdresseSpeichernButton) + 1);
    QVERIFY(position(clubOrder, club.VereinStadtStaticText) <
            position(clubOrder, club.VereinAdresseSpeichernButton));
}

void tst_TabOrder::dialogs() {
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new WithAboutLayout);
    dialogs.emplace_back(new WithErfassungsjahrLayout);
    dialogs.emplace_back(new WithSysInfo);
    dialogs.emplace_back(new WithLogin);
    dialogs.emplace_back(new Abschluss_Schritt2);
    dialogs.emplace_back(new Withfktinh);
    auto* departments = new WithPersAbteilungen;
    dialogs.emplace_back(departments);
    dialogs.emplace_back(new WithSaktivitaetLayout);
    for (const auto& d : dialogs) {
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        checkPage(d.get(), d->metaObject()->className());
        if (QTest::currentTestFailed())
            return;
    }
    // The person's departments: the club's list, ">" (placed above "<"), "<", the person's list.
    const QList<QWidget*> order = ReadingOrder::Controls(departments);
    QCOMPARE(position(order, departments->AddAbtBtn), position(order, departments->VerAbt) + 1);
    QCOMPARE(position(order, departments->DelAbtBtn), position(order, departments->AddAbtBtn) + 1);
    QCOMPARE(position(order, departments->PersAbt), position(order, departments->DelAbtBtn) + 1);
}

// A page chosen with the mouse takes the focus at its first field, list or
// grid: never at a button, where a Space would delete the census, copy last year's over it or
// create a person.
void tst_TabOrder::shownPageFocusesItsFirstInput() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    ZelvorMain w;
    QVERIFY(ShownUpToLogin(w));
    std::vector<std::unique_ptr<QSignalSpy>> pressed;
    for (const char* name : {"BeDelBtn", "BeVorjahrBtn", "PersonAnlegenBtn"}) {
        auto* button = w.findChild<QPushButton*>(name);
        QVERIFY2(button, name);
        pressed.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    const auto noButtonPressed = [&] {
        for (const auto& spy : pressed)
            if (spy->count() != 0)
                return false;
        return true;
    };
    // The focus starts in a field of the first page.
    QWidget* start = ReadingOrder::FirstInput(WindowAccess(w).Tabs().widget(0));
    QVERIFY(start);
    start->setFocus();

    int pages = 0;
    std::function<void(TabCtrl*, const QString&)> visit = [&](TabCtrl* tabs, const QString& path) {
        for (int i = tabs->count() - 1; i >= 0; --i) {
            const QString name = path + "/" + tabs->tabText(i);
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(i).center());
            QApplication::processEvents();
            QCOMPARE(tabs->currentIndex(), i);
            QWidget* page = tabs->widget(i);
            QWidget* focused = QApplication::focusWidget();
            ++pages;
            QVERIFY2(focused && page->isAncestorOf(focused), qPrintable(name));
            QVERIFY2(!qobject_cast<QPushButton*>(focused),
                     qPrintable(name + ": " + focused->objectName()));
            QCOMPARE(focused, ReadingOrder::FirstInput(page));
            if (qobject_cast<QAbstractItemView*>(focused))
                QTest::keyClick(focused, Qt::Key_Space); // a field would take the blank
            QVERIFY2(noButtonPressed(), qPrintable(name));
            for (TabCtrl* inner : page->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly)) {
                visit(inner, name);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    };
    visit(&WindowAccess(w).Tabs(), "");
    QCOMPARE(pages, 6 + 2 + 4 + 4);

    WindowAccess(w).Tabs().setCurrentIndex(1);
    // Tabs chosen with the arrow keys on the tab bar keep the focus there.
    WindowAccess(w).Tabs().tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(WindowAccess(w).Tabs().tabBar(), Qt::Key_Right);
    QCOMPARE(WindowAccess(w).Tabs().currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), WindowAccess(w).Tabs().tabBar());
    QVERIFY(noButtonPressed());
}

namespace {

// The dialogs as the program opens them, on a database as the start-up makes it.
std::unique_ptr<QDialog> openedDialog(const QString& name) {
    if (name == "fktinhDlg") {
        const QMap<QString, int> functions{{"Kassenwart", 2}, {"Vorsitzender", 1}};
        const QMap<QString, int> addresses{{"privat", 1}};
        return std::make_unique<fktinhDlg>(functions, addresses);
    }
    if (name == "SaktivitaetDlg")
        return std::make_unique<SaktivitaetDlg>(3, 2026);
    if (name == "VerbaendeZuordnungDlg")
        return std::make_unique<VerbaendeZuordnungDlg>(3);
    if (name == "PersAbteilungenDlg")
        return std::make_unique<PersAbteilungenDlg>(7, "Huber", "Anna", QDate(1990, 5, 1), 3);
    if (name == "ErfassungsjahrDlg")
        return std::make_unique<ErfassungsjahrDlg>();
    if (name == "LoginDlg")
        return std::make_unique<LoginDlg>();
    if (name == "AboutDlg")
        return std::make_unique<AboutDlg>();
    if (name == "SysInfoDlg")
        return std::make_unique<SysInfoDlg>();
    if (name == "Abschluss_Schritt2")
        return std::make_unique<Abschluss_Schritt2>();
    return nullptr;
}

// The stops that Tab (or Shift+Tab) reaches from `start` on, until the focus is back at
// `start` ("(back at the start)") or has gone round more often than the dialog has controls.
// Tab inside one control (through the links of a text, the cases of a choice) is no new stop;
// with a single stop, staying on it is coming back.
QStringList tabCycle(QWidget* dialog, QWidget* start, const QList<QWidget*>& controls,
                     qsizetype stopCount, bool backwards) {
    start->setFocus(Qt::TabFocusReason);
    QStringList stops{start->objectName()};
    QWidget* last = start;
    for (int i = 0; i <= 4 * controls.size() + 20; ++i) {
        QWidget* focused = dialog->focusWidget();
        if (!focused)
            return stops << "(no focus)";
        if (backwards)
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focused, Qt::Key_Tab);
        QWidget* now = dialog->focusWidget();
        if (!now)
            return stops << "(no focus)";
        now = stopOf(now, controls);
        if (now == start && (now != last || stopCount == 1))
            return stops << "(back at the start)";
        if (now == last)
            continue;
        stops << now->objectName();
        last = now;
    }
    return stops;
}

} // namespace

void tst_TabOrder::dialogsWrapAround_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order"); // every stop, in reading order

    QTest::newRow("Eingabe einer neuen Person") << "fktinhDlg"
                                                << QStringList{"FrauMannAuswahlDropGrid",
                                                               "titel",
                                                               "nachname",
                                                               "vorname",
                                                               "geburtsname",
                                                               "Geburtsdatum",
                                                               "AdressArtListe",
                                                               "strasse",
                                                               "plz",
                                                               "ort",
                                                               "adressfreigabe",
                                                               "FktArtListe",
                                                               "Anfang",
                                                               "Ende",
                                                               "InterneBezeichnung",
                                                               "telefon",
                                                               "email",
                                                               "kommfreigabe",
                                                               "ueberpruefen",
                                                               "cancel"};
    QTest::newRow("Sportaktivität hinzufügen")
        << "SaktivitaetDlg" << QStringList{"FilterEdit", "SAktivGrid", "NewAktiv", "ok", "cancel"};
    QTest::newRow("Abteilungen Zuordnung zu den Landesfachverbänden")
        << "VerbaendeZuordnungDlg" << QStringList{"FreieAbteilungen",   "AddAbt",    "DelAbt",
                                                  "AddAllAbt",          "DelAllAbt", "VerbandListe",
                                                  "VerbandAbteilungen", "ok"};
    QTest::newRow("Person-Abteilung Zuordnung")
        << "PersAbteilungenDlg" << QStringList{"GeburtsDatum", "VerAbt", "AddAbtBtn", "DelAbtBtn",
                                               "PersAbt",      "ok",     "cancel"};
    QTest::newRow("Erfassungsjahr setzen")
        << "ErfassungsjahrDlg" << QStringList{"EJahrInput", "EJahrSetzen"};
    QTest::newRow("Login") << "LoginDlg" << QStringList{};
    QTest::newRow("About") << "AboutDlg" << QStringList{};
    QTest::newRow("System Information") << "SysInfoDlg" << QStringList{};
    QTest::newRow("BE-Abschluss") << "Abschluss_Schritt2" << QStringList{};
}

// Tab and Shift+Tab go round every control of a dialog in reading order, from any control on
// and back to it: a loop that leaves a control out never comes back to the start.
void tst_TabOrder::dialogsWrapAround() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    StartedClubDatabase db;
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Schwimmen', 3)");
    RecordingPrompt prompt;
    const std::unique_ptr<QDialog> d = openedDialog(dialog);
    QVERIFY(d);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));

    const QList<QWidget*> controls = ReadingOrder::Controls(d.get());
    QList<QWidget*> stops;
    QStringList names;
    for (QWidget* c : controls)
        if (tabStop(c->focusProxy() ? c->focusProxy() : c)) {
            stops << c;
            names << c->objectName();
        }
    if (!order.isEmpty())
        QCOMPARE(names, order);
    QVERIFY(!stops.isEmpty());
    for (QWidget* start : stops) {
        const qsizetype at = stops.indexOf(start);
        const QStringList forward = names.mid(at) + names.mid(0, at);
        QStringList backward;
        for (qsizetype i = 0; i < names.size(); ++i)
            backward << names[(at - i + names.size()) % names.size()];
        const QStringList tabbed = tabCycle(d.get(), start, controls, stops.size(), false);
        QVERIFY2(tabbed == forward + QStringList{"(back at the start)"},
                 qPrintable("Tab: " + tabbed.join(", ")));
        const QStringList backtabbed = tabCycle(d.get(), start, controls, stops.size(), true);
        QVERIFY2(backtabbed == backward + QStringList{"(back at the start)"},
                 qPrintable("Shift+Tab: " + backtabbed.join(", ")));
    }
}

namespace {

// A name for a stop: its control's name, a tab bar by its tab control's.
QString stopName(const QWidget* w) {
    if (!w)
        return QStringLiteral("(no focus)");
    if (const auto* bar = qobject_cast<const QTabBar*>(w))
        return "tab bar of " + bar->parentWidget()->objectName();
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// The stops that Tab (or Shift+Tab) reaches from the focus on, pressed as a user does, until
// the focus is back at the stop it started at ("(back at the start)"), or has gone round more
// often than the window has controls. Tab inside one control is no new stop.
QStringList keyCycle(const QList<QWidget*>& controls, bool backwards) {
    QWidget* start = stopOf(RealStart::Focus(), controls);
    QStringList stops{stopName(start)};
    QWidget* last = start;
    for (int i = 0; i <= 2 * controls.size() + 20; ++i) {
        if (backwards)
            RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            RealStart::Key(Qt::Key_Tab);
        QWidget* now = RealStart::Focus();
        if (!now)
            return stops << "(no focus)";
        now = stopOf(now, controls);
        if (now == start && now != last)
            return stops << "(back at the start)";
        if (now == last)
            continue;
        stops << stopName(now);
        last = now;
    }
    return stops;
}

// Every page and sub-page, as the path of its tab captions, chosen by mouse clicks on the tabs.
struct PagePath {
    QList<QPair<TabCtrl*, int>> tabs;
    QString name;
};

QList<PagePath> allPages(ZelvorMain& w) {
    QList<PagePath> pages;
    std::function<void(TabCtrl*, const PagePath&)> visit = [&](TabCtrl* tabs,
                                                               const PagePath& above) {
        for (int i = 0; i < tabs->count(); ++i) {
            PagePath p = above;
            p.tabs.append({tabs, i});
            p.name += "/" + tabs->tabText(i);
            QList<TabCtrl*> inner =
                tabs->widget(i)->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly);
            if (inner.isEmpty())
                pages << p;
            for (TabCtrl* t : inner)
                visit(t, p);
        }
    };
    visit(&WindowAccess(w).Tabs(), {});
    return pages;
}

// Shows a page as a user does: a click on each of its tabs, from the main tabs inwards.
bool clickTo(const PagePath& page) {
    for (const auto& [tabs, i] : page.tabs)
        if (!RealStart::ClickTab(tabs->tabBar(), tabs->tabText(i)))
            return false;
    return true;
}

// What the user sees in the fields and lists of the window: texts, choices, checks, current
// rows.
QStringList fieldStates(QWidget* window) {
    QStringList states;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            states << name + "=" + edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            states << name + "=" + QString::number(combo->currentIndex());
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            states << name + "=" + QString::number(button->isChecked());
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            states << name + "=" + QString::number(view->currentIndex().row()) + ":" +
                          QString::number(view->currentIndex().column());
    }
    return states;
}

} // namespace

// After the login the focus is wherever the start left it (on the main tab bar); a tab clicked
// with the mouse still takes the focus into its page, at its first field, list or grid, never
// at a button.
void tst_TabOrder::clickedTabFocusesItsPageAfterTheLogin() {
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    int pages = 0;
    for (const PagePath& page : allPages(w)) {
        QVERIFY2(clickTo(page), qPrintable(page.name));
        ++pages;
        QWidget* focused = RealStart::Focus();
        QWidget* shown = page.tabs.last().first->widget(page.tabs.last().second);
        // The sub-page's own first input, or the page's first input above its sub-tabs.
        QWidget* outer = page.tabs.first().first->widget(page.tabs.first().second);
        QVERIFY2(focused && outer->isAncestorOf(focused),
                 qPrintable(page.name + ": " + stopName(focused)));
        QVERIFY2(!commandButton(focused) && !qobject_cast<QTabBar*>(focused),
                 qPrintable(page.name + ": " + stopName(focused)));
        if (page.tabs.size() > 1)
            QCOMPARE(focused, ReadingOrder::FirstInput(shown));
    }
    QCOMPARE(pages, 1 + 1 + 2 + 4 + 4 + 1); // the pages without sub-pages
}

void tst_TabOrder::tabFromATabBarGoesToThePage_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("button"); // the button at the top of the page
    QTest::newRow("census") << "Bestandserhebung"
                            << "BeDelBtn";
    QTest::newRow("officials") << "Vorstand"
                               << "PersonAnlegenBtn";
}

// The window's cycle is the plain reading order: Tab from the tab bar goes into the page at its
// first control, the button above it included, and Shift+Tab from there back to the bar and the
// club selector; Tab from the page's last control goes on to the club selector, the tab bar and
// the page again. Tabs chosen with the arrow keys keep the focus on the bar; a tab chosen with
// the mouse puts it at its page's first input.
void tst_TabOrder::tabFromATabBarGoesToThePage() {
    QFETCH(QString, tab);
    QFETCH(QString, button);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    TabCtrl& tabs = WindowAccess(w).Tabs();
    QWidget* selector = &WindowAccess(w).VereinAuswahl();

    // The user reaches the tab bar with Shift+Tab from where the login left the focus (on the
    // bar itself), and the tab with the arrow keys: the focus stays on the bar.
    for (int i = 0; i < 100 && RealStart::Focus() != tabs.tabBar(); ++i)
        RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(RealStart::Focus(), tabs.tabBar());
    int index = -1;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == tab)
            index = i;
    QVERIFY(index > 0);
    while (tabs.currentIndex() != index) {
        RealStart::Key(tabs.currentIndex() < index ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(RealStart::Focus(), tabs.tabBar());
    }
    // Tab goes into the page at its first control in reading order: the button above it.
    QWidget* page = tabs.widget(index);
    QWidget* top = w.findChild<QWidget*>(button);
    QVERIFY(top);
    RealStart::Key(Qt::Key_Tab);
    QCOMPARE(stopName(RealStart::Focus()), button);
    RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(RealStart::Focus(), tabs.tabBar());
    RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(RealStart::Focus(), selector);

    // Chosen with the mouse (from the tab before it), the tab takes the focus to the page's
    // first input.
    QVERIFY(RealStart::ClickTab(tabs.tabBar(), tabs.tabText(index - 1)));
    QVERIFY(RealStart::ClickTab(tabs.tabBar(), tab));
    QCOMPARE(RealStart::Focus(), ReadingOrder::FirstInput(page));

    // Tab from the page's inputs to its end, then the club selector, the tab bar, the button.
    for (int i = 0; i < 100 && page->isAncestorOf(RealStart::Focus()); ++i)
        RealStart::Key(Qt::Key_Tab);
    QCOMPARE(RealStart::Focus(), selector);
    RealStart::Key(Qt::Key_Tab);
    QCOMPARE(RealStart::Focus(), tabs.tabBar());
    RealStart::Key(Qt::Key_Tab);
    QCOMPARE(RealStart::Focus(), top);
    // In the window's order the page's controls follow the tab bar as the page reads them.
    const QList<QWidget*> cycle = ReadingOrder::Controls(&w);
    const QList<QWidget*> own = ReadingOrder::Controls(page);
    QCOMPARE(own.value(0), top);
    QVERIFY(cycle.indexOf(selector) < cycle.indexOf(tabs.tabBar()));
    QVERIFY(cycle.indexOf(tabs.tabBar()) < cycle.indexOf(top));
    QCOMPARE(cycle.mid(cycle.indexOf(top), own.size()), own);
}

// Tab and Shift+Tab go round one cycle in reading order on every page and sub-page, from the
// focus that the login and the click on the tab leave: the club selector, the tab bars, every
// control of the page shown, and back; Shift+Tab the same stops in the opposite order.
void tst_TabOrder::oneCycleForwardAndBackward() {
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    const QList<QWidget*> controls = ReadingOrder::Controls(&w);
    QVERIFY(controls.contains(&WindowAccess(w).VereinAuswahl()));

    // The cycle from the focus the login leaves, before any click.
    const auto check = [&](const QString& name) {
        QStringList expected;
        for (QWidget* c : controls)
            if (tabStop(c->focusProxy() ? c->focusProxy() : c))
                expected << stopName(c);
        QWidget* from = stopOf(RealStart::Focus(), controls);
        QVERIFY2(from, qPrintable(name));
        const qsizetype at = expected.indexOf(stopName(from));
        QVERIFY2(at >= 0, qPrintable(name + ": " + stopName(from)));
        const QStringList forward = expected.mid(at) + expected.mid(0, at);
        QStringList backward;
        for (qsizetype i = 0; i < expected.size(); ++i)
            backward << expected[(at - i + expected.size()) % expected.size()];
        const QStringList tabbed = keyCycle(controls, false);
        QVERIFY2(
            tabbed == forward + QStringList{"(back at the start)"},
            qPrintable(name + "\nTab: " + tabbed.join(", ") + "\nexpected " + forward.join(", ")));
        const QStringList backtabbed = keyCycle(controls, true);
        QVERIFY2(backtabbed == backward + QStringList{"(back at the start)"},
                 qPrintable(name + "\nShift+Tab: " + backtabbed.join(", ") + "\nexpected " +
                            backward.join(", ")));
    };
    check("after the login");
    if (QTest::currentTestFailed())
        return;
    int pages = 0;
    for (const PagePath& page : allPages(w)) {
        QVERIFY2(clickTo(page), qPrintable(page.name));
        ++pages;
        check(page.name);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(pages, 1 + 1 + 2 + 4 + 4 + 1); // the pages without sub-pages
}

namespace {

struct TabSwitchKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
    const char* name;
};

} // namespace

Q_DECLARE_METATYPE(QList<TabSwitchKey>)

void tst_TabOrder::pageKeysSwitchTabsFromEveryControl_data() {
    QTest::addColumn<QList<TabSwitchKey>>("keys");
    QTest::newRow("Ctrl+PageDown, Ctrl+PageUp, Ctrl+Tab, Ctrl+Shift+Tab") << QList<TabSwitchKey>{
        {Qt::Key_PageDown, Qt::ControlModifier, 1, "Ctrl+PageDown"},
        {Qt::Key_PageUp, Qt::ControlModifier, -1, "Ctrl+PageUp"},
        {Qt::Key_Tab, Qt::ControlModifier, 1, "Ctrl+Tab"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1, "Ctrl+Shift+Tab"}};
    // With NumLock off the keypad's page keys come with the keypad modifier.
    QTest::newRow("the keypad's Ctrl+PageDown, Ctrl+PageUp") << QList<TabSwitchKey>{
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::KeypadModifier, 1, "Ctrl+PageDown (keypad)"},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::KeypadModifier, -1, "Ctrl+PageUp (keypad)"}};
}

// Ctrl+Tab and Ctrl+PageDown show the next main tab, Ctrl+Shift+Tab and Ctrl+PageUp the one
// before, from every control of every page; no field, list or choice changes by them.
void tst_TabOrder::pageKeysSwitchTabsFromEveryControl() {
    QFETCH(QList<TabSwitchKey>, keys);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    TabCtrl& tabs = WindowAccess(w).Tabs();
    const QList<QWidget*> controls = ReadingOrder::Controls(&w);
    int tried = 0;
    for (const PagePath& page : allPages(w)) {
        QVERIFY2(clickTo(page), qPrintable(page.name));
        const int index = tabs.currentIndex();
        // Each control of the page in turn, reached with Tab from the page's first input.
        for (int stop = 0;; ++stop) {
            QVERIFY2(clickTo(page), qPrintable(page.name));
            for (int i = 0; i < stop; ++i)
                RealStart::Key(Qt::Key_Tab);
            QWidget* on = stopOf(RealStart::Focus(), controls);
            if (stop > 0 && !tabs.widget(index)->isAncestorOf(on))
                break; // left the page: every control of it was tried
            const TabSwitchKey& k = keys[stop % keys.size()];
            const QStringList fields = fieldStates(tabs.widget(index));
            RealStart::Key(k.key, k.modifiers);
            ++tried;
            const QString where = page.name + ", " + stopName(on) + ", " + k.name;
            QVERIFY2(tabs.currentIndex() == (index + k.step + tabs.count()) % tabs.count(),
                     qPrintable(where));
            QVERIFY2(fieldStates(tabs.widget(index)) == fields, qPrintable(where));
            if (stop > 60)
                break;
        }
    }
    QVERIFY(tried > 30);
}

QTEST_MAIN(tst_TabOrder)
#include "tst_TabOrder.moc"
