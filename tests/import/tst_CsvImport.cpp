/*
 * Tests the CSV member import that the window's import driver runs on the selected club. init
 * builds club 3 with associations 1 and 5, departments Turnen and Judo under 5, two members of
 * 1970 and their computed census, and club 4 with one member. Each test turns bytes into one file
 * with write(), queues its path in the chooser and runs the command with import(). The results are
 * read back from the PERSON table with members(), from BESTAND with census(), from the recorded
 * prompts and from the member grid. The modal runner script counts the department-assignment
 * dialog and rejects it, unless a test replaces the script; SQLite triggers make single steps fail
 * midway.
 */
#include "census/MemberPagesFixture.h"
#include "import/ImportDriver.h"

#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/MitgliederSeite.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "core/Clock.h"
#include "support/RowTexts.h"
#include "support/WindowAccess.h"
#include "ui/EditGrid.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

// "Mitgliederdaten aus einer csv-Datei einlesen": the selected club's members replaced by the
// lines of a CSV file in one run, the pages reloaded, departments without an association
// offered for assignment, the census computed anew.
class tst_CsvImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lines_data();
    void lines();
    void fileChoiceAndUnopenableFile();
    void failureMidwayKeepsMembersAndCensus_data();
    void failureMidwayKeepsMembersAndCensus();
    void departmentsWithoutAssociation();
    void byteOrderMarkReadsLikeWithout();
    void floodOfLineBoxes_data();
    void floodOfLineBoxes();

private:
    // Always the same path in `files`, so each call replaces the previous test file.
    QString write(const QByteArray& bytes);
    // Chooses `path` in the file selector and runs the menu command.
    void import(const QString& path);
    // Members of club `verein` in ID order as "name|first|birth
    // date|sex|Abteilungen|MitgliedArt|assigned departments", the last joined with '+' and
    // "<null>" when there are none.
    static QStringList members(int verein = 3);
    static QStringList census();

    std::unique_ptr<MemberPagesFixture> f;
    std::unique_ptr<ScriptedFileChooser> chooser;
    // Lives as long as the test object, not per test; write() truncates its one file each time.
    QTemporaryDir files;
    // Counted by the init script; reset in init so each test starts at zero.
    int dialogRuns = 0;
    int dialogVerein = 0;
};

// Club 3 (selected) is a member of association 5; its departments Turnen (11) and Judo (12)
// belong to it. It has two members of 1970 and their census; club 4 has one member.
void tst_CsvImport::init() {
    // The date is fixed before the fixture is built; with it and census year 2026 the edge cases
    // expect 2026 to become 2025 and 1879 to become 1890.
    Clock::setFixed(QDate(2026, 5, 4));
    f = std::make_unique<MemberPagesFixture>();
    chooser = std::make_unique<ScriptedFileChooser>();
    WindowAccess(*f->w).SetAktuellesErfassungsJahr(2026);
    // Association 1 is the whole club: every member is counted under it, and under 5 when in a
    // department assigned to 5.
    WindowAccess(*f->w).SetGesamtVerbandID(1);
    f->exec("insert into FACHVERBAND (ID, NAME, LANG_NAME, sparten_nr) values "
            "(1, 'Gesamt', 'Gesamtverein', 0), (5, 'LTV', 'Landesturnverband', 30)");
    f->exec("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 1), "
            "(3, 5)");
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Turnen', 3), "
            "(12, 'Judo', 3)");
    f->exec("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(11, 5, 3), (12, 5, 3)");
    // Person 3 belongs to club 4; lines() checks that the import of club 3 leaves it alone.
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
            "Geschlecht, Abteilungen) values "
            "(1, 3, 1, 'Alt', 'Anton', '1970-01-01', 'Mann', 'Turnen'), "
            "(2, 3, 1, 'Alt', 'Berta', '1970-01-01', 'Frau', ''), "
            "(3, 4, 1, 'Fremd', 'Fritz', '1980-01-01', 'Mann', '')");
    f->exec("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 11)");
    WindowAccess(*f->w).LoadMitglieder();
    WindowAccess(*f->w).CalcBestand();
    // Worked example: Anton (m, Turnen) and Berta (f) give "1|1970|1|1", and only Anton is in
    // Turnen, which belongs to 5, so "5|1970|1|0".
    QCOMPARE(census(), QStringList({"1|1970|1|1", "5|1970|1|0"}));
    dialogRuns = 0;
    ModalRunner::setScript([this](QDialog& d) {
        ++dialogRuns;
        // The reference form of dynamic_cast throws std::bad_cast if any other dialog runs.
        dialogVerein = dynamic_cast<VerbaendeZuordnungDlg&>(d).VereinID;
        // Rejecting leaves unassigned departments unassigned.
        return int(QDialog::Rejected);
    });
}

