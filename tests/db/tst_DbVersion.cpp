/*
 * Tests the start-up step that brings an older Zelvor.db3 up to date through the Hauptversion and
 * Unterversion rows in CFG_VALS, and ScanInt, which reads such numbers. Helpers build an old-style
 * database, set the version rows, run one start of ClubDatabase while recording message boxes, and
 * read results back as rows of strings. An old database reaches 3.9 on the first start and 4.0 on
 * the second, and a third start writes nothing. Tests compare upgraded schema, reference rows and
 * indexes with a new database, and check odd version texts, unreadable files, blocked inserts and
 * the fee id counter.
 */
#include "core/AppPaths.h"
#include "core/ScanInt.h"
#include "db/InitDatabase.h"
#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/DialogFeedback.h"

#include <QFile>
#include <QTest>

// Bringing a database of an older version up to date at start-up.
class TestDbVersion : public QObject {
    Q_OBJECT
private slots:
    void versionNumber_data();
    void versionNumber();
    void oldDatabaseReachesCurrentVersionInTwoStarts();
    void upgradedReferenceRowsEqualNewDatabase();
    void upgradedTablesAndIndexesEqualNewDatabase();
    void versionsWithoutStep_data();
    void versionsWithoutStep();
    void versionsWithStep_data();
    void versionsWithStep();
    void unreadableVersionLeavesDatabaseAlone_data();
    void unreadableVersionLeavesDatabaseAlone();
    void version39KeepsClubAssociationsAndNamedBankColumns();
    void failingInsertEndsStepAndRunsAgain();
    void failingStepToVersion4RunsAgain();
    void feeIdCounterSurvivesUpgrade_data();
    void feeIdCounterSurvivesUpgrade();
};

