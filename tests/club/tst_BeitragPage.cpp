/*
 * Tests the club fee page, each test on a fresh ClubPageFixture with the date fixed, so the census
 * year is 2026. Most tests select club 5 and run the reload, then use the layout's lists, fields
 * and buttons as a user would. They then compare the Vereinsbeitrag table, the grid rows and the
 * recorded message boxes. enter() is the shared input path for saving. The fault tests hold a
 * second connection, a trigger, a read refusal or an unread fault across a step, check that the
 * fields and list survive it, and then check that the next attempt succeeds once the fault is
 * lifted.
 */
#include "club/ClubPageFixture.h"

#include "app/layouts/WithBeitragLayout.h"
#include "club/BeitragSeite.h"
#include "support/ChooseRow.h"
#include "support/OtherConnection.h"
#include "support/ReadDenied.h"
#include "support/SqlFailureText.h"
#include "support/UnreadFault.h"
#include "ui/Button.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/StaticText.h"

#include <memory>

// The fee page: the club's fees of the census year, loading a fee into the fields, saving with
// its checks and the yearly-to-monthly conversion, deleting.
class tst_BeitragPage : public QObject {
    Q_OBJECT
private slots:
    void setup();
    void save_data();
    void save();
    void sameGroupAgainKeepsOneRow();
    void badAmount_data();
    void badAmount();
    void nothingChosen();
    void loadAndDelete();
    void withoutClubNothingIsWritten();
    void failedStoreKeepsWhatWasTyped_data();
    void failedStoreKeepsWhatWasTyped();
    void unreadableFeeIsNotStoredTwice();
    void failedReadStoresNoBlanks_data();
    void failedReadStoresNoBlanks();
    void feeSurvivesARestart();
};

namespace {

// The stored fees in insertion order by ID, as the columns the grid is compared against; adding "
// desc limit 2" reverses the order and keeps the newest two rows.
const QString storedFees = "select Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
                           "IBezeichnung, Betrag from Vereinsbeitrag order by ID";

// Fills the fields as the user would and presses "Speichern".
void enter(WithBeitragLayout& p, int typ, int zahlArt, const QString& betrag,
           const QString& zusatz = QString()) {
    // Type and interval are chosen by key rather than by list position; the click then runs the
    // page's whole save path with its checks and boxes.
    p.BeitragsTyp->SetKey(typ);
    p.BeitragsZahlungsweise->SetKey(zahlArt);
    p.BeitragBetrag->setText(betrag);
    p.BeitragInterneBez->setText(zusatz);
    p.BeitragSpeichern->click();
}
} // namespace

void tst_BeitragPage::setup() {
    ClubPageFixture f;
    WithBeitragLayout& p = f.beitrag->Layout();
    EditGrid& g = *p.Vereinebeitrag_Liste;
    QStringList titles;
    for (int i = 0; i < g.GetColumnCount(); ++i)
        titles << g.GetColumnTitle(i);
    // Column 0 holds the fee's ID, as gridRows shows, and is hidden; only the year, amount and
    // monthly-amount columns are right-aligned.
    QCOMPARE(titles, QStringList({"", "Jahr", "Mitglied", "Beitrag", "interne Bezeichnung",
                                  "monatlicher Betrag"}));
    QVERIFY(!g.IsColumnVisible(0));
    QCOMPARE(g.GetOptions(), EditGrid::Options());
    QVERIFY(!g.IsToolBarShown());
    QVERIFY(g.GetColumnAlign(1) & Qt::AlignRight);
    QVERIFY(g.GetColumnAlign(3) & Qt::AlignRight);
    QVERIFY(g.GetColumnAlign(5) & Qt::AlignRight);
    QVERIFY(!p.BeitragLoeschen->isEnabled());
    QVERIFY(p.BeitragSpeichern->isEnabled());

    // Club 5 has no fees, so this part checks only the lists and the year label; jahr is set after
    // the pages were built and still reaches the label at the reload.
    f.select(5);
    f.jahr = 2027;
    f.laden();
    QCOMPARE(p.BeitragJahr->text(), QString("Eingabe für das Jahr 2027"));
    QCOMPARE(p.BeitragsTyp->GetCount(), 4);
    QCOMPARE(p.BeitragsZahlungsweise->GetValue(1), QString("jährlich"));
    QVERIFY(p.BeitragsTyp->GetKey().isNull()); // nothing chosen after a reload

    // Reloaded after a choice, with the kinds unchanged and then with one renamed.
    p.BeitragsTyp->SetIndex(1);
    p.BeitragsZahlungsweise->SetIndex(1);
    f.laden();
    QVERIFY(p.BeitragsTyp->GetKey().isNull());
    QVERIFY(p.BeitragsZahlungsweise->GetKey().isNull());
    QCOMPARE(p.BeitragsZahlungsweise->GetValue(1), QString("jährlich"));
    f.exec({"update VereinsbeitragZahlArt set BEZEICHNUNG = 'pro Jahr' "
            "where BEZEICHNUNG = 'jährlich'"});
    f.laden();
    QCOMPARE(p.BeitragsZahlungsweise->GetValue(1), QString("pro Jahr"));
    QCOMPARE(p.BeitragsTyp->GetCount(), 4);
}

