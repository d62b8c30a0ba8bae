/*
 * Builds MitgliederSeite on a bare parent widget, with a scratch database, a recording prompt and
 * the page's Fenster callbacks replaced by counters. init seeds two club 3 members and one of club
 * 4, fills the department filter by hand and loads the list once. listStaysCurrent runs one step
 * per data row and then asks MitgliederListeAktuell for the club and MitgliederListeVollstaendig
 * whether the grid still stands for the stored list. buttonsAndWritesReachTheWindow checks which
 * import buttons and which stored or refused writes call back into the window.
 */
#include "census/MitgliederSeite.h"

#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "core/census/BestandStorage.h"
#include "core/census/Mitglieder.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

// The member page on its own, without the main window: whether the list it filled still
// counts as the club's whole list as stored (the census computation and the department page
// read that list instead of the database), and what the page starts in the window.
class tst_MitgliederSeite : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listStaysCurrent_data();
    void listStaysCurrent();
    void buttonsAndWritesReachTheWindow();

private:
    std::unique_ptr<ScratchClubDatabase> db;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<MitgliederSeite> page;
    // Returned by the page's club lambda, so a step that changes it switches the club the page
    // sees without loading anything.
    int club = 3;
    // Raised by the Fenster callbacks and reset in init, so each test counts only its own calls.
    int abteilungenGeladen = 0, excel = 0, openOffice = 0;
};

void tst_MitgliederSeite::init() {
    db = std::make_unique<ScratchClubDatabase>();
    prompt = std::make_unique<RecordingPrompt>();
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3)");
    ExecSql("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, Abteilungen) "
            "values (1, 3, 1, 'Schulz', 'Emil', 'Tennis'), (2, 3, 1, 'Maier', 'Anna', NULL), "
            "(3, 4, 1, 'Fremd', 'Fritz', NULL)");
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 1)");
    club = 3;
    abteilungenGeladen = excel = openOffice = 0;
    window = std::make_unique<QWidget>();
    // The page asks for club and year through these lambdas; year 2026 matches the census row that
    // the steps write.
    page = std::make_unique<MitgliederSeite>(
        window.get(), [this] { return std::optional<int>(club); }, [] { return 2026; },
        MitgliederSeite::Fenster{.abteilMitgliederLaden = [this] { ++abteilungenGeladen; },
                                 .excelImport = [this] { ++excel; },
                                 .openOfficeImport = [this] { ++openOffice; },
                                 .eingabenVerwerfen = {}});
    page->Setup();
    // The department filter as the department page fills it.
    page->Layout().AbtList->Add(0, "Alle").Add(1, "Tennis");
    page->Layout().AbtList->SetKey(0);
    page->LoadMitglieder();
}

void tst_MitgliederSeite::cleanup() {
    page.reset();
    window.reset();
    prompt.reset();
    db.reset();
}

using Schritt = std::function<void(MitgliederSeite&, int& club)>;
// Lets QTest data columns hold the step functions.
Q_DECLARE_METATYPE(Schritt)

