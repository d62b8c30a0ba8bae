/*
 * Checks two steps of reading a club again through LoginDocument. ClearVereinByIdobject is
 * expected to delete the club row carrying a given idobject and the data hanging on it, and to
 * note the club's old row id in AlteVereinIDs. UpdateOldReferences is expected to repoint the rows
 * still carrying a noted old id at the VEREIN row that now holds the same idobject. Each data row
 * gets a fresh StartedClubDatabase seeded through run, calls one method, then compares the rows
 * left in the tables and the texts a RecordingPrompt caught. Failures are forced with aborting
 * triggers, a dropped table or a ReadDenied guard on one column.
 */
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "support/ClubDataFailure.h"
#include "support/QueryRows.h"
#include "support/ReadDenied.h"
#include "support/StartedClubDatabase.h"
#include "ui/DialogFeedback.h"

#include <QTest>
#include <optional>

// The clean-up of a club before its record is read again, and the move of the rows that still
// carry its old row id.
class tst_ClearVerein : public QObject {
    Q_OBJECT
private slots:
    void clearByIdobject_data();
    void clearByIdobject();
    void updateOldReferences_data();
    void updateOldReferences();

private:
    using Rows = QList<QStringList>;
    static void run(const QStringList& setup);
};

// Runs each setup statement on its own Sql object. The first statement that fails ends the setup,
// and the failure message carries that statement and the database's error.
void tst_ClearVerein::run(const QStringList& setup) {
    for (const QString& s : setup) {
        Sql sql;
        QVERIFY2(sql.Execute(s), qPrintable(s + ": " + sql.GetLastError()));
    }
}

namespace {
// Club 1 (idobject 100) with its master data; club 2 (idobject 200).
const QStringList clubs = {
    "insert into VEREIN(ID, idobject, KURZNAME) values(1, 100, 'Eins'), (2, 200, 'Zwei')",
    "insert into VERBINDUNG(VerbPerson_ID, IstPerson, VerbindungStr) values(1, 0, 'club')",
    "insert into ADRESSE(AdrPerson_ID, IstPerson, STRASSE) values(1, 0, 'club')",
    "insert into BANKVERBINDUNG(Verein_ID, KontoNr) values(1, '1')",
    "insert into FREISTELLUNG(Verein_ID, FinanzAmt) values(1, 'FA')",
    "insert into VereinFachverbandZuordnung(Verein_ID, Fachverband_ID) values(1, 2), (2, 2)"};

// Tags each remaining row with a short table label and its key, so one comparison covers every
// table the clean-up may touch. Links and addresses show as owner/IstPerson, so "1/0" is club 1's
// own row and "1/1" is person 1's. The expected lists follow the union's table order.
const QString remaining =
    "select 'V', ID from VEREIN union all "
    "select 'VERB', VerbPerson_ID || '/' || IstPerson from VERBINDUNG union all "
    "select 'ADR', AdrPerson_ID || '/' || IstPerson from ADRESSE union all "
    "select 'BANK', Verein_ID from BANKVERBINDUNG union all "
    "select 'FREI', Verein_ID from FREISTELLUNG union all "
    "select 'P', ID from PERSON union all "
    "select 'PV', Person_ID || '/' || Verein_ID from PERSON_VEREIN union all "
    "select 'FKT', FunktionsGeber_ID || '/' || FunktionsNehmer_ID "
    "from FUNKTION_VERBINDUNG";
} // namespace

