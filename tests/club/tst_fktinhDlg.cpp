/*
 * Tests the dialog that creates a new official: its starting state, the mandatory-field checks run
 * by the check button, the duplicate search on surname, first name and birth date, and what
 * NeuenFunktionstraegerAnlegen stores after the dialog is accepted. Most tests build a
 * VorstandFixture, which supplies the database, the captured prompts and a reload counter. A
 * script set through ModalRunner::setScript stands in for the user: it fills the fields, clicks
 * ueberpruefen and returns Accepted or Rejected. Stored rows are compared as pipe-joined strings
 * from dlgRows. Failures are forced by triggers that abort inserts and by scoped ReadDenied
 * objects that refuse a column, and the tests then expect one prompt, no partial write and no
 * reload.
 */
#include "club/VorstandFixture.h"

#include "club/fktinhDlg.h"
#include "support/ReadDenied.h"
#include "support/SqlFailureText.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/EditString.h"
#include "ui/Switch.h"

// "Person Anlegen": the dialog's checks, the duplicate search and what is stored.
class tst_fktinhDlg : public QObject {
    Q_OBJECT
private slots:
    void build();
    void mandatoryFields_data();
    void mandatoryFields();
    void newOfficialIsStored();
    void releaseSwitchesAndLinks();
    void blankLinksAreNone();
    void foundPersonIsLinkedOnce();
    void twoDuplicatesKeepOkDisabled();
    void cancelStoresNothing();
    void unreadablePersonsKeepOkDisabled();
    void unreadableLinkWritesNothing();
    void failedWriteStoresNothing_data();
    void failedWriteStoresNothing();
};

namespace {
// Function kinds by name, keyed by kind number. QMap orders its keys alphabetically, so build
// finds "Kassenwart" (key 3) at index 0 of the dialog's list.
QMap<QString, int> funktionen() {
    return {{"Vorsitzender", 1}, {"Kassenwart", 3}, {"Postanschrift", 20}};
}
// Address kinds. fill chooses key 2, which is why the stored address rows show Adresse_Art_ID 2.
QMap<QString, int> adressen() {
    return {{"Strasse", 1}, {"Postfach", 2}};
}

// Puts a valid value in every mandatory field, so a check after fill passes unless a test empties
// a field again. Telephone and e-mail are left to the caller. The surname, first name and birth
// date set here are the ones the duplicate tests insert, and "Kasse" reappears as IBezeichnung in
// FUNKTION_VERBINDUNG.
void fill(fktinhDlg& d) {
    d.FrauMannAuswahlDropGrid->SetKey(QString("Frau"));
    d.titel->setText("Dr.");
    d.nachname->setText("Neumann");
    d.vorname->setText("Nina");
    d.geburtsname->setText("Alt");
    d.Geburtsdatum->setValue(QDate(1980, 2, 3));
    d.AdressArtListe->SetKey(2);
    d.strasse->setText("Postfach 12");
    d.plz->setText("70001");
    d.ort->setText("Stuttgart");
    d.FktArtListe->SetKey(3);
    d.Anfang->setValue(QDate(2026, 7, 1));
    d.InterneBezeichnung->setText("Kasse");
}

// Joins each row's columns with "|" so a whole table compares as one QStringList. The expected
// values write SQL NULL as "<null>".
QStringList dlgRows(const QString& query) {
    QStringList out;
    for (const QStringList& r : QueryRows(query))
        out << r.join("|");
    return out;
}
} // namespace

