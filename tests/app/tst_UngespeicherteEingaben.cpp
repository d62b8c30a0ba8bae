/*
 * Tests that typed but unsaved input is guarded before any command that would clear or reload it.
 * Each row builds a fresh MemberPagesFixture through start(), puts input into one grid or field
 * without storing it, queues the user's answer on f->prompt, and then runs one command. The checks
 * then read what the prompt recorded, whether the command took effect, whether the input is still
 * there, and that no typed value reached the database. Every modal dialog is recorded by its title
 * and rejected through ModalRunner, so a dialog that opens is the sign that a command ran.
 */
#include "census/MemberPagesFixture.h"
#include "support/WindowAccess.h"

#include "support/ChooseRow.h"
#include "support/DosbRecords.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "import/ImportDriver.h"
#include "ui/Button.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

// Typed input that is not stored yet (a new member row, a changed member row, the office
// address or a fee's amount typed without "Speichern") and the commands that would lose it: the
// club switch, the reload from the intranet, "Beenden" and the window's close box. The user is
// asked once; "Nein" leaves everything as it was, "Ja" (or nothing open) lets the command run.
class tst_UngespeicherteEingaben : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every data row, so each row starts from a new fixture that
    // start() creates.
    void cleanup() { f.reset(); }
    void askedOnceBeforeLosingInput_data();
    void askedOnceBeforeLosingInput();
    void pageTabsKeepTheEdit();
    void everyPathAsksFirst_data();
    void everyPathAsksFirst();

private:
    // Null until start() runs, so every accessor below dereferences it and may only be used after
    // start().
    std::unique_ptr<MemberPagesFixture> f;
    void start();
    // Each accessor wraps *f->w in a new WindowAccess on every call and holds no state of its own.
    EditGrid& members() const {
        return *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    }
    WithVereinsDatenLayout& club() const { return WindowAccess(*f->w).VereinsDatenPage().Layout(); }
    WithBeitragLayout& fee() const { return WindowAccess(*f->w).BeitragPage().Layout(); }
    WithSeiteBLayout& pageB() const { return WindowAccess(*f->w).SeiteBPage().Layout(); }
    WithMitgliedImportDatenLayout& memberPage() const {
        return WindowAccess(*f->w).MitgliederPage().Layout();
    }
    VorstandSeite& board() const {
        return WindowAccess(*f->w).FunktionstraegerPages().Seite(FunktionstraegerSeite::Vorstand);
    }
    WithVorstandLayout& officials() const {
        return WindowAccess(*f->w).FunktionstraegerPages().Layout();
    }
};

namespace {
// Compared as the exact text: a prompt counts as the discard question only if it matches this
// string character for character.
const QString question = "Es gibt Eingaben, die noch nicht gespeichert sind.\n"
                         "Sollen sie verworfen werden?";
} // namespace

// Club 3 is the club loaded first: person 1 (Schulz) is its only member and becomes row 0 of the
// member grid, and ADRESSE ID 1 is its office address. Person 2 (Fremd) belongs to club 4, which
// is what a club switch should show. VereinsdatenLaden must run after the inserts so the pages
// show these rows.
void tst_UngespeicherteEingaben::start() {
    f = std::make_unique<MemberPagesFixture>();
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName) values "
            "(1, 3, 1, 'Schulz', 'Emil'), (2, 4, 1, 'Fremd', 'Fritz')");
    f->exec("insert into ADRESSE (ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe) values (1, 3, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja')");
    WindowAccess(*f->w).VereinsdatenLaden();
}

void tst_UngespeicherteEingaben::askedOnceBeforeLosingInput_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("discard");
    // Five edits by four commands by two answers gives 40 rows, minus the four "nothing, Nein"
    // rows, so 36 rows in all.
    for (const char* edit :
         {"new member", "member changed", "club address", "fee amount", "nothing"})
        for (const char* command : {"club switch", "reload", "Beenden", "close box"})
            for (const bool discard : {true, false}) {
                // With nothing open no question comes, so a "Nein" row would test the same thing
                // as its "Ja" row.
                if (QByteArray(edit) == "nothing" && !discard)
                    continue; // nothing is asked
                QTest::addRow("%s, %s, %s", edit, command, discard ? "Ja" : "Nein")
                    << edit << command << discard;
            }
}

