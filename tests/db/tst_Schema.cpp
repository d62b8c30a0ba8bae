/*
 * Tests the SqlSchema builder and the schema it is filled with. A small declaration is checked
 * against the five scripts it yields and then run on a scratch database. The script splitter and
 * runner are checked on quoting, failures and logging, and SaveChangedFile on missing, equal,
 * differing and linked files. The full schema from All_Tables is checked for its counts of tables,
 * columns and indexes, against the identifier constants, and against the registry. Each database
 * test opens its own ScratchProgramDir and ScratchDatabase, so the log and database it reads
 * belong to that test alone.
 */
#include "db/Schema.h"
#include "db/SchemaRegistry.h"
#include "db/Sql.h"
#include "db/SqlIds.h"
#include "db/SqlSchema.h"
#include "support/TestSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void scriptsDerivedFromDeclaration();
    void indexNameKeepsLast63Characters();
    void splitScript_data();
    void splitScript();
    void runScriptLogsFailureAndGoesOn();
    void saveChangedFile();
    void clubSchemaShape();
    void identifierConstants();
    void registryFilledAtStart();
};

namespace {
// Builds two tables through the chained builder: later Column calls go to the current table until
// EndTable, and PrimaryKey or Index attach to the column just declared. T gets an inline primary
// key on ID and an index on a; U has no ID and an index on its first column x.
SqlSchema smallSchema() {
    SqlSchema s;
    s.Table("T").Column("ID", "integer").PrimaryKey();
    s.Column("a", "text").Index();
    s.Column("b", "date");
    s.EndTable();
    s.Table("U").Column("x", "integer").Index();
    s.Column("y", "real");
    s.EndTable();
    return s;
}
} // namespace

void TestSchema::scriptsDerivedFromDeclaration() {
    const SqlSchema s = smallSchema();
    // Upgrade creates each table with its first column only, keeping that column's inline
    // attribute such as the primary key, and adds each further column with an alter table of its
    // own.
    QCOMPARE(s.Upgrade(), QString("create table T (ID integer primary key);\n"
                                  "alter table T add a text;\n"
                                  "alter table T add b date;\n"
                                  "create table U (x integer);\n"
                                  "alter table U add y real;\n"));
    // Indexes are named IDX_ plus table, a dollar sign and column; the drop script names the same
    // indexes in the same order.
    QCOMPARE(s.Attributes(), QString("create index IDX_T$a on T(a);\n"
                                     "create index IDX_U$x on U(x);\n"));
    QCOMPARE(s.AttributesDrop(), QString("drop index IDX_T$a;\ndrop index IDX_U$x;\n"));
    // SchemaScript puts all columns of a table into one create table, in declared order;
    // SchemaDrop drops the tables in that same order.
    QCOMPARE(s.SchemaScript(), QString("create table T (ID integer primary key, a text, b date);\n"
                                       "create table U (x integer, y real);\n"));
    QCOMPARE(s.SchemaDrop(), QString("drop table T;\ndrop table U;\n"));

    // The upgrade script followed by the attributes script builds the tables as declared.
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    // RunScript returns the count of failed statements, so 0 means every statement ran; the
    // attributes run second because the indexes need their columns.
    QCOMPARE(SqlSchema::RunScript(s.Upgrade()), 0);
    QCOMPARE(SqlSchema::RunScript(s.Attributes()), 0);
    Sql sql;
    QVERIFY(sql.Execute("select name, type, pk from pragma_table_info('T')"));
    QStringList cols;
    while (sql.Fetch())
        cols << sql[0].toString() + " " + sql[1].toString().toLower() + " " + sql[2].toString();
    QCOMPARE(cols, QStringList({"ID integer 1", "a text 0", "b date 0"}));
}

// A 60-character table name gives a 67-character table$Spalte; @x keeps only the last 63
// characters, cutting 4 of the leading T's, while @t and @c get the full names.
void TestSchema::indexNameKeepsLast63Characters() {
    const QString table(60, 'T');
    const QString x = SqlSchema::ReplaceAttributePlaceholders("IDX_@x @t @c", table, "Spalte");
    const QString full = table + "$Spalte";
    QCOMPARE(x, "IDX_" + full.right(63) + " " + table + " Spalte");
    // A short name stays whole: VEREIN$OP_ID has 12 characters.
    QCOMPARE(SqlSchema::ReplaceAttributePlaceholders("create index IDX_@x on @t(@c);", "VEREIN",
                                                     "OP_ID"),
             QString("create index IDX_VEREIN$OP_ID on VEREIN(OP_ID);"));
}

// Statements are split at semicolons outside single or double quotes and trimmed of surrounding
// whitespace; empty pieces are dropped, and a last statement without a semicolon still counts.
void TestSchema::splitScript_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain") << "a;\nb;\n" << QStringList{"a", "b"};
    QTest::newRow("leading blanks and breaks")
        << "  \r\n\ta 1;\n\n  b 2" << QStringList{"a 1", "b 2"};
    QTest::newRow("semicolon in single quotes")
        << "insert into T values('x;y');c;" << QStringList{"insert into T values('x;y')", "c"};
    // The doubled quote in 'it''s; fine' closes the quoted text and opens it again at once, so the
    // semicolon after it stays inside.
    QTest::newRow("doubled quote stays inside")
        << "select 'it''s; fine';d" << QStringList{"select 'it''s; fine'", "d"};
    QTest::newRow("semicolon in double quotes")
        << "create table \"a;b\" (x);e" << QStringList{"create table \"a;b\" (x)", "e"};
    QTest::newRow("empty pieces") << ";; ;\n" << QStringList{};
}

void TestSchema::splitScript() {
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(SqlSchema::SplitScript(script), statements);
}