// Needs no fixture, because only the widgets are inspected. The salutation defaults to "Herr" out
// of two entries. Neither list has a choice (index -1), and both release switches read "nein".
// Typing "1234567" into the postcode leaves "12345", so the field keeps at most five characters.
void tst_fktinhDlg::build() {
    fktinhDlg d(funktionen(), adressen());
    QCOMPARE(d.windowTitle(), QString("Eingabe einer neuen Person"));
    QVERIFY(!d.ok->isEnabled());
    QCOMPARE(d.FrauMannAuswahlDropGrid->GetKey(), QVariant("Herr"));
    QCOMPARE(d.FrauMannAuswahlDropGrid->GetCount(), 2);
    // by name, keyed by the kind number; nothing chosen
    QCOMPARE(d.FktArtListe->GetValue(0), QString("Kassenwart"));
    QCOMPARE(d.FktArtListe->GetKey(0), QVariant(3));
    QCOMPARE(d.FktArtListe->GetIndex(), -1);
    QCOMPARE(d.AdressArtListe->GetCount(), 2);
    QCOMPARE(d.AdressArtListe->GetIndex(), -1);
    QCOMPARE(fktinhDlg::FreigabeText(*d.adressfreigabe), QString("nein"));
    QCOMPARE(fktinhDlg::FreigabeText(*d.kommfreigabe), QString("nein"));
    d.plz->setText("1234567");
    QCOMPARE(d.plz->text(), QString("12345"));
}

void tst_fktinhDlg::mandatoryFields_data() {
    // Holds a widget's object name. Each row empties that field after fill, so the earlier fields
    // stay valid and the expected message belongs to this field alone. "all" fills nothing, so the
    // surname, the first field checked, fails.
    QTest::addColumn<QString>("empty"); // the field left empty, all before it filled
    QTest::addColumn<QString>("message");
    QTest::newRow("all") << ""
                         << "Bitte geben Sie einen Nachnamen ein";
    QTest::newRow("vorname") << "vorname"
                             << "Bitte geben Sie einen Vornamen ein";
    QTest::newRow("Geburtsdatum") << "Geburtsdatum"
                                  << "Bitte geben Sie das Geburtsdatim ein";
    QTest::newRow("AdressArtListe") << "AdressArtListe"
                                    << "Bitte geben Sie eine Adressart ein!";
    QTest::newRow("strasse") << "strasse"
                             << "Bitte geben Sie die Straße ein";
    QTest::newRow("plz") << "plz"
                         << "Bitte geben Sie die Postleitzahl ein";
    QTest::newRow("ort") << "ort"
                         << "Bitte geben Sie die Stadt ein";
    QTest::newRow("FktArtListe") << "FktArtListe"
                                 << "Bitte geben Sie eine Funktion ein!";
    // blanks alone are no name and no address
    QTest::newRow("nachname: blanks") << "nachname"
                                      << "Bitte geben Sie einen Nachnamen ein";
    QTest::newRow("vorname: blanks") << "vorname"
                                     << "Bitte geben Sie einen Vornamen ein";
    QTest::newRow("strasse: blanks") << "strasse"
                                     << "Bitte geben Sie die Straße ein";
    QTest::newRow("plz: blanks") << "plz"
                                 << "Bitte geben Sie die Postleitzahl ein";
    QTest::newRow("ort: blanks") << "ort"
                                 << "Bitte geben Sie die Stadt ein";
}

void tst_fktinhDlg::mandatoryFields() {
    QFETCH(QString, empty);
    QFETCH(QString, message);
    VorstandFixture f;
    fktinhDlg d(funktionen(), adressen());
    d.show();
    // The field is looked up by object name, so the data rows must match the widgets' object
    // names. With nothing filled, the surname is the field expected to get focus.
    QWidget* field = empty.isEmpty() ? d.nachname : d.findChild<QWidget*>(empty);
    QVERIFY(field);
    if (!empty.isEmpty()) {
        fill(d);
        // Empties the field according to its widget type: a text field gets empty or blank text, a
        // date gets an invalid QVariant, and a drop list gets index -1.
        if (auto* e = qobject_cast<EditString*>(field))
            e->setText(QString::fromLatin1(QTest::currentDataTag()).endsWith("blanks") ? "   "
                                                                                       : "");
        else if (auto* dd = qobject_cast<DropDate*>(field))
            dd->setValue(QVariant());
        else if (auto* l = qobject_cast<DropList*>(field))
            l->SetIndex(-1);
    }
    // A failed check must show exactly one Information prompt, move focus to the faulty field,
    // leave EingabenGeprueft false and keep OK disabled.
    d.ueberpruefen->click();
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(d.focusWidget(), field);
    QVERIFY(!d.EingabenGeprueft());
    QVERIFY(!d.ok->isEnabled());
}