void tst_UngespeicherteEingaben::askedOnceBeforeLosingInput() {
    QFETCH(QString, edit);
    QFETCH(QString, command);
    QFETCH(bool, discard);
    start();
    // A new member is appended and typed into; a changed member edits row 0, which is Schulz.
    // Neither is accepted, so both stay open editor input.
    if (edit == "new member") {
        QVERIFY(members().DoAppend());
        members().SetEditorValue("NachName", "Zacharias");
        members().SetEditorValue("VorName", "Zoe");
    } else if (edit == "member changed") {
        members().SetCursor(0);
        QVERIFY(members().DoEdit());
        members().SetEditorValue("VorName", "Anne");
    } else if (edit == "club address") {
        // The field is set directly and "Speichern" is never clicked, so the address counts as
        // unsaved.
        club().VereinStrasseStaticText->setText("Seeufer 4");
    } else if (edit == "fee amount") {
        fee().BeitragBetrag->setText("3,00");
    }
    const bool open = edit != "nothing";
    // Checks that the open-input flag is right before the command runs, so a missing question
    // later cannot come from the input not being seen.
    QCOMPARE(WindowAccess(*f->w).HatUngespeicherteEingaben(), open);
    f->prompt.answers.enqueue(discard);
    QStringList dialogs;
    ModalRunner::setScript([&](QDialog& dlg) {
        dialogs << dlg.windowTitle();
        return int(QDialog::Rejected);
    });

    bool closed = false;
    if (command == "club switch") {
        // setCurrentIndex alone does not emit QComboBox::activated, which only comes from a user's
        // choice, so the test emits it to act like the user.
        WindowAccess(*f->w).VereinAuswahl().setCurrentIndex(1);
        emit WindowAccess(*f->w).VereinAuswahl().activated(1);
    } else if (command == "reload") {
        WindowAccess(*f->w).VereinsdatenNeuLaden();
    } else if (command == "Beenden") {
        WindowAccess(*f->w).Beenden();
    } else {
        // QWidget::close returns whether the window actually closed, which is how a refused close
        // shows.
        closed = f->w->close();
    }

    QList<Prompt::Kind> kinds;
    for (const auto& s : f->prompt.shown)
        kinds << s.kind;
    // With input open the only text shown must be the one question, asked once; with nothing open
    // no text at all.
    QCOMPARE(f->prompt.texts(), open ? QStringList{question} : QStringList());
    if (open)
        QCOMPARE(kinds, QList<Prompt::Kind>{Prompt::Kind::YesNo});

    // The command runs when the user answers "Ja" or when there was nothing to ask about.
    const bool ran = discard || !open;
    // The command ran, or did nothing.
    if (command == "club switch") {
        // A switch that ran selects club 4 and loads Fremd as row 0; a refused one leaves club 3
        // selected.
        QCOMPARE(WindowAccess(*f->w).SelectedVerein(), std::optional<int>(ran ? 4 : 3));
        QCOMPARE(members().GetRowCount() >= 1 &&
                     members().Get(0, "NachName").toString() == QLatin1String("Fremd"),
                 ran);
    } else if (command == "reload") {
        // A reload that runs opens the Login dialog, which the script records and rejects.
        QCOMPARE(dialogs, ran ? QStringList{"Login"} : QStringList());
    } else if (command == "Beenden") {
        // A "Beenden" that runs leaves the backup file Zelvor.bak in the fixture's folder; without
        // it the command did not run.
        QCOMPARE(QFile::exists(f->dir.file("Zelvor.bak")), ran);
    } else {
        QCOMPARE(closed, ran);
    }
    // "Nein" leaves the user in the edit with what was typed; "Ja" discards it.
    const bool kept = open && !discard;
    const bool memberEdit = edit == "new member" || edit == "member changed";
    // Only the two member edits leave the grid in editing, and only when the input was kept.
    QCOMPARE(members().IsEditing(), kept && memberEdit);
    if (edit == "new member" && kept)
        QCOMPARE(members().Get(members().GetEditRow(), "NachName").toString(),
                 QString("Zacharias"));
    if (edit == "member changed" && kept)
        QCOMPARE(members().Get(members().GetEditRow(), "VorName").toString(), QString("Anne"));
    if (edit == "club address")
        QCOMPARE(club().VereinStrasseStaticText->text() == QLatin1String("Seeufer 4"), kept);
    if (edit == "fee amount")
        QCOMPARE(fee().BeitragBetrag->text() == QLatin1String("3,00"), kept);
    // After "Ja" or a command with nothing open the flag must clear; after "Nein" it must stay
    // set.
    QCOMPARE(WindowAccess(*f->w).HatUngespeicherteEingaben(), kept);
    // Nothing typed reached the database.
    QCOMPARE(f->one("select count(*) from PERSON"), QString("2"));
    QCOMPARE(f->one("select count(*) from PERSON where VorName = 'Anne'"), QString("0"));
    QCOMPARE(f->one("select STRASSE from ADRESSE where ID = 1"), QString("Am Sportplatz 3"));
    QCOMPARE(f->one("select count(*) from Vereinsbeitrag"), QString("0"));
}

