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
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTableView>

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
                        RealStart::Key(Qt::Key_Space);
                        ++pressed;
                        QVERIFY2(stored() == before, qPrintable(name + ", Space"));
                    }
    }
    QVERIFY(pressed > 0);
}

QTEST_MAIN(tst_GewaehlteZeile)
#include "tst_GewaehlteZeile.moc"
