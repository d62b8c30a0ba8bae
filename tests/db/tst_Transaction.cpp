#include "db/Sql.h"
#include "db/SqlExc.h"
#include "db/Transaction.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"

#include <QTest>

// Parts of a transaction: each undone alone, written with the transaction; a failure that takes
// the whole transaction with it is told to the part.
class tst_Transaction : public QObject {
    Q_OBJECT
private slots:
    void partsInsideATransaction();
    void partWithoutATransactionIsOne();
    void fullDiskTakesTheWholeTransaction();
};

namespace {
using Rows = QList<QStringList>;

void insert(const QString& value) {
    Sql().Insert("T", {{"a", value}});
}

Rows values() {
    return QueryRows("select a from T order by ID");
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

QTEST_MAIN(tst_Transaction)
#include "tst_Transaction.moc"
