#include "core/intranet/CensusDocument.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "db/SqliteHandle.h"
#include "support/ClubDataFailure.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/ReadDenied.h"
#include "support/StartedClubDatabase.h"
#include "support/TestSeams.h"
#include "ui/DialogFeedback.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTest>
#include <sqlite3.h>

// A login document with a piece that cannot be written is rolled back whole: every club keeps
// the rows it had, no other club takes them over, and the user sees one message. The census
// document is stored whole or not at all.
class tst_ClubRecordTransaction : public QObject {
    Q_OBJECT
private slots:
    void failedPieceKeepsTheDatabase_data();
    void failedPieceKeepsTheDatabase();
    void failedLookUpKeepsTheClub_data();
    void failedLookUpKeepsTheClub();
    void lockedDatabase();
    void fullDisk();
    void censusDocumentWholeOrNothing();
    void userAndKindsWholeOrNothing_data();
    void userAndKindsWholeOrNothing();
    void associationListWholeOrNothing_data();
    void associationListWholeOrNothing();
    void readerBlocksTheCommit();
    void documentReadWithoutSavepoints();
};

namespace {
using Rows = QList<QStringList>;

// Two clubs (idobject 500 and 600), each with one official holding one function.
QByteArray document() {
    QByteArray clubs;
    for (int c : {500, 600}) {
        const QByteArray id = QByteArray::number(c);
        clubs += "<p><verein><idobject>" + id + "</idobject><Kurzname>Verein " + id +
                 "</Kurzname><konten><kontoblock><KontoNr>" + id +
                 "</KontoNr></kontoblock></konten><verbindungen><v><Verbindung>" + id +
                 "@x.example</Verbindung></v></verbindungen><adressen><a><adresse>Weg " + id +
                 "</adresse></a></adressen><funktionsinhaber><o><idobject>" + id +
                 "1</idobject><NachName>Amt " + id + "</NachName><funktionen><f><idobject>" + id +
                 "2</idobject><FunktionNr>1</FunktionNr></f></funktionen></o></funktionsinhaber>"
                 "<verein26liste><f>7001</f></verein26liste></verein><verbaende><v><idobject>16"
                 "</idobject></v></verbaende></p>";
    }
    return "<kvqdat><logininfo><benutzer>777</benutzer><userMD5></userMD5></logininfo>"
           "<kvqsportarten><a><sparten_nr>0</sparten_nr><Name>Gesamtverein</Name>"
           "<idobject>1</idobject></a><b><sparten_nr>1</sparten_nr><Name>Fussball</Name>"
           "<idobject>16</idobject></b></kvqsportarten><FKT_ARTEN><k><art>1</art>"
           "<Bezeichnung>Vorsitz</Bezeichnung><idobject>7001</idobject></k></FKT_ARTEN>"
           "<kvqperspectives>" +
           clubs + "</kvqperspectives></kvqdat>";
}

std::optional<QString> read(const QByteArray& doc) {
    DialogFeedback feedback;
    LoginDocument reader(feedback);
    return reader.ParseLoginInfo(doc);
}

// Every row of every table, with the table's name in front.
Rows everything() {
    Rows all;
    for (const QStringList& t :
         QueryRows("select name from sqlite_master where type = 'table' order by name"))
        for (QStringList r : QueryRows("select * from " + t[0] + " order by rowid")) {
            r.prepend(t[0]);
            all << r;
        }
    return all;
}

// The two clubs read, and rows of their own that the downloads do not bring: a member, a
// department, a census row and a fee each.
void twoClubsWithLocalRows() {
    QVERIFY(!read(document()));
    for (const QStringList& club : QueryRows("select ID from VEREIN order by ID")) {
        Sql sql;
        const int id = club[0].toInt();
        QVERIFY(sql.Execute("insert into PERSON(Verein_ID, MitgliedArt, NachName) values(?, 1, "
                            "'Mitglied')",
                            {id}));
        QVERIFY(sql.Execute("insert into Abteilung(Verein_ID) values(?)", {id}));
        QVERIFY(
            sql.Execute("insert into BESTAND(Verein_ID, ErfassungsJahr) values(?, 2026)", {id}));
        QVERIFY(sql.Execute("insert into Vereinsbeitrag(Verein_ID, Betrag) values(?, 5)", {id}));
    }
}

// The rows that belong to a club, by its federation id, in a form that does not depend on the
// row ids it got.
Rows clubRows(int idobject) {
    const QString club =
        "(select ID from VEREIN where idobject = " + QString::number(idobject) + ")";
    Rows rows = QueryRows(
        "select 'VEREIN', KURZNAME from VEREIN where ID = " + club +
        " union all select 'BANK', KontoNr from BANKVERBINDUNG where Verein_ID = " + club +
        " union all select 'VERB', VerbindungStr from VERBINDUNG where IstPerson = 0 and "
        "VerbPerson_ID = " +
        club +
        " union all select 'ADR', STRASSE from ADRESSE where IstPerson = 0 and AdrPerson_ID = " +
        club + " union all select 'PERSON', NachName from PERSON where Verein_ID = " + club +
        " union all select 'FKT', idobject from FUNKTION_VERBINDUNG where FunktionsGeber_ID = " +
        club +
        " union all select 'VFZ', Fachverband_ID from VereinFachverbandZuordnung where "
        "Verein_ID = " +
        club + " union all select 'BGB', Funktion from VereinBGB26 where Organisation = " + club +
        " union all select 'ABT', count(*) from Abteilung where Verein_ID = " + club +
        " union all select 'BESTAND', count(*) from BESTAND where Verein_ID = " + club +
        " union all select 'BEITRAG', count(*) from Vereinsbeitrag where Verein_ID = " + club);
    std::sort(rows.begin(), rows.end()); // a row written again comes later
    return rows;
}
} // namespace