void tst_fktinhDlg::newOfficialIsStored() {
    VorstandFixture f;
    // Neither stored person counts as a duplicate: one differs by a day in the birth date, the
    // other only in the surname's case. So no prompt appears and the new person gets ID 3.
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3), ('Postanschrift', "
            "20)",
            "insert into PERSON(NachName, VorName, GeburtsDatum) values ('Neumann', 'Nina', "
            "'1980-02-04'), ('neumann', 'Nina', '1980-02-03')",
            // a current postal-address holder stays one
            "insert into FUNKTION_VERBINDUNG(Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID) "
            "values (20, 1, 1)"});
    f.seiten().VorstandNeuLaden();
    int runs = 0;
    // Runs inside the modal call and returns Accepted only if the check enabled OK. runs proves
    // the dialog opened once and was not reopened.
    ModalRunner::setScript([&](QDialog& dlg) {
        ++runs;
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        fill(d);
        d.ueberpruefen->click();
        return d.ok->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    f.seiten().NeuenFunktionstraegerAnlegen();
    QCOMPARE(runs, 1);
    QCOMPARE(f.prompt.texts(), QStringList()); // a name differing in case is no duplicate
    QCOMPARE(f.reloads, 1);
    // Verein_ID 1 is the fixture's club. The salutation is written to both anrede and Geschlecht,
    // and MitgliedArt is 0 for a newly created official.
    QCOMPARE(dlgRows("select Verein_ID, kennzeichen, freigabe, anrede, Geschlecht, GeburtsDatum, "
                     "SterbeDatum, GeburtsName, NachName, VorName, Titel, MitgliedArt, op_id, "
                     "idobject from PERSON where ID = 3"),
             QStringList{"1|p|0|Frau|Frau|1980-02-03|<null>|Alt|Neumann|Nina|Dr.|0|<null>|<null>"});
    QCOMPARE(dlgRows("select Person_ID, Verein_ID from PERSON_VEREIN"), QStringList{"3|1"});
    // The postal-address link inserted beforehand is untouched. The new link takes its start from
    // Anfang, giver 1 (the club) and taker 3 (the new person).
    QCOMPARE(dlgRows("select Beginn, Ende, Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID, "
                     "IBezeichnung from FUNKTION_VERBINDUNG order by ID"),
             (QStringList{"<null>|<null>|20|1|1|<null>", "2026-07-01|<null>|3|1|3|Kasse"}));
    // No telephone or e-mail was typed, so no VERBINDUNG row exists. The address keeps freigabe
    // "nein" from the untouched switch and points to person 3 with IstPerson 1.
    QCOMPARE(dlgRows("select count(*) from VERBINDUNG"), QStringList{"0"});
    QCOMPARE(dlgRows("select ORT, PLZ, STRASSE, Adresse_Art_ID, freigabe, HausNummer, IstPerson, "
                     "AdrPerson_ID from ADRESSE"),
             QStringList{"Stuttgart|70001|Postfach 12|2|nein|<null>|1|3"});
    // the pages are reloaded: the new official is on the board page
    QVERIFY(VorstandFixture::namen(f.seite(FunktionstraegerSeite::Vorstand).Personen())
                .contains("Neumann"));
}

// Setting both switches to 0 stores "ja" for the links and the address. The telephone is stored as
// link kind 1 and the e-mail as kind 7, both for person 1, the only person.
void tst_fktinhDlg::releaseSwitchesAndLinks() {
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3)"});
    f.seiten().VorstandNeuLaden();
    ModalRunner::setScript([&](QDialog& dlg) {
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        fill(d);
        d.telefon->setText("0711 123");
        d.email->setText("nina@example.org");
        d.kommfreigabe->setValue(0);
        d.adressfreigabe->setValue(0);
        d.ueberpruefen->click();
        // Clearing the first name after the check still lets OK store a NULL first name. So what
        // is stored is read when OK is pressed, and the check is not repeated.
        d.vorname->clear(); // stored as it stands when OK is pressed
        return int(QDialog::Accepted);
    });
    f.seiten().NeuenFunktionstraegerAnlegen();
    QCOMPARE(
        dlgRows("select Verbindung_Art_ID, VerbindungStr, v_freigabe, VerbPerson_ID, IstPerson "
                "from VERBINDUNG order by ID"),
        (QStringList{"1|0711 123|ja|1|1", "7|nina@example.org|ja|1|1"}));
    QCOMPARE(dlgRows("select freigabe, Adresse_Art_ID from ADRESSE"), QStringList{"ja|2"});
    QCOMPARE(dlgRows("select VorName from PERSON"), QStringList{"<null>"});
}

