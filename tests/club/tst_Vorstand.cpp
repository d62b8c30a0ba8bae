/*
 * Qt Test suite for the four officials pages, driven through VorstandFixture. f.officials() seeds
 * persons, functions and links. seiten().VorstandNeuLaden() reloads every page. f.seite(page)
 * gives one page, whose Personen grid cursor decides what the function, link and address grids
 * show. Tests compare grid rows, bold fonts and drop-list contents with expected values and with
 * table rows read back through rows(). Failures are forced with SQLite triggers that raise abort,
 * or with a scoped UnreadFault, and the messages collected in f.prompt are checked.
 */
#include "club/VorstandFixture.h"
#include "support/SqlFailureText.h"
#include "support/UnreadFault.h"

#include "app/layouts/WithVorstandLayout.h"
#include "ui/DropDate.h"
#include "ui/TabCtrl.h"

// The four officials pages: who is listed where, the bold § 26 BGB board, the detail grids,
// the reload on a tab change and the edits with their refusals and writes.
class tst_Vorstand : public QObject {
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void noClubEmptiesEveryPage();
    void details();
    void unreadDetailsTakeNoRow_data();
    void unreadDetailsTakeNoRow();
    void tabChangeReloads_data();
    void tabChangeReloads();
    void kindLists();
    void registeredPersonIsRefused_data();
    void registeredPersonIsRefused();
    void personEdit();
    void removeOfficial_data();
    void removeOfficial();
    void failedRemovalDeletesNothing();
    void postalAddressRule();
    void postalAddressRuleIsAllOrNothing();
    void addedRowsCanBeChangedAndRemoved();
    void failedDetailWritesKeepTheRows_data();
    void failedDetailWritesKeepTheRows();
    void functionEdits();
};

namespace {
using S = FunktionstraegerSeite;
// All four pages in one list, so tests that hold for every page loop over it or build one data row
// per page.
const QList<S> allePages = {S::Vorstand, S::Ehemalige, S::IntranetNutzer, S::Sonstige};

// Joins each result row's columns with "|", so a whole table read compares as one QStringList;
// NULL columns appear as "<null>" in the expectations.
QStringList rows(const QString& query) {
    QStringList out;
    for (const QStringList& r : QueryRows(query))
        out << r.join("|");
    return out;
}

// Edits one cell of a grid row as the user would and accepts it.
void edit(EditGrid& g, int row, const QString& column, const QVariant& value) {
    g.SetCursor(row);
    QVERIFY(g.StartEdit(row));
    QVERIFY(g.SetEditorValue(column, value));
    g.DoAccept();
}
} // namespace

// Each row gives a page, the names it lists in order, and whether each row is bold. Only the board
// page has bold rows, the first two. Kuenftig appears on three pages.
void tst_Vorstand::lists_data() {
    QTest::addColumn<S>("page");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("bold");
    QTest::newRow("board") << S::Vorstand
                           << QStringList{"Aktuell", "Beides", "Kuenftig", "Unverlinkt", "Zukunft"}
                           << QList<bool>{true, true, false, false, false};
    QTest::newRow("former") << S::Ehemalige
                            << QStringList{"Beendet", "Exintra", "Kuenftig", "Zukunft"}
                            << QList<bool>{false, false, false, false};
    QTest::newRow("intranet users")
        << S::IntranetNutzer << QStringList{"Intranet"} << QList<bool>{false};
    QTest::newRow("other officials")
        << S::Sonstige << QStringList{"Beides", "Kuenftig"} << QList<bool>{false, false};
}

void tst_Vorstand::lists() {
    QFETCH(S, page);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, bold);
    VorstandFixture f;
    f.officials();
    // The fixture's data is in the tables before the reload, so the reload reads all of it.
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(page);
    QCOMPARE(f.namen(s.Personen()), names);
    for (int r = 0; r < names.size(); ++r)
        QCOMPARE(s.Personen().GetRowFont(r).bold(), bold[r]);
    // the first person's details are loaded and the detail grids usable
    QCOMPARE(s.Personen().GetCursor(), 0);
    for (EditGrid* g : {&s.Funktionen(), &s.Komm(), &s.Adr()})
        QVERIFY(g->isEnabled());
    QCOMPARE(s.Anrede().GetCount(), 2);
    QCOMPARE(s.Anrede().GetValue(0), QString("Herr"));
    QCOMPARE(s.KommFreigabe().GetValue(1), QString("nein"));
    QCOMPARE(s.AdrFreigabe().GetValue(0), QString("ja"));

    // the other club sees its own officials only
    f.verein = 2;
    f.seiten().VorstandNeuLaden();
    // (Kassenwart is the other club's § 26 BGB kind: Fremd, linked there, is bold)
    QCOMPARE(f.namen(s.Personen()),
             (page == S::Vorstand ? QStringList{"Beides", "Fremd"} : QStringList{}));
    if (page == S::Vorstand) {
        QVERIFY(!s.Personen().GetRowFont(0).bold());
        QVERIFY(s.Personen().GetRowFont(1).bold());
    }
}