void tst_ClubRecordTransaction::failedPieceKeepsTheDatabase_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    QTest::newRow("club row") << "before insert on VEREIN when new.idobject = 500"
                              << VereinsdatenNichtGespeichert +
                                     "ZelvorMain::SaveVereinAllg gesperrt]";
    // the first club was read whole: it goes back to its old row as well
    QTest::newRow("a row of the second record")
        << "before insert on FUNKTION_VERBINDUNG when new.idobject = 6002"
        << VereinsdatenNichtGespeichert + "ZelvorMain::SaveFunktionVerbindung gesperrt]";
    QTest::newRow("the clean-up") << "before delete on BANKVERBINDUNG when old.KontoNr = '500'"
                                  << VereinsdatenNichtGespeichert +
                                         "[ZelvorMain::ClearVerein gesperrt]";
    // the clubs are stored under new row ids; their members, departments and census are not
    QTest::newRow("the moves of the clubs' rows")
        << "before update of Verein_ID on BESTAND"
        << VereinsdatenNichtGespeichert + "[ZelvorMain::UpdateOldReferences() gesperrt]";
    QTest::newRow("the user's clubs")
        << "before insert on PERSPECTIVES"
        << VereinsdatenNichtGespeichert + "[ZelvorMain::SaveUser gesperrt]";
}

void tst_ClubRecordTransaction::failedPieceKeepsTheDatabase() {
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows first = clubRows(500);
    const Rows second = clubRows(600);
    QCOMPARE(first.size(), 12);
    QVERIFY(first.contains(QStringList{"BESTAND", "1"}));

    Sql sql;
    QVERIFY(sql.Execute("create trigger fail " + trigger +
                        " begin select raise(abort, 'gesperrt'); end"));
    const Rows before = everything();
    RecordingPrompt prompt;
    QVERIFY(!read(document()));
    QCOMPARE(prompt.texts(), QStringList{message});
    // Nothing of the document stays: every club keeps its row id with all its rows.
    QCOMPARE(everything(), before);
    QCOMPARE(clubRows(500), first);
    QCOMPARE(clubRows(600), second);
}

void tst_ClubRecordTransaction::failedLookUpKeepsTheClub_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("tag");
    // would store the club a second time beside its old row
    QTest::newRow("the club's old row")
        << "VEREIN"
        << "idobject" << VereinsdatenNichtGespeichert + "[ZelvorMain::ClearVerein ";
    // would leave the club's associations under its old row id
    QTest::newRow("the clean-up's table probe")
        << "sqlite_master"
        << "tbl_name" << VereinsdatenNichtGespeichert + "[ZelvorMain::ClearVerein ";
    // would store the official a second time
    QTest::newRow("an official stored before")
        << "PERSON"
        << "idobject" << VereinsdatenNichtGespeichert + "[ZelvorMain::ProcPerson ";
    // would link the club to no association
    QTest::newRow("an association of the club")
        << "FACHVERBAND"
        << "idobject" << VereinsdatenNichtGespeichert + "ZelvorMain::SaveVereinFachverband ";
    // would leave the board under § 26 BGB empty
    QTest::newRow("a function kind of the board")
        << "FUNKTION"
        << "idobject" << VereinsdatenNichtGespeichert + "[ZelvorMain::ProcV26BGB ";
}

