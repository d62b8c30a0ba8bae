#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "support/RealStart.h"
#include "support/RowTexts.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/GridToolBar.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

// A grid row counts as chosen only when the user chose it (a click on it, Up, Down, Home, End,
// PageUp, PageDown): Delete and the buttons that act on one row of a list act on nothing else.
// From the window as a real start leaves it, with mouse and keys only (a class of its own: see
// RealStart).
class tst_GewaehlteZeile : public QObject {
    Q_OBJECT
private slots:
    void deleteRemovesOnlyTheRowTheUserChose_data();
    void deleteRemovesOnlyTheRowTheUserChose();
    void leftOrRightChoosesNoRowForTheButtons();
    void oneRowButtonsActOnTheRowShownChosen_data();
    void oneRowButtonsActOnTheRowShownChosen();
};

namespace {

// What the club has stored of the rows these paths could change.
QStringList stored() {
    QStringList all;
    for (const char* query :
         {"select ID, NachName from PERSON order by ID", "select * from Abteilung order by ID",
          "select * from AbteilPersonZuordn order by ID",
          "select * from AbteilVerbandZuordn order by ID", "select * from VereinBGB26 order by ID"})
        all << QueryLines(QString::fromLatin1(query)).join('\n');
    return all;
}

// The middle of the cell of `grid`'s row whose column `column` holds `text`; a null point when
// no row does.
QPoint cellOf(EditGrid& grid, const QString& column, const QString& text) {
    const int pos = grid.FindColumn(column);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.Get(row, pos).toString() == text)
            return grid.GetView()->visualRect(grid.GetView()->model()->index(row, pos)).center();
    return {};
}

// A click into the empty part of a grid, below its rows.
void clickBeside(EditGrid& grid) {
    QWidget* viewport = grid.GetView()->viewport();
    RealStart::Click(viewport, QPoint(8, viewport->height() - 6));
}

// A new row typed into `grid` as a user does: a click into the grid, Insert, the text, Return.
bool typeRow(EditGrid& grid, const QString& text) {
    clickBeside(grid);
    RealStart::Key(Qt::Key_Insert);
    if (!grid.IsEditing())
        return false;
    RealStart::Type(text);
    RealStart::Key(Qt::Key_Return);
    return !grid.IsEditing();
}

// The members Haeberle, Moellenbrink and Zander and the department Fussball with Zander in it,
// typed and clicked as a user does.
bool prepareClub(ZelvorMain& w) {
    WindowAccess a(w);
    QTabBar* tabs = a.Tabs().tabBar();
    if (!RealStart::ClickTab(tabs, "Mitglieder Liste"))
        return false;
    EditGrid& members = *a.MitgliederPage().Layout().MitgliederListe;
    for (const char* name : {"Haeberle", "Moellenbrink", "Zander"})
        if (!typeRow(members, QString::fromLatin1(name)))
            return false;
    if (!RealStart::ClickTab(tabs, "Abteilungen") ||
        !typeRow(*a.AbteilungenPage().Layout().AbteilungenGrid, "Fussball"))
        return false;
    WithAbteilungenLayout& abteilungen = a.AbteilungenPage().Layout();
    if (!RealStart::ClickTab(abteilungen.AbteilungTab->tabBar(), "Abteilung Mitglieder"))
        return false;
    WithMitgliederZuordnungLayout& zuordnung = a.MitgliederZuordnungPage().Layout();
    const QPoint zander = cellOf(*zuordnung.NichtMitgl, "NachName", "Zander");
    if (zander.isNull())
        return false;
    RealStart::Click(zuordnung.NichtMitgl->GetView()->viewport(), zander);
    RealStart::Click(zuordnung.InsertMitgl);
    return zuordnung.AbtMitglieder->GetRowCount() == 1;
}

} // namespace

