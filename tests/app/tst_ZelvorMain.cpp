/*
 * Tests the main window: its first state, title, tabs and pages, layout on resizing, census year
 * at start, menus with their keys and shortcuts, printing of the census report and the ways a run
 * ends. Most tests work in a ScratchProgramDir, open the window through startWindow and reach its
 * inner pages and values through WindowAccess. Modal dialogs are answered by a script given to
 * ModalRunner, which cleanup clears after each test together with the fixed clock and the splash.
 * The same executable also serves as a child process: when ChildEnv is set, main runs
 * cancelledLoginChild instead of the tests, so that a start whose login is cancelled can end its
 * own process.
 */
#include "app/ErfassungsjahrDlg.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/ModalRunner.h"
#include "ui/ReportWindow.h"
#include "ui/RichTextView.h"
#include "ui/Splash.h"
#include "ui/TabCtrl.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// Gives an empty array for a missing or unreadable file as well as for an empty one, so callers
// that need content check isEmpty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window of one start without the login: database, pages, menus and bindings.
std::unique_ptr<ZelvorMain> startWindow() {
    // The splash wait is set to zero before InitWindow so a start does not pause for the splash; a
    // failed InitWindow gives null, which every caller checks with QVERIFY.
    auto w = std::make_unique<ZelvorMain>();
    WindowAccess(*w).SetSplashWaitMs(0);
    if (!WindowAccess(*w).InitWindow())
        return nullptr;
    return w;
}

// Writes one row of CFG_VALS in the database of the current program directory. The old row is
// deleted first, so a name never gets a second row, and a null QVariant leaves the name with no
// row at all. A failing QVERIFY here returns from this helper only: the failure is recorded, but
// the calling test goes on after the call.
void setConfig(const QString& name, const QVariant& value) {
    Sql sql;
    QVERIFY(sql.Execute("delete from CFG_VALS where Conf_Name = ?", {name}));
    if (!value.isNull())
        QVERIFY(
            sql.Execute("insert into CFG_VALS (Conf_Name, Conf_Val) values (?, ?)", {name, value}));
}

// The text a menu shows: without the marker of its keyboard letter (no menu text holds "&").
QString shown(const QAction* a) {
    // Works on a copy of the text, so the action keeps its marker; "&Datei" gives "Datei".
    return QString(a->text()).remove('&');
}

// "text" for an item, "text|key|help" where it has a key or help text, "-" for a separator.
QStringList menuItems(QMenu* m) {
    // Separators are kept as "-" entries, so menus_data checks their places as well as the items.
    QStringList items;
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) {
            items << "-";
            continue;
        }
        QString s = shown(a);
        // Both parts are added as soon as either is set, so an item with only a key ends in a bare
        // "|". PortableText writes the key as "Ctrl+P" whatever the system's language.
        if (!a->shortcut().isEmpty() || !a->statusTip().isEmpty())
            s += "|" + a->shortcut().toString(QKeySequence::PortableText) + "|" + a->statusTip();
        items << s;
    }
    return items;
}

// The window's menu bar, above its pages.
QMenuBar* mainMenu(ZelvorMain& w) {
    // Found by object name; gives null if no menu bar has that name, and menuAction and the menu
    // tests use the result without a check.
    return w.findChild<QMenuBar*>(QStringLiteral("menu"));
}

// Searches the items of every top menu in menu-bar order and gives the first whose shown text
// matches exactly, or null. Every top action must have a menu, because top->menu() is used
// unchecked.
QAction* menuAction(ZelvorMain& w, const QString& text) {
    for (QAction* top : mainMenu(w)->actions())
        for (QAction* a : top->menu()->actions())
            if (shown(a) == text)
                return a;
    return nullptr;
}

// Name of the environment variable that makes main run as the child of
// cancelledLoginEndsTheProcess; its value is the program directory the child works in.
const char* const ChildEnv = "ZELVOR_TEST_CHILD_DIR";
} // namespace

