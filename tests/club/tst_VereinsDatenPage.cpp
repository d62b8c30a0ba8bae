/*
 * Qt Test suite for the club-data page, driven through ClubPageFixture. Each test seeds the
 * database with SQL through f.exec and picks a club with select or selectNone. It then reloads
 * with laden, or calls a page method directly. It checks the texts, visibility and enabled state
 * of the WithVereinsDatenLayout widgets, the table rows read back with QueryRows, and the messages
 * collected in f.prompt. Read failures come from a scoped UnreadFault, and write failures come
 * from tables dropped after loading.
 */
#include "club/ClubPageFixture.h"

#include "app/layouts/WithVereinsDatenLayout.h"
#include "club/VereinsDatenSeite.h"
#include "support/SqlFailureText.h"
#include "support/UnreadFault.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/StaticText.h"

#include <memory>

// The club-data page: general data, bank account and tax exemption as downloaded, the address
// in office or postal-address mode, and the communication grid whose edits go to the database.
class tst_VereinsDatenPage : public QObject {
    Q_OBJECT
private slots:
    void downloadedData();
    void expiry_data();
    void expiry();
    void postalAddressMode();
    void officeAddressSaveAndCancel();
    void unreadAddressIsNoneAndNotStored_data();
    void unreadAddressIsNoneAndNotStored();
    void communicationGrid();
    void withoutClubNothingIsWritten();
    void failedWritesShowTheirTag();
};

namespace {
// Two clubs in one insert: 5 is the club the tests seed exemption and bank data for, and 6 serves
// as a club without them.
const QString club5 =
    "insert into VEREIN(ID, OP_ID, KURZNAME, NAME, SITZ, GJAHR, MSTATUS, E_V) values "
    "(5, 4711, 'TSV', 'TSV Mühlbach 1899', 'Mühlbach', 1899, 'ordentliches Mitglied', 'ja'), "
    "(6, 4712, 'SV', 'SV Großenbrück', 'Großenbrück', 1920, 'ordentliches Mitglied', 'nein')";

// Collects each control's text in list order, so one QCOMPARE against a QStringList checks a whole
// group of fields at once and shows which position differs.
QStringList texts(const QList<StaticText*>& controls) {
    QStringList out;
    for (const StaticText* t : controls)
        out << t->text();
    return out;
}

} // namespace