// The path and its neighbours on the member list: the cursor the program places after a
// filter, or the choice dropped by a click beside the rows, is no row Delete removes; a click on
// a row is. `removed` is the member Delete removes, empty for none.
void tst_GewaehlteZeile::deleteRemovesOnlyTheRowTheUserChose_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("removed");
    QTest::newRow("click on Haeberle, M in the name filter, click beside the rows")
        << "click Haeberle,filter M,beside"
        << "";
    QTest::newRow("click on Haeberle, click beside the rows") << "click Haeberle,beside"
                                                              << "";
    QTest::newRow("click on Haeberle, M and Backspace in the name filter, click beside the rows")
        << "click Haeberle,filter M,backspace,beside"
        << "";
    QTest::newRow("click on Moellenbrink") << "click Moellenbrink"
                                           << "Moellenbrink";
    QTest::newRow("M in the name filter, click on Moellenbrink") << "filter M,click Moellenbrink"
                                                                 << "Moellenbrink";
    QTest::newRow("click beside the rows, Home") << "beside,Home"
                                                 << "Haeberle";
}

void tst_GewaehlteZeile::deleteRemovesOnlyTheRowTheUserChose() {
    QFETCH(QString, path);
    QFETCH(QString, removed);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    QVERIFY(prepareClub(w));
    WindowAccess a(w);
    QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), "Mitglieder Liste"));
    WithMitgliedImportDatenLayout& page = a.MitgliederPage().Layout();
    EditGrid& members = *page.MitgliederListe;
    const QStringList before = stored();
    for (const QString& step : path.split(',')) {
        if (step.startsWith("click ")) {
            const QPoint at = cellOf(members, "NachName", step.mid(6));
            QVERIFY2(!at.isNull(), qPrintable(step));
            RealStart::Click(members.GetView()->viewport(), at);
        } else if (step.startsWith("filter ")) {
            RealStart::Click(page.NameEdit);
            RealStart::Type(step.mid(7));
        } else if (step == "backspace") {
            RealStart::Key(Qt::Key_Backspace);
        } else if (step == "beside") {
            clickBeside(members);
        } else if (step == "Home") {
            RealStart::Key(Qt::Key_Home);
        }
    }
    QVERIFY(members.GetView()->hasFocus());
    RealStart::Key(Qt::Key_Delete);
    QStringList names = {"Haeberle", "Moellenbrink", "Zander"};
    names.removeAll(removed);
    QCOMPARE(QueryLines("select NachName from PERSON where NachName in ('Haeberle', "
                        "'Moellenbrink', 'Zander') order by ID"),
             names);
    QCOMPARE(stored().mid(1), before.mid(1)); // the department, Zander's link
}