// The stored amount is monthly. zahlArt 2 (jährlich) divides the input by 12, so 120 gives 10 and
// 100 gives 8.333… kept as 8.33. zahlArt 1 (monatlich) keeps the input, and a comma counts as a
// decimal point.
void tst_BeitragPage::save_data() {
    QTest::addColumn<int>("zahlArt");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("betrag"); // stored
    QTest::addColumn<QString>("shown");
    QTest::newRow("yearly 120") << 2 << "120"
                                << "10"
                                << "10.00 €";
    QTest::newRow("yearly 100") << 2 << "100"
                                << "8.33"
                                << "8.33 €";
    QTest::newRow("monthly 12.5") << 1 << "12.5"
                                  << "12.5"
                                  << "12.50 €";
    QTest::newRow("monthly with a comma") << 1 << "7,25"
                                          << "7.25"
                                          << "7.25 €";
}

void tst_BeitragPage::save() {
    QFETCH(int, zahlArt);
    QFETCH(QString, eingabe);
    QFETCH(QString, betrag);
    QFETCH(QString, shown);
    ClubPageFixture f;
    WithBeitragLayout& p = f.beitrag->Layout();
    f.select(5);
    f.laden();
    // Type 3 shows as Erwachsene. BeitragsArt is stored as 1 in every row here, because the amount
    // has already been made monthly.
    enter(p, 3, zahlArt, eingabe, "Sommer");
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(QueryRows(storedFees),
             (QList<QStringList>{{"5", "2026", "3", "1", "Sommer", betrag}}));
    // The ID is assigned by the database, so it is read back to build the expected grid row.
    const QString id = QueryRows("select ID from Vereinsbeitrag").value(0).value(0);
    QCOMPARE(gridRows(*p.Vereinebeitrag_Liste),
             (QList<QStringList>{{id, "2026", "Erwachsene", "monatlich", "Sommer", shown}}));
    // after a save the fields are empty and "Löschen" is off
    QCOMPARE(p.BeitragBetrag->text(), QString());
    QCOMPARE(p.BeitragInterneBez->text(), QString());
    QVERIFY(p.BeitragsTyp->GetKey().isNull());
    QVERIFY(!p.BeitragLoeschen->isEnabled());
}