class TestZelvorMain : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, whether it passed or failed, so a dialog script, a fixed
    // date or an open splash from one test never reaches the next.
    void cleanup() {
        ModalRunner::setScript({});
        Clock::setFixed(QDate());
        CloseSplash();
    }
    void initialValues();
    void titleIsTheStoredName();
    void tabOrder_data();
    void tabOrder();
    void pagesKeptOffTheTabs();
    void growingKeepsAnchoredControls();
    void censusYearSettingsAtStart_data();
    void censusYearSettingsAtStart();
    void menus_data();
    void menus();
    void menuKeysAreUniqueAndReachable();
    void shortcutsFromAnyPage_data();
    void shortcutsFromAnyPage();
    void setErfassungsjahrReadsTheYearAgain();
    void printBEPrintsTheCensusReport();
    void beendenTwiceLeavesTheLatestBackup();
    void closeBoxEndsWithoutBackup();
    void cancelledLoginEndsTheProcess();
};

// A window that is only constructed, with neither Init nor InitWindow and no scratch directory.
// Its intranet session has only its user agent, with no cookie, user or flags, and the lists that
// the pages fill at start are still empty.
void TestZelvorMain::initialValues() {
    ZelvorMain w;
    const IntranetSitzung& s = w.Intranet().Sitzung();
    QCOMPARE(s.UserAgentHeader(), QString("User-Agent: Zelvor v.4.01\n"));
    QVERIFY(s.CookieHeader().isEmpty());
    QVERIFY(s.AktuellerBenutzer().isEmpty());
    QVERIFY(!s.BeDatenGesendet() && !s.VereinsdatenGesendet() && !s.BeBereitsAbgeschlossen() &&
            !s.ImBeAbschluss() && !s.LoginMeldungGezeigt());
    QVERIFY(WindowAccess(w).VereinsDatenPage().VereinKommArten().isEmpty() &&
            WindowAccess(w).FunktionstraegerPages().FunktionArten().isEmpty() &&
            WindowAccess(w).FunktionstraegerPages().AdrArten().isEmpty() &&
            WindowAccess(w).FunktionstraegerPages().VorstandKommArten().isEmpty() &&
            w.Intranet().LoginDokument().AlteVereinIDs.isEmpty());
    // The main window's own controls are those of its main layout, its central widget.
    QCOMPARE(w.centralWidget(), static_cast<QWidget*>(&WindowAccess(w).Layout()));
    QCOMPARE(&WindowAccess(w).Tabs(), WindowAccess(w).Layout().tabs);
    QCOMPARE(&WindowAccess(w).VereinAuswahl(), WindowAccess(w).Layout().PersDropList);
    // The label is checked by its fixed text; the school label starts empty.
    QCOMPARE(WindowAccess(w).Layout().dv___1->text(), QString("Aktuelle Perspektive:"));
    QVERIFY(WindowAccess(w).Layout().SchulLabel->text().isEmpty());
}

// Three starts in one scratch directory. Each window is destroyed at the end of its block before
// the next one opens, so every start reads what setConfig stored in the block before it.
void TestZelvorMain::titleIsTheStoredName() {
    ScratchProgramDir dir;
    {
        auto w = startWindow();
        QVERIFY(w);
        // On the first start the title is whatever the new database holds for KVQ_Name.
        QCOMPARE(w->windowTitle(), WindowAccess(*w).getConfigVal("KVQ_Name"));
        setConfig("KVQ_Name", "SV Grün-Weiß 1911 e.V.");
    }
    {
        auto w = startWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("SV Grün-Weiß 1911 e.V."));
        // A null value removes the row, so the third start finds no name and its title is empty.
        setConfig("KVQ_Name", QVariant());
    }
    auto w = startWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString());
}