// On the three pages whose buttons act on one row of a list, a list reached by a click on the
// page's tab and Tab holds no chosen row: Left or Right there chooses none, and every short way
// on from there with Tab, Shift+Tab and Space onto a list or a one-row button changes nothing
// stored. Generated: Tab 0 to 2 times to reach a list, Left or Right, then 1 to 3 keys of Tab and
// Shift+Tab, then Space where the focus is on a list or such a button. Between the sequences the
// window goes back with Esc and a click on the page's tab.
void tst_GewaehlteZeile::leftOrRightChoosesNoRowForTheButtons() {
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    QVERIFY(prepareClub(w));
    WindowAccess a(w);
    WithMitgliederZuordnungLayout& zuordnung = a.MitgliederZuordnungPage().Layout();
    WithVerbaendeZuordnungLayout& verbaende = a.VerbaendeZuordnungPage().Layout();
    WithVorstandBGBZuordnungLayout& bgb = a.VorstandBGBZuordnungPage().Layout();
    struct Seite {
        QString tab;
        QTabBar* subTabs;
        QString subTab;
        QWidget* page;
        QList<QWidget*> oneRowButtons;
    };
    const QList<Seite> seiten = {
        {"Abteilungen",
         a.AbteilungenPage().Layout().AbteilungTab->tabBar(),
         "Abteilung Mitglieder",
         &zuordnung,
         {zuordnung.InsertMitgl, zuordnung.DelMitgl}},
        {"Abteilungen",
         a.AbteilungenPage().Layout().AbteilungTab->tabBar(),
         QString::fromUtf8("Zuordnung zu den Fachverbänden"),
         &verbaende,
         {verbaende.AddAbt, verbaende.DelAbt}},
        {"Vorstand",
         a.FunktionstraegerPages().Layout().VorstandTab->tabBar(),
         QString::fromUtf8("§ 26 BGB Zuordnung"),
         &bgb,
         {bgb.AddFkt, bgb.DelFkt}},
    };
    const QStringList before = stored();
    int pressed = 0;
    for (const Seite& s : seiten) {
        for (int lead = 0; lead <= 2; ++lead)
            for (const Qt::Key side : {Qt::Key_Left, Qt::Key_Right})
                for (int n = 1; n <= 3; ++n)
                    for (int bits = 0; bits < (1 << n); ++bits) {
                        QString name = s.subTab + ": Tab x" + QString::number(lead) +
                                       (side == Qt::Key_Left ? ", Left" : ", Right");
                        RealStart::Key(Qt::Key_Escape);
                        QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), s.tab));
                        QVERIFY(RealStart::ClickTab(s.subTabs, s.subTab));
                        for (int i = 0; i < lead; ++i)
                            RealStart::Key(Qt::Key_Tab);
                        if (!qobject_cast<QTableView*>(RealStart::Focus()))
                            continue; // Left and Right on a list only
                        RealStart::Key(side);
                        for (int i = 0; i < n; ++i) {
                            const bool back = bits & (1 << i);
                            RealStart::Key(back ? Qt::Key_Backtab : Qt::Key_Tab,
                                           back ? Qt::ShiftModifier : Qt::NoModifier);
                            name += back ? ", Shift+Tab" : ", Tab";
                        }
                        QWidget* focus = RealStart::Focus();
                        if (!qobject_cast<QTableView*>(focus) && !s.oneRowButtons.contains(focus))
                            continue;
                        // A one-row button whose list has rows but none chosen says so.
                        const QString box =
                            RealStart::AnswerBox([] { RealStart::Key(Qt::Key_Space); }, "OK");
                        ++pressed;
                        QVERIFY2(stored() == before, qPrintable(name + ", Space"));
                        QVERIFY2(box.isEmpty() ||
                                     box.startsWith(QStringLiteral("Wählen Sie bitte ")),
                                 qPrintable(name + ", Space: " + box));
                    }
    }
    QVERIFY(pressed > 0);
}

namespace {

// The row of `grid` with a cell that shows `text`, or the row "#n"; -1 when there is none.
int rowShowing(EditGrid& grid, const QString& text) {
    if (text.startsWith('#'))
        return text.mid(1).toInt() < grid.GetRowCount() ? text.mid(1).toInt() : -1;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int pos = 0; pos < grid.GetColumnCount(); ++pos)
            if (grid.IsColumnVisible(pos) && grid.Get(row, pos).toString() == text)
                return row;
    return -1;
}

// The rows the grid shows highlighted.
QList<int> highlighted(EditGrid& grid) {
    QList<int> rows;
    for (const QModelIndex& i : grid.GetView()->selectionModel()->selectedRows())
        rows << i.row();
    return rows;
}

// The tab bar of the sub-tabs of the main tab `tab`.
QTabBar* subTabsOf(WindowAccess& a, const QString& tab) {
    if (tab == "Abteilungen")
        return a.AbteilungenPage().Layout().AbteilungTab->tabBar();
    if (tab == "Vorstand")
        return a.FunktionstraegerPages().Layout().VorstandTab->tabBar();
    return nullptr;
}

// The button `name` of the window; "Löschen" of a grid is its tool bar's.
QAbstractButton* buttonNamed(ZelvorMain& w, EditGrid& grid, const QString& name) {
    if (name == QStringLiteral("Löschen")) {
        auto* bar = qobject_cast<GridToolBar*>(grid.GetToolBar());
        for (QAction* action : grid.GetToolBarActions())
            if (bar && action->text() == name)
                return bar->buttonFor(action);
        return nullptr;
    }
    return w.findChild<QAbstractButton*>(name);
}

} // namespace