// Switching page tabs is no loss: nothing is asked and the edit stays open; a stored address
// counts as nothing open.
void tst_UngespeicherteEingaben::pageTabsKeepTheEdit() {
    // Shows that changing page tabs is not a loss: the edit survives leaving the tab and coming
    // back.
    start();
    QVERIFY(members().DoAppend());
    members().SetEditorValue("NachName", "Zacharias");
    WindowAccess(*f->w).Tabs().setCurrentIndex(0);
    WindowAccess(*f->w).Tabs().setCurrentIndex(2);
    QVERIFY(members().IsEditing());
    QVERIFY(f->prompt.shown.isEmpty());
    // Cancelling the append must clear the flag, or the address check below would pass for the
    // wrong reason.
    QVERIFY(members().DoCancel());
    QVERIFY(!WindowAccess(*f->w).HatUngespeicherteEingaben());

    club().VereinStrasseStaticText->setText("Seeufer 4");
    QVERIFY(WindowAccess(*f->w).HatUngespeicherteEingaben());
    // Clicking Speichern stores the address, after which nothing counts as open any more, and no
    // prompt appears on any of these steps.
    club().VereinAdresseSpeichernButton->click();
    QVERIFY(!WindowAccess(*f->w).HatUngespeicherteEingaben());
    QCOMPARE(f->one("select STRASSE from ADRESSE where ID = 1"), QString("Seeufer 4"));
    QVERIFY(f->prompt.shown.isEmpty());
}

namespace {
// The user moves the cursor of a grid, as a click or an arrow key does.
void userSelects(EditGrid& grid, int row) {
    // Goes through the view's selection model, with whole rows selected and column 1 current, so
    // the grid reacts as it would to a click rather than to a direct SetCursor.
    QTableView* view = grid.GetView();
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 1),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
}
} // namespace