// A telephone number or e-mail address of blanks alone stores no link.
void tst_fktinhDlg::blankLinksAreNone() {
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3)"});
    f.seiten().VorstandNeuLaden();
    ModalRunner::setScript([&](QDialog& dlg) {
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        fill(d);
        d.telefon->setText("   ");
        d.email->setText(" ");
        d.ueberpruefen->click();
        return int(QDialog::Accepted);
    });
    f.seiten().NeuenFunktionstraegerAnlegen();
    // Only the person row is written; the whitespace-only telephone and e-mail add no VERBINDUNG
    // rows.
    QCOMPARE(dlgRows("select count(*) from PERSON"), QStringList{"1"});
    QCOMPARE(dlgRows("select count(*) from VERBINDUNG"), QStringList{"0"});
}

void tst_fktinhDlg::foundPersonIsLinkedOnce() {
    // Runs once with the found person (ID 7) not yet linked to the club and once already linked.
    // Both passes must end with exactly one PERSON_VEREIN row, so the link is inserted only when
    // it is missing.
    for (bool linked : {false, true}) {
        VorstandFixture f;
        f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3)",
                "insert into PERSON(ID, NachName, VorName, GeburtsDatum, MitgliedArt, Verein_ID) "
                "values (7, 'Neumann', 'Nina', '1980-02-03', 1, 1)"});
        if (linked)
            f.exec({"insert into PERSON_VEREIN(Person_ID, Verein_ID) values (7, 1)"});
        f.seiten().VorstandNeuLaden();
        bool okEnabled = false;
        ModalRunner::setScript([&](QDialog& dlg) {
            auto& d = dynamic_cast<fktinhDlg&>(dlg);
            fill(d);
            d.ueberpruefen->click();
            okEnabled = d.ok->isEnabled();
            return int(QDialog::Accepted);
        });
        f.seiten().NeuenFunktionstraegerAnlegen();
        // A single match still enables OK, even though the "already created" note is shown.
        QVERIFY(okEnabled);
        QCOMPARE(f.prompt.texts(), QStringList{"Person ist bereits angelegt"});
        QCOMPARE(dlgRows("select count(*) from PERSON"), QStringList{"1"});
        QCOMPARE(dlgRows("select Person_ID, Verein_ID from PERSON_VEREIN"), QStringList{"7|1"});
        QCOMPARE(dlgRows("select Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID, IBezeichnung "
                         "from FUNKTION_VERBINDUNG"),
                 QStringList{"3|1|7|Kasse"});
        // A found person gets only the function: no second PERSON row and no address.
        QCOMPARE(dlgRows("select count(*) from ADRESSE"), QStringList{"0"});
        QVERIFY(VorstandFixture::namen(f.seite(FunktionstraegerSeite::Vorstand).Personen())
                    .contains("Neumann"));
    }
}