void tst_CsvImport::cleanup() {
    chooser.reset();
    f.reset();
    Clock::setFixed(QDate());
}

QString tst_CsvImport::write(const QByteArray& bytes) {
    const QString path = files.filePath("mitglieder.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

void tst_CsvImport::import(const QString& path) {
    // Queued before the command, which takes its path from the chooser.
    chooser->paths.enqueue(path);
    WindowAccess(*f->w).Importe().CsvImport();
}

QStringList tst_CsvImport::members(int verein) {
    return QueryLines("select NachName, VorName, GeburtsDatum, Geschlecht, Abteilungen, "
                      "MitgliedArt, (select group_concat(a.NAME, '+') from AbteilPersonZuordn z "
                      "join Abteilung a on a.ID = z.Abteilung_ID where z.Person_ID = PERSON.ID) "
                      "from PERSON where Verein_ID = " +
                      QString::number(verein) + " order by ID");
}

QStringList tst_CsvImport::census() {
    return QueryLines("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND where "
                      "Verein_ID = 3 and ErfassungsJahr = 2026 order by Verband_ID, jahrgang");
}

void tst_CsvImport::lines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expectedMembers");
    QTest::addColumn<QStringList>("expectedMessages"); // "%1" stands for the file's path

    const QByteArray edgeCases = "Name;Vorname;Geburtsjahr;Geschlecht;Abteilungen\n"
                                 "Meier,Anna,1975,w,Turnen\n"
                                 "\n"
                                 "\"Meier, geb. Schulz\";Bernd;1885;H;\"Turnen;Judo\"\n"
                                 "Lang,Lisa,1879\n"
                                 "\n"
                                 "\n"
                                 "Kurz,Karl,2026,\n"
                                 "Ohne,Jahr,m,m,,Rest\n"
                                 "Jung,Jana,2025,F\n";
    // Sex as read: w, F and the empty field give Frau, H and m give Mann. "Ohne" also shows a
    // non-numeric year set to 1890 and an extra field "Rest" ignored.
    const QStringList edgeMembers{"Meier|Anna|1975-01-01|Frau|Turnen|1|Turnen",
                                  "Meier, geb. Schulz|Bernd|1885-01-01|Mann|Turnen;Judo|1|"
                                  "Turnen+Judo",
                                  "Lang|Lisa|1890-01-01|||1|<null>",
                                  "Kurz|Karl|2025-01-01|Frau||1|<null>",
                                  "Ohne|Jahr|1890-01-01|Mann||1|<null>",
                                  "Jung|Jana|2025-01-01|Frau||1|<null>"};
    // The header is line 1, empty lines are not counted.
    const QStringList edgeMessages{
        "Falsches Jahr 1879 in der Zeile 4 wird automatisch auf 1890 gesetzt !",
        "Falsches Jahr 2026 in der Zeile 5 wird automatisch auf 2025 gesetzt !",
        "Falsches Jahr m in der Zeile 6 wird automatisch auf 1890 gesetzt !"};
    QTest::newRow("edge cases, LF") << edgeCases << edgeMembers << edgeMessages;
    QTest::newRow("edge cases, CR LF")
        << QByteArray(edgeCases).replace("\n", "\r\n") << edgeMembers << edgeMessages;

    QTest::newRow("a line the separator cannot split is skipped")
        << QByteArray("Fehl,Er\\x,1970\nGut,Gustav, 1970 ,m\nEnde,Emma,1971,w\\\n")
        << QStringList{"Gut|Gustav|1970-01-01|Mann||1|<null>"}
        << QStringList{"Die Zeile 1 der Datei %1 kann nicht gelesen werden und wird übersprungen "
                       "(nach einem \\ darf nur n, \\ oder \" stehen).",
                       "Die Zeile 3 der Datei %1 kann nicht gelesen werden und wird übersprungen "
                       "(ein \\ am Zeilenende)."};
    QTest::newRow("blanks make no member; fields are not trimmed")
        << QByteArray("  \t \n \" Leer \",Ida , 1990 ,h, Judo\n")
        << QStringList{" Leer |Ida |1990-01-01|Mann| Judo|1|Judo"}
        << QStringList{"1 Zeile der Datei %1 ohne Nachnamen wird übersprungen: Zeile 1."};
    // \" inside quotes gives a quote, and the ü arrives as UTF-8 bytes.
    QTest::newRow("escapes and an umlaut")
        << QByteArray("\"O\\\"Neil\",J\xc3\xbcrgen,1980,m,\"Judo;Turnen\"\n")
        << QStringList{"O\"Neil|Jürgen|1980-01-01|Mann|Judo;Turnen|1|Judo+Turnen"} << QStringList{};
}

void tst_CsvImport::lines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expectedMembers);
    QFETCH(QStringList, expectedMessages);
    const QString path = write(file);
    import(path);
    QCOMPARE(members(), expectedMembers);
    QStringList messages;
    for (const QString& m : expectedMessages)
        messages << QString(m).replace("%1", path);
    QCOMPARE(f->prompt.texts(), messages);
    // Every message of these rows is an exclamation box.
    for (const auto& shown : f->prompt.shown)
        QCOMPARE(int(shown.kind), int(Prompt::Kind::Exclamation));
    // The other club keeps its member; all departments have an association: no dialog.
    QCOMPARE(members(4), QStringList({"Fremd|Fritz|1980-01-01|Mann||1|<null>"}));
    QCOMPARE(dialogRuns, 0);
    // The tail ran: the grid shows the new members, the census is the new one.
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(),
             int(expectedMembers.size()));
    if (expectedMembers.isEmpty())
        QCOMPARE(census(), QStringList({"1|1970|1|1", "5|1970|1|0"})); // nothing to count
    else
        QVERIFY(census() != QStringList({"1|1970|1|1", "5|1970|1|0"}));
}