// One row per tab control: its object name and the captions of its tabs in order. tabOrder pairs
// caption i with page i of the list it builds for that control.
void TestZelvorMain::tabOrder_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("tabs") << "tabs"
                          << QStringList{"Aktuelle Vereinsdaten", "Mitglieder Liste", "Abteilungen",
                                         "Bestandserhebung",      "Vorstand",         "Beitrag"};
    QTest::newRow("AbteilungTab") << "AbteilungTab"
                                  << QStringList{"Abteilung Mitglieder",
                                                 "Zuordnung zu den Fachverbänden"};
    QTest::newRow("BETab") << "BETab"
                           << QStringList{"Seite A (Gesamtmitglieder)",
                                          "Seite B (Zuordnung zu den Fachverbänden)",
                                          "Seite C (Mitglieder ohne Zuordnung zu den LFV)",
                                          "BE Zusammenfassung"};
    QTest::newRow("VorstandTab") << "VorstandTab"
                                 << QStringList{"Funktionsträger", "Ehemalige Funktionsträger",
                                                "Intranet Nutzer", "§ 26 BGB Zuordnung"};
}

void TestZelvorMain::tabOrder() {
    QFETCH(QString, control);
    QFETCH(QStringList, captions);
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);

    TabCtrl* tab = nullptr;
    QList<QWidget*> pages;
    if (control == "tabs") {
        tab = &WindowAccess(*w).Tabs();
        pages = {&WindowAccess(*w).VereinsDatenPage().Layout(),
                 &WindowAccess(*w).MitgliederPage().Layout(),
                 &WindowAccess(*w).AbteilungenPage().Layout(),
                 &WindowAccess(*w).BEDatenPage().Layout(),
                 &WindowAccess(*w).FunktionstraegerPages().Layout(),
                 &WindowAccess(*w).BeitragPage().Layout()};
    } else if (control == "AbteilungTab") {
        tab = WindowAccess(*w).AbteilungenPage().Layout().AbteilungTab;
        pages = {&WindowAccess(*w).MitgliederZuordnungPage().Layout(),
                 &WindowAccess(*w).VerbaendeZuordnungPage().Layout()};
    } else if (control == "BETab") {
        tab = WindowAccess(*w).BEDatenPage().Layout().BETab;
        pages = {&WindowAccess(*w).SeiteAPage().Layout(), &WindowAccess(*w).SeiteBPage().Layout(),
                 &WindowAccess(*w).SeiteCPage().Layout(),
                 &WindowAccess(*w).BeZusammenfassungPage().Layout()};
    } else {
        // The officials' pages are taken by FunktionstraegerSeite; the fourth tab belongs to a
        // page of its own.
        const FunktionstraegerSeiten& fkt = WindowAccess(*w).FunktionstraegerPages();
        tab = fkt.Layout().VorstandTab;
        pages = {&fkt.Seite(FunktionstraegerSeite::Vorstand).Layout(),
                 &fkt.Seite(FunktionstraegerSeite::Ehemalige).Layout(),
                 &fkt.Seite(FunktionstraegerSeite::IntranetNutzer).Layout(),
                 &WindowAccess(*w).VorstandBGBZuordnungPage().Layout()};
    }
    // The count is checked first so that the loop can index both lists. Each tab must hold exactly
    // that page's layout widget, and the first tab must be current at start.
    QCOMPARE(tab->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(tab->tabText(i), captions[i]);
        QCOMPARE(tab->widget(i), pages[i]);
    }
    QCOMPARE(tab->currentIndex(), 0);
}