void tst_Vorstand::noClubEmptiesEveryPage() {
    VorstandFixture f;
    f.officials();
    f.seiten().VorstandNeuLaden();
    // Resetting verein leaves no club selected. The reload must empty every list and disable each
    // detail grid, not keep the previous club's rows.
    f.verein.reset();
    f.seiten().VorstandNeuLaden();
    for (S page : allePages) {
        const VorstandSeite& s = f.seite(page);
        QVERIFY(s.Personen().IsEmpty());
        for (EditGrid* g : {&s.Funktionen(), &s.Komm(), &s.Adr()}) {
            QVERIFY(g->IsEmpty());
            QVERIFY(!g->isEnabled());
        }
    }
}

void tst_Vorstand::details() {
    VorstandFixture f;
    f.officials();
    // Person 10 (Beides) gets person links and addresses with known and unknown kinds, plus one
    // club link (IstPerson 0) that must not appear among his details.
    f.exec({"insert into VERBINDUNG(ID, VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, "
            "v_freigabe, IstPerson) values (1, 'jana@example.org', 7, 10, 'ja', 1), "
            "(2, '0711 1', 1, 10, 'nein', 1), (3, 'ohne Art', 77, 10, 'ja', 1), "
            "(4, 'Verein', 1, 10, 'ja', 0)",
            "insert into ADRESSE(ID, STRASSE, HausNummer, PLZ, ORT, Adresse_Art_ID, "
            "AdrPerson_ID, freigabe, IstPerson) values (1, 'Hauptstr. 1', '1a', '70173', "
            "'Stuttgart', 1, 10, 'ja', 1), (2, 'ohne Art', null, '1', 'X', 9, 10, 'ja', 1)"});
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(S::Vorstand);
    // Moving the cursor to Beides reads his details into the three grids.
    s.Personen().SetCursor(f.zeile(s.Personen(), "Beides"));
    // current functions at both clubs, by the kind's row id
    QCOMPARE(s.Funktionen().GetRowCount(), 3);
    // A function row holds the row id, the kind name, the free text, Beginn and Ende. Row 2 is
    // function 12, held at the other club.
    QCOMPARE(s.Funktionen().GetRow(0),
             (QVariantList{10, "Vorsitzender", QVariant(), QDate(2020, 1, 1), QVariant()}));
    QCOMPARE(s.Funktionen().Get(2, 0), QVariant(12));
    QCOMPARE(s.Komm().GetRowCount(), 2);
    // The unknown kind 77 and the club link are left out. Telefon (kind 1) is listed before E-Mail
    // (kind 7).
    QCOMPARE(s.Komm().GetRow(0), (QVariantList{2, "Telefon", "0711 1", "nein"}));
    QCOMPARE(s.Komm().GetRow(1), (QVariantList{1, "E-Mail", "jana@example.org", "ja"}));
    QCOMPARE(s.Adr().GetRowCount(), 1);
    // The address with unknown kind 9 is left out, and the listed row carries the house number
    // '1a'.
    QCOMPARE(s.Adr().GetRow(0),
             (QVariantList{1, "Strasse", "Hauptstr. 1", "1a", "70173", "Stuttgart", "ja"}));

    // the other lists show the selected club's functions only
    const VorstandSeite& o = f.seite(S::Sonstige);
    o.Personen().SetCursor(f.zeile(o.Personen(), "Beides"));
    QCOMPARE(o.Funktionen().GetRowCount(), 3); // as on the board page
    const VorstandSeite& e = f.seite(S::Ehemalige);
    e.Personen().SetCursor(f.zeile(e.Personen(), "Exintra"));
    // Exintra's only function is an ended intranet-user function, and the former page does not
    // show it.
    QVERIFY(e.Funktionen().IsEmpty()); // an ended intranet user function is not shown
    e.Personen().SetCursor(f.zeile(e.Personen(), "Kuenftig"));
    QCOMPARE(e.Funktionen().GetRowCount(), 1);
    const VorstandSeite& i = f.seite(S::IntranetNutzer);
    // The intranet page has one person, whose single function is named "Intranet Nutzer".
    QCOMPARE(i.Funktionen().GetRowCount(), 1);
    QCOMPARE(i.Funktionen().Get(0, 1), QVariant("Intranet Nutzer"));
}

void tst_Vorstand::unreadDetailsTakeNoRow_data() {
    // Adds the fault and box columns for a failed read of ADRESSE while an official's details are
    // read.
    AddUnreadFaultRows("the addresses cannot be read", "ADRESSE", "ZelvorMain::ChangePerson() ");
}

