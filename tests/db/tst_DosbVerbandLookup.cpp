#include "db/DosbVerbandLookup.h"
#include "db/ReferenceData.h"
#include "db/Sql.h"
#include "support/TestSeams.h"

#include <QFile>
#include <QTest>

namespace {

// The three tables as a new database declares them, filled with the built-in lists the way
// the inserts give them: every value as text.
void createDosbTables() {
    Sql sql;
    QVERIFY(sql.Execute("create table FACHVERBAND (ID integer primary key, NAME text, "
                        "sparten_nr integer, LANG_NAME text, idobject integer)"));
    QVERIFY(sql.Execute("create table KvqDosbZuordnung (idobject integer, DOSB_Id integer, "
                        "KVQ_Id integer)"));
    QVERIFY(sql.Execute("create table DosbFACHVERBAND (NAME text, sparten_nr integer, "
                        "Morvaleg integer, idobject integer)"));
    QVERIFY(sql.Execute("begin"));
    for (const ReferenceList* l :
         {&ReferenceData::KvqDosbZuordnung(), &ReferenceData::DosbFachverband()}) {
        const QString marks = QStringList(QList<QString>(l->columns.size(), "?")).join(", ");
        for (const QStringList& row : l->rows) {
            QVariantList binds;
            for (const QString& v : row)
                binds << v;
            QVERIFY(sql.Execute("insert into " + l->table + "(" + l->columns.join(", ") +
                                    ") values(" + marks + ")",
                                binds));
        }
    }
    QVERIFY(sql.Execute("commit"));
}

// The federation's associations as a download stores them. Row ids differ from the object
// ids; one row carries the DOSB object id of "ADAC" to catch a join on the wrong column.
void storeFederationAssociations() {
    Sql sql;
    const QList<QVariantList> rows = {
        {1, "Gesamtverein", 0, 1}, {10, "Aikido", 3, 3},        {11, "Unihockey", 87, 16063828},
        {12, "Golf", 19, 19},      {13, "Bergsteigen", 56, 56}, {20, "Fremd", 99, 8005994},
    };
    for (const QVariantList& r : rows)
        QVERIFY(sql.Execute("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) "
                            "values(?, ?, ?, ?)",
                            r));
}

} // namespace

class TestDosbVerbandLookup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbersAreStoredAsIntegers();
    void fachverbandIds_data();
    void fachverbandIds();
    void verbandId_data();
    void verbandId();
    void emptyFederationListFindsNothing();
    void failingQueryRaises();

private:
    ScratchProgramDir* m_dir = nullptr;
    ScratchDatabase* m_db = nullptr;
};

void TestDosbVerbandLookup::init() {
    m_dir = new ScratchProgramDir;
    m_db = new ScratchDatabase(m_dir->file("t.db3"));
    createDosbTables();
}

void TestDosbVerbandLookup::cleanup() {
    delete m_db;
    delete m_dir;
    m_db = nullptr;
    m_dir = nullptr;
}

// The lookup compares sparten_nr with an integer; the text values must have become integers.
void TestDosbVerbandLookup::numbersAreStoredAsIntegers() {
    Sql sql;
    QVERIFY(sql.Execute("select count(*) from DosbFACHVERBAND where typeof(sparten_nr) = "
                        "'integer' and typeof(idobject) = 'integer'"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toInt(), 103);
}

void TestDosbVerbandLookup::fachverbandIds_data() {
    QTest::addColumn<qint64>("spartenNr");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("Aikido") << qint64(3) << QList<qint64>{10};
    QTest::newRow("Golf, last mapping row") << qint64(35) << QList<qint64>{12};
    QTest::newRow("Bergsteigen") << qint64(14) << QList<qint64>{13};
    QTest::newRow("UniHockey mapped twice") << qint64(87) << QList<qint64>{11, 11};
    QTest::newRow("ADAC without mapping") << qint64(1) << QList<qint64>{};
    QTest::newRow("Badminton, association not stored") << qint64(9) << QList<qint64>{};
    QTest::newRow("unknown number") << qint64(104) << QList<qint64>{};
    QTest::newRow("whole club number") << qint64(0) << QList<qint64>{};
}

void TestDosbVerbandLookup::fachverbandIds() {
    QFETCH(qint64, spartenNr);
    QFETCH(QList<qint64>, ids);
    storeFederationAssociations();
    QCOMPARE(DosbVerbandLookup::fachverbandIds(spartenNr), ids);
}

void TestDosbVerbandLookup::verbandId_data() {
    QTest::addColumn<QVariant>("spartenNr");
    QTest::addColumn<qint64>("wholeClubId");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("Aikido") << QVariant(3) << qint64(1) << qint64(10);
    QTest::newRow("UniHockey first row") << QVariant(87) << qint64(1) << qint64(11);
    QTest::newRow("ADAC without mapping") << QVariant(1) << qint64(1) << qint64(0);
    QTest::newRow("unknown number") << QVariant(500) << qint64(1) << qint64(0);
    QTest::newRow("zero is the whole club") << QVariant(0) << qint64(1) << qint64(1);
    QTest::newRow("negative") << QVariant(-4) << qint64(1) << qint64(1);
    QTest::newRow("missing number") << QVariant() << qint64(1) << qint64(1);
    QTest::newRow("whole club id given") << QVariant(0) << qint64(7) << qint64(7);
    QTest::newRow("whole club id unused") << QVariant(3) << qint64(7) << qint64(10);
}

void TestDosbVerbandLookup::verbandId() {
    QFETCH(QVariant, spartenNr);
    QFETCH(qint64, wholeClubId);
    QFETCH(qint64, expected);
    storeFederationAssociations();
    QCOMPARE(DosbVerbandLookup::verbandId(spartenNr, wholeClubId), expected);
}

// Before the first download FACHVERBAND is empty: no DOSB association finds a row.
void TestDosbVerbandLookup::emptyFederationListFindsNothing() {
    for (qint64 n = 1; n <= 103; ++n) {
        QVERIFY(DosbVerbandLookup::fachverbandIds(n).isEmpty());
        QCOMPARE(DosbVerbandLookup::verbandId(n), qint64(0));
    }
}

// A look-up that cannot be read is not a number without an association: it raises, for the
// import to stop (an unmapped number still gives 0 above).
void TestDosbVerbandLookup::failingQueryRaises() {
    QVERIFY(Sql().Execute("drop table KvqDosbZuordnung"));
    QVERIFY_THROWS_EXCEPTION(SqlExc, DosbVerbandLookup::fachverbandIds(3));
    QVERIFY_THROWS_EXCEPTION(SqlExc, DosbVerbandLookup::verbandId(3));
    // the whole club needs no look-up
    QCOMPARE(DosbVerbandLookup::verbandId(0, 7), qint64(7));
    QFile log(m_dir->file("zelvor.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("no such table: kvqdosbzuordnung"));
}

QTEST_MAIN(TestDosbVerbandLookup)
#include "tst_DosbVerbandLookup.moc"