namespace {
// Every helper and start here works on this one file in the program folder.
QString dbFile() {
    return AppPaths::programFile("Zelvor.db3");
}

// A missing file gives an empty array, so a before-and-after comparison also catches a file that
// appears or vanishes.
QByteArray versionFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One start of the program's database part; returns the message boxes shown.
QStringList start(int* gesamtVerbandId = nullptr) {
    // The recorder lives for one start only, so the returned list holds just that start's boxes;
    // progress texts go to the empty callback.
    RecordingPrompt prompt;
    DialogFeedback feedback;
    const ClubDatabase::Start s = ClubDatabase::Open([](const QString&) {}, feedback);
    if (!s.open)
        return {"<no database>"};
    // An absent gesamtVerbandId is reported as -1; when the database does not open, "<no
    // database>" is returned and Close is not called.
    if (gesamtVerbandId)
        *gesamtVerbandId = s.gesamtVerbandId.value_or(-1);
    ClubDatabase::Close();
    return prompt.texts();
}

// A failed query becomes the single row "<failed>", which cannot equal an empty list or a list of
// real rows.
QList<QStringList> rows(const QString& query) {
    bool ok = false;
    const QList<QStringList> out = QueryRows(query, &ok);
    return ok ? out : QList<QStringList>{{"<failed>"}};
}

QString value(const QString& query) {
    const auto r = rows(query);
    return r.isEmpty() ? QString("<none>") : r.first().first();
}

// Statements run in order; at the first failure QVERIFY2 records it with the error and returns
// from this helper, skipping the later statements while the calling test goes on.
void exec(const QStringList& statements) {
    Sql sql;
    for (const QString& s : statements)
        QVERIFY2(sql.Execute(s), qPrintable(s + ": " + sql.GetLastError()));
}

// A database of an older version: no version rows, no DOSB and fee-kind tables, a bank table
// without BIC and IBAN, optionally an older fee table holding fees.
void makeOldDatabase(bool withFees) {
    // The old fee table lacks idobject and IBezeichnung, and its two fees carry ids 4 and 9.
    ScratchDatabase db(dbFile());
    exec({"create table CFG_VALS (ID integer primary key, Conf_Name text, Conf_Val text)",
          "insert into CFG_VALS (Conf_Name, Conf_Val) values ('ErfassungsJahr', '2009'), "
          "('KVQ_Name', 'Alt')",
          "create table VEREIN (ID integer primary key, OP_ID integer, NAME text)",
          "insert into VEREIN values (1, 4711, 'TSV Alt')",
          "create table FACHVERBAND (ID integer primary key, NAME text, sparten_nr integer, "
          "LANG_NAME text, idobject integer)",
          "insert into FACHVERBAND (ID, NAME, sparten_nr) values (5, 'Gesamtverein', 0)",
          "create table BANKVERBINDUNG (ID integer primary key, Verein_ID integer, KontoNr text, "
          "BLZ integer, BankName text, KontoInhaber text, idobject integer)",
          "insert into BANKVERBINDUNG values (1, 1, '12345', 50010060, 'Sparkasse', 'TSV', 77)",
          "create table DosbSportarten (NAME text)",
          "insert into DosbSportarten values ('veraltet')"});
    if (withFees)
        exec({"create table Vereinsbeitrag (ID integer primary key, Verein_ID integer, "
              "BeitragsArt integer, BeitragsTyp integer, ErfassungsJahr integer, Betrag real)",
              "insert into Vereinsbeitrag values (4, 1, 1, 3, 2009, 12.5), "
              "(9, 1, 2, 1, 2009, 60.0)"});
}

void setVersion(const QVariant& haupt, const QVariant& unter) {
    // Existing version rows are removed first, so exactly one row of each remains; the values go
    // in through the placeholders, so blanks and letters are stored as written.
    ScratchDatabase db(dbFile());
    Sql sql;
    sql.Execute("delete from CFG_VALS where Conf_Name in ('Hauptversion', 'Unterversion')");
    sql.Execute("insert into CFG_VALS (Conf_Name, Conf_Val) values ('Hauptversion', ?), "
                "('Unterversion', ?)",
                {haupt, unter});
}

QList<QStringList> versionRows() {
    // Ordered by ID, which follows insertion here, so the major version comes first as the
    // expected lists assume.
    return rows("select Conf_Name, Conf_Val from CFG_VALS where Conf_Name in ('Hauptversion', "
                "'Unterversion') order by ID");
}

// Tables whose every row must match a new database after an upgrade.
const QStringList referenceTables = {"VereinsbeitragTyp", "VereinsbeitragZahlArt", "DosbSportarten",
                                     "KvqDosbZuordnung", "DosbFACHVERBAND"};

// Every row of a table in rowid order, each value with its storage class.
QList<QStringList> typedRows(const QString& table) {
    // For columns ID and NAME the query is "select ID, typeof(ID), NAME, typeof(NAME) from T order
    // by rowid", so an integer 1 and a text '1', both read as "1", no longer compare equal.
    QStringList cols;
    for (const auto& r : rows("select name from pragma_table_info('" + table + "')"))
        cols << r.first() << "typeof(" + r.first() + ")";
    return rows("select " + cols.join(", ") + " from " + table + " order by rowid");
}
} // namespace

void TestDbVersion::versionNumber_data() {
    QTest::addColumn<QString>("text");
    // -1 marks a text that must give no number, so -1 itself is never tested as a result.
    QTest::addColumn<int>("number"); // -1: no number
    QTest::newRow("plain") << "4" << 4;
    QTest::newRow("leading blanks") << " 3" << 3;
    QTest::newRow("leading control characters") << "\t\n9" << 9;
    QTest::newRow("trailing characters") << "9 " << 9;
    QTest::newRow("digits then letters") << "4x" << 4;
    QTest::newRow("sign") << "+3" << 3;
    QTest::newRow("negative") << "-2" << -2;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("word") << "vier" << -1;
    QTest::newRow("sign only") << "-" << -1;
    QTest::newRow("blank between sign and digits") << "- 3" << -1;
    // Eleven digits exceed the range of int, so no number is expected rather than a wrapped one.
    QTest::newRow("too large") << "99999999999" << -1;
}

void TestDbVersion::versionNumber() {
    QFETCH(QString, text);
    QFETCH(int, number);
    // value_or(-999) turns a missing result into a value that fails the comparison.
    const std::optional<int> v = ScanInt(text);
    if (number == -1)
        QVERIFY(!v.has_value());
    else
        QCOMPARE(v.value_or(-999), number);
}