// An official chosen while his details cannot be read: one box, and the detail grids show and
// take no row (an address added there stood beside the stored one the user could not see) until
// the official is read again.
void tst_Vorstand::unreadDetailsTakeNoRow() {
    QFETCH(QString, fault);
    QFETCH(QString, box);
    VorstandFixture f;
    f.officials();
    f.exec({"insert into ADRESSE(ID, STRASSE, HausNummer, PLZ, ORT, Adresse_Art_ID, "
            "AdrPerson_ID, freigabe, IstPerson) values (1, 'Hauptstr. 1', '1a', '70173', "
            "'Stuttgart', 1, 10, 'ja', 1)"});
    {
        // The first reload runs while a ReadTransaction is held, and that object is released at
        // the end of the block.
        const ReadTransaction lesen;
        f.seiten().VorstandNeuLaden();
    }
    VorstandSeite& s = f.seite(S::Vorstand);
    const int beides = f.zeile(s.Personen(), "Beides");
    // Whichever of rows 0 and 1 is not Beides. Moving away first makes the later move back a real
    // cursor change that reads Beides again.
    const int anderer = beides == 0 ? 1 : 0;
    s.Personen().SetCursor(anderer);
    QVERIFY(f.prompt.texts().isEmpty());
    {
        const UnreadFault unread(f.dir.file("Zelvor.db3"), fault);
        QVERIFY(unread.ok());
        // Only this cursor change happens under the fault.
        s.Personen().SetCursor(beides);
    }
    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith(box), qPrintable(f.prompt.texts()[0]));
    // After the failed read all three detail grids are empty and disabled, so no row can be added
    // next to stored rows that were not shown.
    for (EditGrid* g : {&s.Funktionen(), &s.Komm(), &s.Adr()}) {
        QVERIFY(g->IsEmpty());
        QVERIFY(!g->isEnabled());
    }
    // read again once the person is chosen again
    s.Personen().SetCursor(anderer);
    // Choosing Beides again with the fault gone reads his address without a new message and
    // enables the grids.
    s.Personen().SetCursor(beides);
    QCOMPARE(f.prompt.texts().size(), 1);
    QCOMPARE(s.Adr().GetRowCount(), 1);
    for (EditGrid* g : {&s.Funktionen(), &s.Komm(), &s.Adr()})
        QVERIFY(g->isEnabled());
}

// For each tab index, the pages that a switch to that tab refills. Pages not listed keep the empty
// lists from the earlier reload.
void tst_Vorstand::tabChangeReloads_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<S>>("reloaded");
    QTest::newRow("board") << 0 << QList<S>{S::Sonstige, S::Ehemalige, S::IntranetNutzer};
    QTest::newRow("former") << 1 << QList<S>{S::Vorstand, S::Ehemalige, S::IntranetNutzer};
    QTest::newRow("intranet") << 2 << QList<S>{S::Vorstand, S::Sonstige, S::IntranetNutzer};
    QTest::newRow("§ 26 BGB") << 3 << QList<S>{S::Vorstand, S::Sonstige, S::Ehemalige};
}

void tst_Vorstand::tabChangeReloads() {
    QFETCH(int, tab);
    QFETCH(QList<S>, reloaded);
    VorstandFixture f;
    TabCtrl& tabs = *f.seiten().Layout().VorstandTab;
    // Starts on a different tab so that setCurrentIndex(tab) below really changes the shown tab.
    tabs.setCurrentIndex(tab == 0 ? 1 : 0);
    // Reloads while no person exists, so every list starts empty and only a reload can show the
    // new person.
    f.seiten().VorstandNeuLaden();
    // a new person who belongs on every list
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3), ('Intranet', 502)",
            "insert into PERSON(ID, NachName) values (1, 'Neu')",
            "insert into FUNKTION_VERBINDUNG(Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID, "
            "Ende) values (3, 1, 1, '2030-01-01'), (502, 1, 1, null)"});
    tabs.setCurrentIndex(tab); // the action runs on every change of the shown tab
    for (S page : allePages)
        QCOMPARE(f.seite(page).Personen().GetRowCount(), reloaded.contains(page) ? 1 : 0);
}

void tst_Vorstand::kindLists() {
    VorstandFixture f;
    f.officials();
    // a kind read by an earlier reload stays in the map after its row is gone
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Alt', 9)"});
    f.seiten().VorstandNeuLaden();
    f.exec({"delete from FUNKTION where Art = 9"});
    f.seiten().VorstandNeuLaden();
    for (S page : allePages) {
        const VorstandSeite& s = f.seite(page);
        // Each page's function list holds three kinds with Postanschrift at index 2. The map below
        // has four entries, including 'Alt'.
        QCOMPARE(s.FktArt().GetCount(), 3); // without the intranet user
        QCOMPARE(s.FktArt().GetValue(2), QString("Postanschrift"));
        QCOMPARE(s.KommArt().GetCount(), 10);
        QCOMPARE(s.AdrArt().GetCount(), 4);
        QCOMPARE(s.KommFreigabe().GetCount(), 2);
        QCOMPARE(s.AdrFreigabe().GetCount(), 2);
    }
    // Maps kind names to the numbers stored in Funktion_ID. Vorsitzender, Kassenwart and
    // Postanschrift are 1, 3 and 20.
    QCOMPARE(f.seiten().FunktionArten(),
             (QMap<QString, int>{
                 {"Alt", 9}, {"Vorsitzender", 1}, {"Kassenwart", 3}, {"Postanschrift", 20}}));
    QCOMPARE(f.seiten().VorstandKommArten().value("E-Mail"), 7);
    QCOMPARE(f.seiten().AdrArten().value("Postfach"), 2);

    // Reloaded with the kinds unchanged, every list offers them again without a choice.
    for (S page : allePages) {
        const VorstandSeite& s = f.seite(page);
        for (DropList* l :
             {&s.FktArt(), &s.KommArt(), &s.AdrArt(), &s.KommFreigabe(), &s.AdrFreigabe()})
            l->SetIndex(1);
    }
    f.seiten().VorstandNeuLaden();
    for (S page : allePages) {
        const VorstandSeite& s = f.seite(page);
        for (const DropList* l :
             {&s.FktArt(), &s.KommArt(), &s.AdrArt(), &s.KommFreigabe(), &s.AdrFreigabe()})
            QCOMPARE(l->GetIndex(), -1);
        QCOMPARE(s.FktArt().GetCount(), 3);
        QCOMPARE(s.FktArt().GetValue(2), QString("Postanschrift"));
        QCOMPARE(s.KommArt().GetCount(), 10);
        QCOMPARE(s.AdrFreigabe().GetCount(), 2);
    }
}