void tst_CsvImport::fileChoiceAndUnopenableFile() {
    import(QString()); // cancelled
    QCOMPARE(chooser->asked.size(), 1);
    QCOMPARE(chooser->asked[0].save, false);
    QCOMPARE(chooser->asked[0].title, QString("Zelvor CSV Datei Import"));
    QCOMPARE(chooser->asked[0].filters,
             QStringList({"Zelvor Dateien (*.csv) (*csv)", "Alle Dateien (*.*) (*.*)"}));
    QVERIFY(f->prompt.shown.isEmpty());

    const QString missing = files.filePath("fehlt.csv");
    import(missing);
    QCOMPARE(f->prompt.texts(), QStringList{"Fehler beim Öffnen der Datei " + missing + "!"});
    QCOMPARE(members(), QStringList({"Alt|Anton|1970-01-01|Mann|Turnen|1|Turnen",
                                     "Alt|Berta|1970-01-01|Frau||1|<null>"}));
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 2);
}

void tst_CsvImport::failureMidwayKeepsMembersAndCensus_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("reason");
    QTest::newRow("member insert")
        << "before insert on PERSON when new.NachName = 'Kaputt' begin select raise(abort, "
           "'gesperrt'); end"
        << "Zeile 3 kann nicht gespeichert werden: gesperrt";
    QTest::newRow("new department")
        << "before insert on Abteilung begin select raise(abort, 'gesperrt'); end"
        << "Zeile 2 kann nicht gespeichert werden: gesperrt";
    // The delete fails before any line is stored, so no line number is given.
    QTest::newRow("clearing the members")
        << "before delete on PERSON begin select raise(abort, 'gesperrt'); end"
        << "Die Mitglieder können nicht gelöscht werden: gesperrt";
}

