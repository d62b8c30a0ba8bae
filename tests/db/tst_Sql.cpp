/*
 * Tests the Sql wrapper on scratch databases: how failures are logged and raised, and how Insert
 * writes values. It also checks that a statement run again takes new bound values and that
 * statements kept after an object ends serve later objects. Further tests check that a kept
 * statement leaves the file unlocked and how dateFrom reads date text. The kept-statement tests
 * count through Sql::KeptStatements and open a second connection to the same file with
 * OtherConnection.
 */
#include "db/Sql.h"
#include "support/OtherConnection.h"
#include "support/TestSeams.h"

#include <QFile>
#include <QTest>

class TestSql : public QObject {
    Q_OBJECT
private slots:
    void failingQueryIsLoggedWithoutBoundValues();
    void builderWritesStoreEmptyAsNullAndRaise();
    void sameStatementAgainTakesTheNewValues();
    void keptStatementsServeLaterObjects();
    void keptStatementHoldsNoLock();
    void dateTextRules_data();
    void dateTextRules();
};

void TestSql::failingQueryIsLoggedWithoutBoundValues() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    Sql sql;
    // The log must hold the engine's message and the statement with its placeholder, but never the
    // bound value.
    QVERIFY(!sql.Execute("select x from nowhere where y = ?", {"geheim123"}));
    // After a failed Execute, Fetch returns false instead of reading rows.
    QVERIFY(!sql.Fetch());
    QFile log(dir.file("zelvor.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains("no such table: nowhere"));
    QVERIFY(text.contains("where y = ?"));
    QVERIFY(!text.contains("geheim123"));
}

void TestSql::builderWritesStoreEmptyAsNullAndRaise() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    Sql sql;
    QVERIFY(sql.Execute("create table T (ID integer primary key, a text, b text, d date)"));
    // Insert stores the empty string as NULL, keeps x'y with its apostrophe, and writes the date
    // in a form GetDate reads back as the same day.
    sql.Insert("T", {{"a", ""}, {"b", "x'y"}, {"d", QDate(2024, 2, 29)}});
    // The table was empty, so the first row gets ID 1.
    QCOMPARE(sql.GetInsertedId(), 1);
    sql.Execute("select a, b, d from T");
    QVERIFY(sql.Fetch());
    QVERIFY(sql[0].isNull());
    QCOMPARE(sql[1].toString(), QString("x'y"));
    QCOMPARE(sql.GetDate(2), QDate(2024, 2, 29));
    // On failure Insert raises SqlExc, whose text is the engine's message alone.
    try {
        sql.Insert("Missing", {{"a", 1}});
        QFAIL("no exception");
    } catch (const SqlExc& e) {
        QCOMPARE(e.text(), QString("no such table: Missing"));
    }
}