// A look-up of a club record that fails is not taken for "none": the document is rolled back
// with one message, and the clubs keep the rows they had.
void tst_ClubRecordTransaction::failedLookUpKeepsTheClub() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, tag);
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows before = everything();
    const Rows first = clubRows(500);
    const Rows second = clubRows(600);
    RecordingPrompt prompt;
    {
        ReadDenied denied(table, column);
        QVERIFY(!read(document()));
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(prompt.texts().size(), 1);
    QVERIFY2(prompt.texts()[0].startsWith(tag), qPrintable(prompt.texts()[0]));
    QCOMPARE(everything(), before);
    QCOMPARE(clubRows(500), first);
    QCOMPARE(clubRows(600), second);
    QCOMPARE(QueryRows("select count(*) from VEREIN"), Rows{{"2"}});
    QCOMPARE(QueryRows("select count(*) from PERSON"), Rows{{"4"}});
    // no association left under a club row that is gone
    QCOMPARE(QueryRows("select count(*) from VereinFachverbandZuordnung where Verein_ID not in "
                       "(select ID from VEREIN)"),
             Rows{{"0"}});
}

// Another program holds a write lock: the reading gives up at the first write with one message,
// after the busy wait, and changes nothing.
void tst_ClubRecordTransaction::lockedDatabase() {
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows before = everything();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "anderes Programm");
        other.setDatabaseName(QSqlDatabase::database().databaseName());
        QVERIFY(other.open());
        Sql lock(other);
        QVERIFY(lock.Execute("begin immediate"));

        RecordingPrompt prompt;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!read(document()));
        QVERIFY2(clock.elapsed() < 4500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(prompt.texts().size(), 1);
        QVERIFY2(prompt.texts()[0].endsWith("database is locked]"), qPrintable(prompt.texts()[0]));

        DialogFeedback feedback;
        std::optional<QString> census =
            CensusDocument::ParseBeDat("<kvqdat><kvqperspectives><p idobject=\"500\"><sportarten/>"
                                       "</p></kvqperspectives></kvqdat>",
                                       2026, feedback);
        QVERIFY(census);
        QCOMPARE(*census, QString("Die Datenbank Zelvor.db3 wird gerade von einem anderen "
                                  "Programm benutzt: Die Änderung konnte nicht gespeichert "
                                  "werden. Bitte versuchen Sie es noch einmal, wenn das andere "
                                  "Programm beendet ist.\n"
                                  "Die Bestandserhebungsdaten konnten nicht gespeichert werden: "
                                  "database is locked\nDie gespeicherten Bestandsdaten bleiben "
                                  "unverändert."));
        lock.Execute("rollback");
        other.close();
    }
    QSqlDatabase::removeDatabase("anderes Programm");
    QCOMPARE(everything(), before);
}

// The database cannot grow (a full disk) when the second club is read: the engine takes back
// the whole document, the reading stops with one message and every club keeps what it had.
void tst_ClubRecordTransaction::fullDisk() {
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows before = everything();
    QVERIFY(Sql().Execute("pragma max_page_count = " + QueryRows("pragma page_count")[0][0]));
    QByteArray doc = document();
    doc.replace("<NachName>Amt 600</NachName>",
                "<NachName>" + QByteArray(20000, 'x') + "</NachName>");
    RecordingPrompt prompt;
    QVERIFY(!read(doc));
    QCOMPARE(prompt.texts(),
             QStringList{"Der Datenträger ist voll: Die Änderung konnte nicht gespeichert "
                         "werden.\nZelvorMain::SavePerson database or disk is full]"});
    QCOMPARE(everything(), before);
}