void TestDbVersion::oldDatabaseReachesCurrentVersionInTwoStarts() {
    ScratchProgramDir dir;
    makeOldDatabase(true);
    // The bank table's definition is taken before any start, to show later that the first step
    // leaves it unchanged.
    const QString bankSql = [] {
        ScratchDatabase db(dbFile());
        return value("select sql from sqlite_master where name = 'BANKVERBINDUNG'");
    }();

    // First start: to 3.9.
    int gesamt = 0;
    // 5 is the ID of the only FACHVERBAND row that makeOldDatabase creates.
    QCOMPARE(start(&gesamt), QStringList());
    QCOMPARE(gesamt, 5);
    {
        ScratchDatabase db(dbFile());
        // After one start the version rows read 3.9, not 4.0.
        QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "3"}, {"Unterversion", "9"}}));
        QCOMPARE(rows("select name, sql from sqlite_master where type = 'table' and name in "
                      "('KvqDosbZuordnung', 'DosbFACHVERBAND', 'DosbSportarten', 'Vereinsbeitrag', "
                      "'VereinsbeitragTyp', 'VereinsbeitragZahlArt', 'VereinFachverbandZuordnung') "
                      "order by name"),
                 QList<QStringList>(
                     {{"DosbFACHVERBAND", "CREATE TABLE DosbFACHVERBAND(NAME text,sparten_nr "
                                          "integer,Morvaleg integer,idobject integer)"},
                      {"DosbSportarten", "CREATE TABLE DosbSportarten(NAME text,sparten_nr "
                                         "integer,Morvaleg integer,idobject integer)"},
                      {"KvqDosbZuordnung", "CREATE TABLE KvqDosbZuordnung(idobject "
                                           "integer,DOSB_Id integer,KVQ_Id integer)"},
                      {"VereinFachverbandZuordnung",
                       "CREATE TABLE VereinFachverbandZuordnung(ID integer primary "
                       "key,Verein_ID integer,Fachverband_ID integer)"},
                      {"Vereinsbeitrag",
                       "CREATE TABLE Vereinsbeitrag(ID INTEGER NOT NULL PRIMARY KEY "
                       "AUTOINCREMENT,idobject integer,Verein_ID integer,BeitragsArt "
                       "integer,BeitragsTyp integer,ErfassungsJahr integer,IBezeichnung "
                       "text,Betrag float)"},
                      {"VereinsbeitragTyp", "CREATE TABLE VereinsbeitragTyp(ID integer primary "
                                            "key,idobject integer,BEZEICHNUNG text,Art integer)"},
                      {"VereinsbeitragZahlArt",
                       "CREATE TABLE VereinsbeitragZahlArt(ID integer primary key,idobject "
                       "integer,BEZEICHNUNG text,Art integer)"}}));
        QCOMPARE(
            rows("select name, tbl_name from sqlite_master where type = 'index' order by "
                 "name"),
            QList<QStringList>({{"IDX_DosbFACHVERBAND_idobject", "DosbFACHVERBAND"},
                                {"IDX_DosbFACHVERBAND_sparten_nr", "DosbFACHVERBAND"},
                                {"IDX_DosbSportarten_idobject", "DosbSportarten"},
                                {"IDX_DosbSportarten_sparten_nr", "DosbSportarten"},
                                {"IDX_KvqDosbZuordnung_DOSB_Id", "KvqDosbZuordnung"},
                                {"IDX_KvqDosbZuordnung_KVQ_Id", "KvqDosbZuordnung"},
                                {"IDX_KvqDosbZuordnung_idobject", "KvqDosbZuordnung"},
                                {"IDX_VereinsbeitragTyp_idobject", "VereinsbeitragTyp"},
                                {"IDX_VereinsbeitragZahlArt_idobject", "VereinsbeitragZahlArt"},
                                {"IDX_Vereinsbeitrag_idobject", "Vereinsbeitrag"}}));
        QCOMPARE(rows("select (select count(*) from VereinsbeitragTyp), (select count(*) from "
                      "VereinsbeitragZahlArt), (select count(*) from DosbSportarten), (select "
                      "count(*) from KvqDosbZuordnung), (select count(*) from DosbFACHVERBAND)"),
                 QList<QStringList>({{"4", "2", "558", "59", "103"}}));
        // The fees survive the new fee table, ids included.
        QCOMPARE(rows("select ID, idobject, Verein_ID, BeitragsArt, BeitragsTyp, ErfassungsJahr, "
                      "IBezeichnung, Betrag from Vereinsbeitrag order by ID"),
                 QList<QStringList>({{"4", "<null>", "1", "1", "3", "2009", "<null>", "12.5"},
                                     {"9", "<null>", "1", "2", "1", "2009", "<null>", "60"}}));
        // No temporary table is left behind by the step.
        QCOMPARE(value("select count(*) from sqlite_temp_master"), QString("0"));
        // The bank table keeps its old definition, and the settings from makeOldDatabase keep
        // their values, joined here as '2009' and 'Alt'.
        QCOMPARE(value("select sql from sqlite_master where name = 'BANKVERBINDUNG'"), bankSql);
        QCOMPARE(value("select ErfassungsJahr || KVQ_Name from (select (select Conf_Val from "
                       "CFG_VALS where Conf_Name = 'ErfassungsJahr') as ErfassungsJahr, (select "
                       "Conf_Val from CFG_VALS where Conf_Name = 'KVQ_Name') as KVQ_Name)"),
                 QString("2009Alt"));
    }

    // Second start: to 4.0.
    QCOMPARE(start(), QStringList());
    {
        ScratchDatabase db(dbFile());
        QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "4"}, {"Unterversion", "0"}}));
        // The old bank table has seven columns, cid 0 to 6, so cid 7 and up are exactly the two
        // columns the second step adds; the existing row gets NULL in both.
        QCOMPARE(rows("select name, type from pragma_table_info('BANKVERBINDUNG') where cid >= 7"),
                 QList<QStringList>({{"BIC", "char(11)"}, {"IBAN", "char(22)"}}));
        QCOMPARE(rows("select ID, KontoNr, BIC, IBAN from BANKVERBINDUNG"),
                 QList<QStringList>({{"1", "12345", "<null>", "<null>"}}));
        QCOMPARE(value("select count(*) from Vereinsbeitrag"), QString("2"));
        // A new fee never takes the id of an earlier one.
        Sql().Insert("Vereinsbeitrag", {{"Verein_ID", 1}, {"Betrag", 5.0}});
        // The existing ids are 4 and 9, so the next is 10.
        QCOMPARE(value("select max(ID) from Vereinsbeitrag"), QString("10"));
        // The settings of a new database that the old one lacked.
        QCOMPARE(value("select group_concat(Conf_Val) from CFG_VALS where Conf_Name = "
                       "'KVQ_Aenderungen_EMail'"),
                 QString("vereinsdaten@kvq.de"));
    }

    // Third start: nothing to do, nothing written.
    const QByteArray before = versionFileBytes(dbFile());
    QCOMPARE(start(), QStringList());
    QCOMPARE(versionFileBytes(dbFile()), before);
}

