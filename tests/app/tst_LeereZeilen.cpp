#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "support/RealStart.h"
#include "support/RowTexts.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/EditGrid.h"
#include "ui/TabCtrl.h"

#include <QTabBar>
#include <QTableView>

// A new row of an editable grid that the user left as it came (Insert, then Return, also after
// Tab to its next field) stores nothing: it is dropped as Esc drops it, without a word. A row that
// misses what a row must have (a department's name) is refused with a box and stays in editing.
// From the window as a real start leaves it, with the sample club's data, by clicks and keys only.
class tst_LeereZeilen : public QObject {
    Q_OBJECT
private slots:
    void newRowWithNothingTypedStoresNothing_data();
    void newRowWithNothingTypedStoresNothing();
};

namespace {

// The tab bar of the sub-tabs of the main tab `tab`.
QTabBar* leerSubTabs(WindowAccess& a, const QString& tab) {
    if (tab == "Abteilungen")
        return a.AbteilungenPage().Layout().AbteilungTab->tabBar();
    if (tab == "Vorstand")
        return a.FunktionstraegerPages().Layout().VorstandTab->tabBar();
    if (tab == "Bestandserhebung")
        return a.BEDatenPage().Layout().BETab->tabBar();
    return nullptr;
}

// What the tables these grids store into hold.
QStringList leerGespeichert() {
    QStringList all;
    for (const char* query :
         {"select * from Abteilung order by ID", "select * from VERBINDUNG order by ID",
          "select * from ADRESSE order by ID", "select * from FUNKTION_VERBINDUNG order by ID",
          "select ID, NachName, VorName from PERSON order by ID",
          "select * from BESTAND order by ID"})
        all << QueryLines(QString::fromLatin1(query)).join('\n');
    return all;
}

} // namespace

void tst_LeereZeilen::newRowWithNothingTypedStoresNothing_data() {
    QTest::addColumn<QString>("tab");  // main tab, then a sub-tab after a '/'
    QTest::addColumn<QString>("grid"); // the grid's object name
    QTest::addColumn<QString>("keys"); // pressed after a click into the grid
    QTest::addColumn<QString>("box");  // the one box that shows, empty for none
    const QString vorstand = QStringLiteral("Vorstand/Funktionsträger");
    const QString seiteA = "Bestandserhebung/Seite A (Gesamtmitglieder)";
    const struct {
        const char* name;
        QString tab;
        const char* grid;
    } grids[] = {
        {"departments", "Abteilungen", "AbteilungenGrid"},
        {"club's links", "Aktuelle Vereinsdaten", "VereinKommunikationListe"},
        {"official's links", vorstand, "VereinVorstandMitgliederKommListe"},
        {"official's addresses", vorstand, "VereinVorstandMitgliederAdrListe"},
        {"official's functions", vorstand, "VereinVorstandMitgliederFunktionListe"},
        {"former official's addresses", QStringLiteral("Vorstand/Ehemalige Funktionsträger"),
         "VereinVorstandEhemAdrListe"},
        {"members", "Mitglieder Liste", "MitgliederListe"},
        {"census page A", seiteA, "SeiteAGrid"},
    };
    for (const auto& g : grids)
        for (const char* keys : {"Insert,Return", "Insert,Tab,Return"})
            QTest::addRow("%s: %s", g.name, keys) << g.tab << g.grid << keys << "";
    // A kind chosen and nothing else: a link without its number, an address without street,
    // postcode and town is refused and stays in editing until Esc.
    const QString verbindung = QStringLiteral(
        "Bitte geben Sie die Verbindung ein (Nummer oder Adresse). Eine Verbindung ohne sie wird "
        "nicht gespeichert.");
    const QString adresse =
        QStringLiteral("Bitte geben Sie Straße, Postleitzahl oder Ort der Adresse ein. Eine "
                       "Adresse ohne sie wird nicht gespeichert.");
    for (const auto& g : grids) {
        const QString name = QString::fromLatin1(g.name);
        if (!name.endsWith("links") && !name.endsWith("addresses"))
            continue;
        QTest::addRow("%s: Insert, a kind, Return", g.name)
            << g.tab << g.grid << "Insert,Down,Return,editing,Escape"
            << (name.endsWith("links") ? verbindung : adresse);
    }
    // Blanks are no name: the department is refused and its row stays in editing until Esc.
    QTest::newRow("departments: Insert, blanks, Return")
        << "Abteilungen"
        << "AbteilungenGrid"
        << "Insert,type   ,Return,editing,Escape"
        << QStringLiteral("Bitte geben Sie einen Namen für die Abteilung ein. Eine Abteilung ohne "
                          "Namen wird nicht gespeichert.");
}

void tst_LeereZeilen::newRowWithNothingTypedStoresNothing() {
    QFETCH(QString, tab);
    QFETCH(QString, grid);
    QFETCH(QString, keys);
    QFETCH(QString, box);
    RealStart start(SampleClubData::Store);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    WindowAccess a(w);
    const QString main = tab.section('/', 0, 0);
    QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), main));
    if (tab.contains('/'))
        QVERIFY(RealStart::ClickTab(leerSubTabs(a, main), tab.section('/', 1)));
    auto* g = w.findChild<EditGrid*>(grid);
    QVERIFY(g);
    QVERIFY(g->isVisible());
    const int rows = g->GetRowCount();
    const QStringList before = leerGespeichert();
    // Into the grid below its rows, then the keys.
    QWidget* viewport = g->GetView()->viewport();
    RealStart::Click(viewport, QPoint(8, viewport->height() - 6));
    QStringList boxes;
    for (const QString& key : keys.split(',')) {
        if (key == "editing") {
            QVERIFY2(g->IsEditing(), "the refused row stays in editing");
            continue;
        }
        const auto press = [key] {
            if (key.startsWith("type "))
                RealStart::Type(key.mid(5));
            else
                RealStart::Key(key == "Insert"   ? Qt::Key_Insert
                               : key == "Return" ? Qt::Key_Return
                               : key == "Tab"    ? Qt::Key_Tab
                               : key == "Down"   ? Qt::Key_Down
                                                 : Qt::Key_Escape);
        };
        const QString shown = RealStart::AnswerBox(press, "OK");
        if (!shown.isEmpty())
            boxes << shown;
    }
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QVERIFY(!g->IsEditing());
    QCOMPARE(g->GetRowCount(), rows);
    QCOMPARE(leerGespeichert(), before);
}

QTEST_MAIN(tst_LeereZeilen)
#include "tst_LeereZeilen.moc"