// Every other command that clears or reloads a page holding typed input asks the one question
// first. "Nein" keeps the input and what the page shows (the filter, the chosen official, fee,
// birth year or tab); "Ja" discards it and the command runs. With nothing typed, or input only
// on a page the command does not touch, nothing is asked and nothing discarded.
void tst_UngespeicherteEingaben::everyPathAsksFirst_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("input");
    // -1 means no answer is queued and the check is that nothing was asked.
    QTest::addColumn<int>("answer"); // 1 "Ja", 0 "Nein", -1 nothing asked
    // Each path is paired with the input that it clears or reloads.
    const QList<std::pair<const char*, const char*>> paths = {
        {"Erfassungsjahr setzen", "member changed"},
        {"Person Anlegen", "club address"},
        {"DOSB board import", "member changed"},
        {"Abteilung filter", "member changed"},
        {"Name filter", "member changed"},
        {"Bestandserhebung neu berechnen", "member changed"},
        {"another official", "official's address"},
        {"officials tab", "official's address"},
        {"fee in the list", "fee amount"},
        {"fee deleted", "fee amount"},
        {"another birth year", "page B counts"},
        {"club switch", "page B counts"},
        {"census deleted", "page B counts"},
        {"last year's census", "page B counts"},
        {"XML Bestandsdaten", "page B counts"},
        {"CSV import", "member changed"},
        {"department removed", "member changed"},
        {"member into the department", "member changed"},
        // A grid whose store reloads another page: "Nein" keeps what was typed in both.
        {"department renamed", "member changed"},
        {"page A row changed", "page B counts"},
    };
    // Three rows for each of the 20 paths plus the five rows below gives 65 rows.
    for (const auto& [path, input] : paths) {
        QTest::addRow("%s, Ja", path) << path << input << 1;
        QTest::addRow("%s, Nein", path) << path << input << 0;
        QTest::addRow("%s, nothing typed", path) << path << "nothing" << -1;
    }
    // Input the command does not touch is neither asked about nor lost.
    QTest::addRow("another official, member changed") << "another official"
                                                      << "member changed" << -1;
    QTest::addRow("fee in the list, page B counts") << "fee in the list"
                                                    << "page B counts" << -1;
    QTest::addRow("Name filter, official's address") << "Name filter"
                                                     << "official's address" << -1;
    QTest::addRow("another birth year, fee amount") << "another birth year"
                                                    << "fee amount" << -1;
    QTest::addRow("department renamed, page B counts") << "department renamed"
                                                       << "page B counts" << -1;
}