void tst_CsvImport::failureMidwayKeepsMembersAndCensus() {
    QFETCH(QString, trigger);
    QFETCH(QString, reason);
    // Named "kaputt" so the second half can drop it.
    f->exec("create trigger kaputt " + trigger);
    const QStringList before = members();
    const QString path = write("Neu,Nina,1980,w,Turnen\nNeu,Otto,1981,m,Schach\n"
                               "Kaputt,Karl,1982,m,Judo\nNeu,Paul,1983,m\n");
    import(path);
    QCOMPARE(f->prompt.texts(),
             QStringList{"Der Import der Datei " + path +
                         " wurde abgebrochen, die bisherigen Mitglieder bleiben erhalten.\n" +
                         reason});
    // All or nothing: members, census, departments and grid are as before the stopped run.
    QCOMPARE(members(), before);
    QCOMPARE(census(), QStringList({"1|1970|1|1", "5|1970|1|0"}));
    // No department of the stopped run remains, no dialog was offered.
    QCOMPARE(QueryLines("select NAME from Abteilung where Verein_ID = 3 order by ID"),
             QStringList({"Turnen", "Judo"}));
    QCOMPARE(dialogRuns, 0);
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 2);

    // The next import, with the cause gone, goes through.
    f->exec("drop trigger kaputt");
    f->prompt.shown.clear();
    // Schach is stored with association 5 before the retry, so no department lacks an association
    // and no box appears.
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (13, 'Schach', 3)");
    f->exec("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(13, 5, 3)");
    import(path);
    QVERIFY(f->prompt.shown.isEmpty());
    QCOMPARE(members().size(), 4);
    // Worked example: Nina 1980 f (Turnen) counts under 1 and 5, Otto 1981 (Schach) and Karl 1982
    // (Judo) under 1 and 5, and Paul 1983, without a department, under 1 only.
    QCOMPARE(census(), QStringList({"1|1980|0|1", "1|1981|1|0", "1|1982|1|0", "1|1983|1|0",
                                    "5|1980|0|1", "5|1981|1|0", "5|1982|1|0"}));
}

void tst_CsvImport::departmentsWithoutAssociation() {
    // Schach is new and has no association: the hint, then the dialog for the selected club,
    // in which the user assigns it; the page shows the assignment afterwards.
    QStringList order;
    // Records how many boxes were shown when the dialog opens, proving that the hint comes first.
    ModalRunner::setScript([&](QDialog& d) {
        auto& dlg = dynamic_cast<VerbaendeZuordnungDlg&>(d);
        order << "dialog " + QString::number(dlg.VereinID) + " after " +
                     QString::number(f->prompt.shown.size()) + " message";
        dlg.AddAllAbteilungen();
        return int(QDialog::Accepted);
    });
    import(write("Neu,Nina,1980,w,\"Turnen;Schach\"\n"));
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(int(f->prompt.shown[0].kind), int(Prompt::Kind::Information));
    QCOMPARE(f->prompt.shown[0].text,
             QString("Es hat einige Abteilungen während des Imports gegeben,\ndie keinem "
                     "Landesfachverband des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen "
                     "den Landesfachverbänden zu!"));
    QCOMPARE(order, QStringList{"dialog 3 after 1 message"});
    QVERIFY(WindowAccess(*f->w).VerbaendeZuordnungPage().Layout().FreieAbteilungen->IsEmpty());
    // The census of the tail counts the assignment made in the dialog.
    QCOMPARE(census(), QStringList({"1|1980|0|1", "5|1980|0|1"}));

    // Every department assigned: neither the hint nor the dialog.
    f->prompt.shown.clear();
    order.clear();
    import(write("Neu,Nina,1980,w,Schach\n"));
    QVERIFY(f->prompt.shown.isEmpty());
    QVERIFY(order.isEmpty());

    // A department without an association that existed before the import counts too; the
    // dialog is for the selected club.
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (41, 'Rudern', 4)");
    // With the second club selected, the dialog is expected for club 4 and lists Rudern, club 4's
    // department without an association.
    WindowAccess(*f->w).VereinAuswahl().SetIndex(1);
    ModalRunner::setScript([&](QDialog& d) {
        order << "dialog " + QString::number(dynamic_cast<VerbaendeZuordnungDlg&>(d).VereinID);
        return int(QDialog::Rejected);
    });
    import(write("Neu,Nina,1980,w\n"));
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(order, QStringList{"dialog 4"});
    QCOMPARE(GridRows(*WindowAccess(*f->w).VerbaendeZuordnungPage().Layout().FreieAbteilungen),
             QStringList({"41:Rudern"}));
}