void tst_ClubRecordTransaction::censusDocumentWholeOrNothing() {
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows before = everything();
    Sql sql;
    QVERIFY(sql.Execute("create trigger fail before insert on BESTAND when new.jahrgang = 1991 "
                        "begin select raise(abort, 'Platte voll'); end"));
    const QByteArray census =
        "<kvqdat><kvqperspectives><p idobject=\"500\"><sportarten><s><idobject>16</idobject>"
        "<bestandliste><b><jahrgang>1990</jahrgang><aktiv_mann>3</aktiv_mann></b><b><jahrgang>"
        "1991</jahrgang></b></bestandliste></s></sportarten></p></kvqperspectives></kvqdat>";
    DialogFeedback feedback;
    const std::optional<QString> error = CensusDocument::ParseBeDat(census, 2026, feedback);
    QCOMPARE(error.value_or(QString()),
             QString("Die Bestandserhebungsdaten konnten nicht gespeichert werden: Platte voll\n"
                     "Die gespeicherten Bestandsdaten bleiben unverändert."));
    QVERIFY(sql.Execute("drop trigger fail"));
    QCOMPARE(everything(), before);
    // Without the fault the same document replaces the club's census.
    QVERIFY(!CensusDocument::ParseBeDat(census, 2026, feedback));
    QCOMPARE(QueryRows("select jahrgang, aktiv_mann from BESTAND where Verein_ID = (select ID from "
                       "VEREIN where idobject = 500) order by jahrgang"),
             (Rows{{"1990", "3"}, {"1991", "0"}}));
}

void tst_ClubRecordTransaction::userAndKindsWholeOrNothing_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("tables"); // what the piece writes
    // the user with only one of his two clubs
    QTest::newRow("the user's second club")
        << "before insert on PERSPECTIVES when new.idobject = 600"
        << VereinsdatenNichtGespeichert + "[ZelvorMain::SaveUser gesperrt]"
        << QStringList{"USERS", "PERSPECTIVES"};
    // the kinds without the one that failed
    QTest::newRow("the second function kind")
        << "before insert on FUNKTION when new.Art = 2"
        << VereinsdatenNichtGespeichert + "[ZelvorMain::InsertFunktionsArt gesperrt]"
        << QStringList{"FUNKTION"};
}

// The user with his clubs and the list of function kinds are each one piece of the login
// document: a failure part-way leaves what was stored before, with one message; nothing of the
// piece is half written.
void tst_ClubRecordTransaction::userAndKindsWholeOrNothing() {
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    QFETCH(QStringList, tables);
    StartedClubDatabase db;
    QVERIFY(!read(document()));
    // the kinds are read again only into an empty list
    Sql sql;
    if (trigger.contains("FUNKTION"))
        QVERIFY(sql.Execute("delete from FUNKTION"));
    QVERIFY(sql.Execute("create trigger fail " + trigger +
                        " begin select raise(abort, 'gesperrt'); end"));
    const auto stored = [&] {
        Rows all;
        for (const QString& t : tables)
            all += QueryRows("select '" + t + "', * from " + t + " order by ID");
        return all;
    };
    const Rows before = stored();
    QByteArray twoKinds = document();
    twoKinds.replace("<userMD5></userMD5>", "<userMD5>0123456789abcdef0123456789abcdef</userMD5>");
    twoKinds.replace("</FKT_ARTEN>", "<k><art>2</art><Bezeichnung>Kasse</Bezeichnung>"
                                     "<idobject>7002</idobject></k></FKT_ARTEN>");
    RecordingPrompt prompt;
    QVERIFY(!read(twoKinds));
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(stored(), before);
    QVERIFY(!before.isEmpty() || tables == QStringList{"FUNKTION"});
}

void tst_ClubRecordTransaction::associationListWholeOrNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // how the one box begins
    // the row was left out with no word, and the list was never read again
    QTest::newRow("a row refused")
        << "create trigger fail before insert on FACHVERBAND when new.idobject = 16 begin "
           "select raise(abort, 'gesperrt'); end"
        << VereinsdatenNichtGespeichert + "[ZelvorMain::InsertSportArt gesperrt]";
    // the engine rolled back the document; the later pieces were stored each on its own
    QTest::newRow("a full disk") << "pragma max_page_count = "
                                 << "Der Datenträger ist voll: Die Änderung konnte nicht "
                                    "gespeichert werden.\n[ZelvorMain::InsertSportArt database "
                                    "or disk is full]";
}