// The Sonstige page is in no TabCtrl. It stays hidden even when the officials' page is current
// with its fourth tab, index 3, shown.
void TestZelvorMain::pagesKeptOffTheTabs() {
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // The other officials are set up but shown nowhere.
    const FunktionstraegerSeiten& fkt = WindowAccess(*w).FunktionstraegerPages();
    QWidget* sonstige = &fkt.Seite(FunktionstraegerSeite::Sonstige).Layout();
    for (TabCtrl* tab : w->findChildren<TabCtrl*>())
        QCOMPARE(tab->indexOf(sonstige), -1);
    QVERIFY(!sonstige->isVisible());
    fkt.Layout().VorstandTab->setCurrentIndex(3);
    WindowAccess(*w).Tabs().setCurrentWidget(&fkt.Layout());
    QVERIFY(!sonstige->isVisible());

    // The page's OK button belongs to the dialog of the same layout only.
    WindowAccess(*w).Tabs().setCurrentWidget(&WindowAccess(*w).AbteilungenPage().Layout());
    WindowAccess(*w).AbteilungenPage().Layout().AbteilungTab->setCurrentWidget(
        &WindowAccess(*w).VerbaendeZuordnungPage().Layout());
    // The page itself is visible once both its tab and the outer tab are current, so the hidden ok
    // button is hidden in its own right and not because of a hidden parent.
    QVERIFY(WindowAccess(*w).VerbaendeZuordnungPage().Layout().isVisible());
    QVERIFY(!WindowAccess(*w).VerbaendeZuordnungPage().Layout().ok->isVisible());
}

void TestZelvorMain::growingKeepsAnchoredControls() {
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The window may be smaller than its design (800 x 600 below the menu bar), so that it fits
    // small screens; it opens no larger than the screen's work area.
    QVERIFY(w->minimumSize().width() < 800 && w->minimumSize().height() < 600);
    QVERIFY(w->minimumSizeHint().width() < 800 && w->minimumSizeHint().height() < 600);
    const QSize work = w->screen()->availableGeometry().size();
    QVERIFY(w->width() <= work.width() && w->height() <= work.height());

    // The window is resized by its difference to the layout (frame and menu bar) plus the design
    // size, so the layout, which is the central widget, comes out at exactly 800 x 600.
    // QTRY_COMPARE waits because the resize reaches the layout through events.
    w->resize(w->size() - WindowAccess(*w).Layout().size() + QSize(800, 600));
    QTRY_COMPARE(WindowAccess(*w).Layout().size(), QSize(800, 600));
    // The tabs keep 4 px on the left and right (800 − 8 = 792) and start 24 px down with 4 px
    // below (600 − 28 = 572). After 200 x 100 more they grow by the same amount, to 992 x 672,
    // while the label, the club selector and the school label keep their exact geometry.
    QCOMPARE(WindowAccess(*w).Tabs().geometry(), QRect(4, 24, 792, 572));
    const QRect label = WindowAccess(*w).Layout().dv___1->geometry();
    const QRect selector = WindowAccess(*w).VereinAuswahl().geometry();
    const QRect school = WindowAccess(*w).Layout().SchulLabel->geometry();
    w->resize(w->size() + QSize(200, 100));
    QTRY_COMPARE(WindowAccess(*w).Layout().size(), QSize(1000, 700));
    QCOMPARE(WindowAccess(*w).Tabs().geometry(), QRect(4, 24, 992, 672));
    QCOMPARE(WindowAccess(*w).Layout().dv___1->geometry(), label);
    QCOMPARE(WindowAccess(*w).VereinAuswahl().geometry(), selector);
    QCOMPARE(WindowAccess(*w).Layout().SchulLabel->geometry(), school);
}

// Each row gives today's date, the stored ErfassungsJahr text and the year expected. A stored year
// earlier than today's gives today's year (2015 → 2026), a later one is kept (2027), spaces before
// the digits and letters after them are dropped (" 2027a" → 2027), and text without digits or an
// empty value gives today's year.
void TestZelvorMain::censusYearSettingsAtStart_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("year");
    QTest::newRow("configured year past") << QDate(2026, 6, 1) << "2015" << 2026;
    QTest::newRow("next year configured") << QDate(2026, 6, 1) << "2027" << 2027;
    QTest::newRow("digits then letters") << QDate(2026, 6, 1) << " 2027a" << 2027;
    QTest::newRow("letters only") << QDate(2026, 6, 1) << "abc" << 2026;
    QTest::newRow("empty") << QDate(2026, 6, 1) << "" << 2026;
}

