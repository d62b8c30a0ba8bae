/*
 * Tests the DOSB census and board imports, run through the main window's import commands against
 * the fixture's database. init fixes the clock and seeds three federation associations, persons of
 * clubs 3 and 4, and census rows for 2026 and 2025. It then reads the whole-club association and
 * loads the member list. Each test queues one path in the scripted file chooser, runs one import,
 * and checks the prompts shown, the stored rows and the member grid. cleanup releases the chooser
 * before the fixture and then clears the fixed date.
 */
#include "census/MemberPagesFixture.h"
#include "import/ImportDriver.h"

#include "app/ZelvorMain.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/BEDatenSeite.h"
#include "census/MitgliederSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "core/Clock.h"
#include "support/ClubSchema.h"
#include "support/DosbRecords.h"
#include "support/OtherConnection.h"
#include "support/ReadDenied.h"
#include "support/RowTexts.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <optional>

using namespace DosbFeld;

namespace {
// The collection year set on the window and the clock; the helper queries hard-code 2026, so they
// only agree while Y stays 2026.
constexpr int Y = 2026;

// Only club 3's census for 2026, in insertion order, as association|birth year|active men|active
// women; the 2025 row and other clubs never show here.
QStringList dosbCensus() {
    return QueryLines("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND where "
                      "Verein_ID = 3 and ErfassungsJahr = 2026 order by ID");
}
// Club 3's persons with their member kind; club 4's person is left out and is checked separately
// where it matters.
QStringList persons() {
    return QueryLines("select NachName, MitgliedArt from PERSON where Verein_ID = 3 order by ID");
}
// Only persons that have a function link appear, in any club; the family name is compared as hex
// so the stored bytes themselves are checked.
QStringList officials() {
    return QueryLines("select p.anrede, p.Titel, p.VorName, hex(p.NachName), p.Geschlecht, "
                      "p.GeburtsDatum, p.freigabe, p.op_id, p.MitgliedArt, p.kennzeichen, "
                      "f.Funktion_ID, f.FunktionsGeber_ID from PERSON p join FUNKTION_VERBINDUNG "
                      "f on f.FunktionsNehmer_ID = p.ID order by p.ID");
}
} // namespace

// The DOSB census and board files read through the menu commands on a main window.
class tst_DosbImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void censusWrongLengthKeepsEverything();
    void censusReplacesMembersAndCensus();
    void censusWriteFailureKeepsEverything();
    void censusUnderALockKeepsTheMemberList_data();
    void censusUnderALockKeepsTheMemberList();
    void censusAssociationUnknownKeepsEverything_data();
    void censusAssociationUnknownKeepsEverything();
    void cancelOrUnreadableFile_data();
    void cancelOrUnreadableFile();
    void boardRecords();
    void boardWrongLengthStoresNothing();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QStringList members() const;

    // Recreated by init for each test; holds the window, the recorded prompts and the scratch
    // directory.
    std::unique_ptr<MemberPagesFixture> f;
    // Answers the file dialog from the queued paths and records each request's title and filters.
    std::unique_ptr<ScriptedFileChooser> files;
};

void tst_DosbImport::init() {
    // Fixed before the fixture is built, so the window sees this date from the start.
    Clock::setFixed(QDate(Y, 12, 14));
    f = std::make_unique<MemberPagesFixture>();
    files = std::make_unique<ScriptedFileChooser>();
    // The federation's associations as a download stores them; the whole club is row 7.
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values "
            "(7, 'Gesamtverein', 0, 1), (10, 'Aikido', 3, 3), (12, 'Golf', 19, 19)");
    // Person 102 has member kind 0 and person 103 belongs to club 4; a census import must keep
    // both and remove only 101.
    ExecSql("insert into PERSON (ID, Verein_ID, NachName, MitgliedArt, GeburtsDatum) values "
            "(101, 3, 'Alt', 1, '1970-01-01'), (102, 3, 'Vorstand', 0, NULL), "
            "(103, 4, 'Anderer', 1, '1980-01-01')");
    // The 2026 row is the one an import replaces; the 2025 row must survive every import.
    ExecSql("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
            "aktiv_frau) values (2026, 3, 7, 1970, 1, 0), (2025, 3, 7, 1950, 8, 8)");
    // The whole-club association must come out as 7 (the row with sparten_nr 0), or the census
    // tests below start from a wrong state.
    WindowAccess(*f->w).ReadGesamtVerbandID();
    QCOMPARE(WindowAccess(*f->w).GetGesamtVerbandID(), 7);
    WindowAccess(*f->w).SetAktuellesErfassungsJahr(Y);
    // Loaded here so members() already shows "Alt" before any import runs.
    WindowAccess(*f->w).LoadMitglieder();
}