void tst_Vorstand::registeredPersonIsRefused_data() {
    QTest::addColumn<S>("page");
    for (S page : allePages)
        QTest::newRow(QByteArray::number(int(page))) << page;
}

void tst_Vorstand::registeredPersonIsRefused() {
    QFETCH(S, page);
    VorstandFixture f;
    f.officials();
    // Persons 3, 5 and 10 get an EDV number. Kuenftig is person 3 and, on the intranet page, row 0
    // is used.
    f.exec({"update PERSON set op_id = 4711 where ID in (3, 5, 10)"});
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(page);
    const int row = page == S::IntranetNutzer ? 0 : f.zeile(s.Personen(), "Kuenftig");
    QVERIFY(row >= 0);
    const QVariantList before = s.Personen().GetRow(row);
    const QStringList stored = rows("select * from PERSON order by ID");

    // Changing a registered person is refused with an exclamation message. The grid row and the
    // PERSON table are both left as before.
    edit(s.Personen(), row, "NachName", "Geändert");
    QCOMPARE(f.prompt.texts(),
             QStringList{"Personen mit einer EDV-Nr. sind beim KVQ registriert und können nicht "
                         "verändert werden!!\r\nÄnderungen bitte schriftlich per E-Mail "
                         "vereinsdaten@kvq.de!"});
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QCOMPARE(s.Personen().GetRow(row), before);
    QCOMPARE(rows("select * from PERSON order by ID"), stored);

    // the address comes from the configuration
    f.exec({"update CFG_VALS set Conf_Val = 'aenderung@kvq.example' where Conf_Name = "
            "'KVQ_Aenderungen_EMail'"});
    f.prompt.shown.clear();
    edit(s.Personen(), row, "VorName", "X");
    QVERIFY(f.prompt.texts().value(0).endsWith("per E-Mail aenderung@kvq.example!"));

    f.prompt.shown.clear();
    // Removing a registered person is refused with an information message. The person, the grid
    // row and the club links all stay.
    const QStringList links = rows("select * from PERSON_VEREIN order by ID");
    s.Personen().SetCursor(row);
    QVERIFY(!s.Personen().DoRemove());
    QCOMPARE(f.prompt.texts(), QStringList{"Personen mit einer EDV-Nr. sind beim KVQ registriert "
                                           "und können nicht gelöscht werden!!"});
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(s.Personen().GetRow(row), before);
    QCOMPARE(rows("select * from PERSON order by ID"), stored);
    QCOMPARE(rows("select * from PERSON_VEREIN order by ID"), links);
}

void tst_Vorstand::personEdit() {
    VorstandFixture f;
    f.officials();
    // Person 1 (Aktuell) starts with release 'ja', member kind 0 and a birth date, so the write
    // below must keep the fields it does not edit.
    f.exec({"update PERSON set freigabe = 'ja', MitgliedArt = 0, GeburtsDatum = '1970-03-01' "
            "where ID = 1"});
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(S::Vorstand);
    EditGrid& g = s.Personen();
    QCOMPARE(g.GetCursor(), 0); // Aktuell
    QVERIFY(g.StartEdit(0));
    g.SetEditorValue("anrede", "Frau");
    g.SetEditorValue("Titel", "Dr.");
    g.SetEditorValue("VorName", "Annette");
    g.SetEditorValue("NachName", "Aktuell-Neu");
    g.SetEditorValue("GeburtsName", "Alt");
    g.SetEditorValue("GeburtsDatum", QDate(1971, 4, 2));
    QVERIFY(g.DoAccept());
    // Every edited column is stored. Geschlecht reads "Frau" after the salutation was set to
    // "Frau". The death date stays NULL, as do op_id, release 'ja' and member kind 0.
    QCOMPARE(f.prompt.texts(), QStringList());
    // the empty death date stays empty: the person stays on the lists
    QCOMPARE(rows("select anrede, Titel, VorName, NachName, GeburtsName, GeburtsDatum, "
                  "SterbeDatum, Geschlecht, freigabe, op_id, MitgliedArt from PERSON where ID = 1"),
             QStringList{"Frau|Dr.|Annette|Aktuell-Neu|Alt|1971-04-02|<null>|Frau|ja|<null>|0"});
    // Reading the persons again must list the new surname, so the person is still shown as an
    // official.
    f.seite(S::Vorstand).LesePersonen();
    QVERIFY(f.namen(g).contains("Aktuell-Neu"));

    // a failed write keeps the row in editing with what was typed; Esc takes it back
    f.exec({"create trigger sperre before update on PERSON begin select raise(abort, "
            "'PERSON gesperrt'); end"});
    const int row = f.zeile(g, "Kuenftig");
    const QVariantList before = g.GetRow(row);
    edit(g, row, "NachName", "Nie");
    QCOMPARE(
        f.prompt.texts(),
        QStringList{NichtGespeichert + "ZelvorMain::UpdateVorstandAllgemein() PERSON gesperrt]"});
    // The failed write keeps the row in editing with the typed 'Nie'. DoCancel then restores the
    // row as it was read.
    QCOMPARE(g.GetEditRow(), row);
    QCOMPARE(g.Get(row, "NachName").toString(), QString("Nie"));
    QVERIFY(g.DoCancel());
    QCOMPARE(g.GetRow(row), before);
}