// A group is club, census year and member type. The second entry for type 3 replaces the first: 24
// yearly becomes 2 monthly, and the empty note becomes Null. Type 1 adds a row, and the rows of
// 2025 and of club 6 are neither listed nor changed.
void tst_BeitragPage::sameGroupAgainKeepsOneRow() {
    ClubPageFixture f;
    f.exec({"insert into Vereinsbeitrag(Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
            "Betrag) values (5, 2025, 3, 1, 9), (6, 2026, 3, 1, 11)"});
    WithBeitragLayout& p = f.beitrag->Layout();
    f.select(5);
    f.laden();
    QCOMPARE(p.Vereinebeitrag_Liste->GetRowCount(), 0); // other years and clubs not listed
    enter(p, 3, 1, "10", "Sommer");
    enter(p, 3, 2, "24");
    enter(p, 1, 1, "2.5");
    QCOMPARE(QueryRows(storedFees), (QList<QStringList>{{"5", "2025", "3", "1", "<null>", "9"},
                                                        {"6", "2026", "3", "1", "<null>", "11"},
                                                        {"5", "2026", "3", "1", "<null>", "2"},
                                                        {"5", "2026", "1", "1", "<null>", "2.5"}}));
    QCOMPARE(p.Vereinebeitrag_Liste->GetRowCount(), 2);

    // a loaded row saved under another group leaves the loaded row as it was
    p.Vereinebeitrag_Liste->SetCursor(0);
    QCOMPARE(p.BeitragsTyp->GetValue(), QString("Erwachsene"));
    p.BeitragsTyp->SetKey(4);
    p.BeitragSpeichern->click();
    QCOMPARE(QueryRows(storedFees + " desc limit 2"),
             (QList<QStringList>{{"5", "2026", "4", "1", "<null>", "2"},
                                 {"5", "2026", "1", "1", "<null>", "2.5"}}));
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag where BeitragsTyp = 3 and "
                       "Verein_ID = 5 and ErfassungsJahr = 2026"),
             (QList<QStringList>{{"1"}}));
}

// Each input is refused before any write: zero, a negative amount, an empty field and text that is
// no number all give the same box.
void tst_BeitragPage::badAmount_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("empty") << "";
    QTest::newRow("no number") << "abc";
}

void tst_BeitragPage::badAmount() {
    QFETCH(QString, eingabe);
    ClubPageFixture f;
    WithBeitragLayout& p = f.beitrag->Layout();
    f.select(5);
    f.laden();
    enter(p, 3, 1, eingabe);
    QCOMPARE(f.prompt.texts(), QStringList({"Bitte das Feld Beitrag ausfüllen!"}));
    // Focus goes to the amount field, and the refused text stays in it for the user to correct.
    QCOMPARE(f.w->focusWidget(), static_cast<QWidget*>(p.BeitragBetrag));
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag"), (QList<QStringList>{{"0"}}));
    QCOMPARE(p.BeitragBetrag->text(), eingabe); // nothing reloaded
}

// One box per click, in field order. With no member type, the box names Mitglied and focus goes to
// the type list. With the type set but no interval, the next click names Zahlungsweise.
void tst_BeitragPage::nothingChosen() {
    ClubPageFixture f;
    WithBeitragLayout& p = f.beitrag->Layout();
    f.select(5);
    f.laden();
    p.BeitragBetrag->setText("10");
    p.BeitragSpeichern->click();
    p.BeitragsTyp->SetKey(1);
    // Focus still sits on the type list from the first refused click; setting a key does not move
    // it.
    QCOMPARE(f.w->focusWidget(), static_cast<QWidget*>(p.BeitragsTyp));
    p.BeitragSpeichern->click();
    QCOMPARE(f.w->focusWidget(), static_cast<QWidget*>(p.BeitragsZahlungsweise));
    QCOMPARE(f.prompt.texts(), QStringList({"Bitte das Feld Mitglied ausfüllen!",
                                            "Bitte das Feld Zahlungsweise ausfüllen!"}));
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag"), (QList<QStringList>{{"0"}}));
}