void TestZelvorMain::censusYearSettingsAtStart() {
    QFETCH(QDate, today);
    QFETCH(QString, configured);
    QFETCH(int, year);
    ScratchProgramDir dir;
    Clock::setFixed(today);
    {
        // The first start creates the database with its config table so the value can be written;
        // the second start reads it.
        auto first = startWindow();
        QVERIFY(first);
        setConfig("ErfassungsJahr", configured);
    }
    auto w = startWindow();
    QVERIFY(w);
    QCOMPARE(WindowAccess(*w).GetAktuellesErfassungsJahr(), year);
    QCOMPARE(WindowAccess(*w).GetErfassungsJahr(), year);
    // Member birth dates up to the end of the year before, birth years up to that year.
    QCOMPARE(WindowAccess(*w).MitgliederPage().MitglGeburtsDatumEdit().min(), QDate(1890, 1, 1));
    QCOMPARE(WindowAccess(*w).MitgliederPage().MitglGeburtsDatumEdit().max(),
             QDate(year - 1, 12, 31));
    QCOMPARE(WindowAccess(*w).SeiteAPage().Layout().JgEdit->max(), year - 1);
    QCOMPARE(WindowAccess(*w).MitgliederPage().MitglGeschlechtEdit().GetCount(), 2);
    QCOMPARE(WindowAccess(*w).MitgliederPage().MitglGeschlechtEdit().GetValue(0), QString("Mann"));
    QCOMPARE(WindowAccess(*w).MitgliederPage().MitglGeschlechtEdit().GetValue(1), QString("Frau"));
}

// The items are written as menuItems writes them, with "-" for each separator.
void TestZelvorMain::menus_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Datei") << 0 << "Datei"
                           << QStringList{"BE drucken|Ctrl+P|Bestandserhebungsdaten drucken",
                                          "-",
                                          "BE Daten dem KVQ senden",
                                          "Vereinsdaten dem KVQ senden",
                                          "Bestandserhebung abschliessen",
                                          "-",
                                          "Vereinsdaten vom KVQ neu Laden",
                                          "-",
                                          "Erfassungsjahr setzen",
                                          "-",
                                          "Beenden"};
    QTest::newRow("Import-Export")
        << 1 << "Import-Export"
        << QStringList{"Mitgliederdaten aus einer Excel-Datei einlesen",
                       "Mitgliederdaten aus einer OpenOffice-Datei einlesen",
                       "Mitgliederdaten aus einer csv-Datei einlesen",
                       "-",
                       "XML Personendaten einlesen",
                       "XML Bestandsdaten einlesen",
                       "DOSB Vorstandsdatendaten einlesen",
                       "DOSB Bestandserhebungsdaten einlesen",
                       "-",
                       "XML Bestandserhebungdaten auslesen",
                       "XML Vereinsdaten auslesen"};
    QTest::newRow("Hilfe") << 2 << "Hilfe"
                           << QStringList{"Über Zelvor|F1|Hilfeseiten anzeigen", "-",
                                          "Systeminfo|Ctrl+Y|Systeminformationen anzeigen"};
}

void TestZelvorMain::menus() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    const QList<QAction*> top = mainMenu(*w)->actions();
    // There are exactly three top menus. Every action in the menu checked here, separators
    // included, must be enabled, not checkable and without an icon.
    QCOMPARE(top.size(), 3);
    QCOMPARE(shown(top[index]), title);
    QVERIFY(top[index]->menu());
    QCOMPARE(menuItems(top[index]->menu()), items);
    for (QAction* a : top[index]->menu()->actions())
        QVERIFY(a->isEnabled() && !a->isCheckable() && a->icon().isNull());
}