void TestDbVersion::upgradedReferenceRowsEqualNewDatabase() {
    // The new database's rows are taken in a separate scratch folder that ends with its block
    // before the old database is made.
    QMap<QString, QList<QStringList>> created;
    {
        ScratchProgramDir dir;
        QCOMPARE(start(), QStringList());
        ScratchDatabase db(dbFile());
        for (const QString& t : referenceTables)
            created[t] = typedRows(t);
    }
    ScratchProgramDir dir;
    makeOldDatabase(false);
    QCOMPARE(start(), QStringList());
    // Two starts: the first to 3.9, the second to 4.0.
    QCOMPARE(start(), QStringList());
    ScratchDatabase db(dbFile());
    QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "4"}, {"Unterversion", "0"}}));
    // makeOldDatabase(false) makes no fees, so the new fee table stays empty.
    QCOMPARE(value("select count(*) from Vereinsbeitrag"), QString("0"));
    for (const QString& t : referenceTables) {
        // An empty capture would let the comparison pass trivially, so every reference table must
        // have rows.
        QVERIFY2(!created[t].isEmpty(), qPrintable(t));
        QCOMPARE(typedRows(t), created[t]);
    }
}

namespace {
// The tables of a database with their columns in order, and its indexes by table and columns
// (the upgrade gives its indexes names and its columns types of its own).
QList<QStringList> tablesAndIndexes() {
    QList<QStringList> out;
    for (const QStringList& t : rows("select name from sqlite_master where type = 'table' and "
                                     "name not like 'sqlite%' order by name")) {
        QStringList columns;
        for (const QStringList& c : rows("select name from pragma_table_info('" + t[0] + "')"))
            columns << c[0];
        out << QStringList{"table", t[0], columns.join(", ")};
        QList<QStringList> indexes;
        for (const QStringList& i :
             rows("select name from pragma_index_list('" + t[0] + "') where origin = 'c'")) {
            QStringList indexed;
            for (const QStringList& c :
                 rows("select name from pragma_index_info('" + i[0] + "') order by seqno"))
                indexed << c[0];
            // An index is described by table and columns only, e.g. {"index", "DosbSportarten",
            // "sparten_nr"}, so indexes with different names on the same columns compare equal.
            indexes << QStringList{"index", t[0], indexed.join(", ")};
        }
        std::sort(indexes.begin(), indexes.end());
        out += indexes;
    }
    return out;
}
} // namespace

