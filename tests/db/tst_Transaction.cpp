#include "db/Sql.h"
#include "db/SqlExc.h"
#include "db/SqlFailureSentence.h"
#include "db/SqliteHandle.h"
#include "db/Transaction.h"
#include "support/FileSizeLimit.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <optional>
#include <sqlite3.h>

// Parts of a transaction: each undone alone, written with the transaction; a failure that takes
// the whole transaction with it is told to the part.
class tst_Transaction : public QObject {
    Q_OBJECT
private slots:
    void partsInsideATransaction();
    void partWithoutATransactionIsOne();
    void fullDiskTakesTheWholeTransaction();
    void endedTransactionFailsWhatFollows_data();
    void endedTransactionFailsWhatFollows();
    void failedCommitSaysItsCause_data();
    void failedCommitSaysItsCause();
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

void tst_Transaction::endedTransactionFailsWhatFollows_data() {
    QTest::addColumn<bool>("inPart");  // the row that does not fit is written in a part
    QTest::addColumn<QString>("next"); // what the work does after the failure
    QTest::newRow("a write") << false << "write";
    QTest::newRow("a part with a write") << false << "part";
    QTest::newRow("the next part after a failed part") << true << "part";
    QTest::newRow("the commit") << false << "commit";
    QTest::newRow("the commit after a failed part") << true << "commit";
}

// The engine has rolled back the whole transaction (a full disk), and the work goes on, as one
// that logs a failed statement or shows it and reads the next piece does. What follows is a
// failure with the disk's cause: nothing is written outside the transaction, no part opens a
// transaction of its own, and the commit says the full disk, not that no transaction is open.
void tst_Transaction::endedTransactionFailsWhatFollows() {
    QFETCH(bool, inPart);
    QFETCH(QString, next);
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    insert("vorher");
    QVERIFY(Sql().Execute("pragma max_page_count = " + QueryRows("pragma page_count")[0][0]));
    std::optional<SqlExc> failure;
    {
        Transaction outer;
        insert("im Ganzen");
        {
            std::optional<Transaction> part;
            if (inPart)
                part.emplace(Transaction::Nested::Part);
            Sql logged; // a failure is logged, the work goes on
            QVERIFY(!logged.Execute("insert into T(a) values(?)", {QString(20000, 'x')}));
            QCOMPARE(logged.LastFailure().code(), int(SqlExc::Full));
        }
        try {
            if (next == "write") {
                insert("danach");
            } else if (next == "part") {
                Transaction part(Transaction::Nested::Part);
                insert("im nächsten Teil");
                part.Commit();
            } else {
                outer.Commit();
            }
        } catch (const SqlExc& e) {
            failure = e;
        }
        QVERIFY(!Transaction::Open());
    }
    QVERIFY(failure);
    QCOMPARE(failure->code(), int(SqlExc::Full));
    QVERIFY(SqlFailureSentence(*failure).startsWith("Der Datenträger ist voll"));
    QCOMPARE(values(), Rows{{"vorher"}});
}

void tst_Transaction::failedCommitSaysItsCause_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sentence"); // how the German sentence begins
    QTest::newRow("another program reads") << "reader" << int(SqlExc::Busy)
                                           << "Die Datenbank Zelvor.db3 wird gerade von einem "
                                              "anderen Programm benutzt: Die Änderung konnte "
                                              "nicht gespeichert werden.";
    QTest::newRow("the file cannot grow")
        << "file size" << int(SqlExc::IoErr) << "Beim Lesen oder Schreiben der Datenbank";
}

// The rows are written, but the commit fails: another program reads the database (its lock
// keeps the commit from writing the file), or the file cannot grow. The failure carries the
// engine's code, so the user is told what happened in German, and nothing stays.
void tst_Transaction::failedCommitSaysItsCause() {
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, sentence);
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    QVERIFY(Sql().Execute("create table T (ID integer primary key, a text)"));
    QVERIFY(Sql().Execute("pragma busy_timeout = 0"));
    insert("vorher");
    OtherConnection other(dir.file("t.db3"));
    QVERIFY(other.ok());
    Sql reading(other.db());
    if (fault == "reader") {
        QVERIFY(reading.Execute("begin"));
        QVERIFY(reading.Execute("select a from T"));
        QVERIFY(reading.Fetch());
    }
    std::optional<SqlExc> failure;
    {
        Transaction t;
        insert(QString(20000, 'y')); // new pages at the end of the file
        std::optional<FileSizeLimit> limit;
        if (fault == "file size")
            limit.emplace(QFileInfo(dir.file("t.db3")).size());
        try {
            t.Commit();
        } catch (const SqlExc& e) {
            failure = e;
        }
        QVERIFY(!Transaction::Open());
    }
    if (fault == "reader")
        QVERIFY(reading.Execute("rollback"));
    QVERIFY(failure);
    QCOMPARE(failure->code(), code);
    QVERIFY(!failure->read());
    QVERIFY2(SqlFailureSentence(*failure).startsWith(sentence),
             qPrintable(SqlFailureSentence(*failure)));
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