// Every menu and item has a keyboard letter of its own within its menu; Alt with the menu's
// letter opens the menu from a text field, the item's letter runs it, F10 opens the first menu.
void TestZelvorMain::menuKeysAreUniqueAndReachable() {
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    QMenuBar* bar = mainMenu(*w);
    // QKeySequence::mnemonic gives Alt plus the letter after "&", or an empty sequence when the
    // text has none.
    const auto letter = [](const QAction* a) { return QKeySequence::mnemonic(a->text()); };
    // Gives the shown text of the first action that has no letter or whose letter was already seen
    // in the same list, or an empty string when all letters are distinct. Separators are skipped.
    const auto unique = [&](const QList<QAction*>& actions) {
        QSet<QKeySequence> seen;
        for (const QAction* a : actions) {
            if (a->isSeparator())
                continue;
            if (letter(a).isEmpty() || seen.contains(letter(a)))
                return shown(a);
            seen.insert(letter(a));
        }
        return QString();
    };
    QCOMPARE(unique(bar->actions()), QString());
    for (const QAction* top : bar->actions())
        QCOMPARE(unique(top->menu()->actions()), QString());

    // The items only say that they ran.
    QStringList ran;
    for (QAction* top : bar->actions())
        for (QAction* a : top->menu()->actions()) {
            // Every connection to triggered is cut, so running an item by its letter only records
            // its name and the real commands, such as Beenden, do not run.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, [&ran, a] { ran << shown(a); });
        }
    w->show();
    // The window must be active for Alt letters and F10 to reach its menu bar.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    WindowAccess(*w).Tabs().setCurrentWidget(&WindowAccess(*w).BeitragPage().Layout());
    // A field on the Beitrag page is the starting point, so the letters must work while an edit
    // control has the focus.
    QWidget* field = WindowAccess(*w).BeitragPage().Layout().BeitragBetrag;
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QStringList expected;
    for (QAction* top : bar->actions()) {
        QMenu* m = top->menu();
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            // Alt with the menu's letter opens the menu, and then the item's letter alone runs it
            // and closes the menu; ran must grow by exactly that item, in order.
            // letter(top)[0].key() takes the key of the first combination without its Alt.
            QTest::keyClick(field, Qt::Key(letter(top)[0].key()), Qt::AltModifier);
            QTRY_VERIFY2(m->isVisible(), qPrintable(shown(top)));
            QTest::keyClick(m, Qt::Key(letter(a)[0].key()));
            QTRY_VERIFY(!m->isVisible());
            expected << shown(a);
            QCOMPARE(ran, expected);
            // The focus goes back to the field so that the next Alt letter again starts from a
            // text field.
            field->setFocus();
        }
    }
    // This is the number of items without separators: 11 − 4 in Datei, 11 − 2 in Import-Export and
    // 3 − 1 in Hilfe.
    QCOMPARE(ran.size(), 7 + 9 + 2);

    // F10 from the field opens the first menu, Datei, and Escape closes it without running
    // anything.
    QTest::keyClick(field, Qt::Key_F10);
    QMenu* first = bar->actions().constFirst()->menu();
    QTRY_VERIFY(first->isVisible());
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(!first->isVisible());
}

void TestZelvorMain::shortcutsFromAnyPage_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("dialog");
    // The key and modifiers are stored as int to pass through the data table; the last column is
    // the title of the dialog the key opens.
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "About";
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << "System Information";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << "Report";
}

void TestZelvorMain::shortcutsFromAnyPage() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, dialog);
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    QStringList opened;
    // Each modal dialog is recorded by its title and rejected, so it closes at once and the test
    // goes on.
    ModalRunner::setScript([&](QDialog& dlg) {
        opened << dlg.windowTitle();
        return int(QDialog::Rejected);
    });
    // From the club selector and from a control deep inside a sub-page (the grid of page A:
    // its editors show only in the row being edited).
    const QList<QWidget*> focused{&WindowAccess(*w).VereinAuswahl(),
                                  WindowAccess(*w).SeiteAPage().Layout().SeiteAGrid->GetView()};
    // The BE data page is made current before each key so that the grid view of page A is on
    // screen; a widget that is not visible cannot take the focus.
    for (QWidget* target : focused) {
        WindowAccess(*w).Tabs().setCurrentWidget(&WindowAccess(*w).BEDatenPage().Layout());
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // Each key opens its dialog once from each of the two focus targets, so the same title appears
    // twice.
    QCOMPARE(opened, QStringList({dialog, dialog}));
}