// The grid shows 8.333 in full as "8.333 €", while 10 is padded to "10.00 €". Loaded into the
// amount field, 8.333 becomes 8.33, and a Null note loads as an empty field.
void tst_BeitragPage::loadAndDelete() {
    ClubPageFixture f;
    f.exec({"insert into Vereinsbeitrag(ID, Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
            "IBezeichnung, Betrag) values (7, 5, 2026, 2, 2, 'Jugend', 10), "
            "(8, 5, 2026, 1, 1, null, 8.333)"});
    WithBeitragLayout& p = f.beitrag->Layout();
    EditGrid& g = *p.Vereinebeitrag_Liste;
    f.select(5);
    f.laden();
    QCOMPARE(gridRows(g),
             (QList<QStringList>{{"7", "2026", "Jugendliche", "jährlich", "Jugend", "10.00 €"},
                                 {"8", "2026", "Kinder", "monatlich", "<null>", "8.333 €"}}));
    // Löschen is disabled until a row is chosen, so this click deletes nothing.
    p.BeitragLoeschen->click(); // off until a row is chosen
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag"), (QList<QStringList>{{"2"}}));

    // Choosing a row loads its type, interval, amount (two decimals) and note, and enables
    // Löschen.
    g.SetCursor(0);
    QCOMPARE(p.BeitragsTyp->GetValue(), QString("Jugendliche"));
    QCOMPARE(p.BeitragsZahlungsweise->GetValue(), QString("jährlich"));
    QCOMPARE(p.BeitragBetrag->text(), QString("10.00"));
    QCOMPARE(p.BeitragInterneBez->text(), QString("Jugend"));
    QVERIFY(p.BeitragLoeschen->isEnabled());
    ChooseRow(g, 1);
    QCOMPARE(p.BeitragBetrag->text(), QString("8.33"));
    QCOMPARE(p.BeitragInterneBez->text(), QString());

    // The delete removes only the chosen row 8 and leaves one row in the list. It also disables
    // Löschen and clears the fields, all without a box.
    p.BeitragLoeschen->click();
    QCOMPARE(QueryRows("select ID from Vereinsbeitrag"), (QList<QStringList>{{"7"}}));
    QCOMPARE(g.GetRowCount(), 1);
    QVERIFY(!p.BeitragLoeschen->isEnabled());
    QCOMPARE(p.BeitragBetrag->text(), QString());
    QCOMPARE(f.prompt.texts(), QStringList());
}

// With no club selected, the list stays empty, and the save ends in one box asking for a club with
// nothing written.
void tst_BeitragPage::withoutClubNothingIsWritten() {
    ClubPageFixture f;
    WithBeitragLayout& p = f.beitrag->Layout();
    f.laden(); // no club selected
    QCOMPARE(p.Vereinebeitrag_Liste->GetRowCount(), 0);
    enter(p, 3, 1, "10");
    QCOMPARE(f.prompt.texts(), QStringList({"Bitte zuerst einen Verein auswählen!"}));
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag"), (QList<QStringList>{{"0"}}));
}

// Three failures of a store. Another connection's exclusive lock also makes reads fail, while its
// write lock lets reads work. The trigger aborts the update of the existing type-3 row. box holds
// the start of the expected text.
void tst_BeitragPage::failedStoreKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box"); // the beginning of the one box
    const QString locked = "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                           "benutzt: ";
    QTest::newRow("another program holds the database")
        << "begin exclusive" << locked + "Die Daten konnten nicht gelesen werden.";
    QTest::newRow("another program is writing")
        << "begin immediate" << locked + "Die Änderung konnte nicht gespeichert werden.";
    QTest::newRow("the change is refused")
        << "trigger" << NichtGespeichert + "ZelvorMain::BeitragUpdate() Vereinsbeitrag gesperrt]";
}