void tst_MitgliederSeite::listStaysCurrent_data() {
    QTest::addColumn<Schritt>("schritt");
    QTest::addColumn<bool>("aktuell");      // the rows read are handed out for the club
    QTest::addColumn<bool>("vollstaendig"); // the list counts as the club's whole list
    QTest::addColumn<int>("zeilen");        // rows the grid shows

    // Writes a census row for club 3 and year 2026 without touching PERSON.
    const auto bestand = [] { BestandStorage::InsertBestand(3, 2026, 1, 1990, 1, 0); };
    QTest::newRow("as loaded") << Schritt([](MitgliederSeite&, int&) {}) << true << true << 2;
    // A person stored behind the page's back makes the loaded list stale, though the grid still
    // shows its two rows.
    QTest::newRow("a member stored meanwhile") << Schritt([](MitgliederSeite&, int&) {
        ExecSql("insert into PERSON (Verein_ID, MitgliedArt, NachName) values (3, 1, 'Neu')");
    }) << false << false << 2;
    // Telling the page that only the census changed keeps the list current and whole.
    QTest::newRow("only the census written since") << Schritt([bestand](MitgliederSeite& p, int&) {
        bestand();
        p.NurBestandGeaendert();
    }) << true << true << 2;
    // The import path: members cleared in the database and the page told so; the grid empties and
    // the list no longer counts.
    QTest::newRow("members deleted by an import") << Schritt([](MitgliederSeite& p, int&) {
        census::MitglClear(3);
        p.MitgliederGeloescht();
    }) << false << false << 0;
    // A filtered view is neither handed out nor whole, and a later census write does not change
    // that.
    QTest::newRow("name filter") << Schritt([](MitgliederSeite& p, int&) {
        p.Layout().NameEdit->setValue("Sch");
        p.FilterMitglieder();
    }) << false << false << 1;
    QTest::newRow("census written after a name filter")
        << Schritt([bestand](MitgliederSeite& p, int&) {
               p.Layout().NameEdit->setValue("Sch");
               p.FilterMitglieder();
               bestand();
               p.NurBestandGeaendert();
           })
        << false << false << 1;
    QTest::newRow("department filter") << Schritt([](MitgliederSeite& p, int&) {
        p.Layout().AbtList->SetIndex(1);
        p.LoadMitglieder();
    }) << false << false << 1;
    // While a row is being edited the rows read are still handed out, but they do not count as the
    // whole list.
    QTest::newRow("row being edited")
        << Schritt([](MitgliederSeite& p, int&) { QVERIFY(p.Layout().MitgliederListe->DoEdit()); })
        << true << false << 2;
    // Changing the club without a reload leaves no current list for the new club.
    QTest::newRow("another club selected")
        << Schritt([](MitgliederSeite&, int& c) { c = 4; }) << false << false << 2;
    // After a reload for club 4 the list, holding Fremd alone, is current and whole again.
    QTest::newRow("another club loaded") << Schritt([](MitgliederSeite& p, int& c) {
        c = 4;
        p.LoadMitglieder();
    }) << true << true << 1;
}

void tst_MitgliederSeite::listStaysCurrent() {
    QFETCH(Schritt, schritt);
    QFETCH(bool, aktuell);
    QFETCH(bool, vollstaendig);
    QFETCH(int, zeilen);
    // Every data row starts from a list that is current for club 3.
    QVERIFY(page->MitgliederListeAktuell(3));
    schritt(*page, club);
    const MitgliederZeilen* gelesen = page->MitgliederListeAktuell(club);
    QCOMPARE(gelesen != nullptr, aktuell);
    if (gelesen)
        QCOMPARE(gelesen->mitglieder.size(), page->Layout().MitgliederListe->GetRowCount());
    QCOMPARE(page->MitgliederListeVollstaendig(), vollstaendig);
    QCOMPARE(page->Layout().MitgliederListe->GetRowCount(), zeilen);
    QVERIFY(prompt->shown.isEmpty());
}

void tst_MitgliederSeite::buttonsAndWritesReachTheWindow() {
    WithMitgliedImportDatenLayout& p = page->Layout();
    p.ExcelImportBtn->click();
    QCOMPARE(std::make_pair(excel, openOffice), std::make_pair(1, 0));
    p.OpenOfficeImportBtn->click();
    QCOMPARE(std::make_pair(excel, openOffice), std::make_pair(1, 1));

    // Each stored change of a member has the department page's member lists read again; a
    // refused one has not.
    EditGrid& g = *p.MitgliederListe;
    QVERIFY(g.DoAppend());
    g.SetEditorValue("NachName", "Neu");
    g.SetEditorValue("Abteilungen", "Tennis");
    // "Tennis" without a semicolon still links the new member, making two Tennis links.
    QVERIFY(g.DoAccept());
    QCOMPARE(abteilungenGeladen, 1);
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn where Abteilung_ID = 1"),
             QList<QStringList>({{"2"}}));
    QVERIFY(g.DoEdit());
    g.SetEditorValue("VorName", "Nora");
    QVERIFY(g.DoAccept());
    QCOMPARE(abteilungenGeladen, 2);
    QVERIFY(g.DoRemove());
    QCOMPARE(abteilungenGeladen, 3);
    // A remove refused by the trigger keeps both rows, triggers no reload and shows one box.
    ExecSql("create trigger nein before delete on PERSON begin select raise(abort, 'gesperrt'); "
            "end");
    g.SetCursor(0);
    QVERIFY(!g.DoRemove());
    QCOMPARE(g.GetRowCount(), 2);
    QCOMPARE(abteilungenGeladen, 3);
    QCOMPARE(prompt->texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::RemoveMitglied() gesperrt]"}));
}

QTEST_MAIN(tst_MitgliederSeite)
#include "tst_MitgliederSeite.moc"