// alteIds is the single expected entry of AlteVereinIDs, written as old id=idobject, or empty for
// none. shown holds the prompt texts expected, in order.
void tst_ClearVerein::clearByIdobject_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("idobject");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("alteIds");

    // Person 10 holds functions at both clubs, 11 only at club 1, 12 is a member of club 1
    // with a function there; person 1 (same row id as club 1) is an official of club 2 only.
    const QStringList officials = {
        "insert into PERSON(ID, MitgliedArt, Verein_ID) values(10, 0, 1), (11, 0, 1), (12, 1, 1),"
        " (1, 0, 2)",
        "insert into PERSON_VEREIN(Person_ID, Verein_ID) values(10, 1), (10, 2), (11, 1), (12, 1),"
        " (1, 2)",
        "insert into VERBINDUNG(VerbPerson_ID, IstPerson) values(10, 1), (11, 1), (1, 1)",
        "insert into ADRESSE(AdrPerson_ID, IstPerson) values(10, 1), (11, 1), (1, 1)",
        "insert into FUNKTION_VERBINDUNG(FunktionsGeber_ID, FunktionsNehmer_ID) "
        "values(1, 10), (2, 10), (1, 11), (1, 12), (2, 1)"};

    // Club 1 goes, along with its link, address, account and exemption, and so does person 11,
    // whose only function was there. Person 10 keeps its club-2 rows. Member 12 keeps its PERSON
    // row but loses its club-1 membership and function. Person 1's rows stay, although its id
    // equals the cleared club's.
    QTest::newRow("club read again")
        << clubs + officials << 100
        << Rows{{"V", "2"},     {"VERB", "10/1"}, {"VERB", "1/1"}, {"ADR", "10/1"},
                {"ADR", "1/1"}, {"P", "1"},       {"P", "10"},     {"P", "12"},
                {"PV", "10/2"}, {"PV", "1/2"},    {"FKT", "2/10"}, {"FKT", "2/1"}}
        << QStringList() << "1=100";
    // idobject 300 matches no VEREIN row, so every seeded row is expected back unchanged.
    QTest::newRow("club read for the first time")
        << clubs + officials << 300
        << Rows{{"V", "1"},       {"V", "2"},      {"VERB", "1/0"}, {"VERB", "10/1"},
                {"VERB", "11/1"}, {"VERB", "1/1"}, {"ADR", "1/0"},  {"ADR", "10/1"},
                {"ADR", "11/1"},  {"ADR", "1/1"},  {"BANK", "1"},   {"FREI", "1"},
                {"P", "1"},       {"P", "10"},     {"P", "11"},     {"P", "12"},
                {"PV", "10/1"},   {"PV", "10/2"},  {"PV", "11/1"},  {"PV", "12/1"},
                {"PV", "1/2"},    {"FKT", "1/10"}, {"FKT", "2/10"}, {"FKT", "1/11"},
                {"FKT", "1/12"},  {"FKT", "2/1"}}
        << QStringList() << ""; // nothing to clear or move: no rows under 0 become the club's
    // A missing association table neither stops the clean-up nor raises a prompt: only club 2 is
    // left, as in the full case.
    QTest::newRow("without the association table")
        << clubs + QStringList{"drop table VereinFachverbandZuordnung"} << 100 << Rows{{"V", "2"}}
        << QStringList() << "1=100";
    // The trigger aborts any delete on BANKVERBINDUNG. The expected rows show club 1's link and
    // address already gone, while its row, account and exemption stay, so the deletes done before
    // the failing one are kept. The prompt carries the trigger's text, and the old id is still
    // noted.
    QTest::newRow("bank account cannot be deleted")
        << clubs + QStringList{"create trigger keep before delete on BANKVERBINDUNG "
                               "begin select raise(abort, 'gesperrt'); end"}
        << 100 << Rows{{"V", "1"}, {"V", "2"}, {"BANK", "1"}, {"FREI", "1"}}
        << QStringList{VereinsdatenNichtGespeichert + "[ZelvorMain::ClearVerein gesperrt]"}
        << "1=100";
}

void tst_ClearVerein::clearByIdobject() {
    QFETCH(QStringList, setup);
    QFETCH(int, idobject);
    QFETCH(Rows, rows);
    QFETCH(QStringList, shown);
    QFETCH(QString, alteIds);
    StartedClubDatabase db;
    RecordingPrompt prompt;
    run(setup);
    DialogFeedback feedback;
    LoginDocument reader(feedback);
    reader.ClearVereinByIdobject(idobject);
    QCOMPARE(QueryRows(remaining), rows);
    QCOMPARE(prompt.texts(), shown);
    QMap<int, int> expected;
    if (!alteIds.isEmpty())
        expected.insert(alteIds.section('=', 0, 0).toInt(), alteIds.section('=', 1).toInt());
    QCOMPARE(reader.AlteVereinIDs, expected);
}

