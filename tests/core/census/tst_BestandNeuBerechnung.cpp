#include "core/census/BestandNeuBerechnung.h"
#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/CensusFixture.h"
#include "support/ClubSchema.h"
#include "support/OtherConnection.h"
#include "support/ReadDenied.h"

#include <QTest>
#include <memory>

using namespace CensusFixture;

// "Bestandserhebung neu berechnen" as one core function: count, compute, store; a read that
// fails stops it before anything is stored.
class tst_BestandNeuBerechnung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void computesAndReplaces();
    void withoutMembersTheCensusStays();
    void failedReadStoresNothing_data();
    void failedReadStoresNothing();
    void lockedFileStoresNothing();
    void withoutWholeClubAssociationNothingStored();

private:
    static constexpr int Y = 2026;
    std::unique_ptr<ScratchClubDatabase> db;
};

void tst_BestandNeuBerechnung::init() {
    db = std::make_unique<ScratchClubDatabase>();
    Insert(Y);
    BestandStorage::InsertBestand(Verein, Y, Gesamt, 1950, 8, 8); // the census before
}

void tst_BestandNeuBerechnung::cleanup() {
    db.reset();
}

void tst_BestandNeuBerechnung::computesAndReplaces() {
    QStringList schritte;
    BestandNeuSchritte s;
    s.rechnen = [&] { schritte << "rechnen"; };
    s.speichern = [&] { schritte << "speichern"; };
    s.fortschritt = [&](qint64 pos, qint64 total) {
        if (pos == total)
            schritte << QString("%1 von %2").arg(pos).arg(total);
    };
    const BestandNeu neu = BestandNeuBerechnen(Verein, Y, Gesamt, s);
    QVERIFY(neu.gespeichert);
    QVERIFY(neu.ohneGeburtsdatum.isEmpty());
    const QString j1 = QString::number(Y - 12), j2 = QString::number(Y - 37);
    QCOMPARE(Rows(Verein, Y),
             QStringList({"1|" + j2 + "|1|1", "1|" + j1 + "|2|1", "5|" + j1 + "|1|1",
                          "7|" + j2 + "|1|0", "7|" + j1 + "|1|0"}));
    // five members, then five rows
    QCOMPARE(schritte, QStringList({"rechnen", "5 von 5", "speichern", "5 von 5"}));
}

void tst_BestandNeuBerechnung::withoutMembersTheCensusStays() {
    BestandStorage::InsertBestand(9, Y, Gesamt, 1960, 1, 1);
    bool gerechnet = false;
    BestandNeuSchritte s;
    s.rechnen = [&] { gerechnet = true; };
    QVERIFY(!BestandNeuBerechnen(9, Y, Gesamt, s).gespeichert);
    QVERIFY(!gerechnet);
    QCOMPARE(Rows(9, Y), QStringList({"1|1960|1|1"}));
}

void tst_BestandNeuBerechnung::failedReadStoresNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");        // empty: every column
    QTest::addColumn<bool>("ohneGeburtsdatum"); // a member without birth date (its name is read)
    QTest::newRow("member count") << "PERSON"
                                  << "" << false;
    QTest::newRow("association links") << "AbteilVerbandZuordn"
                                       << "" << false;
    QTest::newRow("members' birth dates") << "PERSON"
                                          << "GeburtsDatum" << false;
    QTest::newRow("names of the members left out") << "PERSON"
                                                   << "NachName" << true;
}

// The fault this guards against: a read that failed looked like "no rows", and the census was
// replaced by an empty or partial one.
void tst_BestandNeuBerechnung::failedReadStoresNothing() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, ohneGeburtsdatum);
    if (ohneGeburtsdatum)
        ExecSql("update PERSON set GeburtsDatum = NULL where ID = 101");
    bool gespeichert = false;
    BestandNeuSchritte s;
    s.speichern = [&] { gespeichert = true; };
    ReadDenied denied(table, column);
    QVERIFY_THROWS_EXCEPTION(SqlExc, BestandNeuBerechnen(Verein, Y, Gesamt, s));
    QVERIFY(denied.refused() > 0);
    QVERIFY(!gespeichert);
    QCOMPARE(Rows(Verein, Y), QStringList({"1|1950|8|8"}));
}

// Another program holds the file: the first read fails after the busy wait, and the census
// stays as it was.
void tst_BestandNeuBerechnung::lockedFileStoresNothing() {
    {
        OtherConnection other(QSqlDatabase::database().databaseName());
        QVERIFY(other.ok());
        Sql lock(other.db());
        QVERIFY(lock.Execute("begin exclusive"));
        try {
            BestandNeuBerechnen(Verein, Y, Gesamt);
            QFAIL("no exception");
        } catch (const SqlExc& e) {
            QVERIFY(e.locked());
        }
        QVERIFY(lock.Execute("rollback"));
    }
    QCOMPARE(Rows(Verein, Y), QStringList({"1|1950|8|8"}));
}

// The whole-club association could not be read at start (-1): nothing is stored under it, the
// census before stays.
void tst_BestandNeuBerechnung::withoutWholeClubAssociationNothingStored() {
    const QStringList before = Rows(Verein, Y);
    QVERIFY_THROWS_EXCEPTION(SqlExc, BestandNeuBerechnen(Verein, Y, -1, {}));
    QCOMPARE(Rows(Verein, Y), before);
    Sql sql;
    sql.ExecuteX("select count(*) from BESTAND where Verband_ID < 1");
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[0].toInt(), 0);
}

QTEST_MAIN(tst_BestandNeuBerechnung)
#include "tst_BestandNeuBerechnung.moc"