void tst_DosbImport::cleanup() {
    files.reset();
    f.reset();
    Clock::setFixed(QDate());
}

// Aborts the run with qFatal on a failed open or short write, so no test proceeds on a partial
// file.
QString tst_DosbImport::write(const QString& name, const QByteArray& bytes) {
    const QString path = f->dir.file(name);
    // This local QFile shadows the member f; the member is used only on the line above, to build
    // the path.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

// Reads what the member page's grid shows rather than the database, so a missing reload after an
// import is caught.
QStringList tst_DosbImport::members() const {
    const EditGrid& g = *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    QStringList out;
    for (int r = 0; r < g.GetRowCount(); ++r)
        out << g.Get(r, "NachName").toString();
    return out;
}

void tst_DosbImport::censusWrongLengthKeepsEverything() {
    const QByteArray a = DosbBestandZeile("3", "1975", "2", "1");
    files->paths << write("bestand.dat", a + "\r\n" + a + "\r\n" + a.left(85) + "\r\n" + a);
    WindowAccess(*f->w).Importe().DosbBestandImport();
    QCOMPARE(f->prompt.texts(), QStringList{"Falsche Datensatzlaenge in Zeile \n3"});
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
    QCOMPARE(dosbCensus(), QStringList{"7|1970|1|0"});
    QCOMPARE(members(), QStringList{"Alt"});
    // The DOSB file types under the selector's own title.
    QCOMPARE(files->asked.size(), 1);
    // An empty title leaves the selector's own title.
    QCOMPARE(files->asked[0].title, QString());
    QCOMPARE(files->asked[0].filters,
             (QStringList{"DOSB Dateien (*.dat) (*.dat)", "Alle Dateien (*.*) (*.*)"}));
}

// The file's sport numbers end up under associations 7, 10 and 12; "1" has no association and is
// stored under 0; the trailing empty line is skipped without a message.
void tst_DosbImport::censusReplacesMembersAndCensus() {
    files->paths << write("bestand.dat",
                          DosbBestandZeile("0", "1975", "12", "10") + "\r\n" +       // whole club
                              DosbBestandZeile("3", "1975", "2", "1") + "\r\n" +     // Aikido
                              DosbBestandZeile("35", "1960", "0", "1") + "\r\n" +    // Golf
                              DosbBestandZeile("1", "1980", "1", "1") + "\r\n\r\n"); // no KVQ
    WindowAccess(*f->w).Importe().DosbBestandImport();
    QCOMPARE(f->prompt.texts(), QStringList{});
    QCOMPARE(dosbCensus(),
             (QStringList{"7|1975|12|10", "10|1975|2|1", "12|1960|0|1", "0|1980|1|1"}));
    // The members are gone, the official and the other club's member stay, last year's census
    // too.
    QCOMPARE(persons(), QStringList{"Vorstand|0"});
    QCOMPARE(QueryLines("select NachName from PERSON where Verein_ID = 4"), QStringList{"Anderer"});
    QCOMPARE(QueryLines("select count(*) from BESTAND where ErfassungsJahr = 2025"),
             QStringList{"1"});
    QCOMPARE(members(), QStringList{});
    // The census pages show the imported census.
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe.size(), 1);
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe[0].jahrgang, 1975);
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe[0].gesamt_m, 12);
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe[0].sum_m, 2);
}

void tst_DosbImport::censusWriteFailureKeepsEverything() {
    // The trigger aborts only the second record (1960), after the first was inserted, so keeping
    // the 2026 row proves the run is undone as a whole.
    ExecSql("create trigger kaputt before insert on BESTAND when new.jahrgang = 1960 "
            "begin select raise(abort, 'kaputt'); end");
    files->paths << write("bestand.dat", DosbBestandZeile("3", "1975", "2", "1") + "\n" +
                                             DosbBestandZeile("35", "1960", "0", "1") + "\n");
    WindowAccess(*f->w).Importe().DosbBestandImport();
    QCOMPARE(f->prompt.texts(),
             QStringList{NichtGespeichert + "[ZelvorMain::DosbBestandImport() kaputt]"});
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
    QCOMPARE(dosbCensus(), QStringList{"7|1970|1|0"});
    QCOMPARE(members(), QStringList{"Alt"});
}