// A database of the version before the upgrade (the tables of a new one without those that the
// upgrade creates or widens) ends with the tables, columns and indexes of a new database.
void TestDbVersion::upgradedTablesAndIndexesEqualNewDatabase() {
    QList<QStringList> created;
    {
        ScratchProgramDir dir;
        QCOMPARE(start(), QStringList());
        ScratchDatabase db(dbFile());
        created = tablesAndIndexes();
    }
    // Both entries must be in the capture: one index on a table the upgrade leaves alone and one
    // on a table it creates.
    QVERIFY(created.contains(QStringList{"index", "VERBINDUNG", "VerbPerson_ID"}));
    QVERIFY(created.contains(QStringList{"index", "DosbSportarten", "sparten_nr"}));

    ScratchProgramDir dir;
    QCOMPARE(start(), QStringList());
    {
        ScratchDatabase db(dbFile());
        // Reverts the new database to the version before the upgrade: the tables the upgrade
        // creates, the two bank columns it adds and both version rows are removed.
        exec({"drop table KvqDosbZuordnung", "drop table DosbFACHVERBAND",
              "drop table DosbSportarten", "drop table Vereinsbeitrag",
              "drop table VereinsbeitragTyp", "drop table VereinsbeitragZahlArt",
              "drop table VereinFachverbandZuordnung", "alter table BANKVERBINDUNG drop column BIC",
              "alter table BANKVERBINDUNG drop column IBAN",
              "delete from CFG_VALS where Conf_Name in ('Hauptversion', 'Unterversion')"});
        // The stripped database must really differ, so equality at the end shows the upgrade
        // rebuilt it.
        QVERIFY(tablesAndIndexes() != created);
    }
    // Without version rows, two starts are needed: to 3.9, then to 4.0.
    QCOMPARE(start(), QStringList());
    QCOMPARE(start(), QStringList());
    ScratchDatabase db(dbFile());
    QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "4"}, {"Unterversion", "0"}}));
    QCOMPARE(tablesAndIndexes(), created);
}

void TestDbVersion::versionsWithoutStep_data() {
    QTest::addColumn<QVariant>("haupt");
    QTest::addColumn<QVariant>("unter");
    // Versions for which a start must change nothing: the current 4.0, other numbers such as 3.8,
    // 4.1 and 0.5, and a major that is empty, a word or NULL.
    QTest::newRow("4.0") << QVariant("4") << QVariant("0");
    QTest::newRow("3.8") << QVariant("3") << QVariant("8");
    QTest::newRow("4.1") << QVariant("4") << QVariant("1");
    QTest::newRow("empty major") << QVariant("") << QVariant("0");
    QTest::newRow("word as major") << QVariant("drei") << QVariant("9");
    QTest::newRow("NULL major") << QVariant() << QVariant("0");
    QTest::newRow("0.5") << QVariant("0") << QVariant("5");
}

void TestDbVersion::versionsWithoutStep() {
    QFETCH(QVariant, haupt);
    QFETCH(QVariant, unter);
    ScratchProgramDir dir;
    makeOldDatabase(true);
    setVersion(haupt, unter);
    // Comparing file bytes shows the start wrote nothing, not even version rows.
    const QByteArray before = versionFileBytes(dbFile());
    QCOMPARE(start(), QStringList());
    QCOMPARE(versionFileBytes(dbFile()), before);
}

