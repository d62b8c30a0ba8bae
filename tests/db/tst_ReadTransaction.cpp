#include "db/ReadTransaction.h"
#include "db/Sql.h"
#include "db/Transaction.h"
#include "support/OtherConnection.h"
#include "support/TestSeams.h"

#include <QTest>

// Reads grouped in one read transaction; writes never part of it.
class tst_ReadTransaction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsInOneTransaction();
    void writeEndsItFirst_data();
    void writeEndsItFirst();
    void insideAnOpenTransactionNothing();

private:
    // The rows of T as a second connection reads them, without waiting for a lock.
    QStringList seenByOther();
    // Whether the second connection can write at once.
    bool otherWrites();

    std::unique_ptr<ScratchProgramDir> dir;
    std::unique_ptr<ScratchDatabase> db;
    std::unique_ptr<OtherConnection> other;
};

void tst_ReadTransaction::init() {
    dir = std::make_unique<ScratchProgramDir>();
    db = std::make_unique<ScratchDatabase>(dir->file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text unique)"));
    QVERIFY(Sql().Execute("insert into T (a) values ('alt')"));
    other = std::make_unique<OtherConnection>(dir->file("t.db3"));
    QVERIFY(other->ok());
}

void tst_ReadTransaction::cleanup() {
    other.reset();
    db.reset();
    dir.reset();
}

QStringList tst_ReadTransaction::seenByOther() {
    Sql sql(other->db());
    QStringList rows;
    if (!sql.Execute("select a from T order by ID"))
        return {sql.GetLastError()};
    while (sql.Fetch())
        rows << sql[0].toString();
    return rows;
}

bool tst_ReadTransaction::otherWrites() {
    Sql sql(other->db());
    return sql.Execute("insert into T (a) values (null)") &&
           sql.Execute("delete from T where a is null");
}

void tst_ReadTransaction::readsInOneTransaction() {
    {
        ReadTransaction lesen;
        QVERIFY(lesen.Active());
        QVERIFY(ReadTransaction::OpenOn(QSqlDatabase::database()));
        Sql sql;
        QVERIFY(sql.Execute("select count(*) from T"));
        QVERIFY(sql.Fetch());
        QCOMPARE(sql[0].toInt(), 1);
        // The reads hold the file as one transaction: a writer elsewhere waits until it ends.
        QVERIFY(!otherWrites());
    }
    QVERIFY(!ReadTransaction::OpenOn(QSqlDatabase::database()));
    QVERIFY(otherWrites());
}

void tst_ReadTransaction::writeEndsItFirst_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("statement") << "statement" << QStringList{"alt", "neu"};
    QTest::newRow("builder") << "builder" << QStringList{"alt", "neu"};
    QTest::newRow("transaction committed") << "committed" << QStringList{"alt", "neu"};
    // A writer that fails half-way keeps nothing: its first row is not kept by the read
    // transaction's end.
    QTest::newRow("transaction failing half-way") << "failing" << QStringList{"alt"};
    QTest::newRow("transaction begun by statement") << "begin" << QStringList{"alt", "neu"};
}

void tst_ReadTransaction::writeEndsItFirst() {
    QFETCH(QString, how);
    QFETCH(QStringList, rows);
    ReadTransaction lesen;
    QVERIFY(lesen.Active());
    Sql sql;
    QVERIFY(sql.Execute("select a from T"));
    QVERIFY(sql.Fetch());
    if (how == "statement") {
        QVERIFY(sql.Execute("insert into T (a) values ('neu')"));
    } else if (how == "builder") {
        sql.Insert("T", {{"a", "neu"}});
    } else if (how == "committed" || how == "failing") {
        Transaction t;
        QVERIFY(t.Active());
        sql.Insert("T", {{"a", "neu"}});
        if (how == "committed")
            t.Commit();
        else
            QVERIFY_THROWS_EXCEPTION(SqlExc, sql.Insert("T", {{"a", "alt"}}));
    } else if (how == "begin") {
        QVERIFY(sql.Execute("begin"));
        QVERIFY(sql.Execute("insert into T (a) values ('neu')"));
        QVERIFY(sql.Execute("commit"));
    }
    // Written to the file at once, as without the read transaction.
    QVERIFY(!lesen.Active());
    QCOMPARE(seenByOther(), rows);
    QVERIFY(otherWrites());
}

void tst_ReadTransaction::insideAnOpenTransactionNothing() {
    Transaction t;
    QVERIFY(Sql().Execute("insert into T (a) values ('neu')"));
    {
        ReadTransaction lesen;
        QVERIFY(!lesen.Active());
    }
    // The caller's transaction is still its own to undo.
    QVERIFY(t.Rollback());
    QCOMPARE(seenByOther(), QStringList{"alt"});
}

QTEST_MAIN(tst_ReadTransaction)
#include "tst_ReadTransaction.moc"