void tst_DosbImport::censusUnderALockKeepsTheMemberList_data() {
    QTest::addColumn<QString>("lock");
    QTest::newRow("another program writes") << "exclusive";
    QTest::newRow("another program is about to write") << "immediate";
    QTest::newRow("another program reads") << "shared";
}

// Another program holds the file: the one box says the members stay, and the member list shows
// them, also once the lock has ended.
void tst_DosbImport::censusUnderALockKeepsTheMemberList() {
    QFETCH(QString, lock);
    files->paths << write("bestand.dat", DosbBestandZeile("3", "1975", "2", "1") + "\n");
    {
        // Opened inside the block so the other connection is closed before the assertions read the
        // database.
        OtherConnection other(f->dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        QSqlQuery q(other.db());
        // A plain "begin" followed by the select holds a read lock; "immediate" and "exclusive"
        // take the stronger write locks.
        QVERIFY(q.exec(lock == "shared" ? "begin" : "begin " + lock));
        QVERIFY(q.exec("select count(*) from PERSON") && q.next());
        WindowAccess(*f->w).Importe().DosbBestandImport();
        // The select is finished first so that the rollback can end the transaction.
        q.finish();
        QVERIFY(q.exec("rollback"));
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    // Either text is accepted, because where the lock stops the run decides which message is
    // shown.
    QVERIFY2(f->prompt.texts()[0].contains("die bisherigen Mitglieder bleiben erhalten") ||
                 f->prompt.texts()[0].contains("[ZelvorMain::DosbBestandImport() "),
             qPrintable(f->prompt.texts()[0]));
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
    QCOMPARE(dosbCensus(), QStringList{"7|1970|1|0"});
    QCOMPARE(members(), QStringList{"Alt"});
}

void tst_DosbImport::censusAssociationUnknownKeepsEverything_data() {
    QTest::addColumn<QString>("denied"); // a table whose reads fail; empty: none
    QTest::addColumn<int>("gesamtVerband");
    QTest::addColumn<QString>("message");
    // a failed look-up is not a sport without an association (stored under 0)
    QTest::newRow("DOSB mapping unreadable") << "KvqDosbZuordnung" << 7 << "";
    QTest::newRow("federation associations unreadable") << "FACHVERBAND" << 7 << "";
    // the whole club's records have no association to go under
    QTest::newRow("whole-club association not read")
        << "" << -1
        << "Der Verband für den Gesamtverein (Sparte 0) ist nicht bekannt: die "
           "Bestandserhebung kann nicht gespeichert werden.";
}

// The import stops with the one box, and nothing of it is stored: members and census stay.
void tst_DosbImport::censusAssociationUnknownKeepsEverything() {
    QFETCH(QString, denied);
    QFETCH(int, gesamtVerband);
    QFETCH(QString, message);
    // Overrides the 7 that init read.
    WindowAccess(*f->w).SetGesamtVerbandID(gesamtVerband);
    files->paths << write("bestand.dat", DosbBestandZeile("0", "1975", "12", "10") + "\n" +
                                             DosbBestandZeile("3", "1975", "2", "1") + "\n");
    {
        // The refusal lasts only for this block; refused() > 0 proves the import really tried a
        // read of that table.
        std::optional<ReadDenied> refused;
        if (!denied.isEmpty())
            refused.emplace(denied);
        WindowAccess(*f->w).Importe().DosbBestandImport();
        if (refused)
            QVERIFY(refused->refused() > 0);
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    // a failed look-up is said as a read, the unknown association as the census not stored
    QVERIFY2(f->prompt.texts()[0].startsWith((denied.isEmpty() ? NichtGespeichert : NichtGelesen) +
                                             "[ZelvorMain::DosbBestandImport() "),
             qPrintable(f->prompt.texts()[0]));
    if (!message.isEmpty())
        QVERIFY2(f->prompt.texts()[0].contains(message), qPrintable(f->prompt.texts()[0]));
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
    QCOMPARE(dosbCensus(), QStringList{"7|1970|1|0"});
    QCOMPARE(members(), QStringList{"Alt"});
}

void tst_DosbImport::cancelOrUnreadableFile_data() {
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("texts");
    // Each case runs for both imports, so four rows: an empty path stands for a cancelled dialog,
    // which shows nothing.
    for (const bool board : {false, true}) {
        const char* art = board ? "board, " : "census, ";
        QTest::addRow("%scancel", art) << board << QString() << QStringList{};
        QTest::addRow("%smissing file", art)
            << board << "/nicht/da.dat"
            << QStringList{"Kann die Datei /nicht/da.dat nicht öffnen\n"};
    }
}

void tst_DosbImport::cancelOrUnreadableFile() {
    QFETCH(bool, board);
    QFETCH(QString, path);
    QFETCH(QStringList, texts);
    files->paths << path;
    board ? WindowAccess(*f->w).Importe().DosbVorstandImport()
          : WindowAccess(*f->w).Importe().DosbBestandImport();
    QCOMPARE(f->prompt.texts(), texts);
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
    QCOMPARE(dosbCensus(), QStringList{"7|1970|1|0"});
    // Neither import stored a function link.
    QCOMPARE(QueryLines("select count(*) from FUNKTION_VERBINDUNG"), QStringList{"0"});
}

void tst_DosbImport::boardRecords() {
    // Herr Müller's record with these fields set; the function field is " 10" with a leading
    // blank.
    const QByteArray mueller = DosbMueller({{Funktion, " 10"},
                                            {EMail, "mueller@example.org"},
                                            {Freigabe, "J"},
                                            {EdvNr, "0000004711"}});
    // An impossible birth date is stored as NULL and does not reject the record.
    const QByteArray ohneDatum =
        DosbVorstandZeile({{VorName, "Eva"}, {Geschlecht, "W"}, {Geburt, "99.99.1999"}});
    // Gives the record's function code a function to be linked to; Eva's record has none, so her
    // Funktion_ID is NULL.
    ExecSql("insert into FUNKTION (BEZEICHNUNG, Art) values ('Vorsitzender', 10)");
    // The blank lines before and after the records are skipped without a message.
    files->paths << write("vorstand.dat", "\r\n" + mueller + "\r\n" + ohneDatum + "\r\n");
    WindowAccess(*f->w).Importe().DosbVorstandImport();
    QCOMPARE(f->prompt.texts(), QStringList{});
    // The EDV number 0000004711 is stored as op_id 4711, Freigabe "J" as "ja", and
    // FunktionsGeber_ID is club 3.
    QCOMPARE(officials(),
             (QStringList{"Herr|Dr.|Jürgen|4DC3BC6C6C6572|Mann|1961-05-03|ja|4711|0|p|10|3",
                          "<null>|<null>|Eva||Frau|<null>| |<null>|0|p|<null>|3"}));
    QCOMPARE(QueryLines("select Verbindung_Art_ID, VerbindungStr, v_freigabe from VERBINDUNG"),
             QStringList{"7|mueller@example.org|ja"});
    QCOMPARE(QueryLines("select Adresse_Art_ID, STRASSE, PLZ, ORT, freigabe from ADRESSE"),
             QStringList{"1|Hauptstraße 1|71234|Böblingen|ja"});
    // Every page reloaded: the board page shows the new chairman.
    const EditGrid& vorstand = WindowAccess(*f->w)
                                   .FunktionstraegerPages()
                                   .Seite(FunktionstraegerSeite::Vorstand)
                                   .Personen();
    // Only Müller appears, since Eva has no function on the board.
    QCOMPARE(vorstand.GetRowCount(), 1);
    QCOMPARE(vorstand.Get(0, "NachName").toString(), QString("Müller"));
}

void tst_DosbImport::boardWrongLengthStoresNothing() {
    const QByteArray ok = DosbVorstandZeile({{VorName, "Eins"}});
    files->paths << write("vorstand.dat", ok + "\n" + ok.left(636) + "\n");
    WindowAccess(*f->w).Importe().DosbVorstandImport();
    QCOMPARE(f->prompt.texts(), QStringList{"Falsche Datensatzlaenge in Zeile \n2"});
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(QueryLines("select count(*) from FUNKTION_VERBINDUNG"), QStringList{"0"});
    QCOMPARE(persons(), (QStringList{"Alt|1", "Vorstand|0"}));
}

QTEST_MAIN(tst_DosbImport)
#include "tst_DosbImport.moc"
