/*
 * Checks the census computation and storage functions directly, without a window, on a scratch
 * club database. init rebuilds that database for every test function and data row, using the
 * member fixture from Insert. tally flattens computed maps into the same "association|birth
 * year|men|women" strings that Rows reads back, so computed and stored census compare alike. Abort
 * triggers force write failures to show that replacing and changing the census are all or nothing.
 * The cost, age band, name and notice functions are checked on plain values, with the census year
 * fixed at 2017 where a year is needed.
 */
#include "core/census/BestandAltersgruppen.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandSeiten.h"
#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "support/CensusFixture.h"
#include "support/ClubSchema.h"
#include "support/TestSeams.h"

#include <QLocale>
#include <QTest>
#include <memory>

using namespace CensusFixture;

// The census computed from the members, the census replaced and changed in one transaction,
// the page figures, the extra cost and the age bands, on a scratch database without a window.
class tst_BestandRechnung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countsMembersByAssociation_data();
    void countsMembersByAssociation();
    void leftOutNamedAsTheMemberListShows();
    void leftOutNotice_data();
    void leftOutNotice();
    void replaceIsAllOrNothing();
    void changeTotalsCapsAssociations_data();
    void changeTotalsCapsAssociations();
    void pageAPairsBirthYears();
    void cost_data();
    void cost();
    void ageBands();
    void associationNamesAtOnce();

private:
    static constexpr int Y = 2026;
    // Flattens a map keyed by association, then birth year, into "association|birth
    // year|men|women" strings, the format Rows uses.
    static QStringList tally(const BestandMap& map);
    std::unique_ptr<ScratchClubDatabase> db;
};

void tst_BestandRechnung::init() {
    db = std::make_unique<ScratchClubDatabase>();
    Insert(Y);
}

void tst_BestandRechnung::cleanup() {
    db.reset();
}

QStringList tst_BestandRechnung::tally(const BestandMap& map) {
    QStringList out;
    for (auto v = map.cbegin(); v != map.cend(); ++v)
        for (auto j = v->cbegin(); j != v->cend(); ++j)
            out << QString("%1|%2|%3|%4")
                       .arg(v.key())
                       .arg(j.key())
                       .arg(j->maennlich)
                       .arg(j->weiblich);
    return out;
}

void tst_BestandRechnung::countsMembersByAssociation_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("leftOut");
    // The fixture members are born in these two years relative to Y.
    const QString j1 = QString::number(Y - 12), j2 = QString::number(Y - 37);
    // The whole-club rows count 5 members: 1 + 1 in j2 and 2 + 1 in j1.
    const QStringList fixture{"1|" + j2 + "|1|1", "1|" + j1 + "|2|1", "5|" + j1 + "|1|1",
                              "7|" + j2 + "|1|0", "7|" + j1 + "|1|0"};
    QTest::newRow("fixture") << QString() << fixture << QStringList();
    // Two departments of one association count once for it.
    QTest::newRow("second department of association 5")
        << "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (101, 14)" << fixture
        << QStringList();
    // Member 102, a man born in j1 and in associations 5 and 7, drops out of every row: whole club
    // j1 goes from 2|1 to 1|1, association 5 from 1|1 to 0|1, and association 7's j1 row is gone.
    QTest::newRow("birth date missing") << "update PERSON set GeburtsDatum = NULL where ID = 102"
                                        << QStringList{"1|" + j2 + "|1|1", "1|" + j1 + "|1|1",
                                                       "5|" + j1 + "|0|1", "7|" + j2 + "|1|0"}
                                        << QStringList{"Zwei, P"};
    // An incomplete date such as '1990' is left out like a missing one; member 104 takes away the
    // j2 woman.
    QTest::newRow("birth date unreadable")
        << "update PERSON set GeburtsDatum = '1990' where ID = 104"
        << QStringList{"1|" + j2 + "|1|0", "1|" + j1 + "|2|1", "5|" + j1 + "|1|1",
                       "7|" + j2 + "|1|0", "7|" + j1 + "|1|0"}
        << QStringList{"Vier, P"};
    // Those left out are listed by name, whatever order the rows are stored in; an empty
    // first name leaves no stray comma.
    QTest::newRow("two left out, one without first name")
        << "update PERSON set GeburtsDatum = substr(GeburtsDatum, 1, 7), "
           "VorName = case ID when 104 then '' else VorName end where ID in (102, 104)"
        << QStringList{"1|" + j2 + "|1|0", "1|" + j1 + "|1|1", "5|" + j1 + "|0|1",
                       "7|" + j2 + "|1|0"}
        << QStringList{"Vier", "Zwei, P"};
}