void TestDbVersion::versionsWithStep_data() {
    QTest::addColumn<QVariant>("haupt");
    QTest::addColumn<QVariant>("unter");
    QTest::addColumn<QString>("reached");
    // ScanInt ignores blanks around the digits and characters after them, so both rows read 3.9
    // and one start reaches 4.0.
    QTest::newRow("blanks around 3.9") << QVariant(" 3") << QVariant("9 ") << "4.0";
    QTest::newRow("characters after the digits") << QVariant("3x") << QVariant("9.1") << "4.0";
    // Version rows that read as 0 are set, not doubled: the next start goes on to 4.0.
    QTest::newRow("rows reading 0.0") << QVariant("0") << QVariant(" 0") << "3.9";
}

void TestDbVersion::versionsWithStep() {
    QFETCH(QVariant, haupt);
    QFETCH(QVariant, unter);
    QFETCH(QString, reached);
    ScratchProgramDir dir;
    makeOldDatabase(false);
    setVersion(haupt, unter);
    QCOMPARE(start(), QStringList());
    ScratchDatabase db(dbFile());
    // "4.0" splits into "4" and "0"; versionRows must then hold exactly these two rows, so no
    // extra version row was added.
    const QStringList hu = reached.split('.');
    QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", hu[0]}, {"Unterversion", hu[1]}}));
}

void TestDbVersion::unreadableVersionLeavesDatabaseAlone_data() {
    QTest::addColumn<QString>("situation");
    // Without CFG_VALS the version cannot be read; the start must show nothing and leave the file
    // byte-identical.
    QTest::newRow("no configuration table") << "nocfg";
    QTest::newRow("not a database") << "garbage";
}

void TestDbVersion::unreadableVersionLeavesDatabaseAlone() {
    QFETCH(QString, situation);
    ScratchProgramDir dir;
    if (situation == "nocfg") {
        makeOldDatabase(true);
        ScratchDatabase db(dbFile());
        exec({"drop table CFG_VALS"});
    } else {
        // WriteOnly creates or truncates the file; 4096 bytes of one letter give no SQLite header.
        QFile f(dbFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = versionFileBytes(dbFile());
    // A file that is no database never gets as far as the version check.
    const QStringList expected =
        situation == "garbage" ? QStringList{"<no database>"} : QStringList();
    QCOMPARE(start(), expected);
    QCOMPARE(versionFileBytes(dbFile()), before);
}

void TestDbVersion::version39KeepsClubAssociationsAndNamedBankColumns() {
    ScratchProgramDir dir;
    makeOldDatabase(false);
    setVersion("3", "9");
    {
        ScratchDatabase db(dbFile());
        // At 3.9 the association table already exists with an extra column and a row, and the bank
        // table has a lowercase iban column.
        exec({"create table VereinFachverbandZuordnung (ID integer primary key, Verein_ID "
              "integer, Fachverband_ID integer, Bemerkung text)",
              "insert into VereinFachverbandZuordnung values (1, 1, 5, 'bleibt')",
              "alter table BANKVERBINDUNG add iban text"});
    }
    QCOMPARE(start(), QStringList());
    ScratchDatabase db(dbFile());
    QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "4"}, {"Unterversion", "0"}}));
    QCOMPARE(rows("select * from VereinFachverbandZuordnung"),
             QList<QStringList>({{"1", "1", "5", "bleibt"}}));
    // From cid 7 on only the added iban column remains, so the step adds neither BIC nor another
    // IBAN column here.
    QCOMPARE(rows("select name from pragma_table_info('BANKVERBINDUNG') where cid >= 7"),
             QList<QStringList>({{"iban"}}));
    // makeOldDatabase creates no index, and the step from 3.9 adds none either.
    QCOMPARE(value("select count(*) from sqlite_master where type = 'index'"), QString("0"));
}

