/*
 * Checks the BESTAND census storage on a scratch club database that init builds fresh for each
 * test function and each data row, and that cleanup drops. Each test writes through BestandStorage
 * and reads back through the storage's own reads or through rows(). rows() lists every BESTAND row
 * as text, so a write that touches another club or year shows up. The failure test renames the
 * table away so each storage call meets an engine error, then renames it back to show that the row
 * survived.
 */
#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/CensusFixture.h"
#include "support/ClubSchema.h"
#include "support/TestSeams.h"

#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace CensusFixture;

// The census table on a scratch database: rows inserted as they are, one club's year read,
// replaced and deleted without touching other clubs and years, and every statement raising
// its failure instead of reading as "no rows".
class tst_BestandStorage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertAndRead();
    void missingNumbersStoredAsNull();
    void clearTouchesOnlyTheClubsYear_data();
    void clearTouchesOnlyTheClubsYear();
    void failuresRaise_data();
    void failuresRaise();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();
    std::unique_ptr<ScratchClubDatabase> db;
};

void tst_BestandStorage::init() {
    db = std::make_unique<ScratchClubDatabase>();
    // This runs once the database exists. The exact lists compared against rows() below require
    // that BESTAND holds no rows after it.
    Insert(2026);
}

void tst_BestandStorage::cleanup() {
    db.reset();
}

QStringList tst_BestandStorage::rows() {
    QStringList out;
    Sql sql;
    // Sorting by ID last fixes the order of rows that agree on every other key, such as the two
    // 2026|3|9|1990 rows in insertAndRead.
    sql.ExecuteX("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, aktiv_frau "
                 "from BESTAND order by ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, ID");
    while (sql.Fetch()) {
        QStringList r;
        // NULL is spelled out so that a missing value never reads like a 0.
        for (int i = 0; i < 6; ++i)
            r << (sql[i].isNull() ? QStringLiteral("NULL") : sql[i].toString());
        out << r.join('|');
    }
    return out;
}

void tst_BestandStorage::insertAndRead() {
    using namespace BestandStorage;
    InsertBestand(3, 2026, 1, 1990, 4, 5);
    InsertBestand(3, 2026, 1, 1980, 0, 0); // stored although empty
    InsertBestand(3, 2026, 9, 1990, 2, 1); // an association without a row is taken as it is
    InsertBestand(3, 2026, 9, 1990, 6, 8); // a second row of the same birth year
    InsertBestand(3, 2025, 1, 1990, 9, 9); // other year
    InsertBestand(4, 2026, 1, 1990, 9, 9); // other club
    // The sorted text shows the argument order of InsertBestand: club, year, association, birth
    // year, men, women. For example, (3, 2026, 1, 1990, 4, 5) becomes 2026|3|1|1990|4|5.
    QCOMPARE(rows(), QStringList({"2025|3|1|1990|9|9", "2026|3|1|1980|0|0", "2026|3|1|1990|4|5",
                                  "2026|3|9|1990|2|1", "2026|3|9|1990|6|8", "2026|4|1|1990|9|9"}));

    const BestandMap map = getBestand(3, 2026);
    QCOMPARE(map.keys(), QList<int>({1, 9}));
    QCOMPARE(map[1].keys(), QList<int>({1980, 1990}));
    QCOMPARE(map[1][1990].maennlich, 4);
    QCOMPARE(map[1][1990].weiblich, 5);
    QCOMPARE(map[9].size(), 1);
    // of two rows of one association and birth year, the one read last wins; no sum
    const BestandZahlen z = map[9][1990];
    QVERIFY((z.maennlich == 6 && z.weiblich == 8) || (z.maennlich == 2 && z.weiblich == 1));

    // A year or a club without rows gives an empty map or false, not an error.
    QVERIFY(getBestand(3, 2024).isEmpty());
    QCOMPARE(getBestand(4, 2026).keys(), QList<int>({1}));
    QVERIFY(HatBestand(3, 2025));
    QVERIFY(!HatBestand(3, 2024));
    QVERIFY(!HatBestand(5, 2026));

    // Whole-club birth years are those of the association with sparten_nr 0.
    QVERIFY(HatGesamtJahrgang(3, 2026, 1990));
    QVERIFY(!HatGesamtJahrgang(3, 2026, 1991));
    QVERIFY(!HatGesamtJahrgang(3, 2024, 1990));
    // Birth year 1991 is stored only under association 5, so it still does not count for the whole
    // club.
    InsertBestand(3, 2026, 5, 1991, 1, 1);
    QVERIFY(!HatGesamtJahrgang(3, 2026, 1991));
}