void tst_Vorstand::removeOfficial_data() {
    // Setup statements per case, then what must remain for person 10 (Beides) after removal: his
    // PERSON row, his functions by club, his club links, and his link and address count.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("person");    // PERSON row left
    QTest::addColumn<QStringList>("functions"); // FunktionsGeber_ID of the functions left
    QTest::addColumn<QStringList>("links");     // Verein_ID of the club links left
    QTest::addColumn<int>("details");           // links and addresses left
    // (the person's function at the other club always stays)
    QTest::newRow("official of this club only")
        << QStringList{} << QStringList{} << QStringList{"2"} << QStringList{} << 0;
    // Linked to club 2 as well: the person, that link and his two details are kept.
    QTest::newRow("also linked to another club")
        << QStringList{"insert into PERSON_VEREIN(Person_ID, Verein_ID) values (10, 2)"}
        << QStringList{"10"} << QStringList{"2"} << QStringList{"2"} << 2;
    // A member (MitgliedArt 1): the person and his details are kept, but his club link is gone.
    QTest::newRow("also a member") << QStringList{"update PERSON set MitgliedArt = 1 where ID = 10"}
                                   << QStringList{"10"} << QStringList{"2"} << QStringList{} << 2;
}

void tst_Vorstand::removeOfficial() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, person);
    QFETCH(QStringList, functions);
    QFETCH(QStringList, links);
    QFETCH(int, details);
    VorstandFixture f;
    f.officials();
    // Person 10 gets one person link, one address and a club link (IstPerson 0) with the same
    // owner number, which removal must leave alone.
    f.exec({"insert into VERBINDUNG(VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, IstPerson) "
            "values ('x', 1, 10, 1), ('Verein 10', 1, 10, 0)",
            "insert into ADRESSE(STRASSE, Adresse_Art_ID, AdrPerson_ID, IstPerson) values "
            "('y', 1, 10, 1)"});
    f.exec(setup);
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(S::Vorstand);
    const int row = f.zeile(s.Personen(), "Beides");
    s.Personen().SetCursor(row);
    QVERIFY(s.Personen().DoRemove());
    QCOMPARE(f.prompt.texts(), QStringList());
    QVERIFY(!f.namen(s.Personen()).contains("Beides"));
    QCOMPARE(rows("select ID from PERSON where ID = 10"), person);
    QCOMPARE(
        rows("select FunktionsGeber_ID from FUNKTION_VERBINDUNG where FunktionsNehmer_ID = 10"),
        functions);
    QCOMPARE(rows("select Verein_ID from PERSON_VEREIN where Person_ID = 10"), links);
    QCOMPARE(rows("select (select count(*) from VERBINDUNG where VerbPerson_ID = 10 and "
                  "IstPerson = 1) + (select count(*) from ADRESSE where AdrPerson_ID = 10)"),
             QStringList{QString::number(details)});
    // the club's own link with the same number is never touched
    QCOMPARE(rows("select count(*) from VERBINDUNG where IstPerson = 0"), QStringList{"1"});
    // the cursor moved on and the next person's details are shown
    QVERIFY(s.Personen().GetCursor() >= 0);
    QCOMPARE(s.Funktionen().GetRowCount() > 0, true);
}

void tst_Vorstand::failedRemovalDeletesNothing() {
    VorstandFixture f;
    f.officials();
    // The trigger makes any delete from PERSON_VEREIN abort, part-way through the removal's
    // deletions.
    f.exec({"insert into VERBINDUNG(VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, IstPerson) "
            "values ('x', 1, 10, 1)",
            "create trigger sperre before delete on PERSON_VEREIN begin select raise(abort, "
            "'PERSON_VEREIN gesperrt'); end"});
    f.seiten().VorstandNeuLaden();
    // Lists the ids of four tables as one row, so before and after compare everything removal
    // touches in one step.
    const QString all = "select (select group_concat(ID) from PERSON), (select group_concat(ID) "
                        "from FUNKTION_VERBINDUNG), (select group_concat(ID) from VERBINDUNG), "
                        "(select group_concat(ID) from PERSON_VEREIN)";
    const QStringList before = rows(all);
    const VorstandSeite& s = f.seite(S::Vorstand);
    const int row = f.zeile(s.Personen(), "Beides");
    s.Personen().SetCursor(row);
    QVERIFY(!s.Personen().DoRemove());
    QCOMPARE(f.prompt.texts(),
             QStringList{NichtGespeichert +
                         "ZelvorMain::LoescheVorstandMitglied() PERSON_VEREIN gesperrt]"});
    // No table changed, so the deletions done before the failing one were undone together, and
    // Beides keeps his row position.
    QCOMPARE(rows(all), before);
    QCOMPARE(f.zeile(s.Personen(), "Beides"), row);
}