// A "CSV UTF-8" file of a spreadsheet program begins with a byte-order mark: the shipped
// example with one in front gives the same members and census as without, and its header is no
// member.
void tst_CsvImport::byteOrderMarkReadsLikeWithout() {
    QFile example(ZELVOR_TESTS_DIR "/../examples/mitglieder.csv");
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray bytes = example.readAll();
    // The example itself must lack the mark, so the two runs differ only by the three UTF-8 mark
    // bytes.
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));

    import(write(bytes));
    const QStringList plain = members();
    const QStringList plainCensus = census();
    QCOMPARE(plain.size(), 12);
    QCOMPARE(plain[0],
             QString("Großkopf|Bärbel|1968-01-01|Frau|Turnen;Schwimmen|1|Turnen+Schwimmen"));
    const QStringList plainMessages = f->prompt.texts();

    f->prompt.shown.clear();
    import(write("\xef\xbb\xbf" + bytes));
    QCOMPARE(members(), plain);
    QCOMPARE(census(), plainCensus);
    QCOMPARE(f->prompt.texts(), plainMessages);
    // No member is named after the header, with or without the mark in front of it.
    QCOMPARE(QueryLines("select count(*) from PERSON where NachName like '%Name%'"),
             QStringList{"0"});
}

// 64 KiB of random bytes bring a box for almost every line. After every tenth box the user is
// asked whether to go on; stopping leaves the members and the census as they were.
void tst_CsvImport::floodOfLineBoxes_data() {
    QTest::addColumn<QList<bool>>("answers"); // OK goes on; none left: OK
    QTest::addColumn<int>("questions");       // -1: as many as the file brings
    QTest::newRow("stop at the first question") << QList<bool>{false} << 1;
    QTest::newRow("go on once, then stop") << QList<bool>{true, false} << 2;
    QTest::newRow("go on to the end") << QList<bool>{} << -1;
}

void tst_CsvImport::floodOfLineBoxes() {
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    // Fixed seed 26: the same bytes, and so the same boxes, on every run.
    QRandomGenerator random(26);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    const QString path = write(bytes);
    const QStringList before = members();
    const QStringList censusBefore = census();
    for (bool answer : answers)
        f->prompt.answers.enqueue(answer);

    import(path);

    // Exactly ten line boxes before each question, nothing after the question that stopped.
    int lineBoxes = 0, asked = 0;
    // Each question must follow exactly ten further line boxes: the first after 10, the second
    // after 20.
    for (const auto& shown : f->prompt.shown) {
        if (shown.kind == Prompt::Kind::OkCancelSafe) {
            QCOMPARE(lineBoxes, 10 * (asked + 1));
            ++asked;
        } else if (shown.kind == Prompt::Kind::Exclamation) {
            ++lineBoxes;
        }
    }
    // shown[10] is the first question, right after the first ten line boxes.
    QCOMPARE(f->prompt.shown[10].text,
             "Zu 10 Zeilen der Datei " + path +
                 " wurde bereits eine Meldung angezeigt.\nSoll der Import fortgesetzt werden?\n\n"
                 "OK: weiter einlesen.\nAbbrechen: den Import beenden, die bisherigen Mitglieder "
                 "bleiben erhalten.");
    if (questions > 0) {
        QCOMPARE(asked, questions);
        // Ten boxes plus one question per round; a stop ends the boxes, e.g. two rounds give 22
        // entries.
        QCOMPARE(f->prompt.shown.size(), 11 * questions);
        QCOMPARE(members(), before);
        QCOMPARE(census(), censusBefore);
        QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 2);
        QCOMPARE(QueryLines("select NAME from Abteilung where Verein_ID = 3 order by ID"),
                 QStringList({"Turnen", "Judo"}));
    } else {
        QVERIFY2(lineBoxes >= 30, qPrintable(QString::number(lineBoxes)));
        // With every answer OK, a question follows each full ten boxes; 37 boxes would give 3
        // questions.
        QCOMPARE(asked, lineBoxes / 10);
        QVERIFY(members().size() > 100);
        QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(),
                 int(members().size()));
    }
}

QTEST_MAIN(tst_CsvImport)
#include "tst_CsvImport.moc"