// What the sample club has stored: its departments, fees, association and § 26 assignments and
// department members. A button of a page that acts on one row of a list acts on the row the list
// shows chosen (highlighted), and only on it: a row the user clicked stays chosen and shown over a
// switch of the main tab or the sub-tab; a typed letter that moves the cursor and a cursor the
// program placed show no row as chosen, and the button says that none is.
void tst_GewaehlteZeile::oneRowButtonsActOnTheRowShownChosen_data() {
    QTest::addColumn<QString>("tab");    // main tab, then a sub-tab after a '/'
    QTest::addColumn<QString>("list");   // the grid's object name
    QTest::addColumn<QString>("click");  // the row clicked first (a cell's text or "#n"), or none
    QTest::addColumn<QString>("steps");  // then: "tab X", "sub X", "type X"
    QTest::addColumn<QString>("button"); // the button then clicked
    QTest::addColumn<QString>("query");  // what the button changes
    QTest::addColumn<bool>("acts");      // the button acts on the clicked row
    QTest::addColumn<QString>("box");    // the box it shows, empty for none
    const QString abteilungen = "select NAME from Abteilung order by NAME";
    const QString verband = "select Abteilung_ID, Verband_ID from AbteilVerbandZuordn order by 1";
    const QString bgb = "select * from VereinBGB26 order by ID";
    const QString zuordn = "select Abteilung_ID, Person_ID from AbteilPersonZuordn order by 1, 2";
    const QString beitrag = "select IBezeichnung from Vereinsbeitrag order by ID";
    const QString zuordnung = QStringLiteral("Abteilungen/Zuordnung zu den Fachverbänden");
    const QString paragraph = QStringLiteral("Vorstand/§ 26 BGB Zuordnung");
    QTest::newRow("departments, Löschen after another main tab")
        << "Abteilungen"
        << "AbteilungenGrid"
        << "Tennis"
        << "tab Mitglieder Liste,tab Abteilungen" << QStringLiteral("Löschen") << abteilungen
        << true << "";
    QTest::newRow("association, > after the other sub-tab")
        << zuordnung << "FreieAbteilungen"
        << "Kinderturnen"
        << "sub Abteilung Mitglieder,sub " + zuordnung.mid(12) << "AddAbt" << verband << true << "";
    QTest::newRow("association, > after another main tab") << zuordnung << "FreieAbteilungen"
                                                           << "Kinderturnen"
                                                           << "tab Beitrag,tab Abteilungen"
                                                           << "AddAbt" << verband << true << "";
    QTest::newRow("§ 26, hinzufügen after the other sub-tab")
        << paragraph << "VerguegbareFktListe"
        << "#0" << QStringLiteral("sub Funktionsträger,sub § 26 BGB Zuordnung") << "AddFkt" << bgb
        << true << "";
    QTest::newRow("department members, < after another main tab")
        << "Abteilungen/Abteilung Mitglieder"
        << "NichtMitgl" << QStringLiteral("Großkopf") << "tab Beitrag,tab Abteilungen"
        << "InsertMitgl" << zuordn << true << "";
    QTest::newRow("fees, Löschen after another main tab")
        << "Beitrag"
        << "Vereinebeitrag_Liste"
        << "#1"
        << "tab Vorstand,tab Beitrag"
        << "BeitragLoeschen" << beitrag << true << "";
    QTest::newRow("fees, Löschen of the clicked row") << "Beitrag"
                                                      << "Vereinebeitrag_Liste"
                                                      << "Erwachsene"
                                                      << ""
                                                      << "BeitragLoeschen" << beitrag << true << "";
    // Both fees are of this year: the year's first digit finds the other row.
    QTest::newRow("fees, a typed letter moves the cursor to another row")
        << "Beitrag"
        << "Vereinebeitrag_Liste"
        << "#0"
        << "type " + QString::number(SampleClubData::Jahr()).left(1) << "BeitragLoeschen" << beitrag
        << false << QStringLiteral("Wählen Sie bitte einen Beitrag aus");
    QTest::newRow("association, > with no row clicked")
        << zuordnung << "FreieAbteilungen"
        << ""
        << ""
        << "AddAbt" << verband << false << QStringLiteral("Wählen Sie bitte eine Abteilung aus");
    QTest::newRow("association, < with no row clicked")
        << zuordnung << "VerbandAbteilungen"
        << ""
        << ""
        << "DelAbt" << verband << false << QStringLiteral("Wählen Sie bitte eine Abteilung aus");
    QTest::newRow("§ 26, hinzufügen with no row clicked")
        << paragraph << "VerguegbareFktListe"
        << ""
        << ""
        << "AddFkt" << bgb << false << QStringLiteral("Wählen Sie bitte eine Funktion aus");
    QTest::newRow("department members, > on the cursor the program placed")
        << "Abteilungen/Abteilung Mitglieder"
        << "AbtMitglieder"
        << ""
        << ""
        << "DelMitgl" << zuordn << false << QStringLiteral("Wählen Sie bitte ein Mitglied aus");
}

