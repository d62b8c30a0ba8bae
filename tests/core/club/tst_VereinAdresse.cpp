/*
 * Checks VereinAdresse's reads and its save against a SchemaDatabase, with each test inserting its
 * own ADRESSE, PERSON and FUNKTION_VERBINDUNG rows. A club's own rows carry IstPerson 0 and the
 * club's id in AdrPerson_ID, and a person's rows carry IstPerson 1. The set-ups mix both flags
 * under one id, so a read that ignored the flag would return the wrong row. The postal-address
 * test is table-driven: each data row gives the set-up statements and the four fields expected, or
 * none.
 */
#include "core/club/VereinAdresse.h"

#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/SchemaDatabase.h"

#include <QTest>

// The club's office address, the postal address of the current holder of function 20, and the
// save of the office address row shown.
class tst_VereinAdresse : public QObject {
    Q_OBJECT
private slots:
    void officeAddress();
    void postalAddress_data();
    void postalAddress();
    void saveChangesOnlyTheRowShown();
};

void tst_VereinAdresse::officeAddress() {
    SchemaDatabase db;
    // Before any insert the club has no row, and the result is empty.
    QVERIFY(!VereinAdresse::LeseGeschaeftsstelle(5));
    QVERIFY(SchemaDatabase::exec(
        {"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, "
         "PLZ, ORT, freigabe) values "
         "(1, 5, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja'), "
         "(2, 5, 0, 3, 'Postweg 1', '91235', 'Mühlbach', ''), "
         "(3, 5, 0, 99, 'Unbekannt', '1', 'X', 'ja'), " // unknown kind
         "(4, 5, 1, 1, 'Person', '2', 'Y', 'ja'), "     // the person 5
         "(5, 6, 0, 1, 'Anderer', '3', 'Z', 'ja')"}));
    const auto a = VereinAdresse::LeseGeschaeftsstelle(5);
    QVERIFY(a);
    // Only rows 1 and 2 are the club's own rows of a known kind. Of these, row 2, the one read
    // last, is returned.
    QCOMPARE(a->id, 2); // the row read last
    QCOMPARE(a->art.toInt(), 3);
    QCOMPARE(QStringList({a->strasse, a->plz, a->ort, a->freigabe.toString()}),
             QStringList({"Postweg 1", "91235", "Mühlbach", ""}));
}

void tst_VereinAdresse::postalAddress_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("shown"); // first name, last name, street, kind; empty: none
    // persons 1 to 3 with their own addresses; person 1 ended, person 2 is current
    const QString persons =
        "insert into PERSON(ID, VorName, NachName) values (1, 'Alt', 'Vorgänger'), "
        "(2, 'Jana', 'Größer'), (3, 'Max', 'Später')";
    const QString addresses =
        "insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
        "freigabe) values (10, 1, 1, 1, 'Altweg 1', '1', 'A', 'ja'), "
        "(11, 2, 0, 1, 'Vereinsweg 2', '2', 'B', 'ja'), " // a club's row with the same id
        "(12, 2, 1, 2, 'Postfach 7', '3', 'C', 'ja'), (13, 2, 1, 1, 'Lindenstr. 7', '4', 'D', "
        "'ja'), (14, 3, 1, 1, 'Neuweg 3', '5', 'E', 'ja')";
    // Person 1's function ended before the day, and person 3 holds function 20 only for club 6, so
    // person 2 is the holder. Of her two own rows the post-box row of kind 2 is shown, and the
    // club row 11 under the same id is passed over.
    QTest::newRow("an ended holder before the current one")
        << QStringList{persons, addresses,
                       "insert into FUNKTION_VERBINDUNG(ID, FunktionsGeber_ID, FunktionsNehmer_ID, "
                       "Funktion_ID, Ende) values (1, 5, 1, 20, '2026-03-01'), "
                       "(2, 5, 2, 20, null), (3, 5, 3, 1, null), (4, 6, 3, 20, null)"}
        << QStringList{"Jana", "Größer", "Postfach 7", "2"};
    // An end equal to the day already counts as ended, so no one holds the function.
    QTest::newRow("ended today") << QStringList{persons, addresses,
                                                "insert into FUNKTION_VERBINDUNG(ID, "
                                                "FunktionsGeber_ID, FunktionsNehmer_ID, "
                                                "Funktion_ID, Ende) values (1, 5, 2, 20, "
                                                "'2026-06-15')"}
                                 << QStringList{};
    // An end one day after the day still counts as current.
    QTest::newRow("ending tomorrow is current")
        << QStringList{persons, addresses,
                       "insert into FUNKTION_VERBINDUNG(ID, FunktionsGeber_ID, "
                       "FunktionsNehmer_ID, Funktion_ID, Ende) values (1, 5, 2, 20, '2026-06-16')"}
        << QStringList{"Jana", "Größer", "Postfach 7", "2"};
    // Person 2 holds the function, but the only row under id 2 is flagged as a club's, so there is
    // nothing to show.
    QTest::newRow("holder without an own address")
        << QStringList{persons,
                       "insert into ADRESSE(AdrPerson_ID, IstPerson, STRASSE) values (2, 0, 'x')",
                       "insert into FUNKTION_VERBINDUNG(FunktionsGeber_ID, FunktionsNehmer_ID, "
                       "Funktion_ID) values (5, 2, 20)"}
        << QStringList{};
    QTest::newRow("no holder") << QStringList{persons, addresses} << QStringList{};
}