void tst_Vorstand::postalAddressRule() {
    // A fresh fixture per page, so the board page and the former page each start from the same
    // function rows.
    for (S page : {S::Vorstand, S::Ehemalige}) {
        VorstandFixture f;
        f.officials();
        // Function 20 rows: ID 20 is open, 21 (held by person 3) ends 2027, 22 has already ended,
        // and 23 belongs to club 2.
        f.exec({"insert into FUNKTION_VERBINDUNG(ID, Funktion_ID, FunktionsGeber_ID, "
                "FunktionsNehmer_ID, Ende) values (20, 20, 1, 2, null), "
                "(21, 20, 1, 3, '2027-01-01'), (22, 20, 1, 6, '2024-12-31'), "
                "(23, 20, 2, 7, null)"});
        f.seiten().VorstandNeuLaden();
        const VorstandSeite& s = f.seite(page);
        const int row = f.zeile(s.Personen(), "Kuenftig");
        s.Personen().SetCursor(row);
        EditGrid& g = s.Funktionen();
        QVERIFY(g.DoAppend());
        g.SetEditorValue("BEZEICHNUNG", "Postanschrift");
        g.SetEditorValue("Beginn", QDate(2026, 7, 1));
        QVERIFY(g.DoAccept());
        QCOMPARE(f.prompt.texts(), QStringList());
        // On the board page, adding a Postanschrift for Kuenftig (person 3) ends the open and
        // future holders 20 and 21 on 2026-06-15. The ended row 22 and club 2's row 23 are left
        // alone. On the former page no end date is changed.
        const QStringList ended =
            page == S::Vorstand
                ? QStringList{"20|2026-06-15", "21|2026-06-15", "22|2024-12-31", "23|<null>"}
                : QStringList{"20|<null>", "21|2027-01-01", "22|2024-12-31", "23|<null>"};
        QCOMPARE(rows("select ID, Ende from FUNKTION_VERBINDUNG where ID between 20 and 23"),
                 ended);
        const QStringList stored = rows("select ID, Funktion_ID, FunktionsGeber_ID, "
                                        "FunktionsNehmer_ID, Beginn, Ende from FUNKTION_VERBINDUNG "
                                        "where ID > 23");
        // The new row is stored with kind 20, club 1, person 3, the chosen start date and no end.
        QCOMPARE(stored, QStringList{"24|20|1|3|2026-07-01|<null>"});
        // The new grid row's id column already holds 24 without a reload.
        QCOMPARE(g.Get(g.GetCurrentRow(), 0), QVariant(24)); // the new row knows its ID
    }
}

void tst_Vorstand::postalAddressRuleIsAllOrNothing() {
    VorstandFixture f;
    f.officials();
    // Person 2 holds Postanschrift and every insert into FUNKTION_VERBINDUNG aborts. The append
    // must fail without ending his function.
    f.exec({"insert into FUNKTION_VERBINDUNG(ID, Funktion_ID, FunktionsGeber_ID, "
            "FunktionsNehmer_ID, Ende) values (20, 20, 1, 2, null)",
            "create trigger sperre before insert on FUNKTION_VERBINDUNG begin select "
            "raise(abort, 'FUNKTION_VERBINDUNG gesperrt'); end"});
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(S::Vorstand);
    EditGrid& g = s.Funktionen();
    QVERIFY(g.DoAppend());
    g.SetEditorValue("BEZEICHNUNG", "Postanschrift");
    g.DoAccept();
    QCOMPARE(f.prompt.texts(),
             QStringList{NichtGespeichert +
                         "ZelvorMain::InsertVorstandFunktion() FUNKTION_VERBINDUNG gesperrt]"});
    // the current holder keeps the postal address; the typed row stays in editing
    QCOMPARE(rows("select Ende from FUNKTION_VERBINDUNG where ID = 20"), QStringList{"<null>"});
    // The typed row stays new and in editing after the failed insert.
    QVERIFY(g.IsNewRow());
    QVERIFY(g.DoCancel());

    // a failing end of the current holders inserts nothing either
    f.prompt.shown.clear();
    // Now ending the current holder fails instead. The new function must then not be inserted,
    // which leaves one function-20 row, and the message carries the check's own tag.
    f.exec({"drop trigger sperre",
            "create trigger sperre before update on FUNKTION_VERBINDUNG begin select "
            "raise(abort, 'gesperrt'); end"});
    QVERIFY(g.DoAppend());
    g.SetEditorValue("BEZEICHNUNG", "Postanschrift");
    g.DoAccept();
    QCOMPARE(f.prompt.texts(),
             QStringList{NichtGespeichert + "ZelvorMain::UeberpruefungPostanschrift [gesperrt]"});
    QCOMPARE(rows("select count(*) from FUNKTION_VERBINDUNG where Funktion_ID = 20"),
             QStringList{"1"});
    QVERIFY(g.IsNewRow());
}