void tst_ClearVerein::updateOldReferences_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("denied"); // "table.column" whose reads fail; empty: none
    // Old id 1 (idobject 100) and old id 2 (idobject 200) with rows in every table that moves.
    QStringList rows;
    for (int old : {1, 2}) {
        const QString o = QString::number(old);
        rows << "insert into PERSON_VEREIN(Person_ID, Verein_ID) values(9, " + o + ")"
             << "insert into PERSON(Verein_ID, MitgliedArt) values(" + o + ", 1)"
             << "insert into Abteilung(Verein_ID) values(" + o + ")"
             << "insert into AbteilVerbandZuordn(Verein_ID) values(" + o + ")"
             << "insert into BESTAND(Verein_ID, ErfassungsJahr) values(" + o + ", 2019)"
             << "insert into SAktivitaetListe(Verein_ID) values(" + o + ")"
             << "insert into Vereinsbeitrag(Verein_ID) values(" + o + ")"
             << "insert into VereinBGB26(Organisation, Funktion) values(" + o + ", 5)";
    }
    // Builds the expected rows in read-back order: for each table, the row of old id 1 (now a)
    // comes before that of old id 2 (now b), then the board rows follow. An empty bgbA drops the
    // first board row. So moved("3","4","3","4") lists PERSON_VEREIN 3, PERSON_VEREIN 4, PERSON 3,
    // and so on down to VereinBGB26 4.
    const auto moved = [](const QString& a, const QString& b, const QString& bgbA,
                          const QString& bgbB) {
        Rows r;
        for (const char* t : {"PERSON_VEREIN", "PERSON", "Abteilung", "AbteilVerbandZuordn",
                              "BESTAND", "SAktivitaetListe", "Vereinsbeitrag"})
            r << QStringList{t, a} << QStringList{t, b};
        if (!bgbA.isEmpty())
            r << QStringList{"VereinBGB26", bgbA};
        r << QStringList{"VereinBGB26", bgbB};
        return r;
    };
    // VEREIN rows 3 and 4 carry idobjects 100 and 200, so old ids 1 and 2 are expected to become 3
    // and 4 in every table.
    QTest::newRow("both clubs have new rows")
        << rows + QStringList{"insert into VEREIN(ID, idobject) values(3, 100), (4, 200)"}
        << moved("3", "4", "3", "4") << QStringList() << "";
    // Only idobject 200 has a row, so old id 2 becomes 4, while old id 1 keeps its rows, board
    // included, and no prompt is shown.
    QTest::newRow("a club whose row was not written keeps its rows")
        << rows + QStringList{"insert into VEREIN(ID, idobject) values(4, 200)"}
        << moved("1", "4", "1", "4") << QStringList() << "";
    // Club 3 already has a board row, inserted after the old ones and so read back last. Old id
    // 1's board is expected gone rather than moved, while old id 2's board moves to 4.
    QTest::newRow("a new board stays, the old one is removed")
        << rows + QStringList{"insert into VEREIN(ID, idobject) values(3, 100), (4, 200)",
                              "insert into VereinBGB26(Organisation, Funktion) values(3, 1)"}
        << moved("3", "4", "", "4") + Rows{{"VereinBGB26", "3"}} << QStringList() << "";
    // The moves are one piece: a failure leaves every club's rows where they were.
    const QStringList bothNew =
        rows + QStringList{"insert into VEREIN(ID, idobject) values(3, 100), (4, 200)"};
    // The trigger aborts any update of BESTAND. All rows, not only BESTAND's, are expected back
    // under ids 1 and 2, and the prompt carries the trigger's text.
    QTest::newRow("a failing move: nothing moves")
        << bothNew + QStringList{"create trigger keep before update on BESTAND "
                                 "begin select raise(abort, 'gesperrt'); end"}
        << moved("1", "2", "1", "2")
        << QStringList{VereinsdatenNichtGespeichert +
                       "[ZelvorMain::UpdateOldReferences() gesperrt]"}
        << "";
    // A look-up that cannot be read is not "no new row": nothing moves, and it is said.
    QTest::newRow("the clubs' new rows unreadable")
        << bothNew << moved("1", "2", "1", "2")
        << QStringList{VereinsdatenNichtGespeichert +
                       "[ZelvorMain::UpdateOldReferences() access to VEREIN.idobject is "
                       "prohibited]"}
        << "VEREIN.idobject";
    // after the first club's rows had moved
    QTest::newRow("the board unreadable")
        << bothNew << moved("1", "2", "1", "2")
        << QStringList{VereinsdatenNichtGespeichert +
                       "[ZelvorMain::UpdateOldReferences() access to VereinBGB26.Organisation "
                       "is prohibited]"}
        << "VereinBGB26.Organisation";
}

void tst_ClearVerein::updateOldReferences() {
    QFETCH(QStringList, setup);
    QFETCH(Rows, rows);
    QFETCH(QStringList, shown);
    QFETCH(QString, denied);
    StartedClubDatabase db;
    RecordingPrompt prompt;
    run(setup);
    DialogFeedback feedback;
    LoginDocument reader(feedback);
    // Seeds the map that ClearVereinByIdobject fills (old id to idobject), so each case exercises
    // UpdateOldReferences on its own.
    reader.AlteVereinIDs = {{1, 100}, {2, 200}};
    {
        // The guard lives only inside this block, so the read-back queries below are not refused.
        // refused() > 0 confirms the denied column was actually read during the call.
        std::optional<ReadDenied> refused;
        if (!denied.isEmpty())
            refused.emplace(denied.section('.', 0, 0), denied.section('.', 1));
        reader.UpdateOldReferences();
        if (refused)
            QVERIFY(refused->refused() > 0);
    }
    Rows got;
    // Reads each moved table back ordered by ID and tagged with its name, in the same table order
    // the moved lambda uses. Both %1 take the table name.
    for (const char* t : {"PERSON_VEREIN", "PERSON", "Abteilung", "AbteilVerbandZuordn", "BESTAND",
                          "SAktivitaetListe", "Vereinsbeitrag"})
        got += QueryRows(QStringLiteral("select '%1', Verein_ID from %1 order by ID").arg(t));
    got += QueryRows("select 'VereinBGB26', Organisation from VereinBGB26 order by ID");
    QCOMPARE(got, rows);
    QCOMPARE(prompt.texts(), shown);
}

QTEST_MAIN(tst_ClearVerein)
#include "tst_ClearVerein.moc"