void tst_BestandRechnung::countsMembersByAssociation() {
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, leftOut);
    if (!change.isEmpty())
        ExecSql(change);
    QList<qint64> steps;
    // The progress callback is called once per member with the full member count as total.
    const BestandRechnung r = BestandBerechnen(Verein, Gesamt, [&](qint64 pos, qint64 total) {
        QCOMPARE(total, 5);
        steps << pos;
    });
    expected.sort();
    QStringList got = tally(r.bestand);
    got.sort();
    QCOMPARE(got, expected);
    // The member count still includes the members left out.
    QCOMPARE(r.mitglieder, 5);
    QCOMPARE(r.ohneGeburtsdatum, leftOut);
    QCOMPARE(steps, QList<qint64>({1, 2, 3, 4, 5}));
}

// The members left out as the office finds them in the member list: by name, and where two
// share a name (whatever its case) by the number the list shows in its "Nr." column; a member
// without a name by that number alone. Never by the row id.
void tst_BestandRechnung::leftOutNamedAsTheMemberListShows() {
    // Rows are inserted out of ID order, and member 207 belongs to another club and must not be
    // listed.
    ExecSql("insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, Geschlecht, "
            "MitgliedArt) values "
            "(202, 3, 'Weißgerber', 'Björn', '1980-01-01', 'Mann', 1), "
            "(201, 3, 'Weißgerber', 'Björn', NULL, 'Mann', 1), "
            "(203, 3, 'Abel', 'Anna', NULL, 'Frau', 1), "
            "(205, 3, 'Müller', 'Eva', '1975-05-05', 'Frau', 1), "
            "(204, 3, 'müller', 'eva', NULL, 'Frau', 1), "
            "(206, 3, '', NULL, NULL, NULL, 1), "
            "(207, 4, 'Abel', 'Anna', NULL, 'Frau', 1)"); // another club's member
    // The list: (nameless), Abel, Drei, Eins, Fuenf, müller, Müller, Vier, Weißgerber 201,
    // Weißgerber 202, Zwei.
    const BestandRechnung r = BestandBerechnen(Verein, Gesamt);
    // The numbers are positions in the list order above. Müller and müller collide whatever the
    // case, so only the one without a date shows number 6; Weißgerber 201 comes before 202 and is
    // number 9.
    QCOMPARE(r.ohneGeburtsdatum, QStringList({"ohne Namen (Nr. 1)", "Abel, Anna",
                                              "müller, eva (Nr. 6)", "Weißgerber, Björn (Nr. 9)"}));
}

void tst_BestandRechnung::leftOutNotice_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    const QString bitte = "\n\nBitte ergänzen Sie die Geburtsdaten in der Mitgliederliste und "
                          "berechnen Sie die Bestandserhebung neu.";
    // At most ten names are listed; the rest are given only as a count.
    QString zehn;
    for (int i = 1; i <= 10; ++i)
        zehn += "\nN" + QString::number(i);
    // With no member left out the notice is empty.
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1
                         << "Ein Mitglied ohne vollständiges Geburtsdatum wurde in der "
                            "Bestandserhebung nicht gezählt:\nN1" +
                                bitte;
    QTest::newRow("ten, all named")
        << 10
        << "10 Mitglieder ohne vollständiges Geburtsdatum wurden in der Bestandserhebung nicht "
           "gezählt:" +
               zehn + bitte;
    QTest::newRow("eleven") << 11
                            << "11 Mitglieder ohne vollständiges Geburtsdatum wurden in der "
                               "Bestandserhebung nicht gezählt:" +
                                   zehn + "\nund 1 weitere" + bitte;
    // 2345 minus the ten named leaves 2335 more.
    QTest::newRow("many") << 2345
                          << "2345 Mitglieder ohne vollständiges Geburtsdatum wurden in der "
                             "Bestandserhebung nicht gezählt:" +
                                 zehn + "\nund 2335 weitere" + bitte;
}