void TestSql::sameStatementAgainTakesTheNewValues() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    Sql sql;
    QVERIFY(sql.Execute("create table T (ID integer primary key, a integer, b text)"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(sql.Execute("insert into T (a, b) values (?, ?)", {i, i == 2 ? QVariant() : "x"}));
    // ExecuteX raises instead of returning false; ID 1 already exists, so the insert breaks the
    // primary key and adds no row.
    QVERIFY_THROWS_EXCEPTION(SqlExc, sql.ExecuteX("insert into T (ID, a) values (?, ?)", {1, 9}));
    QVERIFY(sql.Execute("insert into T (ID, a) values (?, ?)", {7, 9}));
    // A query run again, also before its rows were all read, starts from the first row.
    QStringList seen;
    // min 2 first yields a=3. Then min 0 yields a=1, and running it again after reading only one
    // row starts over at a=1, not at the second row.
    for (int min : {2, 0, 0}) {
        QVERIFY(sql.Execute("select a, b from T where a > ? order by a", {min}));
        QVERIFY(sql.Fetch());
        seen << sql[0].toString() + (sql[1].isNull() ? "-" : sql[1].toString());
    }
    QCOMPARE(seen, QStringList({"3x", "1x", "1x"}));
    // Four rows: three from the loop plus ID 7, the failed ExecuteX having added none.
    QVERIFY(sql.Execute("select count(*), sum(b is null) from T"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toInt(), 4);
    QCOMPARE(sql[1].toInt(), 2); // row 2 and row 7
}

void TestSql::keptStatementsServeLaterObjects() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a integer)"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(Sql().Execute("insert into T (a) values (?)", {i * 10}));
    const QString query = "select a from T where ID >= ? order by ID";
    // Runs the shared query on the given object and returns every value read, or the last error as
    // the only item.
    const auto rows = [&](Sql& sql, int from) {
        QStringList seen;
        if (!sql.Execute(query, {from}))
            return QStringList{sql.GetLastError()};
        while (sql.Fetch())
            seen << sql[0].toString();
        return seen;
    };
    // Counting from the number already kept makes earlier statements irrelevant; when first ends,
    // one more statement is kept.
    const int before = Sql::KeptStatements();
    {
        Sql first;
        QCOMPARE(rows(first, 1), QStringList({"10", "20", "30"}));
    }
    QCOMPARE(Sql::KeptStatements(), before + 1);
    {
        // A later object takes the kept statement; one that runs it at the same time (a loop
        // inside a loop) gets one of its own, and both read their own rows.
        Sql outer, inner;
        QVERIFY(outer.Execute(query, {2}));
        // outer took the kept statement, so the count drops back. inner runs the same text while
        // outer is still reading, so it must prepare its own.
        QCOMPARE(Sql::KeptStatements(), before);
        QStringList seen;
        while (outer.Fetch())
            seen << outer[0].toString() + ":" + rows(inner, outer[0].toInt() / 10).join(",");
        QCOMPARE(seen, QStringList({"20:20,30", "30:30"}));
    }
    // The table renamed: the kept statement fails as a new one would, and reads again once the
    // table is back.
    QVERIFY(Sql().Execute("alter table T rename to T2"));
    {
        Sql sql;
        QCOMPARE(rows(sql, 1), QStringList({"no such table: T"}));
    }
    QVERIFY(Sql().Execute("alter table T2 rename to T"));
    {
        Sql sql;
        QCOMPARE(rows(sql, 3), QStringList({"30"}));
    }
    // The connection closed and opened again: its statements are gone with it and made anew.
    QSqlDatabase con = QSqlDatabase::database();
    // Closing the connection drops its statements; the next Sql must prepare anew and still reads
    // the rows in the file.
    con.close();
    QVERIFY(con.open());
    {
        Sql sql;
        QCOMPARE(rows(sql, 2), QStringList({"20", "30"}));
    }
}

void TestSql::keptStatementHoldsNoLock() {
    // A query left before its last row and kept for reuse must not keep the file locked: another
    // connection writes at once.
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a integer)"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(Sql().Execute("insert into T (a) values (?)", {i}));
    {
        Sql sql;
        QVERIFY(sql.Execute("select a from T order by a"));
        // A single Fetch leaves the statement before its last row when the object ends.
        QVERIFY(sql.Fetch());
    }
    // The second connection's insert would fail if the kept statement still held a read lock on
    // the file.
    OtherConnection other(dir.file("t.db3"));
    QVERIFY(other.ok());
    Sql sql(other.db());
    QVERIFY2(sql.Execute("insert into T (a) values (4)"), qPrintable(sql.GetLastError()));
    QVERIFY(sql.Execute("select count(*) from T"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toInt(), 4);
}

void TestSql::dateTextRules_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("expected");
    // dateFrom accepts only a four-digit year, two-digit month and two-digit day joined by dashes
    // at the start of the text; anything after them is ignored, and everything else gives a null
    // QDate.
    QTest::newRow("full") << QVariant("2010-05-01") << QDate(2010, 5, 1);
    QTest::newRow("short") << QVariant("2010-5-1") << QDate();
    QTest::newRow("empty") << QVariant("") << QDate();
    QTest::newRow("null") << QVariant() << QDate();
    QTest::newRow("time after the date") << QVariant("1999-12-31 23:59") << QDate(1999, 12, 31);
    QTest::newRow("leap day") << QVariant("2024-02-29") << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << QVariant("2023-02-29") << QDate();
    QTest::newRow("month 13") << QVariant("2010-13-01") << QDate();
    QTest::newRow("day 0") << QVariant("2010-05-00") << QDate();
    // Year 0 gives no date while 0800 does, since QDate has no year 0.
    QTest::newRow("year 0") << QVariant("0000-01-01") << QDate();
    QTest::newRow("early year") << QVariant("0800-01-01") << QDate(800, 1, 1);
    QTest::newRow("slashes") << QVariant("2010/05/01") << QDate();
    QTest::newRow("letter in the year") << QVariant("20x0-05-01") << QDate();
    QTest::newRow("day and month swapped") << QVariant("01.05.2010") << QDate();
    // The text is ten characters long but still fails, because the month has one digit.
    QTest::newRow("short month, padded") << QVariant("1975-1-01 ") << QDate();
}

void TestSql::dateTextRules() {
    QFETCH(QVariant, stored);
    QFETCH(QDate, expected);
    QCOMPARE(Sql::dateFrom(stored), expected);
}

QTEST_MAIN(TestSql)
#include "tst_Sql.moc"