// The second statement fails because A exists, so RunScript counts one failure, still runs the
// third, and writes the engine's message to the log in the scratch directory.
void TestSchema::runScriptLogsFailureAndGoesOn() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QCOMPARE(
        SqlSchema::RunScript("create table A (x);\ncreate table A (x);\ncreate table B (y);\n"), 1);
    Sql sql;
    // Both A and B exist, so the failing statement stopped neither the one before it nor the one
    // after.
    QVERIFY(sql.Execute("select count(*) from sqlite_master where name in ('A', 'B')"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toInt(), 2);
    QFile log(dir.file("zelvor.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("table A already exists"));
}

void TestSchema::saveChangedFile() {
    ScratchProgramDir dir;
    const QString path = dir.file("S_zelvor.sql");

    // An empty script whose file is missing writes nothing.
    QVERIFY(SqlSchema::SaveChangedFile(path, QString()));
    QVERIFY(!QFile::exists(path));

    // A differing file is replaced.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt;\n");
    }
    QVERIFY(SqlSchema::SaveChangedFile(path, "neu;\n"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("neu;\n"));
    f.close();

    // An equal file is not touched.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The modification time is moved a day back, so a rewrite would show as a newer time; the
    // check compares whole seconds.
    QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(SqlSchema::SaveChangedFile(path, "neu;\n"));
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    // A file that is a link is written where the link leads; the link stays.
    QTemporaryDir other;
    const QString linked = dir.file("U_zelvor.sql");
    // The link leads into another temporary directory. Afterwards the link must still be a link,
    // and that directory must hold only U.sql, so no extra file is left beside the target.
    QVERIFY(QFile::link(other.filePath("U.sql"), linked));
    {
        QFile target(other.filePath("U.sql"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("alt;\n");
    }
    QVERIFY(SqlSchema::SaveChangedFile(linked, "neu;\n"));
    QVERIFY(QFileInfo(linked).isSymLink());
    QFile target(other.filePath("U.sql"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("neu;\n"));
    QCOMPARE(QDir(other.path()).entryList(QDir::Files), QStringList{"U.sql"});
}

void TestSchema::clubSchemaShape() {
    SqlSchema s;
    // All_Tables fills the schema with every table; the counts below fix its shape, so adding a
    // table, column or index means changing them here.
    All_Tables(s);
    QCOMPARE(s.tables().size(), 31);
    int indexed = 0;
    int columns = 0;
    QStringList withoutId;
    for (const auto& t : s.tables()) {
        columns += t.columns.size();
        // Every table but the three listed begins with an ID column.
        if (t.columns.first().name != "ID")
            withoutId << t.name;
        for (const auto& c : t.columns) {
            QVERIFY2(QStringList({"integer", "text", "date", "real"}).contains(c.type),
                     qPrintable(t.name + "." + c.name));
            if (!c.createAttribute.isEmpty())
                ++indexed;
            // A column has an inline attribute exactly when it is named ID.
            QCOMPARE(c.inlineAttribute.isEmpty(), c.name != "ID");
        }
    }
    QCOMPARE(indexed, 70);
    QCOMPARE(columns, 169);
    QCOMPARE(withoutId, QStringList({"KvqDosbZuordnung", "DosbFACHVERBAND", "DosbSportarten"}));
    QCOMPARE(s.tables().first().name, QString("VEREIN"));
    QCOMPARE(s.tables().last().name, QString("VereinFachverbandZuordnung"));
}

void TestSchema::identifierConstants() {
    // Every name of the schema has a constant holding it, except these.
    const QSet<QString> without = {"SAktivitaetListe",
                                   "SAktivitaet_ID",
                                   "Bestaetigt",
                                   "USERS",
                                   "PERS_IDOBJECT",
                                   "PERSPECTIVES",
                                   "user_ID",
                                   "BIC",
                                   "IBAN",
                                   "VON",
                                   "BIS",
                                   "VereinFachverbandZuordnung",
                                   "Fachverband_ID"};
    QSet<QString> constants;
// ZELVOR_SQL_IDS expands COLLECT once per constant; the comparison checks that each constant holds
// exactly the name it is called by.
#define COLLECT(n)                                                                                 \
    QCOMPARE(QString(n), QString(#n));                                                             \
    constants << QString(n);
    ZELVOR_SQL_IDS(COLLECT)
#undef COLLECT
    QCOMPARE(constants.size(), 103);

    SqlSchema s;
    All_Tables(s);
    QSet<QString> names;
    // Table and column names go into one set, so a column name shared by several tables counts
    // once.
    for (const auto& t : s.tables()) {
        names << t.name;
        for (const auto& c : t.columns)
            names << c.name;
    }
    QCOMPARE(names.size(), 116);
    // After the listed exceptions are removed, the schema names and the constants must match in
    // both directions.
    QCOMPARE(names - without, constants);
    QCOMPARE(QString("select " + NAME + " from " + VEREIN), QString("select NAME from VEREIN"));
}

void TestSchema::registryFilledAtStart() {
    // The test fills nothing itself, so the registry is already filled when the program starts.
    QVERIFY(SchemaRegistered());
    const auto& tables = SchemaRegistry::Tables();
    QCOMPARE(tables.size(), 31);
    QCOMPARE(tables.first().table, QString("VEREIN"));
    QCOMPARE(tables.first().columns, QStringList({"ID", "OP_ID", "KENNZEICHEN", "KURZNAME", "NAME",
                                                  "SITZ", "GJAHR", "MSTATUS", "E_V", "idobject"}));
    QCOMPARE(tables.first().key, QString("ID"));
    // A table's key is empty exactly when its first column is not ID.
    for (const auto& e : tables)
        QCOMPARE(e.key.isEmpty(), e.columns.first() != "ID");
}

QTEST_MAIN(TestSchema)
#include "tst_Schema.moc"