void tst_VereinAdresse::postalAddress() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, shown);
    SchemaDatabase db;
    QVERIFY(SchemaDatabase::exec(setup));
    // Every case reads club 5 on the day that the Ende values are measured against.
    const auto post = VereinAdresse::LesePostanschrift(5, QDate(2026, 6, 15));
    QStringList got;
    // With no result the list stays empty, which matches the empty expectations.
    if (post)
        got << post->vorName << post->nachName << post->adresse.strasse
            << post->adresse.art.toString();
    QCOMPARE(got, shown);
}

void tst_VereinAdresse::saveChangesOnlyTheRowShown() {
    SchemaDatabase db;
    QVERIFY(SchemaDatabase::exec(
        {"insert into ADRESSE(ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, "
         "PLZ, ORT, freigabe, HausNummer) values "
         "(1, 5, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja', '3'), "
         "(2, 5, 0, 1, 'Postweg 1', '91235', 'Mühlbach', 'ja', '7a'), "
         "(3, 6, 0, 1, 'Anderer', '1', 'Z', 'ja', null)"}));
    const QString all = "select ID, STRASSE, PLZ, ORT, Adresse_Art_ID, freigabe, HausNummer "
                        "from ADRESSE order by ID";
    // The arguments are row, club, postal code, street, town, kind, release text and house number.
    // The empty town is written as Null, and the empty house number leaves the stored "7a" as it
    // was.
    VereinAdresse::Speichern(2, 5, "91236", "Neuer Weg 9", "", 3, "nein", "");
    QCOMPARE(QueryRows(all),
             (QList<QStringList>{{"1", "Am Sportplatz 3", "91234", "Mühlbach", "1", "ja", "3"},
                                 {"2", "Neuer Weg 9", "91236", "<null>", "3", "nein", "7a"},
                                 {"3", "Anderer", "1", "Z", "1", "ja", "<null>"}}));
    // a house number given is stored; another club's row is never written
    VereinAdresse::Speichern(2, 5, "91236", "Neuer Weg 9", "Ort", 3, "nein", "9b");
    // Row 3 belongs to club 6, so saving it under club 5 changes nothing and raises nothing.
    VereinAdresse::Speichern(3, 5, "0", "fremd", "fremd", 1, "nein", "");
    QCOMPARE(QueryRows(all),
             (QList<QStringList>{{"1", "Am Sportplatz 3", "91234", "Mühlbach", "1", "ja", "3"},
                                 {"2", "Neuer Weg 9", "91236", "Ort", "3", "nein", "9b"},
                                 {"3", "Anderer", "1", "Z", "1", "ja", "<null>"}}));

    QVERIFY(SchemaDatabase::exec({"drop table ADRESSE"}));
    // With the table gone, the save throws SqlExc instead of failing quietly.
    QVERIFY_THROWS_EXCEPTION(SqlExc, VereinAdresse::Speichern(2, 5, "1", "s", "o", 1, "ja", ""));
}

QTEST_GUILESS_MAIN(tst_VereinAdresse)
#include "tst_VereinAdresse.moc"