void TestDbVersion::failingInsertEndsStepAndRunsAgain() {
    ScratchProgramDir dir;
    makeOldDatabase(true);
    {
        ScratchDatabase db(dbFile());
        // The trigger aborts every insert into CFG_VALS, so writing the version rows fails with
        // the trigger's text in the message.
        exec({"create trigger sperre before insert on CFG_VALS begin select raise(abort, "
              "'CFG_VALS gesperrt'); end"});
    }
    const QStringList message = {NichtGespeichert + "[ZelvorMain::DB_Version() CFG_VALS gesperrt]"};
    // Two runs give the same outcome: the same box, no version rows, while the reference and fee
    // tables hold their rows.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(start(), message);
        ScratchDatabase db(dbFile());
        QCOMPARE(versionRows(), QList<QStringList>());
        QCOMPARE(value("select count(*) from DosbSportarten"), QString("558"));
        QCOMPARE(value("select count(*) from Vereinsbeitrag"), QString("2"));
    }
}

// The step from 3.9 writes the new version last: when the address for written changes cannot
// be stored, the database stays at 3.9 and the step runs again.
void TestDbVersion::failingStepToVersion4RunsAgain() {
    ScratchProgramDir dir;
    makeOldDatabase(true);
    QVERIFY(start().isEmpty()); // to 3.9
    {
        ScratchDatabase db(dbFile());
        QCOMPARE(versionRows(), (QList<QStringList>{{"Hauptversion", "3"}, {"Unterversion", "9"}}));
        // The same trigger, set once the database is at 3.9, makes the step to 4.0 fail when it
        // writes to CFG_VALS.
        exec({"create trigger sperre before insert on CFG_VALS begin select raise(abort, "
              "'CFG_VALS gesperrt'); end"});
    }
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(start(),
                 QStringList{NichtGespeichert + "[ZelvorMain::DB_Version() CFG_VALS gesperrt]"});
        ScratchDatabase db(dbFile());
        QCOMPARE(versionRows(), (QList<QStringList>{{"Hauptversion", "3"}, {"Unterversion", "9"}}));
    }
    {
        ScratchDatabase db(dbFile());
        // With the trigger gone, the next start completes the step.
        exec({"drop trigger sperre"});
    }
    QVERIFY(start().isEmpty());
    ScratchDatabase db(dbFile());
    QCOMPARE(versionRows(), (QList<QStringList>{{"Hauptversion", "4"}, {"Unterversion", "0"}}));
}

void TestDbVersion::feeIdCounterSurvivesUpgrade_data() {
    QTest::addColumn<QStringList>("fees");
    QTest::addColumn<QString>("nextId");
    // A fee table with its counter above the highest id (fees deleted after an interrupted
    // earlier upgrade): the counter is kept.
    QTest::newRow("rows below the counter") << QStringList{"(4, 1, 12.5)", "(9, 1, 60.0)"} << "21";
    QTest::newRow("all rows deleted") << QStringList{} << "21";
    // Without a counter above them the next id follows the highest one.
    QTest::newRow("counter at the highest id")
        << QStringList{"(4, 1, 12.5)", "(20, 1, 60.0)"} << "21";
}

void TestDbVersion::feeIdCounterSurvivesUpgrade() {
    QFETCH(QStringList, fees);
    QFETCH(QString, nextId);
    ScratchProgramDir dir;
    makeOldDatabase(false);
    {
        ScratchDatabase db(dbFile());
        // Inserting id 20 and deleting it leaves the AUTOINCREMENT counter at 20 over an empty
        // table; the row's fees are then added below it.
        exec({"create table Vereinsbeitrag (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
              "Verein_ID integer, Betrag float)",
              "insert into Vereinsbeitrag (ID, Verein_ID, Betrag) values (20, 1, 1.0)",
              "delete from Vereinsbeitrag"});
        for (const QString& f : fees)
            exec({"insert into Vereinsbeitrag (ID, Verein_ID, Betrag) values " + f});
    }
    QCOMPARE(start(), QStringList());
    ScratchDatabase db(dbFile());
    QCOMPARE(versionRows(), QList<QStringList>({{"Hauptversion", "3"}, {"Unterversion", "9"}}));
    QCOMPARE(value("select count(*) from Vereinsbeitrag"), QString::number(fees.size()));
    Sql().Insert("Vereinsbeitrag", {{"Verein_ID", 1}, {"Betrag", 5.0}});
    // After one start, to 3.9, the next insert must get 21 in every row: not 10 after ids 4 and 9,
    // and not 1 in the empty table.
    QCOMPARE(value("select max(ID) from Vereinsbeitrag"), nextId);
}

QTEST_MAIN(TestDbVersion)
#include "tst_DbVersion.moc"