void tst_VereinsDatenPage::downloadedData() {
    ClubPageFixture f;
    f.exec({club5,
            "insert into FREISTELLUNG(Verein_ID, FinanzAmt, GemeinNuetzNr, FB_Art, "
            "Ausstellungsdatum, Gueltigkeitssdatum, FStellungsDatum) values "
            "(5, 'FA Mühlbach', '241/123', 'Sport', '2025-03-15', '2029-12-31', '2025-03-16')",
            "insert into BANKVERBINDUNG(Verein_ID, KontoNr, BankName, KontoInhaber, BLZ, BIC, "
            "IBAN) values (5, '123456', 'Sparkasse', 'TSV', 76050101, 'SSKNDE77', 'DE02')"});
    // The three lists below are in the same order as the expected QStringLists, so each position
    // pairs one widget with one value.
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    const QList<StaticText*> general = {
        p.VereinEDVNrStaticText,           p.VereinNameStaticText, p.VereinKurzNameStaticText,
        p.VereinGruendungsJahrStaticText,  p.VereinSitzStaticText, p.VereinEVStaticText,
        p.VereinMitgliederStatusStaticText};
    const QList<StaticText*> exemption = {p.VereinFinanzamtStaticText,
                                          p.VereinSteuerNrStaticText,
                                          p.VereinArtStaticText,
                                          p.VereinAusstellungsDatumStaticText,
                                          p.VereinGueltigkeitsDatumStaticText,
                                          p.VereinFreistellungLetzteAenderungStaticText,
                                          p.FsAbgelaufenStaticText};
    const QList<StaticText*> bank = {
        p.VereinKontoNrStaticText,      p.VereinKreditInstitutStaticText,
        p.VereinKontoInhaberStaticText, p.VereinBLZStaticText,
        p.VereinBICStaticText,          p.VereinIBANStaticText};
    // A selection change alone is followed by laden in every case here, and laden fills the texts
    // the assertions read.
    f.select(5);
    f.laden();
    QCOMPARE(texts(general), QStringList({"4711", "TSV Mühlbach 1899", "TSV", "1899", "Mühlbach",
                                          "ja", "ordentliches Mitglied"}));
    // ISO dates from the table are shown as day.month.year, for example '2025-03-15' becomes
    // "15.03.2025". The expiry text stays empty because validity runs to 2029.
    QCOMPARE(texts(exemption), QStringList({"FA Mühlbach", "241/123", "Sport", "15.03.2025",
                                            "31.12.2029", "16.03.2025", ""}));
    QCOMPARE(texts(bank),
             QStringList({"123456", "Sparkasse", "TSV", "76050101", "SSKNDE77", "DE02"}));

    // another club without exemption and bank account: those texts are empty
    f.select(6);
    f.laden();
    QCOMPARE(texts(general).first(), QString("4712"));
    // QStringList(7, QString()) is seven empty strings, one for each exemption control, including
    // the expiry note.
    QCOMPARE(texts(exemption), QStringList(7, QString()));
    QCOMPARE(texts(bank), QStringList(6, QString()));
    // no club at all: every text empty
    f.selectNone();
    f.laden();
    // Only the general group is checked here; the selector is empty, so every one of its seven
    // texts must be blank.
    QCOMPARE(texts(general), QStringList(7, QString()));
}

// The row names treat 2026-06-15 as today. Validity ending yesterday gives the warning, validity
// ending today does not, and a missing date counts as expired.
void tst_VereinsDatenPage::expiry_data() {
    QTest::addColumn<QString>("gueltig");
    QTest::addColumn<QString>("note");
    QTest::newRow("valid until yesterday") << "2026-06-14"
                                           << "ist abgelaufen!!!";
    QTest::newRow("valid until today") << "2026-06-15"
                                       << "";
    QTest::newRow("without validity date") << QString() << "ist abgelaufen!!!";
}