void tst_Vorstand::addedRowsCanBeChangedAndRemoved() {
    // A fresh fixture per page. The person in row 0 owns every row added below, and his id is
    // taken from column 0.
    for (S page : allePages) {
        VorstandFixture f;
        f.officials();
        f.seiten().VorstandNeuLaden();
        const VorstandSeite& s = f.seite(page);
        const int person = s.Personen().Get(0).toInt();

        EditGrid& k = s.Komm();
        QVERIFY(k.DoAppend());
        k.SetEditorValue("BEZEICHNUNG", "E-Mail");
        k.SetEditorValue("VerbindungStr", "neu@example.org");
        k.SetEditorValue("v_freigabe", "ja");
        QVERIFY(k.DoAccept());
        const int kr = k.GetCurrentRow();
        // A row added in this session can be changed at once, because it already holds its id.
        // Kind "E-Mail" is stored as 7 and IstPerson as 1.
        edit(k, kr, "VerbindungStr", "anders@example.org");
        QCOMPARE(rows("select Verbindung_Art_ID, VerbindungStr, v_freigabe, VerbPerson_ID, "
                      "IstPerson from VERBINDUNG"),
                 QStringList{"7|anders@example.org|ja|" + QString::number(person) + "|1"});
        k.SetCursor(kr);
        QVERIFY(k.DoRemove());
        QCOMPARE(rows("select count(*) from VERBINDUNG"), QStringList{"0"});

        EditGrid& a = s.Adr();
        QVERIFY(a.DoAppend());
        // Kind "Postfach" is stored as 2. HausNummer and zusatz are never typed and stay NULL.
        a.SetEditorValue("BEZEICHNUNG", "Postfach");
        a.SetEditorValue("STRASSE", "Postfach 12");
        a.SetEditorValue("PLZ", "70001");
        a.SetEditorValue("ORT", "Stuttgart");
        a.SetEditorValue("freigabe", "nein");
        QVERIFY(a.DoAccept());
        const int ar = a.GetCurrentRow();
        edit(a, ar, "ORT", "Esslingen");
        QCOMPARE(rows("select Adresse_Art_ID, STRASSE, HausNummer, PLZ, ORT, freigabe, "
                      "AdrPerson_ID, IstPerson, zusatz from ADRESSE"),
                 QStringList{"2|Postfach 12|<null>|70001|Esslingen|nein|" +
                             QString::number(person) + "|1|<null>"});
        a.SetCursor(ar);
        QVERIFY(a.DoRemove());
        QCOMPARE(rows("select count(*) from ADRESSE"), QStringList{"0"});

        // a function without a kind is stored as kind 0, and its change reaches the row
        EditGrid& fk = s.Funktionen();
        QVERIFY(fk.DoAppend());
        // A function added with only its free text is stored as kind 0. The later change of kind
        // to Kassenwart (3) must reach that same row. "ID > 13" filters out the seeded rows.
        fk.SetEditorValue("IBezeichnung", "Ohne");
        QVERIFY(fk.DoAccept());
        edit(fk, fk.GetCurrentRow(), "BEZEICHNUNG", "Kassenwart");
        QCOMPARE(rows("select Funktion_ID, IBezeichnung, FunktionsGeber_ID, FunktionsNehmer_ID "
                      "from FUNKTION_VERBINDUNG where ID > 13"),
                 QStringList{"3|Ohne|1|" + QString::number(person)});
        QCOMPARE(f.prompt.texts(), QStringList());
    }
}

void tst_Vorstand::failedDetailWritesKeepTheRows_data() {
    // Which detail grid is tested and which table its writes fail on.
    QTest::addColumn<QString>("grid");  // Komm, Adr or Funktionen
    QTest::addColumn<QString>("table"); // whose writes fail
    QTest::newRow("links") << "Komm"
                           << "VERBINDUNG";
    QTest::newRow("addresses") << "Adr"
                               << "ADRESSE";
    QTest::newRow("functions") << "Funktionen"
                               << "FUNKTION_VERBINDUNG";
}