// A store that failed keeps the typed fee in the fields and the list as it was: nothing is read
// again, which under another program's lock showed the list empty and cleared the input. Once
// the fault is gone, "Speichern" stores what is still typed; a delete that failed keeps the row.
void tst_BeitragPage::failedStoreKeepsWhatWasTyped() {
    QFETCH(QString, fault);
    QFETCH(QString, box);
    ClubPageFixture f;
    f.exec({"insert into Vereinsbeitrag(ID, Verein_ID, ErfassungsJahr, BeitragsTyp, "
            "BeitragsArt, Betrag) values (7, 5, 2026, 3, 1, 1)"});
    WithBeitragLayout& p = f.beitrag->Layout();
    EditGrid& g = *p.Vereinebeitrag_Liste;
    f.select(5);
    f.laden();
    // Snapshots taken before the fault, later used to show that nothing was reloaded or written.
    const QList<QStringList> shown = gridRows(g);
    const QList<QStringList> stored = QueryRows(storedFees);
    const auto typed = [&] {
        return QStringList{p.BeitragsTyp->GetKey().toString(),
                           p.BeitragsZahlungsweise->GetKey().toString(), p.BeitragBetrag->text(),
                           p.BeitragInterneBez->text()};
    };
    {
        // The second connection, and any lock it takes, lasts only until the end of this block.
        OtherConnection other(f.dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        if (fault == "trigger")
            f.exec({"create trigger sperre before update on Vereinsbeitrag begin select "
                    "raise(abort, 'Vereinsbeitrag gesperrt'); end"});
        else
            QVERIFY(Sql(other.db()).Execute(fault));
        enter(p, 3, 1, "10", "Sommer");
        QCOMPARE(f.prompt.texts().size(), 1);
        QVERIFY2(f.prompt.texts()[0].startsWith(box), qPrintable(f.prompt.texts()[0]));
        QCOMPARE(typed(), (QStringList{"3", "1", "10", "Sommer"}));
        QCOMPARE(gridRows(g), shown);

        ChooseRow(g, 0); // the fee chosen for a delete that fails as well
        // Only in the trigger case, the update trigger is swapped for one that aborts deletes, so
        // the delete fails as well.
        if (fault == "trigger")
            f.exec({"drop trigger sperre", "create trigger sperre before delete on "
                                           "Vereinsbeitrag begin select raise(abort, "
                                           "'Vereinsbeitrag gesperrt'); end"});
        // Under the other program's exclusive lock the fee chosen cannot be read either: said.
        const int boxes = fault == "begin exclusive" ? 3 : 2;
        p.BeitragLoeschen->click();
        QCOMPARE(f.prompt.texts().size(), boxes);
        QCOMPARE(gridRows(g), shown);
        // The other connection's transaction is rolled back before it closes, which releases the
        // lock.
        if (fault != "trigger")
            QVERIFY(Sql(other.db()).Execute("rollback"));
    }
    if (fault == "trigger")
        f.exec({"drop trigger sperre"});
    // After every failed store and delete, the table is unchanged.
    QCOMPARE(QueryRows(storedFees), stored);

    const int boxes = f.prompt.texts().size();
    // With the fault gone, the same input updates row 7 without a new box, shows 10.00 €, and
    // clears the amount field as after any save.
    enter(p, 3, 1, "10", "Sommer");
    QCOMPARE(f.prompt.texts().size(), boxes);
    QCOMPARE(QueryRows(storedFees), (QList<QStringList>{{"5", "2026", "3", "1", "Sommer", "10"}}));
    QCOMPARE(gridRows(g).value(0).value(5), QString("10.00 €"));
    QCOMPARE(p.BeitragBetrag->text(), QString());
}

// The look-up of the group's fee decides between update and insert: when it fails, the one box
// and no second fee of the group.
void tst_BeitragPage::unreadableFeeIsNotStoredTwice() {
    ClubPageFixture f;
    f.exec({"insert into Vereinsbeitrag(Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
            "Betrag) values (5, 2026, 3, 1, 9)"});
    WithBeitragLayout& p = f.beitrag->Layout();
    f.select(5);
    f.laden();
    const QList<QStringList> before = QueryRows(storedFees);
    {
        // While denied is in scope, reads of Vereinsbeitrag.BeitragsTyp are refused; refused() > 0
        // proves the save's look-up of the group's fee hit that refusal.
        ReadDenied denied("Vereinsbeitrag", "BeitragsTyp");
        enter(p, 3, 1, "10");
        QVERIFY(denied.refused() > 0);
    }
    // The single box names BeitragInsert, and the table still holds only the fee of 9. The failed
    // look-up did not lead to a second row for the group.
    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith(NichtGelesen + "ZelvorMain::BeitragInsert() "),
             qPrintable(f.prompt.texts()[0]));
    QCOMPARE(QueryRows(storedFees), before);
}

void tst_BeitragPage::failedReadStoresNoBlanks_data() {
    // The fault and box columns come from AddUnreadFaultRows, built with the note column to make
    // unreadable and the method named at the start of the boxes.
    AddUnreadFaultRows("the fee's note cannot be read", "Vereinsbeitrag.IBezeichnung",
                       "ZelvorMain::BeitragsDatenAendern() ");
}