void tst_BestandStorage::missingNumbersStoredAsNull() {
    Sql sql;
    // This overload takes the caller's Sql object and optional values. Each nullopt lands as NULL,
    // which stays distinct from the stored 0 in the second row.
    BestandStorage::InsertBestand(sql, 3, 2026, 1, std::nullopt, 2, std::nullopt);
    BestandStorage::InsertBestand(sql, 3, 2026, 5, 1990, std::nullopt, 0);
    QCOMPARE(rows(), QStringList({"2026|3|1|NULL|2|NULL", "2026|3|5|1990|NULL|0"}));
}

void tst_BestandStorage::clearTouchesOnlyTheClubsYear_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("clear") << "clear";
    QTest::newRow("replace") << "replace";
    QTest::newRow("birth year") << "birth year";
}

void tst_BestandStorage::clearTouchesOnlyTheClubsYear() {
    QFETCH(QString, operation);
    using namespace BestandStorage;
    const QStringList others{"2025|4|1|1990|1|1", "2026|3|1|1990|1|1", "2027|4|1|1990|1|1"};
    for (const QString& r : others) {
        const QStringList v = r.split('|');
        // The texts put the year first while InsertBestand takes the club first, so v[1] is passed
        // before v[0].
        InsertBestand(v[1].toInt(), v[0].toInt(), v[2].toInt(), v[3].toInt(), 1, 1);
    }
    InsertBestand(4, 2026, 1, 1990, 2, 3);
    InsertBestand(4, 2026, 9, 1975, 0, 1);
    InsertBestand(4, 2026, 5, 1990, 1, 1);

    QStringList expected = others;
    if (operation == "clear") {
        ClearBestand(4, 2026);
    } else if (operation == "replace") {
        BestandMap neu;
        neu[1][1960] = {2, 2};
        BestandErsetzen(4, 2026, neu);
        expected << "2026|4|1|1960|2|2";
    } else {
        JahrgangLoeschen(4, 2026, 1990); // the whole-club and the association row
        expected << "2026|4|9|1975|0|1";
    }
    // A plain text sort matches the SQL order here, because every year has four digits and every
    // club and association one. For example, 2026|4|1|1960 falls between 2026|3 and 2027.
    expected.sort();
    QCOMPARE(rows(), expected);
}

void tst_BestandStorage::failuresRaise_data() {
    QTest::addColumn<QString>("statement");
    for (const char* s :
         {"InsertBestand", "getBestand", "HatBestand", "ClearBestand", "BestandErsetzen",
          "SeiteALesen", "HatGesamtJahrgang", "JahrgangVerbaendeLesen", "GesamtAendern",
          "JahrgangLoeschen", "ZeileAendern", "ZeileLoeschen"})
        QTest::newRow(s) << QString(s);
}

void tst_BestandStorage::failuresRaise() {
    QFETCH(QString, statement);
    using namespace BestandStorage;
    InsertBestand(3, 2026, 1, 1990, 1, 1);
    // The renamed table makes every statement below fail in the engine. Because init runs again
    // for each data row, each row starts with only the row inserted just above.
    ExecSql("alter table BESTAND rename to B2");
    const std::map<QString, std::function<void()>> run{
        {"InsertBestand", [] { InsertBestand(3, 2026, 1, 1991, 1, 1); }},
        {"getBestand", [] { getBestand(3, 2026); }},
        {"HatBestand", [] { HatBestand(3, 2026); }},
        {"ClearBestand", [] { ClearBestand(3, 2026); }},
        {"BestandErsetzen", [] { BestandErsetzen(3, 2026, {}); }},
        {"SeiteALesen", [] { SeiteALesen(3, 2026); }},
        {"HatGesamtJahrgang", [] { HatGesamtJahrgang(3, 2026, 1990); }},
        {"JahrgangVerbaendeLesen", [] { JahrgangVerbaendeLesen(3, 2026, 1990); }},
        {"GesamtAendern", [] { GesamtAendern(3, 2026, 1, 1990, 2, 2); }},
        {"JahrgangLoeschen", [] { JahrgangLoeschen(3, 2026, 1990); }},
        {"ZeileAendern", [] { ZeileAendern(1, 3, 2026, 2, 2); }},
        {"ZeileLoeschen", [] { ZeileLoeschen(1, 2026); }},
    };
    try {
        // std::map::at throws std::out_of_range for a name missing from run, so the data rows and
        // the keys must match. The lambdas drop their results because only the throw is checked.
        run.at(statement)();
        QFAIL("no SqlExc");
    } catch (const SqlExc& e) {
        // The engine's own text reaches the caller, so the failure was not turned into an empty
        // result.
        QCOMPARE(e.text(), QString("no such table: BESTAND"));
    }
    ExecSql("alter table B2 rename to BESTAND");
    // The failed calls left the one row as it was.
    QCOMPARE(rows(), QStringList({"2026|3|1|1990|1|1"}));
}

QTEST_MAIN(tst_BestandStorage)
#include "tst_BestandStorage.moc"