void tst_GewaehlteZeile::oneRowButtonsActOnTheRowShownChosen() {
    QFETCH(QString, tab);
    QFETCH(QString, list);
    QFETCH(QString, click);
    QFETCH(QString, steps);
    QFETCH(QString, button);
    QFETCH(QString, query);
    QFETCH(bool, acts);
    QFETCH(QString, box);
    RealStart start(SampleClubData::Store);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    WindowAccess a(w);
    const auto show = [&](const QString& where) {
        const QString main = where.section('/', 0, 0);
        const QString sub = where.section('/', 1);
        return RealStart::ClickTab(a.Tabs().tabBar(), main) &&
               (sub.isEmpty() || RealStart::ClickTab(subTabsOf(a, main), sub));
    };
    QVERIFY(show(tab));
    auto* grid = w.findChild<EditGrid*>(list);
    QVERIFY(grid);
    QVERIFY(grid->GetRowCount() > 0);
    int chosen = -1;
    QString chosenId;
    if (!click.isEmpty()) {
        chosen = rowShowing(*grid, click);
        QVERIFY2(chosen >= 0, qPrintable(click));
        chosenId = grid->Get(chosen, 0).toString();
        int pos = 0;
        while (!grid->IsColumnVisible(pos) ||
               (!click.startsWith('#') && grid->Get(chosen, pos).toString() != click))
            ++pos;
        QTableView* view = grid->GetView();
        RealStart::Click(view->viewport(),
                         view->visualRect(view->model()->index(chosen, pos)).center());
        QCOMPARE(highlighted(*grid), QList<int>{chosen});
    }
    const QString mainTab = tab.section('/', 0, 0);
    for (const QString& step : steps.split(',', Qt::SkipEmptyParts)) {
        if (step.startsWith("tab "))
            QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), step.mid(4)));
        else if (step.startsWith("sub "))
            QVERIFY(RealStart::ClickTab(subTabsOf(a, mainTab), step.mid(4)));
        else if (step.startsWith("type "))
            RealStart::Type(step.mid(5));
    }
    // The row shown as chosen is the one the button acts on, or none is shown.
    const int now = acts ? rowShowing(*grid, click) : -1;
    QCOMPARE(highlighted(*grid), now >= 0 ? QList<int>{now} : QList<int>{});
    if (acts)
        QCOMPARE(grid->Get(now, 0).toString(), chosenId);
    const QList<QStringList> before = QueryRows(query);
    QAbstractButton* b = buttonNamed(w, *grid, button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    QCOMPARE(RealStart::AnswerBox([b] { RealStart::Click(b); }, "OK"), box);
    const QList<QStringList> after = QueryRows(query);
    QCOMPARE(after != before, acts);
    // A removal removes the clicked row.
    const QString table = list == "Vereinebeitrag_Liste" ? "Vereinsbeitrag"
                          : list == "AbteilungenGrid"    ? "Abteilung"
                                                         : "";
    if (acts && !table.isEmpty())
        QCOMPARE(QueryLines("select count(*) from " + table + " where ID = " + chosenId),
                 QStringList{"0"});
}

QTEST_MAIN(tst_GewaehlteZeile)
#include "tst_GewaehlteZeile.moc"