// Builds the data every path needs: two officials, two fees, this year's census of two birth years
// and last year's census of one, then loads the club so each grid starts at row 0.
void tst_UngespeicherteEingaben::everyPathAsksFirst() {
    QFETCH(QString, path);
    QFETCH(QString, input);
    QFETCH(int, answer);
    start();
    WindowAccess access(*f->w);
    // The current census year; y goes into the SQL text so the inserted fee and census rows fall
    // into the year the pages show.
    const int jahr = access.GetAktuellesErfassungsJahr();
    const QString y = QString::number(jahr);
    f->exec("update PERSON set GeburtsDatum = '1980-05-01' where ID = 1");
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Tennis', 3)");
    f->exec("insert into FUNKTION (ID, BEZEICHNUNG, Art) values (1, 'Vorsitzender', 1)");
    f->exec("insert into PERSON (ID, NachName, VorName, MitgliedArt) values "
            "(11, 'Amt', 'Anna', 0), (12, 'Bote', 'Bernd', 0)");
    f->exec("insert into PERSON_VEREIN (Person_ID, Verein_ID) values (11, 3), (12, 3)");
    f->exec("insert into FUNKTION_VERBINDUNG (ID, Funktion_ID, FunktionsGeber_ID, "
            "FunktionsNehmer_ID, Beginn) values (1, 1, 3, 11, '2020-01-01'), "
            "(2, 1, 3, 12, '2020-01-01')");
    f->exec("insert into Vereinsbeitrag (ID, Verein_ID, ErfassungsJahr, BeitragsTyp, "
            "BeitragsArt, Betrag) values (1, 3, " +
            y + ", 3, 1, 9), (2, 3, " + y + ", 1, 1, 4)");
    // KVQ with sparten_nr 0 is the overall association and is linked to the census rows; HV is the
    // association club 3 belongs to.
    f->exec("insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values "
            "(1, 'KVQ', 0, 'Gesamtverein'), (5, 'HV', 12, 'Handball-Verband')");
    f->exec("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 5)");
    // This year holds 1975 (4 men) and 2001 (2 men); last year holds 1990 (7 men), which is what a
    // copy of last year's census must produce.
    f->exec("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
            "aktiv_frau) values (" +
            y + ", 3, 1, 1975, 4, 5), (" + y + ", 3, 1, 2001, 2, 3), (" +
            QString::number(jahr - 1) + ", 3, 1, 1990, 7, 7)");
    // Runs after the FACHVERBAND rows exist and before the load, so the pages see the overall
    // association.
    WindowAccess(*f->w).ReadGesamtVerbandID();
    WindowAccess(*f->w).VereinsdatenLaden();
    // Joins this year's census as "jahrgang/aktiv_mann" in birth-year order, for example "1975/4
    // 2001/2". coalesce turns an empty census into an empty string, so a deleted census compares
    // as empty.
    const QString census =
        "select coalesce(group_concat(jahrgang || '/' || aktiv_mann, ' '), '') from "
        "(select * from BESTAND where ErfassungsJahr = " +
        y + " order by jahrgang)";
    const QString censusBefore = f->one(census);
    QCOMPARE(censusBefore, QString("1975/4 2001/2"));
    EditGrid& person = board().Personen();
    EditGrid& address = board().Adr();
    EditGrid& fees = *fee().Vereinebeitrag_Liste;
    EditGrid& birthYears = *pageB().GesamtGrid;
    // Two rows each, so that choosing row 1 and deleting row 0 are real changes.
    QCOMPARE(person.GetRowCount(), 2);
    QCOMPARE(fees.GetRowCount(), 2);
    QCOMPARE(birthYears.GetRowCount(), 2);
    fees.SetCursor(0);
    // The amount shown for fee 0 (9); choosing fee 1 must change it, which is how that path shows
    // it ran.
    const QString fee0 = fee().BeitragBetrag->text();

    // What is typed.
    if (input == "member changed") {
        members().SetCursor(0);
        QVERIFY(members().DoEdit());
        members().SetEditorValue("VorName", "Anne");
    } else if (input == "club address") {
        club().VereinStrasseStaticText->setText("Seeufer 4");
    } else if (input == "official's address") {
        QVERIFY(address.DoAppend());
        address.SetEditorValue("STRASSE", "Seeweg 1");
    } else if (input == "fee amount") {
        fee().BeitragBetrag->setText("3,00");
    } else if (input == "page B counts") {
        pageB().MannInsert->setText("2");
    }
    // Reports whether the typed input is still shown, so the same check can run before and after
    // the command.
    const auto typed = [&] {
        if (input == "member changed")
            return members().IsEditing() &&
                   members().Get(members().GetEditRow(), "VorName").toString() == "Anne";
        if (input == "club address")
            return club().VereinStrasseStaticText->text() == "Seeufer 4";
        if (input == "official's address")
            return address.IsEditing() &&
                   address.Get(address.GetEditRow(), "STRASSE") == "Seeweg 1";
        if (input == "fee amount")
            return fee().BeitragBetrag->text() == "3,00";
        if (input == "page B counts")
            return pageB().MannInsert->text() == "2";
        return false;
    };
    QVERIFY(input == "nothing" || typed());
    // A command that deletes or replaces the stored census asks about that first: "Ja" to it.
    const bool asksForCensus = path == "census deleted" || path == "last year's census" ||
                               path == "Bestandserhebung neu berechnen";
    if (asksForCensus)
        f->prompt.answers.enqueue(true);
    // An answer is queued only when the discard question is expected.
    if (answer >= 0)
        f->prompt.answers.enqueue(answer == 1);
    QStringList dialogs;
    ModalRunner::setScript([&](QDialog& dlg) {
        dialogs << dlg.windowTitle();
        return int(QDialog::Rejected);
    });
    // The paths added to files.paths are the files the import commands get to open.
    ScriptedFileChooser files;
    QTemporaryDir folder;

    // The command, and whether it ran.
    std::function<bool()> ran;
    if (path == "Erfassungsjahr setzen") {
        WindowAccess(*f->w).SetErfassungsjahr();
        ran = [&] { return dialogs == QStringList{"Erfassungsjahr setzen"}; };
    } else if (path == "Person Anlegen") {
        officials().PersonAnlegenBtn->click();
        ran = [&] { return dialogs == QStringList{"Eingabe einer neuen Person"}; };
    } else if (path == "DOSB board import") {
        // The board file holds one record; with persons 1, 2, 11 and 12 already stored, five
        // persons mean the import added it.
        const QString file = folder.filePath("vorstand.dat");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(DosbMueller({}) + "\r\n");
        out.close();
        files.paths << file;
        access.Importe().DosbVorstandImport();
        ran = [&] { return f->one("select count(*) from PERSON") == "5"; };
    } else if (path == "Abteilung filter") {
        // Index 1 is Tennis, which has no member, so a filter that ran leaves the member grid
        // empty.
        memberPage().AbtList->setCurrentIndex(1);
        emit memberPage().AbtList->activated(1);
        ran = [&] { return memberPage().AbtList->GetIndex() == 1 && members().GetRowCount() == 0; };
    } else if (path == "Name filter") {
        // No name contains "X", so a filter that ran empties the grid.
        memberPage().NameEdit->setText("X");
        emit memberPage().NameEdit->textEdited("X");
        ran = [&] { return memberPage().NameEdit->text() == "X" && members().GetRowCount() == 0; };
    } else if (path == "Bestandserhebung neu berechnen") {
        memberPage().BeBerechnBtn->click();
        ran = [&] { return f->one(census) != censusBefore; };
    } else if (path == "another official") {
        userSelects(person, 1);
        ran = [&] { return person.GetCursor() == 1; };
    } else if (path == "officials tab") {
        officials().VorstandTab->setCurrentIndex(1);
        ran = [&] { return officials().VorstandTab->currentIndex() == 1; };
    } else if (path == "fee in the list") {
        userSelects(fees, 1);
        ran = [&] { return fees.GetCursor() == 1 && fee().BeitragBetrag->text() != fee0; };
    } else if (path == "fee deleted") {
        // The delete button is enabled by hand so the click reaches the command; deleting one of
        // the two fees leaves one.
        ChooseRow(fees, 0);
        fee().BeitragLoeschen->setEnabled(true);
        fee().BeitragLoeschen->click();
        ran = [&] { return f->one("select count(*) from Vereinsbeitrag") == "1"; };
    } else if (path == "another birth year") {
        userSelects(birthYears, 1);
        ran = [&] { return birthYears.GetCursor() == 1; };
    } else if (path == "club switch") {
        access.VereinAuswahl().setCurrentIndex(1);
        emit access.VereinAuswahl().activated(1);
        ran = [&] { return WindowAccess(*f->w).SelectedVerein() == std::optional<int>(4); };
    } else if (path == "census deleted") {
        access.BEDatenPage().RemoveBE();
        ran = [&] { return f->one(census).isEmpty(); };
    } else if (path == "last year's census") {
        access.BEDatenPage().CopyVorjahr();
        ran = [&] { return f->one(census) == "1990/7"; };
    } else if (path == "CSV import") {
        const QString file = folder.filePath("mitglieder.csv");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Name;Vorname;Geburtsjahr;Geschlecht;Abteilungen\nNeu;Nina;1990;w;Tennis\n");
        out.close();
        files.paths << file;
        access.Importe().CsvImport();
        // Afterwards "Neu" is the only member of club 3 with MitgliedArt above 0, so Schulz is
        // gone and the import ran.
        ran = [&] {
            return f->one("select group_concat(NachName) from PERSON where Verein_ID = 3 and "
                          "MitgliedArt > 0") == "Neu";
        };
    } else if (path == "department removed") {
        EditGrid& departments = *access.AbteilungenPage().Layout().AbteilungenGrid;
        departments.SetCursor(0);
        departments.DoRemove();
        ran = [&] { return f->one("select count(*) from Abteilung") == "0"; };
    } else if (path == "member into the department") {
        ChooseRow(*access.MitgliederZuordnungPage().Layout().NichtMitgl, 0);
        access.MitgliederZuordnungPage().InsertAbteilMitglied();
        ran = [&] { return f->one("select count(*) from AbteilPersonZuordn") == "1"; };
    } else if (path == "department renamed") {
        // Storing the rename also reloads the member page, so its accept asks first. After "Nein"
        // DoAccept fails and the grid stays in editing with the new name; after "Ja" or with
        // nothing asked it is stored.
        EditGrid& departments = *access.AbteilungenPage().Layout().AbteilungenGrid;
        departments.SetCursor(0);
        QVERIFY(departments.DoEdit());
        departments.SetEditorValue("NAME", "Tischtennis");
        QCOMPARE(departments.DoAccept(), answer != 0);
        // Kept in editing with the new name, or stored.
        QCOMPARE(departments.IsEditing(), answer == 0);
        QCOMPARE(departments.Get(0, "NAME").toString() == "Tischtennis" ||
                     (departments.IsEditing() &&
                      departments.Get(departments.GetEditRow(), "NAME") == "Tischtennis"),
                 true);
        ran = [&] { return f->one("select NAME from Abteilung where ID = 11") == "Tischtennis"; };
    } else if (path == "page A row changed") {
        // Changing 1975's men from 4 to 6 on page A reloads the counts on page B, so "1975/6
        // 2001/2" in the database means the change was stored.
        EditGrid& rows = *access.SeiteAPage().Layout().SeiteAGrid;
        rows.SetCursor(0);
        QVERIFY(rows.DoEdit());
        rows.SetEditorValue("aktiv_mann", 6);
        QCOMPARE(rows.DoAccept(), answer != 0);
        QCOMPARE(rows.IsEditing(), answer == 0);
        ran = [&] { return f->one(census) == "1975/6 2001/2"; };
    } else if (path == "XML Bestandsdaten") {
        // A file that is no XML: read, then refused with the reader's message.
        const QString file = folder.filePath("bestand.xml");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<kaputt");
        out.close();
        files.paths << file;
        access.Importe().BestandslisteImport();
        ran = [&] { return f->prompt.texts().size() == (answer >= 0 ? 2 : 1); };
    } else {
        QFAIL("unknown path");
    }

    // The question first; after it only an import says something of its own (what the reader
    // says of the file, the departments without an association).
    QStringList texts = f->prompt.texts();
    // The census question must lead and is then removed, so the checks below see the discard
    // question at index 0.
    if (asksForCensus) {
        QVERIFY2(texts.value(0).startsWith("Die Bestandserhebung " + y + " des Vereins "),
                 qPrintable(texts.value(0)));
        texts.removeFirst();
    }
    QCOMPARE(texts.count(question), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(texts.value(0), question);
    // The imports may show texts of their own after the question; every other path may show only
    // the question.
    if (!path.contains("import") && !path.startsWith("XML"))
        QCOMPARE(texts.size(), texts.count(question));
    // "Nein": nothing ran and all is as it was, input and view; "Ja" or nothing to ask: the
    // command ran, and the input it reloads is gone.
    QCOMPARE(ran(), answer != 0);
    // The input survives after "Nein" and after commands with nothing asked, and is gone only
    // after "Ja".
    if (input != "nothing")
        QCOMPARE(typed(), answer != 1);
    // After "Nein" everything the page shows is as it was before: filters, chosen official, fee,
    // birth year, tab, club and census, and no dialog was opened.
    if (answer == 0) {
        QCOMPARE(memberPage().AbtList->GetIndex(), 0);
        QCOMPARE(memberPage().NameEdit->text(), QString());
        QCOMPARE(person.GetCursor(), 0);
        QCOMPARE(person.GetView()->currentIndex().row(), 0);
        QCOMPARE(officials().VorstandTab->currentIndex(), 0);
        QCOMPARE(fees.GetCursor(), 0);
        QCOMPARE(fees.GetView()->currentIndex().row(), 0);
        QCOMPARE(birthYears.GetCursor(), 0);
        QCOMPARE(WindowAccess(*f->w).SelectedVerein(), std::optional<int>(3));
        QCOMPARE(f->one(census), censusBefore);
        QCOMPARE(f->one("select count(*) from Vereinsbeitrag"), QString("2"));
        QVERIFY(dialogs.isEmpty());
    }
    // Nothing typed was stored.
    QCOMPARE(f->one("select count(*) from PERSON where VorName = 'Anne'"), QString("0"));
    QCOMPARE(f->one("select count(*) from ADRESSE where STRASSE in ('Seeufer 4', 'Seeweg 1')"),
             QString("0"));
}

QTEST_MAIN(tst_UngespeicherteEingaben)
#include "tst_UngespeicherteEingaben.moc"