void tst_VereinsDatenPage::expiry() {
    QFETCH(QString, gueltig);
    QFETCH(QString, note);
    ClubPageFixture f;
    // A null QString is bound as SQL NULL rather than an empty string, so the third row really
    // stores no validity date.
    QVERIFY(Sql().Execute("insert into FREISTELLUNG(Verein_ID, Gueltigkeitssdatum) values (5, ?)",
                          {gueltig.isNull() ? QVariant() : QVariant(gueltig)}));
    f.select(5);
    // Reads only the exemption part directly, without a full laden, so only the expiry note is
    // under test.
    f.vereinsDaten->LeseVereinFreistellung();
    StaticText& t = *f.vereinsDaten->Layout().FsAbgelaufenStaticText;
    QCOMPARE(t.text(), note);
    // The note's bold red styling is checked in all three rows, including the one where its text
    // is empty.
    QVERIFY(t.font().bold());
    QCOMPARE(t.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void tst_VereinsDatenPage::postalAddressMode() {
    ClubPageFixture f;
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    // Asserts postal-address mode. The heading reads "Postanschrift" and the holder's name is
    // visible. Street, postcode, city, kind and release lists are disabled. Both address buttons
    // and the house number are hidden.
    auto check = [&](const QString& name, const QStringList& fields, const QString& kind,
                     const QString& freigabe) {
        QCOMPARE(p.VereinPost_GstAdressStaticText->text(), QString("Postanschrift"));
        QVERIFY(!p.VereinPostAnschriftNameLabel->isHidden());
        QVERIFY(!p.VereinPostAnschriftNameStaticText->isHidden());
        QCOMPARE(p.VereinPostAnschriftNameStaticText->text(), name);
        QCOMPARE(QStringList({p.VereinStrasseStaticText->text(), p.VereinPLzStaticText->text(),
                              p.VereinStadtStaticText->text()}),
                 fields);
        QCOMPARE(p.VereinAdressArtenDropList->GetValue(), kind);
        QCOMPARE(p.VereinAdressFreigabeDropList->GetValue(), freigabe);
        QVERIFY(p.VereinAdresseSpeichernButton->isHidden());
        QVERIFY(p.VereinAdresseAbbruchButton->isHidden());
        for (QWidget* e : {static_cast<QWidget*>(p.VereinAdressArtenDropList),
                           static_cast<QWidget*>(p.VereinStrasseStaticText),
                           static_cast<QWidget*>(p.VereinPLzStaticText),
                           static_cast<QWidget*>(p.VereinStadtStaticText),
                           static_cast<QWidget*>(p.VereinAdressFreigabeDropList)})
            QVERIFY(!e->isEnabled());
        QVERIFY(p.VereinHausNummerStaticText->isHidden());
    };

    // no club selected, and a club without office address and without holder: empty fields
    f.laden();
    check("", {"", "", ""}, "", "");
    // Club 5 with no office address and no holder of function 20 gives the same empty postal view.
    f.select(5);
    f.laden();
    check("", {"", "", ""}, "", "");

    // a former holder of function 20 (ended) comes first; the current holder is shown with
    // his own address, not with a club address that happens to carry his id
    f.exec({"insert into PERSON(ID, VorName, NachName) values (1, 'Alt', 'Vorgänger'), "
            "(2, 'Jana', 'Größer')",
            "insert into ADRESSE(AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe) values (1, 1, 1, 'Altweg 1', '1', 'A', 'ja'), "
            "(2, 0, 1, 'Vereinsweg 2', '2', 'B', 'ja'), "
            "(2, 1, 2, 'Postfach 7', '91234', 'Mühlbach', 'nein')",
            "insert into FUNKTION_VERBINDUNG(FunktionsGeber_ID, FunktionsNehmer_ID, Funktion_ID, "
            "Ende) values (5, 1, 20, '2026-01-31'), (5, 2, 20, null)"});
    // Person 2 has a club-style row (IstPerson 0) carrying his id and his own row (IstPerson 1,
    // kind 2). The check expects the kind-2 row, shown as "Postfach" with release "nein". The
    // ended holder's 'Altweg 1' is not shown.
    f.laden();
    check("Jana Größer", {"Postfach 7", "91234", "Mühlbach"}, "Postfach", "nein");
    // In postal mode no office-address row is bound; the page reports address id 0.
    QVERIFY(f.vereinsDaten->VereinAdresseID() == 0);
}

// Club 5 gets two office rows (IstPerson 0). The page binds the one read last, ID 2, with kind 3
// and an empty release.
void tst_VereinsDatenPage::officeAddressSaveAndCancel() {
    ClubPageFixture f;
    f.exec({"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe, HausNummer) values "
            "(1, 5, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja', '3'), "
            "(2, 5, 0, 3, 'Badstraße 1', '91300', 'Großenbrück', '', '7a')"});
    // House numbers are read back to show that saving leaves them alone, though the page hides
    // that field.
    const QString stored = "select ID, STRASSE, PLZ, ORT, Adresse_Art_ID, freigabe, HausNummer "
                           "from ADRESSE order by ID";
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    f.select(5);
    f.laden();
    // the row read last, editable, with both buttons; a release other than "ja" shows "nein"
    QCOMPARE(p.VereinPost_GstAdressStaticText->text(), QString("Geschäftsstelle"));
    QVERIFY(p.VereinPostAnschriftNameLabel->isHidden());
    QVERIFY(p.VereinPostAnschriftNameStaticText->isHidden());
    QVERIFY(!p.VereinAdresseSpeichernButton->isHidden());
    QVERIFY(!p.VereinAdresseAbbruchButton->isHidden());
    QVERIFY(p.VereinStrasseStaticText->isEnabled());
    QVERIFY(p.VereinAdressArtenDropList->isEnabled());
    QCOMPARE(p.VereinStrasseStaticText->text(), QString("Badstraße 1"));
    QCOMPARE(p.VereinAdressArtenDropList->GetValue(), QString("Strasse dienstlich"));
    // The stored release is the empty string, and the list shows it as "nein".
    QCOMPARE(p.VereinAdressFreigabeDropList->GetValue(), QString("nein"));
    QCOMPARE(p.VereinAdressArtenDropList->GetCount(), 4);

    // "Ändern Abbruch" puts back the stored values
    p.VereinStrasseStaticText->setText("Irrweg 0");
    // Cancel reads the bound row again and overwrites the typed street with the stored one.
    p.VereinAdresseAbbruchButton->click();
    QCOMPARE(p.VereinStrasseStaticText->text(), QString("Badstraße 1"));

    // "Speichern" changes the row shown only; its house number stays
    p.VereinStrasseStaticText->setText("Seeufer 4");
    p.VereinPLzStaticText->setText("");
    // SetKey(1) picks kind number 1, stored as Adresse_Art_ID 1 and shown as "Strasse" after
    // reload.
    p.VereinAdressArtenDropList->SetKey(1);
    p.VereinAdresseSpeichernButton->click();
    // Only row 2 changes. The emptied postcode becomes NULL (printed "<null>"), the release is
    // written as "nein", house number '7a' is kept, and row 1 stays as it was.
    QCOMPARE(QueryRows(stored),
             (QList<QStringList>{{"1", "Am Sportplatz 3", "91234", "Mühlbach", "1", "ja", "3"},
                                 {"2", "Seeufer 4", "<null>", "Großenbrück", "1", "nein", "7a"}}));
    QCOMPARE(f.prompt.texts(), QStringList());
    // saving does not change the mode; a reload shows the saved values
    QCOMPARE(p.VereinPost_GstAdressStaticText->text(), QString("Geschäftsstelle"));
    // The reload must show the values just written, which shows the save reached the bound row.
    f.laden();
    QCOMPARE(p.VereinStrasseStaticText->text(), QString("Seeufer 4"));
    QCOMPARE(p.VereinAdressArtenDropList->GetValue(), QString("Strasse"));
}

// The club's communication grid. Column 0 holds the hidden row id. Only the club's own rows
// (IstPerson 0) with a known kind are listed, and the kind list maps names to Verbindung_Art_ID
// numbers for writes.
void tst_VereinsDatenPage::communicationGrid() {
    ClubPageFixture f;
    f.exec({"insert into VERBINDUNG(ID, VerbPerson_ID, IstPerson, Verbindung_Art_ID, "
            "VerbindungStr, v_freigabe) values (1, 5, 0, 9, 'www.tsv.example', 'ja'), "
            "(2, 5, 0, 1, '09123 45678', 'nein'), (3, 5, 1, 7, 'person@x', 'ja')"});
    const QString stored = "select ID, VerbPerson_ID, IstPerson, Verbindung_Art_ID, "
                           "VerbindungStr, v_freigabe from VERBINDUNG order by ID";
    // Column titles and options are checked before any club is chosen, so they are fixed when the
    // page is built.
    EditGrid& g = *f.vereinsDaten->Layout().VereinKommunikationListe;
    QCOMPARE(g.GetColumnCount(), 4);
    QCOMPARE(g.GetColumnTitle(1), QString("Bezeichnung"));
    QCOMPARE(g.GetColumnTitle(2), QString("Verbindung"));
    QCOMPARE(g.GetColumnTitle(3), QString("Freigabe"));
    QVERIFY(!g.IsColumnVisible(0));
    QVERIFY(g.IsToolBarShown());
    QCOMPARE(g.GetOptions(), EditGrid::AllOptions);

    f.select(5);
    f.laden();
    const auto* kommArt = dynamic_cast<const DropList*>(g.GetEditor(1));
    const auto* kommFreigabe = dynamic_cast<const DropList*>(g.GetEditor(3));
    QVERIFY(kommArt && kommFreigabe);
    QCOMPARE(kommArt->GetCount(), 10);
    QCOMPARE(kommFreigabe->GetValue(0), QString("ja"));
    QCOMPARE(kommFreigabe->GetValue(1), QString("nein"));
    QCOMPARE(f.vereinsDaten->VereinKommArten().value("E-Mail dienstlich"), 8);
    // Row 3 belongs to a person (IstPerson 1) and is not listed. Telefon (kind 1) comes before
    // Internet (kind 9), not in ID order.
    QCOMPARE(gridRows(g), (QList<QStringList>{{"2", "Telefon", "09123 45678", "nein"},
                                              {"1", "Internet", "www.tsv.example", "ja"}}));

    // a new row is stored with its kind number and gets its id at once
    QVERIFY(g.DoAppend());
    g.SetEditorValue("BEZEICHNUNG", "E-Mail");
    g.SetEditorValue("VerbindungStr", "info@tsv.example");
    g.SetEditorValue("v_freigabe", "ja");
    QVERIFY(g.DoAccept());
    // The new row's id is the largest ID in the table; the grid must already show it without a
    // reload.
    const QString newId = QueryRows("select max(ID) from VERBINDUNG").value(0).value(0);
    QCOMPARE(gridRows(g).last(), (QStringList{newId, "E-Mail", "info@tsv.example", "ja"}));

    // so it can be changed and removed before the next reload
    g.SetCursor(2);
    QVERIFY(g.DoEdit());
    g.SetEditorValue("BEZEICHNUNG", "E-Mail dienstlich");
    g.SetEditorValue("VerbindungStr", "vorstand@tsv.example");
    QVERIFY(g.DoAccept());
    // Appending " desc limit 1" to the stored query reverses its "order by ID" and keeps only the
    // newest row. Kind "E-Mail dienstlich" is stored as 8 and the release stays "ja".
    QCOMPARE(QueryRows(stored + " desc limit 1"),
             (QList<QStringList>{{newId, "5", "0", "8", "vorstand@tsv.example", "ja"}}));
    // Removes the appended row first, then row 0 (Telefon, ID 2), leaving IDs 1 and 3 in the
    // table.
    g.SetCursor(2);
    QVERIFY(g.DoRemove());
    g.SetCursor(0);
    QVERIFY(g.DoRemove());
    QCOMPARE(QueryRows(stored), (QList<QStringList>{{"1", "5", "0", "9", "www.tsv.example", "ja"},
                                                    {"3", "5", "1", "7", "person@x", "ja"}}));

    // a row without a kind is stored with kind 0 and is not listed again
    QVERIFY(g.DoAppend());
    g.SetEditorValue("VerbindungStr", "ohne Art");
    QVERIFY(g.DoAccept());
    // With no kind chosen the row is written with Verbindung_Art_ID 0, and owner 5 and IstPerson 0
    // are still set.
    QCOMPARE(QueryRows("select Verbindung_Art_ID, VerbPerson_ID, IstPerson from VERBINDUNG "
                       "where VerbindungStr = 'ohne Art'"),
             (QList<QStringList>{{"0", "5", "0"}}));
    f.laden();
    // After reload only Internet is listed: the kind-0 row has no kind name and is left out like
    // the person's row.
    QCOMPARE(g.GetRowCount(), 1);
    QCOMPARE(f.prompt.texts(), QStringList());
}

// The page is loaded for club 5, then the selector is emptied without a reload. Each write must
// check the current selection itself rather than rely on what was loaded.
void tst_VereinsDatenPage::withoutClubNothingIsWritten() {
    ClubPageFixture f;
    f.exec({"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE) values "
            "(1, 5, 0, 1, 'Am Sportplatz 3')",
            "insert into VERBINDUNG(VerbPerson_ID, IstPerson, Verbindung_Art_ID) "
            "values (5, 0, 7)"});
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    f.select(5);
    f.laden();
    // The one link row, kind 7 and IstPerson 0, makes the office e-mail check true while club 5 is
    // selected.
    QVERIFY(f.vereinsDaten->VereinEmailVorhandenGeschaeftsstelle());
    f.selectNone(); // the selector emptied behind the page's back
    p.VereinStrasseStaticText->setText("Irrweg 0");
    // Called directly because the empty selector is not reflected in the layout; the typed street
    // must not reach the table.
    f.vereinsDaten->SpeichernVereinAdresse();
    EditGrid& g = *p.VereinKommunikationListe;
    const int rows = g.GetRowCount();
    QVERIFY(g.DoAppend());
    g.SetEditorValue("VerbindungStr", "niemand@x");
    // DoAccept returns false when the insert is refused, and the grid then drops the appended row.
    QVERIFY(!g.DoAccept());          // refused
    QCOMPARE(g.GetRowCount(), rows); // the refused row is dropped
    // the address's "Speichern" and the grid's row each say it
    QCOMPARE(f.prompt.texts(), QStringList({"Bitte zuerst einen Verein auswählen!",
                                            "Bitte zuerst einen Verein auswählen!"}));
    QCOMPARE(QueryRows("select STRASSE from ADRESSE"), (QList<QStringList>{{"Am Sportplatz 3"}}));
    QCOMPARE(QueryRows("select count(*) from VERBINDUNG"), (QList<QStringList>{{"1"}}));
    // Both e-mail checks read the current selection, so with no club they are false although the
    // link row still exists.
    QVERIFY(!f.vereinsDaten->VereinEmailVorhandenGeschaeftsstelle());
    QVERIFY(!f.vereinsDaten->VereinEmailVorhandenPostanschrift());
}

void tst_VereinsDatenPage::unreadAddressIsNoneAndNotStored_data() {
    // Adds the fault and box columns. fault makes reading ADRESSE fail, and box is the start of
    // the message expected under the given tag.
    AddUnreadFaultRows("the addresses cannot be read", "ADRESSE",
                       "ZelvorMain::LeseVereinAdresse() ");
}

// The office address read again ("Ändern Abbruch") while it cannot be read: one box, and the
// page shows no address that could be typed into or stored (it showed the club as one without
// an office, in silence); "Ändern Abbruch" reads it again once it can be read.
void tst_VereinsDatenPage::unreadAddressIsNoneAndNotStored() {
    QFETCH(QString, fault);
    QFETCH(QString, box);
    ClubPageFixture f;
    f.exec({"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe) values (1, 5, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja')"});
    const QString stored = "select ID, STRASSE, PLZ, ORT, Adresse_Art_ID, freigabe from ADRESSE";
    const QList<QStringList> before = QueryRows(stored);
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    f.select(5);
    f.laden();
    p.VereinStrasseStaticText->setText("Irrweg 0");
    {
        // The fault lasts only for this block, so only the click inside it reads under failure.
        const UnreadFault unread(f.dir.file("Zelvor.db3"), fault);
        QVERIFY(unread.ok());
        p.VereinAdresseAbbruchButton->click();
    }
    // One message is shown for the failed read, and the page is emptied rather than left showing
    // the typed 'Irrweg 0'.
    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith(box), qPrintable(f.prompt.texts()[0]));
    QCOMPARE(p.VereinPost_GstAdressStaticText->text(), QString());
    QCOMPARE(p.VereinStrasseStaticText->text(), QString());
    // Street and Speichern are disabled so nothing can be typed or stored, while Abbruch stays
    // enabled as the way to read again.
    QVERIFY(!p.VereinStrasseStaticText->isEnabled());
    QVERIFY(!p.VereinAdresseSpeichernButton->isEnabled());
    QVERIFY(p.VereinAdresseAbbruchButton->isEnabled());
    // The table is unchanged: neither the typed text nor an empty address was written.
    QCOMPARE(QueryRows(stored), before);

    // With the fault gone, the same button reads the office address again without a second
    // message.
    p.VereinAdresseAbbruchButton->click();
    QCOMPARE(f.prompt.texts().size(), 1);
    QCOMPARE(p.VereinPost_GstAdressStaticText->text(), QString("Geschäftsstelle"));
    QCOMPARE(p.VereinStrasseStaticText->text(), QString("Am Sportplatz 3"));
    QVERIFY(p.VereinAdresseSpeichernButton->isEnabled());
}

// Both tables are dropped after loading, so every write fails. Each message must begin with
// NichtGespeichert, the method's tag and the SQLite text "no such table", and end with "]".
void tst_VereinsDatenPage::failedWritesShowTheirTag() {
    ClubPageFixture f;
    f.exec({"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE) values "
            "(1, 5, 0, 1, 'Am Sportplatz 3')",
            "insert into VERBINDUNG(ID, VerbPerson_ID, IstPerson, Verbindung_Art_ID) "
            "values (1, 5, 0, 7)"});
    WithVereinsDatenLayout& p = f.vereinsDaten->Layout();
    EditGrid& g = *p.VereinKommunikationListe;
    f.select(5);
    f.laden();
    f.exec({"drop table ADRESSE", "drop table VERBINDUNG"});

    p.VereinStrasseStaticText->setText("Neu 1");
    f.vereinsDaten->SpeichernVereinAdresse();
    // A failed address save keeps what was typed in the field.
    QCOMPARE(p.VereinStrasseStaticText->text(), QString("Neu 1")); // the input stays
    // Not stored: a changed or new row stays in editing with what was typed, a removed row
    // stays in the grid.
    g.SetCursor(0);
    QVERIFY(g.DoEdit());
    g.SetEditorValue("VerbindungStr", "x@y");
    // A failed update keeps row 0 in editing with the typed value, so DoCancel can still take it
    // back.
    QVERIFY(!g.DoAccept());
    QCOMPARE(g.GetEditRow(), 0);
    QCOMPARE(g.Get(0, "VerbindungStr").toString(), QString("x@y"));
    QVERIFY(g.DoCancel());
    QVERIFY(g.DoAppend());
    g.SetEditorValue("VerbindungStr", "neu@y");
    // A failed insert keeps the new row, at index 1 after the one listed row, in editing with its
    // typed text.
    QVERIFY(!g.DoAccept());
    QVERIFY(g.IsNewRow());
    QCOMPARE(g.Get(1, "VerbindungStr").toString(), QString("neu@y"));
    QVERIFY(g.DoCancel());
    QCOMPARE(g.GetRowCount(), 1);
    g.SetCursor(0);
    // A failed removal keeps the row in the grid.
    QVERIFY(!g.DoRemove());
    QCOMPARE(g.GetRowCount(), 1);

    const QStringList shown = f.prompt.texts();
    QCOMPARE(shown.size(), 4);
    // The expected tags in the order of the writes above: address save, grid update, grid insert,
    // grid remove.
    const QStringList tags = {
        "ZelvorMain::SpeichernVereinAdresse() ", "ZelvorMain::UpdateVereinKommunikation() ",
        "InsertVereinKommunikation() ", "ZelvorMain::RemoveVereinKommunikation() "};
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(shown[i].startsWith(NichtGespeichert + tags[i] + "no such table"),
                 qPrintable(shown[i]));
        QVERIFY(shown[i].endsWith("]"));
    }
}

// Generates main(), which creates the application object and runs every private slot, with each
// _data slot feeding its test's rows.
QTEST_MAIN(tst_VereinsDatenPage)
#include "tst_VereinsDatenPage.moc"
