#include "db/Sql.h"
#include "db/SqlExc.h"
#include "db/SqliteHandle.h"
#include "db/Transaction.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

// Parts of a transaction: each undone alone, written with the transaction; a failure that takes
// the whole transaction with it is told to the part.
class tst_Transaction : public QObject {
    Q_OBJECT
private slots:
    void partsInsideATransaction();
    void partWithoutATransactionIsOne();
    void fullDiskTakesTheWholeTransaction();
    void openIsWhatTheConnectionSays();
    void failedBeginRaises_data();
    void failedBeginRaises();
};

namespace {
using Rows = QList<QStringList>;

void insert(const QString& value) {
    Sql().Insert("T", {{"a", value}});
}

Rows values() {
    return QueryRows("select a from T order by ID");
}

sqlite3* handle() {
    return SqliteHandle(QSqlDatabase::database());
}

// Refuses one kind of transaction statement (BEGIN/COMMIT or SAVEPOINT) on the connection.
int refuse(void* kind, int action, const char*, const char*, const char*, const char*) {
    return action == *static_cast<int*>(kind) ? SQLITE_DENY : SQLITE_OK;
}
} // namespace

void tst_Transaction::partsInsideATransaction() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    {
        Transaction outer;
        QVERIFY(outer.Active());
        insert("vorher");
        {
            Transaction part(Transaction::Nested::Part);
            QVERIFY(part.Active());
            insert("erster Teil");
            part.Commit();
        }
        {
            Transaction part(Transaction::Nested::Part);
            insert("zweiter Teil");
            QVERIFY(part.Rollback());
        }
        {
            Transaction part(Transaction::Nested::Part);
            insert("dritter Teil"); // not committed: undone when it ends
        }
        {
            Transaction joined; // joins: its commit is the outer one's
            QVERIFY(!joined.Active());
            insert("beigetreten");
            joined.Commit();
        }
        QCOMPARE(values(), (Rows{{"vorher"}, {"erster Teil"}, {"beigetreten"}}));
        outer.Commit();
    }
    QCOMPARE(values(), (Rows{{"vorher"}, {"erster Teil"}, {"beigetreten"}}));

    // A committed part goes when its transaction is rolled back.
    {
        Transaction outer;
        Transaction part(Transaction::Nested::Part);
        insert("verworfen");
        part.Commit();
        QVERIFY(outer.Rollback());
    }
    QCOMPARE(values().size(), 3);
}

void tst_Transaction::partWithoutATransactionIsOne() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    {
        Transaction part(Transaction::Nested::Part);
        QVERIFY(part.Active());
        insert("eigene");
        part.Commit();
    }
    {
        Transaction part(Transaction::Nested::Part);
        insert("zurück");
        QVERIFY(part.Rollback());
    }
    // Written to the file: a connection of its own sees it.
    OtherConnection other(dir.file("t.db3"));
    QVERIFY(other.ok());
    Sql sql(other.db());
    QVERIFY(sql.Execute("select a from T"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toString(), QString("eigene"));
    QVERIFY(!sql.Fetch());
}

// The database may not grow: the engine refuses the row and rolls back the whole transaction,
// and the part's rollback says so.
void tst_Transaction::fullDiskTakesTheWholeTransaction() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    insert("vorher");
    const Rows pages = QueryRows("pragma page_count");
    QVERIFY(Sql().Execute("pragma max_page_count = " + pages[0][0]));
    {
        Transaction outer;
        insert("im Ganzen");
        Transaction part(Transaction::Nested::Part);
        QVERIFY_THROWS_EXCEPTION(SqlExc, insert(QString(20000, 'x')));
        QVERIFY(!part.Rollback());
    }
    QCOMPARE(values(), Rows{{"vorher"}});
}

// A transaction opened by someone else (here a statement of its own) is seen as open: a new
// one joins it, a part becomes a savepoint of it.
void tst_Transaction::openIsWhatTheConnectionSays() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    QVERIFY(!Transaction::Open());
    QSqlQuery begin;
    QVERIFY(begin.exec("begin"));
    QVERIFY(Transaction::Open());
    {
        Transaction joined;
        QVERIFY(!joined.Active());
        Transaction part(Transaction::Nested::Part);
        QVERIFY(part.Active());
        insert("im Teil");
        QVERIFY(part.Rollback());
    }
    QVERIFY(Transaction::Open()); // the caller's transaction is still open
    QVERIFY(begin.exec("rollback"));
    QVERIFY(!Transaction::Open());
    {
        Transaction own;
        QVERIFY(own.Active());
        QVERIFY(Transaction::Open());
    }
    QVERIFY(!Transaction::Open());
}

void tst_Transaction::failedBeginRaises_data() {
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("inCallers"); // the work runs inside a caller's transaction
    QTest::newRow("begin") << int(SQLITE_TRANSACTION) << false;
    QTest::newRow("savepoint of a part") << int(SQLITE_SAVEPOINT) << true;
}

// The fault this guards against: a failed BEGIN was taken for a caller's open transaction and
// the work ran outside any transaction, half of it kept after a failure.
void tst_Transaction::failedBeginRaises() {
    QFETCH(int, refused);
    QFETCH(bool, inCallers);
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    QSqlQuery caller;
    if (inCallers)
        QVERIFY(caller.exec("begin"));
    sqlite3_set_authorizer(handle(), refuse, &refused);
    bool ran = false;
    const auto work = [&] {
        Transaction t(Transaction::Nested::Part);
        ran = true;
        insert("halb");
        t.Commit();
    };
    QVERIFY_THROWS_EXCEPTION(SqlExc, work());
    sqlite3_set_authorizer(handle(), nullptr, nullptr);
    QVERIFY(!ran);
    if (inCallers)
        QVERIFY(caller.exec("commit"));
    QVERIFY(values().isEmpty());
}

QTEST_MAIN(tst_Transaction)
#include "tst_Transaction.moc"