// A new or changed row of an official's details that cannot be stored stays in editing with
// what was typed (not shown as stored, without an id); a row whose removal failed stays.
void tst_Vorstand::failedDetailWritesKeepTheRows() {
    QFETCH(QString, grid);
    QFETCH(QString, table);
    VorstandFixture f;
    f.officials();
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& s = f.seite(S::Vorstand);
    // The grid and a column it can write for each case; the address case uses the city and the
    // function case uses the free text.
    EditGrid& g = grid == "Komm" ? s.Komm() : grid == "Adr" ? s.Adr() : s.Funktionen();
    const QString column = grid == "Komm"  ? "VerbindungStr"
                           : grid == "Adr" ? "ORT"
                                           : "IBezeichnung";
    // one stored row to change and remove
    QVERIFY(g.DoAppend());
    g.SetEditorValue(column, "Eins");
    QVERIFY(g.DoAccept());
    const int row = g.GetCurrentRow();
    const QVariantList stored = g.GetRow(row);
    const QString count = "select count(*) from " + table;
    const QStringList before = rows(count);
    // Three triggers make insert, update and delete on the table abort, so every later write of
    // this grid fails.
    f.exec({"create trigger sperre before insert on " + table +
                " begin select raise(abort, 'gesperrt'); end",
            "create trigger sperre2 before update on " + table +
                " begin select raise(abort, 'gesperrt'); end",
            "create trigger sperre3 before delete on " + table +
                " begin select raise(abort, 'gesperrt'); end"});

    QVERIFY(g.DoAppend());
    g.SetEditorValue(column, "Neu");
    // The failed insert leaves the row new and in editing with 'Neu' and no id; DoCancel then
    // drops it.
    QVERIFY(!g.DoAccept());
    QVERIFY(g.IsNewRow());
    QCOMPARE(g.Get(g.GetEditRow(), column).toString(), QString("Neu"));
    QVERIFY(g.DoCancel());

    g.SetCursor(row);
    QVERIFY(g.DoEdit());
    g.SetEditorValue(column, "Anders");
    // The failed update keeps the row in editing. Cancelling restores exactly the stored values.
    QVERIFY(!g.DoAccept());
    QCOMPARE(g.GetEditRow(), row);
    QVERIFY(g.DoCancel());
    QCOMPARE(g.GetRow(row), stored);

    if (grid != "Funktionen") { // functions are not removed on this page
        g.SetCursor(row);
        QVERIFY(!g.DoRemove());
        QCOMPARE(g.GetRow(row), stored);
    }
    // One message per failed write: insert, update and, except for functions, removal.
    QCOMPARE(f.prompt.texts().size(), grid != "Funktionen" ? 3 : 2);
    // The table's row count is unchanged across all the failed writes.
    QCOMPARE(rows(count), before);
}

void tst_Vorstand::functionEdits() {
    VorstandFixture f;
    f.officials();
    // Person 3 (Kuenftig) gets an EDV number, which on the former page allows only additions to
    // his functions.
    f.exec({"update PERSON set op_id = 4711 where ID = 3"});
    f.seiten().VorstandNeuLaden();
    // former officials: a registered person's functions can only be added
    const VorstandSeite& e = f.seite(S::Ehemalige);
    e.Personen().SetCursor(f.zeile(e.Personen(), "Kuenftig"));
    EditGrid& g = e.Funktionen();
    QCOMPARE(g.GetRowCount(), 1);
    const QVariantList before = g.GetRow(0);
    // Changing the end date of his function is refused with a message. The grid row and function
    // 3's stored 2027-01-01 are unchanged.
    edit(g, 0, "Ende", QDate(2026, 12, 31));
    QCOMPARE(f.prompt.texts(), QStringList{"Personen mit einer EDV-Nr. sind beim KVQ "
                                           "registriert.\r\n Hier können nur Funktionen "
                                           "hinzugefügt werden!!"});
    QCOMPARE(g.GetRow(0), before);
    QCOMPARE(rows("select Ende from FUNKTION_VERBINDUNG where ID = 3"), QStringList{"2027-01-01"});
    f.prompt.shown.clear();
    // Adding a function is allowed and stored, which gives person 3 two function rows.
    QVERIFY(g.DoAppend());
    g.SetEditorValue("BEZEICHNUNG", "Vorsitzender");
    QVERIFY(g.DoAccept());
    QCOMPARE(rows("select count(*) from FUNKTION_VERBINDUNG where FunktionsNehmer_ID = 3"),
             QStringList{"2"});

    // on the board page the same change is stored; one at another club is not
    const VorstandSeite& b = f.seite(S::Vorstand);
    const int row = f.zeile(b.Personen(), "Kuenftig");
    b.Personen().SetCursor(row);
    // Finds the row whose id column is 3 (the last match), as the row order on this page is not
    // fixed by the test.
    int kasse = -1;
    for (int r = 0; r < b.Funktionen().GetRowCount(); ++r)
        if (b.Funktionen().Get(r, 0).toInt() == 3)
            kasse = r;
    // On the board page the same end-date change for the same registered person is stored.
    edit(b.Funktionen(), kasse, "Ende", QDate(2026, 12, 31));
    QCOMPARE(rows("select Ende from FUNKTION_VERBINDUNG where ID = 3"), QStringList{"2026-12-31"});
    b.Personen().SetCursor(f.zeile(b.Personen(), "Beides"));
    // Beides' row 2 is function 12, held at club 2.
    const int other = 2; // function 12 at club 2
    QCOMPARE(b.Funktionen().Get(other, 0), QVariant(12));
    edit(b.Funktionen(), other, "IBezeichnung", "anders");
    // The edit of another club's function is not written and raises no message.
    QCOMPARE(rows("select IBezeichnung from FUNKTION_VERBINDUNG where ID = 12"),
             QStringList{"<null>"});
    QCOMPARE(f.prompt.texts(), QStringList());
}

// Generates main(), which creates the application object and runs every private slot, with each
// _data slot feeding its test's rows.
QTEST_MAIN(tst_Vorstand)
#include "tst_Vorstand.moc"