void tst_BestandRechnung::leftOutNotice() {
    QFETCH(int, count);
    QFETCH(QString, expected);
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << "N" + QString::number(i);
    QCOMPARE(OhneGeburtsdatumHinweis(names), expected);
}

void tst_BestandRechnung::replaceIsAllOrNothing() {
    // Rows of the same club and year, the previous year and club 4; only the first may be
    // replaced.
    BestandStorage::InsertBestand(Verein, Y, 1, 1990, 4, 4);
    BestandStorage::InsertBestand(Verein, Y - 1, 1, 1990, 9, 9);
    BestandStorage::InsertBestand(AndererVerein, Y, 1, 1990, 8, 8);
    BestandMap neu;
    neu[1][1980] = {2, 3};
    neu[1][1999] = {1, 0};
    neu[5][1980] = {1, 1};

    // A failure on the last row leaves the old census as it was.
    ExecSql("create trigger kaputt before insert on BESTAND when new.jahrgang = 1999 "
            "begin select raise(abort, 'kaputt'); end");
    try {
        BestandStorage::BestandErsetzen(Verein, Y, neu);
        QFAIL("no failure");
    } catch (const SqlExc& e) {
        QCOMPARE(e.text(), QString("kaputt"));
    }
    // The old row is back and none of the new rows remain, so the delete and the inserts are one
    // transaction.
    QCOMPARE(Rows(Verein, Y), QStringList({"1|1990|4|4"}));

    ExecSql("drop trigger kaputt");
    QList<qint64> steps;
    // One progress step per new row, 3 in all.
    BestandStorage::BestandErsetzen(Verein, Y, neu, [&](qint64 pos, qint64 total) {
        QCOMPARE(total, 3);
        steps << pos;
    });
    QCOMPARE(steps, QList<qint64>({1, 2, 3}));
    QCOMPARE(Rows(Verein, Y), QStringList({"1|1980|2|3", "1|1999|1|0", "5|1980|1|1"}));
    QCOMPARE(Rows(Verein, Y - 1), QStringList({"1|1990|9|9"}));
    QCOMPARE(Rows(AndererVerein, Y), QStringList({"1|1990|8|8"}));
}

void tst_BestandRechnung::changeTotalsCapsAssociations_data() {
    QTest::addColumn<int>("men");
    QTest::addColumn<int>("women");
    QTest::addColumn<QStringList>("expected");
    // Men lowered to 2: association 5 goes from 3|0 to 2|0 and 7 from 4|5 to 2|5; 1991 is not
    // touched.
    QTest::newRow("lower men") << 2 << 5
                               << QStringList{"1|1990|2|5", "1|1991|7|7", "5|1990|2|0",
                                              "5|1991|3|3", "7|1990|2|5"};
    // Association 5 reaches 0 and 0 and goes.
    QTest::newRow("lower both") << 0 << 1
                                << QStringList{"1|1990|0|1", "1|1991|7|7", "5|1991|3|3",
                                               "7|1990|0|1"};
    // Raising the whole club leaves the association rows as they were; they are never raised.
    QTest::newRow("raise") << 9 << 9
                           << QStringList{"1|1990|9|9", "1|1991|7|7", "5|1990|3|0", "5|1991|3|3",
                                          "7|1990|4|5"};
    // 0 and 0 removes the 1990 whole-club row and every association row of that year.
    QTest::newRow("nothing left") << 0 << 0 << QStringList{"1|1991|7|7", "5|1991|3|3"};
}

void tst_BestandRechnung::changeTotalsCapsAssociations() {
    QFETCH(int, men);
    QFETCH(int, women);
    QFETCH(QStringList, expected);
    BestandStorage::InsertBestand(Verein, Y, 1, 1990, 5, 5);
    BestandStorage::InsertBestand(Verein, Y, 5, 1990, 3, 0);
    BestandStorage::InsertBestand(Verein, Y, 7, 1990, 4, 5);
    BestandStorage::InsertBestand(Verein, Y, 1, 1991, 7, 7);
    BestandStorage::InsertBestand(Verein, Y, 5, 1991, 3, 3);
    // Club 4's row of the same association and year must stay 9|9.
    BestandStorage::InsertBestand(AndererVerein, Y, 5, 1990, 9, 9);
    BestandStorage::GesamtAendern(Verein, Y, Gesamt, 1990, men, women);
    QCOMPARE(Rows(Verein, Y), expected);
    QCOMPARE(Rows(AndererVerein, Y), QStringList({"5|1990|9|9"}));

    // The whole-club row cannot be written: the association rows capped before stay as they
    // were.
    ExecSql("create trigger kaputt before update on BESTAND when old.Verband_ID = 1 "
            "begin select raise(abort, 'kaputt'); end");
    // Lowering 1991 to 1|0 would first cap association 5's 3|3 and then fail on the whole-club
    // row; the capped row is rolled back.
    QVERIFY_THROWS_EXCEPTION(SqlExc, BestandStorage::GesamtAendern(Verein, Y, Gesamt, 1991, 1, 0));
    QCOMPARE(Rows(Verein, Y), expected);
}