void TestZelvorMain::setErfassungsjahrReadsTheYearAgain() {
    ScratchProgramDir dir;
    // With this fixed date the year at start is 2026.
    Clock::setFixed(QDate(2026, 5, 1));
    auto w = startWindow();
    QVERIFY(w);
    QCOMPARE(WindowAccess(*w).GetAktuellesErfassungsJahr(), 2026);

    // "Setzen" with the next year: in force once the dialog is closed.
    ModalRunner::setScript([](QDialog& dlg) {
        // The reference dynamic_cast throws std::bad_cast if another dialog opens here. The script
        // returns Rejected even after Setzen, so the new year must come from Setzen storing it,
        // not from the dialog's result.
        auto& e = dynamic_cast<ErfassungsjahrDlg&>(dlg);
        e.EJahrInput->setValue(2027);
        e.EJahrSetzen->click();
        return int(QDialog::Rejected);
    });
    menuAction(*w, "Erfassungsjahr setzen")->trigger();
    QCOMPARE(WindowAccess(*w).GetAktuellesErfassungsJahr(), 2027);
    QCOMPARE(WindowAccess(*w).getConfigVal("ErfassungsJahr"), QString("2027"));

    // Closed without "Setzen": the year is read again all the same.
    ModalRunner::setScript([](QDialog&) {
        // The config is changed while the dialog is open. After it closes, the year is read again,
        // and 2015, being past, gives 2026 as in censusYearSettingsAtStart.
        setConfig("ErfassungsJahr", "2015");
        return int(QDialog::Rejected);
    });
    WindowAccess(*w).SetErfassungsjahr();
    QCOMPARE(WindowAccess(*w).GetAktuellesErfassungsJahr(), 2026);
}

