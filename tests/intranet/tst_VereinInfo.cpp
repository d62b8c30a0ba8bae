#include "IntranetFixture.h"

#include "core/club/VereinInfo.h"
#include "db/SqlExc.h"

// The federation's ids of a club.
class tst_VereinInfo : public QObject {
    Q_OBJECT
private slots:
    void idsOfTheClub();
};

void tst_VereinInfo::idsOfTheClub() {
    IntranetFixture f;
    Sql sql;
    QVERIFY(sql.Execute("insert into VEREIN(ID, OP_ID, KURZNAME, idobject) values(7, 4711, "
                        "'TSV', 100101)"));
    QVERIFY(sql.Execute("insert into VEREIN(ID, KURZNAME) values(8, 'ohne')"));
    const auto info = f.main->Intranet().getVereinInfo(7);
    QCOMPARE(info.op_id, 4711);
    QCOMPARE(info.idobject, 100101);
    const auto none = f.main->Intranet().getVereinInfo(99);
    QCOMPARE(none.op_id, 0);
    QCOMPARE(none.idobject, 0);
    const auto empty = f.main->Intranet().getVereinInfo(8); // NULL ids read as 0
    QCOMPARE(empty.op_id, 0);
    QCOMPARE(empty.idobject, 0);

    // a failing query raises: an upload never goes out under the club id 0
    QVERIFY(sql.Execute("drop table VEREIN"));
    QVERIFY_THROWS_EXCEPTION(SqlExc, f.main->Intranet().getVereinInfo(7));
    QVERIFY(f.prompt.shown.isEmpty());
}

QTEST_MAIN(tst_VereinInfo)
#include "tst_VereinInfo.moc"