void tst_BestandRechnung::pageAPairsBirthYears() {
    BestandStorage::InsertBestand(Verein, Y, 1, 1991, 2, 2);
    BestandStorage::InsertBestand(Verein, Y, 1, 1990, 3, 1);
    BestandStorage::InsertBestand(Verein, Y, 5, 1990, 2, 1);
    BestandStorage::InsertBestand(Verein, Y, 7, 1990, 1, 0);
    BestandStorage::InsertBestand(Verein, Y, 5, 1991, 1, 2);
    // 1985 has no whole-club row, so it adds only to the association totals and gets no entry in
    // the list.
    BestandStorage::InsertBestand(Verein, Y, 5, 1985, 4, 4); // no whole-club row: totals only
    BestandStorage::InsertBestand(AndererVerein, Y, 5, 1990, 9, 9);
    // Only birth years with a whole-club row, 1990 and 1991, appear.
    const BestandSeiteA a = BestandStorage::SeiteALesen(Verein, Y);
    QCOMPARE(a.jahrgaenge.size(), 2);
    QCOMPARE(a.jahrgaenge[0].jahrgang, 1990);
    // 3 = 2 + 1 men and 1 = 1 + 0 women from associations 5 and 7 in 1990.
    QCOMPARE(a.jahrgaenge[0].sum_m, 3);
    QCOMPARE(a.jahrgaenge[0].sum_f, 1);
    QVERIFY(!a.jahrgaenge[0].ohneVerband());
    QCOMPARE(a.jahrgaenge[1].jahrgang, 1991);
    QVERIFY(a.jahrgaenge[1].ohneVerband()); // men 2 of 2, women 2 of 1 is not enough
    // Whole-club totals: men 3 + 2 = 5, women 1 + 2 = 3.
    QCOMPARE(a.gesamt_m, 5);
    QCOMPARE(a.gesamt_f, 3);
    // Association totals include the 1985 row: men 2 + 1 + 1 + 4 = 8, women 1 + 0 + 2 + 4 = 7.
    QCOMPARE(a.lfv_m, 8);
    QCOMPARE(a.lfv_f, 7);

    // Without whole-club rows even the association totals read 0.
    ExecSql("delete from BESTAND where Verband_ID = 1");
    const BestandSeiteA leer = BestandStorage::SeiteALesen(Verein, Y);
    QVERIFY(leer.jahrgaenge.isEmpty());
    // With the whole-club rows deleted, all four totals sum to 0.
    QCOMPARE(leer.lfv_m + leer.lfv_f + leer.gesamt_m + leer.gesamt_f, 0);
}

void tst_BestandRechnung::cost_data() {
    QTest::addColumn<QList<BestandJahrgang>>("liste");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("texts");
    // census year 2017: 1998 is 18 (youth), 1997 is 19 (adult), 2017 is -1 (youth)
    QTest::newRow("none") << QList<BestandJahrgang>{{1990, 2, 2, 2, 3, 10}} << QStringList()
                          << QStringList{"Kinder/Jugentliche|0 x 2 €|0.00 €",
                                         "Erwachsene|0 x 3 €|0.00 €", "||",
                                         "Gesamte Summe||0.00 €"};
    // Each row is the second and third figures less the fourth and fifth, never below 0: 1997
    // gives 3-1 and 1-1, so 2|0; 1980 gives 0|5; 1990 above gives 0|0 and makes no row. Youth are
    // 1998's 3 and 2017's 1, so 4 x 2 = 8; adults are 2 + 5, so 7 x 3 = 21; the total is 29.
    QTest::newRow("ages and sexes")
        << QList<BestandJahrgang>{{1997, 3, 1, 1, 1, 11},
                                  {1998, 0, 4, 0, 1, 12},
                                  {2017, 1, 0, 0, 0, 13},
                                  {1980, 1, 5, 4, 0, 14}}
        << QStringList{"11|1997|2|0", "12|1998|0|3", "13|2017|1|0", "14|1980|0|5"}
        << QStringList{"Kinder/Jugentliche|4 x 2 €|8.00 €", "Erwachsene|7 x 3 €|21.00 €", "||",
                       "Gesamte Summe||29.00 €"};
}