// Two matching persons: the note appears and GefundenePersonID returns the first, ID 1, but OK
// stays disabled.
void tst_fktinhDlg::twoDuplicatesKeepOkDisabled() {
    VorstandFixture f;
    f.exec({"insert into PERSON(NachName, VorName, GeburtsDatum) values ('Neumann', 'Nina', "
            "'1980-02-03'), ('Neumann', 'Nina', '1980-02-03')"});
    fktinhDlg d(funktionen(), adressen());
    fill(d);
    d.ueberpruefen->click();
    QCOMPARE(f.prompt.texts(), QStringList{"Person ist bereits angelegt"});
    QVERIFY(d.PersonGefunden());
    QCOMPARE(d.GefundenePersonID(), 1);
    QVERIFY(!d.ok->isEnabled());
    // a later search that finds one person enables OK, and OK stays enabled
    f.exec({"delete from PERSON where ID = 2"});
    d.ueberpruefen->click();
    QVERIFY(d.ok->isEnabled());
    d.nachname->clear();
    d.ueberpruefen->click();
    QVERIFY(d.ok->isEnabled());
}

void tst_fktinhDlg::cancelStoresNothing() {
    VorstandFixture f;
    int& reloads = f.reloads;
    ModalRunner::setScript([&](QDialog& dlg) {
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        fill(d);
        d.ueberpruefen->click();
        return int(QDialog::Rejected);
    });
    f.seiten().NeuenFunktionstraegerAnlegen();
    // Rejected after a successful check: no reload, and the summed counts of the three tables stay
    // zero.
    QCOMPARE(reloads, 0);
    QCOMPARE(dlgRows("select (select count(*) from PERSON) + (select count(*) from ADRESSE) + "
                     "(select count(*) from FUNKTION_VERBINDUNG)"),
             QStringList{"0"});
}

// The duplicate search that cannot be read finds nobody only in appearance: the one box, and OK
// stays disabled, so that the person is not created a second time.
void tst_fktinhDlg::unreadablePersonsKeepOkDisabled() {
    VorstandFixture f;
    f.exec({"insert into PERSON(NachName, VorName, GeburtsDatum) values ('Neumann', 'Nina', "
            "'1980-02-03')"});
    fktinhDlg d(funktionen(), adressen());
    fill(d);
    {
        // The refusal lasts only for this scope, around the click. refused() > 0 proves the search
        // really tried to read the birth date column.
        ReadDenied denied("PERSON", "GeburtsDatum");
        d.ueberpruefen->click();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f.prompt.texts().size(), 1);
    // The message starts with NichtGelesen and names the failing method in brackets; the rest of
    // the text may vary.
    QVERIFY2(f.prompt.texts()[0].startsWith(NichtGelesen + "[fktinhDlg::PersonVergleichen() "),
             qPrintable(f.prompt.texts()[0]));
    QVERIFY(!d.PersonGefunden());
    QVERIFY(!d.ok->isEnabled());
}

// Whether the found person is linked to the club decides the link insert: when that cannot be
// read, the one box, and neither the function nor a link is written.
void tst_fktinhDlg::unreadableLinkWritesNothing() {
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3)",
            "insert into PERSON(ID, NachName, VorName, GeburtsDatum, MitgliedArt, Verein_ID) "
            "values (7, 'Neumann', 'Nina', '1980-02-03', 1, 1)",
            "insert into PERSON_VEREIN(Person_ID, Verein_ID) values (7, 1)"});
    f.seiten().VorstandNeuLaden();
    int opened = 0;
    ModalRunner::setScript([&](QDialog& dlg) {
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        // Only the first opening fills and accepts. A failure reopens the dialog, and returning
        // Rejected then ends NeuenFunktionstraegerAnlegen.
        if (++opened > 1) // opened again after the failure: the user cancels
            return int(QDialog::Rejected);
        fill(d);
        d.ueberpruefen->click();
        return int(QDialog::Accepted);
    });
    {
        // Refuses the club-link lookup made after the dialog is accepted for the found person 7.
        // Two prompts follow: the duplicate note, then the read failure.
        ReadDenied denied("PERSON_VEREIN", "Verein_ID");
        f.seiten().NeuenFunktionstraegerAnlegen();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f.prompt.texts().size(), 2);
    QCOMPARE(f.prompt.texts()[0], QString("Person ist bereits angelegt"));
    QVERIFY2(f.prompt.texts()[1].startsWith(NichtGelesen +
                                            "[ZelvorMain::NeuenFunktionstraegerAnlegen() "),
             qPrintable(f.prompt.texts()[1]));
    QCOMPARE(dlgRows("select Person_ID, Verein_ID from PERSON_VEREIN"), QStringList{"7|1"});
    // Because the link could not be read, the function is not written either, and the existing
    // club link stays the only one.
    QCOMPARE(dlgRows("select count(*) from FUNKTION_VERBINDUNG"), QStringList{"0"});
}