// A fee chosen while it cannot be read says so once and shows no values; "Speichern" with a new
// amount then stores nothing while the read still fails, and once it reads shows the stored
// note and interval beside the typed amount without storing; the next "Speichern" keeps the note.
void tst_BeitragPage::failedReadStoresNoBlanks() {
    QFETCH(QString, fault);
    QFETCH(QString, box);
    ClubPageFixture f;
    f.exec({"insert into Vereinsbeitrag(ID, Verein_ID, ErfassungsJahr, BeitragsTyp, "
            "BeitragsArt, IBezeichnung, Betrag) values (7, 5, 2026, 3, 2, 'Sommer', 10)"});
    WithBeitragLayout& p = f.beitrag->Layout();
    EditGrid& g = *p.Vereinebeitrag_Liste;
    f.select(5);
    f.laden();
    const QList<QStringList> stored = QueryRows(storedFees);
    const auto fields = [&] {
        return QStringList{p.BeitragsTyp->GetKey().toString(),
                           p.BeitragsZahlungsweise->GetKey().toString(), p.BeitragBetrag->text(),
                           p.BeitragInterneBez->text()};
    };
    {
        // The fault holds while unread is in scope. Choosing row 0 then gives one box and leaves
        // all four fields empty rather than partly filled.
        const UnreadFault unread(f.dir.file("Zelvor.db3"), fault);
        QVERIFY(unread.ok());
        g.SetCursor(0); // the fee chosen in the list
        QCOMPARE(f.prompt.texts().size(), 1);
        QVERIFY2(f.prompt.texts()[0].startsWith(box), qPrintable(f.prompt.texts()[0]));
        QCOMPARE(fields(), (QStringList{"", "", "", ""}));

        // Saving with only a new amount fails with the same box, keeps the typed 240, and writes
        // nothing.
        p.BeitragBetrag->setText("240");
        p.BeitragSpeichern->click();
        QCOMPARE(f.prompt.texts().size(), 2);
        QVERIFY2(f.prompt.texts()[1].startsWith(box), qPrintable(f.prompt.texts()[1]));
        QCOMPARE(fields(), (QStringList{"", "", "240", ""}));
    }
    QCOMPARE(QueryRows(storedFees), stored);
    // Once the fee reads again, the first Speichern still refuses, saying the fee could not be
    // read when chosen. It stores nothing, then shows the stored type 3, interval 2 and note
    // Sommer beside the typed 240.
    p.BeitragSpeichern->click();
    QCOMPARE(f.prompt.texts().size(), 3);
    QVERIFY2(f.prompt.texts()[2].startsWith("Der Beitrag konnte beim Auswählen nicht"),
             qPrintable(f.prompt.texts()[2]));
    QCOMPARE(QueryRows(storedFees), stored);
    QCOMPARE(fields(), (QStringList{"3", "2", "240", "Sommer"}));

    // The next Speichern stores without a box. 240 with interval 2 becomes 20 monthly and
    // BeitragsArt 1, and the note Sommer is kept rather than blanked.
    p.BeitragSpeichern->click();
    QCOMPARE(f.prompt.texts().size(), 3);
    QCOMPARE(QueryRows(storedFees), (QList<QStringList>{{"5", "2026", "3", "1", "Sommer", "20"}}));
}

void tst_BeitragPage::feeSurvivesARestart() {
    // The fee must outlive the pages: 300 yearly for type 4 is entered, the program restarts on
    // the same database, and after the reload it shows as Familien, monatlich, 25.00 €.
    ClubPageFixture f;
    f.select(5);
    f.laden();
    enter(f.beitrag->Layout(), 4, 2, "300", "Familie");
    // restart drops both pages and reopens the database; the club choice is made again before the
    // reload.
    f.restart();
    f.select(5);
    f.laden();
    const QList<QStringList> rows = gridRows(*f.beitrag->Layout().Vereinebeitrag_Liste);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].mid(1), (QStringList{"2026", "Familien", "monatlich", "Familie", "25.00 €"}));
}

QTEST_MAIN(tst_BeitragPage)
#include "tst_BeitragPage.moc"