// The association list of a first login is one piece of the document: a row that cannot be
// stored rolls back the whole document with one box, and the next login reads the whole list,
// so the clubs' associations find theirs.
void tst_ClubRecordTransaction::associationListWholeOrNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    StartedClubDatabase db;
    QCOMPARE(QueryRows("select count(*) from FACHVERBAND"), Rows{{"0"}});
    Sql sql;
    if (fault.startsWith("pragma"))
        fault += QueryRows("pragma page_count")[0][0];
    QVERIFY(sql.Execute(fault));
    const Rows before = everything();
    QByteArray doc = document();
    doc.replace("<Name>Fussball</Name>", "<Name>" + QByteArray(20000, 'F') + "</Name>");
    {
        RecordingPrompt prompt;
        QVERIFY(!read(doc));
        QCOMPARE(prompt.texts().size(), 1);
        QVERIFY2(prompt.texts()[0].startsWith(message), qPrintable(prompt.texts()[0]));
    }
    QCOMPARE(everything(), before);

    QVERIFY(sql.Execute("drop trigger if exists fail"));
    QVERIFY(sql.Execute("pragma max_page_count = 1073741823"));
    RecordingPrompt prompt;
    QVERIFY(!read(document()));
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(QueryRows("select idobject, NAME from FACHVERBAND order by idobject"),
             (Rows{{"1", "Gesamtverein"}, {"16", "Fussball"}}));
    QCOMPARE(QueryRows("select count(*) from VereinFachverbandZuordnung where Fachverband_ID = "
                       "(select ID from FACHVERBAND where idobject = 16)"),
             Rows{{"2"}});
}

// Another program reads the database while the document is read: the rows are written, but the
// commit cannot write the file. Said once as the lock it is, and nothing of the document stays.
void tst_ClubRecordTransaction::readerBlocksTheCommit() {
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows before = everything();
    {
        OtherConnection other(QSqlDatabase::database().databaseName());
        QVERIFY(other.ok());
        Sql reading(other.db());
        QVERIFY(reading.Execute("begin"));
        QVERIFY(reading.Execute("select ID from VEREIN"));
        QVERIFY(reading.Fetch());
        RecordingPrompt prompt;
        QVERIFY(!read(document()));
        QCOMPARE(prompt.texts().size(), 1);
        QVERIFY2(prompt.texts()[0].startsWith(
                     "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm benutzt: "
                     "Die Änderung konnte nicht gespeichert werden. Bitte versuchen Sie es noch "
                     "einmal, wenn das andere Programm beendet ist.\n"),
                 qPrintable(prompt.texts()[0]));
        QVERIFY(reading.Execute("rollback"));
    }
    QCOMPARE(everything(), before);
}

// A document is one transaction: its club records and lists need no savepoint of their own, as a
// failure in any of them rolls the whole document back (the cases above). A savepoint per piece
// made the engine copy every page that the piece changed to its sub-journal, which took as long
// as writing the rows. Read again over clubs with rows of their own, the document stores the same
// rows as before, and every club keeps its members, department, census and fee.
void tst_ClubRecordTransaction::documentReadWithoutSavepoints() {
    StartedClubDatabase db;
    twoClubsWithLocalRows();
    const Rows first = clubRows(500);
    const Rows second = clubRows(600);
    QCOMPARE(first.size(), 12);

    QStringList statements;
    const auto traced = [](unsigned, void* into, void* statement, void*) {
        static_cast<QStringList*>(into)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    };
    sqlite3* connection = SqliteHandle(QSqlDatabase::database());
    QVERIFY(connection);
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, traced, &statements);
    RecordingPrompt prompt;
    const std::optional<QString> error = read(document());
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
    QVERIFY(!error);
    QCOMPARE(prompt.texts(), QStringList());

    QVERIFY(statements.size() > 20); // the clean-ups, the rows and the moves ran
    QStringList savepoints;
    for (const QString& s : statements)
        if (s.trimmed().startsWith(QLatin1String("savepoint"), Qt::CaseInsensitive))
            savepoints << s;
    QCOMPARE(savepoints, QStringList());
    QCOMPARE(clubRows(500), first);
    QCOMPARE(clubRows(600), second);
}

QTEST_MAIN(tst_ClubRecordTransaction)
#include "tst_ClubRecordTransaction.moc"