void tst_fktinhDlg::failedWriteStoresNothing_data() {
    // A new person writes all five tables, so each may fail. A found person writes only the club
    // link and the function, so only those two rows exist for it.
    QTest::addColumn<bool>("found");    // the person is stored already (and not linked)
    QTest::addColumn<QString>("table"); // whose insert fails
    for (const char* table :
         {"PERSON", "PERSON_VEREIN", "FUNKTION_VERBINDUNG", "VERBINDUNG", "ADRESSE"})
        QTest::addRow("new person, %s", table) << false << QString(table);
    QTest::newRow("found person, PERSON_VEREIN") << true << "PERSON_VEREIN";
    QTest::newRow("found person, FUNKTION_VERBINDUNG") << true << "FUNKTION_VERBINDUNG";
}

// "Person Anlegen" whose write fails midway: the one box, nothing of the new official is
// stored (no person without a function), the pages are not read again, and the dialog opens
// again with what was typed.
void tst_fktinhDlg::failedWriteStoresNothing() {
    QFETCH(bool, found);
    QFETCH(QString, table);
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3)"});
    if (found)
        f.exec({"insert into PERSON(ID, NachName, VorName, GeburtsDatum, MitgliedArt, Verein_ID) "
                "values (7, 'Neumann', 'Nina', '1980-02-03', 1, 1)"});
    // Aborts every insert into the chosen table with the text "kaputt", which the expected prompt
    // repeats.
    f.exec({"create trigger kaputt before insert on " + table +
            " begin select raise(abort, 'kaputt'); end"});
    f.seiten().VorstandNeuLaden();
    // Puts the five counts in one string, so before and after can be compared across all tables at
    // once.
    const QString stored = "select (select count(*) from PERSON) || '|' || (select count(*) from "
                           "PERSON_VEREIN) || '|' || (select count(*) from FUNKTION_VERBINDUNG) "
                           "|| '|' || (select count(*) from VERBINDUNG) || '|' || (select "
                           "count(*) from ADRESSE)";
    const QStringList before = dlgRows(stored);
    int opened = 0;
    bool keptTyped = false;
    ModalRunner::setScript([&](QDialog& dlg) {
        auto& d = dynamic_cast<fktinhDlg&>(dlg);
        if (++opened > 1) {
            // after the failure the dialog opens again with what was typed; the user cancels
            keptTyped = d.telefon->text() == "0711 123" && d.email->text() == "nina@example.org";
            return int(QDialog::Rejected);
        }
        fill(d);
        d.telefon->setText("0711 123");
        d.email->setText("nina@example.org");
        d.ueberpruefen->click();
        return int(QDialog::Accepted);
    });
    // Clears prompts from the load, so only those caused by the create are compared.
    f.prompt.shown.clear();
    f.seiten().NeuenFunktionstraegerAnlegen();
    QCOMPARE(opened, 2);
    QVERIFY(keptTyped);
    QStringList texts = f.prompt.texts();
    // A found person first gets the duplicate note. It is dropped, so every row expects the same
    // single failure text.
    if (found && !texts.isEmpty() && texts[0] == "Person ist bereits angelegt")
        texts.removeFirst();
    QCOMPARE(texts,
             QStringList{NichtGespeichert + "[ZelvorMain::NeuenFunktionstraegerAnlegen() kaputt]"});
    // Equal counts show that nothing written before the failing insert remains stored.
    QCOMPARE(dlgRows(stored), before);
    QCOMPARE(f.reloads, 0);
}

QTEST_MAIN(tst_fktinhDlg)
#include "tst_fktinhDlg.moc"