void TestZelvorMain::printBEPrintsTheCensusReport() {
    ScratchProgramDir dir;
    ScriptedFileChooser chooser;
    // The next file chooser asked for a path gets BE.pdf in the scratch directory.
    chooser.paths.enqueue(dir.file("BE.pdf"));
    auto w = startWindow();
    QVERIFY(w);
    // What the summary page shows at the moment is not what is printed.
    WindowAccess(*w).BeZusammenfassungPage().Layout().report->setHtml(
        "<p>Bestandserhebung <b>2026</b> TSV Beispiel</p>");

    QString title;
    ModalRunner::setScript([&](QDialog& dlg) {
        title = dlg.windowTitle();
        auto& preview = dynamic_cast<ReportWindow&>(dlg);
        // The PDF button of the report preview writes the file to the chosen path before the
        // preview is rejected.
        preview.GetPdfButton()->click();
        return int(QDialog::Rejected);
    });
    menuAction(*w, "BE drucken")->trigger();
    QCOMPARE(title, QString("Report"));
    // Every PDF file begins with the bytes "%PDF-".
    QCOMPARE(fileBytes(dir.file("BE.pdf")).left(5), QByteArray("%PDF-"));

    QProcess p;
    // pdftotext with "-" as its output writes the text to standard output; the tool must be
    // installed, and the test waits up to 30 seconds for it.
    p.start("pdftotext", {dir.file("BE.pdf"), "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains("Seite 1"), qPrintable(text));
    QVERIFY(text.contains("Aktueller Stand der Bestandserhebung"));
    QVERIFY(!text.contains("TSV Beispiel"));
}

// Two runs in one directory, each ended by Beenden. After each run the backup equals the database
// byte for byte, and the second run adds a VEREIN row, so its backup differs from the first: the
// backup is replaced by the latest.
void TestZelvorMain::beendenTwiceLeavesTheLatestBackup() {
    ScratchProgramDir dir;
    QByteArray firstBackup;
    for (int run = 1; run <= 2; ++run) {
        int result = 0;
        {
            auto w = startWindow();
            QVERIFY(w);
            if (run == 2)
                Sql().Insert("VEREIN", {{"NAME", "TSV Beispiel"}});
            Qt::WindowFlags flags;
            QSize maximum;
            // A zero timer fires only once Run has started the event loop, so Beenden is triggered
            // from inside the running window. The flags and maximum size are read there but
            // checked after Run returns, because a failed QVERIFY in the lambda would only leave
            // the lambda.
            QTimer::singleShot(0, w.get(), [&] {
                flags = w->windowFlags();
                maximum = w->maximumSize();
                menuAction(*w, "Beenden")->trigger();
            });
            result = w->Run();
            // Minimize box and a resizable frame, no maximize box.
            QVERIFY(flags & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QCOMPARE(maximum, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
        // The block has ended, so the window is destroyed before the result and the files are
        // checked.
        QCOMPARE(result, WindowAccess::BeendenCode);
        QCOMPARE(result, 9999);
        const QByteArray backup = fileBytes(dir.file("Zelvor.bak"));
        QVERIFY(!backup.isEmpty());
        QCOMPARE(backup, fileBytes(dir.file("Zelvor.db3")));
        if (run == 1)
            firstBackup = backup;
        else
            QVERIFY(backup != firstBackup);
    }
}

void TestZelvorMain::closeBoxEndsWithoutBackup() {
    ScratchProgramDir dir;
    auto w = startWindow();
    QVERIFY(w);
    // close() is what the close box does. Run then ends with a code other than Beenden's and
    // writes no backup.
    QTimer::singleShot(0, w.get(), [&] { w->close(); });
    const int result = w->Run();
    QVERIFY(result != WindowAccess::BeendenCode);
    QVERIFY(!QFile::exists(dir.file("Zelvor.bak")));
}

// The child of cancelledLoginEndsTheProcess: a real start whose login is cancelled.
static int cancelledLoginChild(int argc, char** argv) {
    // The child builds its own QApplication because main sends it here instead of to the tests.
    QApplication app(argc, argv);
    // The child works in the parent's scratch directory, which the parent checks afterwards.
    AppPaths::overrideProgramDir(qEnvironmentVariable(ChildEnv));
    ModalRunner::setScript([](QDialog& dlg) {
        // Each dialog's title goes to standard output and is flushed at once, so the line reaches
        // the parent's pipe even when the process ends inside Init.
        std::printf("dialog %s\n", qPrintable(dlg.windowTitle()));
        std::fflush(stdout);
        return int(QDialog::Rejected);
    });
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    // Init includes the login. The parent expects only "dialog Login" and exit code 0, so Init
    // must end the process after the cancelled login; "after Init" and code 3 show up only if it
    // returns.
    w.Init();
    std::printf("after Init\n");
    return 3;
}

void TestZelvorMain::cancelledLoginEndsTheProcess() {
    ScratchProgramDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildEnv, dir.path());
    // The child starts this same executable with ChildEnv pointing at the scratch directory, and
    // the offscreen platform lets its window open without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(out, QString("dialog Login\n")); // nothing ran after the cancelled login
    QVERIFY(clock.elapsed() >= 500);
    // The start created the database but, ended at the login, left no backup.
    QVERIFY(QFile::exists(dir.file("Zelvor.db3")));
    QVERIFY(!QFile::exists(dir.file("Zelvor.bak")));
}

int main(int argc, char** argv) {
    // With ChildEnv set the process is the child and runs no tests; this is why main is written
    // out here instead of using QTEST_MAIN.
    if (qEnvironmentVariableIsSet(ChildEnv))
        return cancelledLoginChild(argc, argv);
    QApplication app(argc, argv);
    TestZelvorMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ZelvorMain.moc"
