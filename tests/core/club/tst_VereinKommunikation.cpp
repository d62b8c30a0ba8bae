/*
 * Checks the club's own communication links in VERBINDUNG: reading them with kind names, writing
 * them, and two yes/no checks run before the club-data upload. Each test function opens a fresh
 * SchemaDatabase, fills the rows it needs by plain SQL, and compares what VereinKommunikation
 * returns or leaves in the table. The writers are checked once against a working table and once
 * after the table is dropped, when each must throw SqlExc. The e-mail checks are data-driven, and
 * every row of emailChecks_data runs on its own empty database.
 */
#include "core/club/VereinKommunikation.h"

#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/SchemaDatabase.h"

#include <QTest>

// The club's communication links and the two e-mail checks of the club-data upload.
class tst_VereinKommunikation : public QObject {
    Q_OBJECT
private slots:
    void links();
    void writers();
    void emailChecks_data();
    void emailChecks();
};

void tst_VereinKommunikation::links() {
    SchemaDatabase db;
    QVERIFY(SchemaDatabase::exec(
        {"insert into VERBINDUNG(ID, VerbPerson_ID, IstPerson, Verbindung_Art_ID, "
         "VerbindungStr, v_freigabe) values "
         "(1, 5, 0, 9, 'www.tsv.example', 'ja'), (2, 5, 0, 7, 'info@tsv.example', "
         "'nein'), (3, 5, 0, 0, 'ohne Art', 'ja'), (4, 5, 1, 1, 'Person 5', 'ja'), "
         "(5, 6, 0, 1, 'anderer Verein', 'ja'), (6, 5, 0, 1, null, null)"}));
    QList<QStringList> got;
    // Row 6 has a null VerbindungStr and a null v_freigabe; toString turns both into empty texts.
    for (const auto& v : VereinKommunikation::Lese(5))
        got << QStringList{QString::number(v.id), v.art, v.verbindungStr.toString(),
                           v.freigabe.toString()};
    // ordered by kind; a link of an unknown kind, a person's and another club's are not listed
    QCOMPARE(got, (QList<QStringList>{{"6", "Telefon", "", ""},
                                      {"2", "E-Mail", "info@tsv.example", "nein"},
                                      {"1", "Internet", "www.tsv.example", "ja"}}));
}

void tst_VereinKommunikation::writers() {
    SchemaDatabase db;
    const QString all = "select ID, VerbPerson_ID, IstPerson, Verbindung_Art_ID, VerbindungStr, "
                        "v_freigabe from VERBINDUNG order by ID";
    // Insert takes club ID, kind ID, text and release, and writes IstPerson as 0, as the stored
    // rows below show.
    const int id = VereinKommunikation::Insert(5, 7, "info@tsv.example", "ja");
    // A kind of 0 and a null text and release are stored as given, with the nulls kept as NULL,
    // although Lese would not list a row of kind 0.
    const int other = VereinKommunikation::Insert(5, 0, QString(), QVariant());
    QVERIFY(id > 0 && other > id);
    QCOMPARE(QueryRows(all),
             (QList<QStringList>{{QString::number(id), "5", "0", "7", "info@tsv.example", "ja"},
                                 {QString::number(other), "5", "0", "0", "<null>", "<null>"}}));
    // Update changes kind, text and release of one row and leaves club and IstPerson as they were;
    // Remove deletes by ID.
    VereinKommunikation::Update(id, 8, "post@tsv.example", "nein");
    VereinKommunikation::Remove(other);
    QCOMPARE(QueryRows(all), (QList<QStringList>{{QString::number(id), "5", "0", "8",
                                                  "post@tsv.example", "nein"}}));

    // Without the table, each writer must raise the engine's failure as SqlExc rather than return
    // quietly.
    QVERIFY(SchemaDatabase::exec({"drop table VERBINDUNG"}));
    QVERIFY_THROWS_EXCEPTION(SqlExc, VereinKommunikation::Insert(5, 1, "x", "ja"));
    QVERIFY_THROWS_EXCEPTION(SqlExc, VereinKommunikation::Update(id, 1, "x", "ja"));
    QVERIFY_THROWS_EXCEPTION(SqlExc, VereinKommunikation::Remove(id));
}

void tst_VereinKommunikation::emailChecks_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<bool>("office");
    QTest::addColumn<bool>("postal");
    const QString holder = "insert into FUNKTION_VERBINDUNG(ID, FunktionsGeber_ID, "
                           "FunktionsNehmer_ID, Funktion_ID, Ende) values ";
    const QString link = "insert into VERBINDUNG(VerbPerson_ID, IstPerson, Verbindung_Art_ID, "
                         "VerbindungStr) values ";
    QTest::newRow("nothing") << QStringList{} << false << false;
    // The office check needs only a club row (IstPerson 0) of kind 7 or 8; its text may be null.
    QTest::newRow("club e-mail, even empty")
        << QStringList{link + "(5, 0, 7, null)"} << true << false;
    QTest::newRow("club e-mail dienstlich")
        << QStringList{link + "(5, 0, 8, 'a@b')"} << true << false;
    QTest::newRow("club phone, another club's and a person's e-mail")
        << QStringList{link + "(5, 0, 1, 'x'), (6, 0, 7, 'a@b'), (5, 1, 7, 'a@b')"} << false
        << false;
    // The postal check follows FUNKTION_VERBINDUNG (club 5 as giver, function 20, no end date) to
    // the taking person, ID 2, and looks for that person's e-mail link stored with IstPerson 1.
    QTest::newRow("current holder with e-mail")
        << QStringList{holder + "(1, 5, 2, 20, null)", link + "(2, 1, 8, 'a@b')"} << false << true;
    QTest::newRow("holder's e-mail stored as a club's")
        << QStringList{holder + "(1, 5, 2, 20, null)", link + "(2, 0, 7, 'a@b')"} << false << false;
    // With two current holders only person 2 is checked, so an e-mail of person 3 leaves the check
    // false.
    QTest::newRow("only the first current holder counts")
        << QStringList{holder + "(1, 5, 2, 20, null), (2, 5, 3, 20, null)",
                       link + "(3, 1, 7, 'a@b')"}
        << false << false;
    QTest::newRow("an ended holder does not count")
        << QStringList{holder + "(1, 5, 2, 20, '2020-01-01')", link + "(2, 1, 7, 'a@b')"} << false
        << false;
    QTest::newRow("another function does not count")
        << QStringList{holder + "(1, 5, 2, 1, null)", link + "(2, 1, 7, 'a@b')"} << false << false;
}

void tst_VereinKommunikation::emailChecks() {
    QFETCH(QStringList, setup);
    QFETCH(bool, office);
    QFETCH(bool, postal);
    SchemaDatabase db;
    // setup may be empty; the "nothing" row then checks both answers on empty tables.
    QVERIFY(SchemaDatabase::exec(setup));
    QCOMPARE(VereinKommunikation::EmailVorhandenGeschaeftsstelle(5), office);
    QCOMPARE(VereinKommunikation::EmailVorhandenPostanschrift(5), postal);
}

QTEST_GUILESS_MAIN(tst_VereinKommunikation)
#include "tst_VereinKommunikation.moc"