void tst_BestandRechnung::cost() {
    QFETCH(QList<BestandJahrgang>, liste);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, texts);
    // Amounts must keep the dot and no grouping even under a German default locale, which is
    // restored to C at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // not used for amounts
    const BestandKosten k = KostenBerechnen(liste, 2017);
    QStringList got;
    for (const BestandOhneVerband& z : k.zeilen)
        got << QString("%1|%2|%3|%4").arg(z.ID).arg(z.jahrgang).arg(z.aktiv_mann).arg(z.aktiv_frau);
    QCOMPARE(got, rows);
    QStringList t;
    for (const QStringList& z : KostenZeilen(k))
        t << z.join('|');
    QCOMPARE(t, texts);
    QCOMPARE(EuroBetrag(1234567), QString("1234567.00 €"));
    QLocale::setDefault(QLocale::c());
}

void tst_BestandRechnung::ageBands() {
    // Each band's lower and upper edge is paired with the expected band; -3 still falls into band
    // 1.
    const QList<QPair<int, int>> edges{{-3, 1}, {6, 1},  {7, 2},  {14, 2}, {15, 3},
                                       {18, 3}, {19, 4}, {26, 4}, {27, 5}, {40, 5},
                                       {41, 6}, {60, 6}, {61, 7}, {99, 7}};
    for (const auto& [age, band] : edges)
        QVERIFY2(Altersband(age) == band, qPrintable(QString::number(age)));
    QCOMPARE(AltersbandTitel(),
             QStringList({"0 - 6", "7 - 14", "15 - 18", "19 - 26", "27 - 40", "41 - 60", "> 60"}));
    BestandMap m;
    // As the comments show, the age is the census year minus the birth year minus 1, so 2017 -
    // 2010 - 1 = 6.
    m[7][2010] = {1, 2}; // census year 2017: age 6
    m[7][2009] = {4, 0}; // 7
    m[1][1956] = {0, 3}; // 60
    m[1][1955] = {5, 0}; // 61
    const BestandAltersgruppen g = Altersgruppen(m, 2017);
    QCOMPARE(g.keys(), QList<int>({1, 7}));
    // Men of band n sit at index n - 1 and women at n + 6: g[7][7] is band 1's women, g[1][12]
    // band 6's women, g[1][6] band 7's men.
    QCOMPARE(g[7][0], 1);
    QCOMPARE(g[7][7], 2);
    QCOMPARE(g[7][1], 4);
    QCOMPARE(g[1][12], 3);
    QCOMPARE(g[1][6], 5);
    int sum = 0;
    for (int v : g[1])
        sum += v;
    // Association 1 holds only the 3 and 5 set above; every other index is 0.
    QCOMPARE(sum, 8);
}

void tst_BestandRechnung::associationNamesAtOnce() {
    // The report names its associations from one read: every row's long name by its ID, an
    // association without a long name with an empty one, an ID without a row not at all.
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr) values (77, 'OL', 77)");
    QHash<int, QString> rows;
    Sql sql;
    QVERIFY(sql.Execute("select ID, LANG_NAME from FACHVERBAND"));
    while (sql.Fetch())
        rows.insert(sql[0].toInt(), sql[1].toString());
    QVERIFY(rows.size() > 2);
    // Reads like this one go to the main connection, and the whole name map must equal this direct
    // read.
    QCOMPARE(VerbandNamen(), rows);
    QCOMPARE(VerbandNamen().value(77), QString());
    QVERIFY(!VerbandNamen().contains(4711));
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(tst_BestandRechnung)
#include "tst_BestandRechnung.moc"
