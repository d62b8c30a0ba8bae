/*
 * Checks the census member reads and writes against a scratch club database made fresh for each
 * test function and each data row. Rows are mostly set up with plain SQL. The census functions are
 * then called and the tables read back as text through QueryRows, where a NULL shows as <null>.
 * Triggers that abort and tables renamed away make single statements fail. This lets the tests
 * show that a failure raises SqlExc and leaves no half-done write behind, neither a member without
 * its links nor links without their member.
 */
#include "core/census/Mitglieder.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"

#include <QTest>
#include <memory>

// The members of a club: the list with its filters, the writes of the member page, the
// clean-up before an import and the member inserts of the imports.
class tst_Mitglieder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void list_data();
    void list();
    void germanLetters_data();
    void germanLetters();
    void insertAndUpdate();
    void importInserts_data();
    void importInserts();
    void importInsertFailureLinksNothing_data();
    void importInsertFailureLinksNothing();
    void importRunKeepsItsStatements();
    void removalTakesTheLinksAlong();
    void removalThatFailsKeepsTheLinks();
    void clearBeforeAnImport();
    void importIntoOneClub();

private:
    std::unique_ptr<ScratchClubDatabase> db;
};

namespace {

// One member row as the imports store it, with a birth year or a whole birth date: the engine
// texts of failed department links, none when the member row itself was not stored.
// A member row as the imports store it, with a birth year (1 January) or a birth date.
qint64 importMember(int verein, const QString& nachName, const QString& vorName, int jahr,
                    const QString& geschlecht, const QString& abteilungen) {
    // The year form stores 1 January of that year. importInserts shows year 1975 stored as
    // 1975-01-01 and year 0 as 0-01-01.
    return census::ImportZeile(verein, nachName, vorName, census::GeburtsDatumText(jahr, 1, 1),
                               geschlecht, abteilungen);
}
qint64 importMember(int verein, const QString& nachName, const QString& vorName, const QDate& datum,
                    const QString& geschlecht, const QString& abteilungen) {
    // The date form passes the parts of a valid date, so 5 March 1980 is stored as 1980-03-05.
    return census::ImportZeile(verein, nachName, vorName,
                               census::GeburtsDatumText(datum.year(), datum.month(), datum.day()),
                               geschlecht, abteilungen);
}

QStringList names(const QList<census::Mitglied>& rows) {
    QStringList out;
    for (const census::Mitglied& m : rows)
        out << m.NachName.toString() + "," + m.VorName.toString();
    return out;
}
} // namespace

void tst_Mitglieder::init() {
    db = std::make_unique<ScratchClubDatabase>();
}

void tst_Mitglieder::cleanup() {
    db.reset();
}

void tst_Mitglieder::list_data() {
    QTest::addColumn<qint64>("abteilung");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QStringList>("expected");
    // Person 7 (MitgliedArt 0) and person 8 (club 4) never appear in any list. The NULL surname
    // sorts first, and case does not separate müller from Müller in the order, so the first name
    // decides between them.
    QTest::newRow("all members, by surname and first name")
        << qint64(0) << ""
        << "" << QStringList{",Ohne",       "Maier,Anna",  "Maier,Bernd",
                             "müller,Carl", "Müller,Dora", "Schulz,Emil"};
    QTest::newRow("'m' finds M and m")
        << qint64(0) << "m"
        << "" << QStringList{"Maier,Anna", "Maier,Bernd", "müller,Carl", "Müller,Dora"};
    QTest::newRow("letters outside ASCII ignore case too")
        << qint64(0) << "MÜ"
        << "" << QStringList{"müller,Carl", "Müller,Dora"};
    // LIKE never matches a NULL surname, so "Ohne" drops out.
    QTest::newRow("'%' lists every member with a surname")
        << qint64(0) << "%"
        << ""
        << QStringList{"Maier,Anna", "Maier,Bernd", "müller,Carl", "Müller,Dora", "Schulz,Emil"};
    QTest::newRow("surname and first name") << qint64(0) << "mai"
                                            << "b" << QStringList{"Maier,Bernd"};
    // A quote in the filter yields no rows and no SQL error.
    QTest::newRow("a quote is a plain character") << qint64(0) << "'"
                                                  << "" << QStringList{};
    // Person 1 is linked twice and shows twice. The links of function holder 7 and of club 4's
    // person 8 are dropped.
    QTest::newRow("a department: one row per link")
        << qint64(1) << ""
        << "" << QStringList{"Maier,Anna", "Schulz,Emil", "Schulz,Emil"};
    QTest::newRow("a department and a name") << qint64(1) << "S"
                                             << "" << QStringList{"Schulz,Emil", "Schulz,Emil"};
}

void tst_Mitglieder::list() {
    QFETCH(qint64, abteilung);
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(QStringList, expected);
    ExecSql(
        "insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum) values "
        "(1, 3, 1, 'Schulz', 'Emil', '1970-02-03'), (2, 3, 1, 'Maier', 'Bernd', NULL), "
        "(3, 3, 2, 'Maier', 'Anna', '0-01-01'), (4, 3, 1, 'müller', 'Carl', NULL), "
        "(5, 3, 1, 'Müller', 'Dora', NULL), (6, 3, 1, NULL, 'Ohne', NULL), "
        "(7, 3, 0, 'Meister', 'Vorstand', NULL), (8, 4, 1, 'Maier', 'Fremd', NULL)");
    ExecSql(
        "insert into AbteilPersonZuordn (Abteilung_ID, Person_ID) values (1, 1), (1, 1), (1, 3), "
        "(1, 7), (1, 8), (2, 2)");
    const QList<census::Mitglied> rows = census::LeseMitglieder(3, abteilung, name, vorname);
    QCOMPARE(names(rows), expected);
    // Only the first data row has neither a department nor a name. Its rows follow its expected
    // list, so index 5 is Schulz, 1 is Maier Anna and 2 is Maier Bernd.
    if (abteilung == 0 && name.isEmpty()) {
        QCOMPARE(rows[5].GeburtsDatum.toDate(), QDate(1970, 2, 3));
        QVERIFY(rows[1].GeburtsDatum.isNull()); // "0-01-01" is no date
        QVERIFY(rows[2].GeburtsDatum.isNull());
        // the count leaves out the function holder and the other club's member
        QCOMPARE(census::AnzahlMitglieder(3), 6);
        // A club without members counts 0 rather than raising.
        QCOMPARE(census::AnzahlMitglieder(5), 0);
        // With the table renamed, the count must raise instead of reading as 0. The next data
        // row's init builds a new database.
        ExecSql("alter table PERSON rename to PERSON_ALT");
        QVERIFY_THROWS_EXCEPTION(SqlExc, census::AnzahlMitglieder(3));
    }
}

void tst_Mitglieder::germanLetters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QStringList>("expected");
    // Umlauts sort beside their base letter and ß beside ss. So Öhler falls between Großkopf and
    // Überall, and Grosse comes before Großkopf because "Grosse" < "Grossk".
    QTest::newRow("German order") << ""
                                  << ""
                                  << QStringList{"Abel,Ömer",       "Grosse,Till", "Großkopf,Gerd",
                                                 "Öhler,Karl",      "Überall,Udo", "Ulrich,Änne",
                                                 "Weißgerber,Jana", "Zorn,Anna"};
    QTest::newRow("'ü' finds Überall") << "ü"
                                       << "" << QStringList{"Überall,Udo"};
    QTest::newRow("'über' finds Überall") << "über"
                                          << "" << QStringList{"Überall,Udo"};
    QTest::newRow("'ÜBER' finds Überall") << "ÜBER"
                                          << "" << QStringList{"Überall,Udo"};
    // For matching, u and ü stay different letters, so "u" finds only Ulrich.
    QTest::newRow("an umlaut is no plain vowel") << "u"
                                                 << "" << QStringList{"Ulrich,Änne"};
    QTest::newRow("'ö' finds Öhler") << "ö"
                                     << "" << QStringList{"Öhler,Karl"};
    QTest::newRow("'gro' finds both") << "gro"
                                      << "" << QStringList{"Grosse,Till", "Großkopf,Gerd"};
    QTest::newRow("'ß' matches itself") << "groß"
                                        << "" << QStringList{"Großkopf,Gerd"};
    QTest::newRow("'ss' is no ß") << "WEISS"
                                  << "" << QStringList{};
    // The _ wildcard takes Ü as a single character.
    QTest::newRow("'_' stands for an umlaut too") << "_ber"
                                                  << "" << QStringList{"Überall,Udo"};
    QTest::newRow("first name 'ä'") << ""
                                    << "ä" << QStringList{"Ulrich,Änne"};
    QTest::newRow("first name 'Ö'") << ""
                                    << "Ö" << QStringList{"Abel,Ömer"};
}

void tst_Mitglieder::germanLetters() {
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(QStringList, expected);
    // IDs are left to the engine, since this test reads only names.
    ExecSql("insert into PERSON (Verein_ID, MitgliedArt, NachName, VorName) values "
            "(3, 1, 'Weißgerber', 'Jana'), (3, 1, 'Überall', 'Udo'), (3, 1, 'Zorn', 'Anna'), "
            "(3, 1, 'Großkopf', 'Gerd'), (3, 1, 'Grosse', 'Till'), (3, 1, 'Ulrich', 'Änne'), "
            "(3, 1, 'Öhler', 'Karl'), (3, 1, 'Abel', 'Ömer')");
    QCOMPARE(names(census::LeseMitglieder(3, 0, name, vorname)), expected);
}

void tst_Mitglieder::insertAndUpdate() {
    census::Mitglied m;
    m.NachName = "O'Neil";
    m.VorName = "";
    m.GeburtsDatum = QDate(1980, 3, 5);
    m.Geschlecht = "Frau";
    m.Abteilungen = QVariant();
    // InsertMitglied sets the club and MitgliedArt 1 itself and returns the new ID. The empty
    // first name is stored as NULL, unlike on the import path, and the quote in O'Neil lands as it
    // is.
    m.id = census::InsertMitglied(3, m);
    QCOMPARE(QueryRows("select ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
                       "Geschlecht, Abteilungen from PERSON"),
             QList<QStringList>({{QString::number(m.id), "3", "1", "O'Neil", "<null>", "1980-03-05",
                                  "Frau", "<null>"}}));
    m.VorName = "Tom";
    m.GeburtsDatum = QVariant();
    m.Abteilungen = "Tennis;";
    // UpdateMitglied writes by m.id. The cleared date becomes NULL, while the club and MitgliedArt
    // stay.
    census::UpdateMitglied(m);
    QCOMPARE(QueryRows("select Verein_ID, MitgliedArt, VorName, GeburtsDatum, Abteilungen "
                       "from PERSON"),
             QList<QStringList>({{"3", "1", "Tom", "<null>", "Tennis;"}}));
}

void tst_Mitglieder::importInserts_data() {
    QTest::addColumn<QDate>("date"); // invalid: the year form with `year`
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("stored");
    QTest::newRow("year 1975") << QDate() << 1975 << "1975-01-01";
    QTest::newRow("5 March 1980") << QDate(1980, 3, 5) << 0 << "1980-03-05";
    // Year 0 is not padded to four digits.
    QTest::newRow("year 0") << QDate() << 0 << "0-01-01";
    QTest::newRow("31 December 2049") << QDate(2049, 12, 31) << 0 << "2049-12-31";
}

void tst_Mitglieder::importInserts() {
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(QString, stored);
    const qint64 id = date.isValid() ? importMember(3, "D'Angelo", "", date, "Mann", "Tennis;")
                                     : importMember(3, "D'Angelo", "", year, "Mann", "Tennis;");
    // The returned id is the ID of the stored member.
    QCOMPARE(QueryRows("select ID from PERSON")[0][0].toLongLong(), id);
    // the empty first name stays an empty text
    QCOMPARE(QueryRows("select Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
                       "Geschlecht, Abteilungen from PERSON"),
             QList<QStringList>({{"3", "1", "D'Angelo", "", stored, "Mann", "Tennis;"}}));
    // With one member and one link, the equality gives 1. The department "Tennis" was created from
    // the text "Tennis;".
    QCOMPARE(QueryRows("select z.Person_ID = p.ID, a.NAME from AbteilPersonZuordn z, PERSON p, "
                       "Abteilung a where a.ID = z.Abteilung_ID"),
             QList<QStringList>({{"1", "Tennis"}}));

    // two equal rows give two members; an empty department text links nothing
    importMember(3, "D'Angelo", "", 1975, "Mann", "");
    importMember(3, "D'Angelo", "", 1975, "Mann", "");
    // Three members now, but still only the one link.
    QCOMPARE(QueryRows("select count(*) from PERSON")[0][0], QString("3"));
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn")[0][0], QString("1"));
}

void tst_Mitglieder::importInsertFailureLinksNothing_data() {
    QTest::addColumn<QString>("failure"); // SQL that makes one statement of the row fail
    QTest::addColumn<QString>("undo");    // and what gives the tables back to count them
    QTest::newRow("member insert") << "create trigger NoPerson before insert on PERSON "
                                      "begin select raise(abort, 'voll'); end"
                                   << "";
    QTest::newRow("department link") << "create trigger NoLink before insert on "
                                        "AbteilPersonZuordn begin select raise(abort, 'voll'); "
                                        "end"
                                     << "";
    // Renaming Abteilung makes the department look-up fail. The undo renames it back so that its
    // count below can run. The two triggers need no undo because they block only inserts.
    QTest::newRow("department look-up") << "alter table Abteilung rename to Abteilung_weg"
                                        << "alter table Abteilung_weg rename to Abteilung";
}

// A row that cannot be stored whole raises and leaves neither the member nor its departments:
// never a member whose department text names a department it is not linked to.
void tst_Mitglieder::importInsertFailureLinksNothing() {
    QFETCH(QString, failure);
    QFETCH(QString, undo);
    ExecSql(failure);
    QVERIFY_THROWS_EXCEPTION(SqlExc, importMember(3, "A", "B", 1990, "Frau", "Tennis;"));
    if (!undo.isEmpty())
        ExecSql(undo);
    // All three counts stay 0, Abteilung included, so a department created for the row does not
    // outlive the failed row.
    QCOMPARE(QueryRows("select count(*) from PERSON")[0][0], QString("0"));
    QCOMPARE(QueryRows("select count(*) from Abteilung")[0][0], QString("0"));
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn")[0][0], QString("0"));
}

void tst_Mitglieder::importRunKeepsItsStatements() {
    ExecSql("create trigger NoX before insert on PERSON when new.NachName = 'X' "
            "begin select raise(abort, 'kein X'); end");
    // One ImportAnweisungen object serves every row, so a row that fails must not spoil it for the
    // rows after it.
    census::ImportAnweisungen anweisungen;
    const QList<QStringList> zeilen{{"A", "Tennis; Judo;"},
                                    {"B", "judo;"},
                                    {"X", "Tennis;"},
                                    {"C", ""},
                                    {"D", "Rudern; Tennis;"}};
    QStringList fehler;
    for (const QStringList& z : zeilen) {
        try {
            // A row that raises is recorded with its text, and the loop goes on to the next row.
            census::ImportZeile(3, z[0], "", "1990-01-01", "Frau", z[1], anweisungen);
            fehler << z[0];
        } catch (const SqlExc& e) {
            fehler << z[0] + " nicht gespeichert: " + e.text();
        }
    }
    QCOMPARE(fehler, QStringList({"A", "B", "X nicht gespeichert: kein X", "C", "D"}));
    // Each member linked under its own id; a department made by one row is found by the next.
    QCOMPARE(QueryRows("select NachName, group_concat(NAME, ',') from (select p.ID, "
                       "p.NachName, a.NAME from PERSON p join AbteilPersonZuordn z on "
                       "z.Person_ID = p.ID join Abteilung a on a.ID = z.Abteilung_ID "
                       "order by p.ID, a.NAME) group by ID order by NachName"),
             QList<QStringList>({{"A", "Judo,Tennis"}, {"B", "Judo"}, {"D", "Rudern,Tennis"}}));
    // Row B's "judo;" finds the Judo that row A created, whatever the case. The blank after the
    // semicolon in "Tennis; Judo;" is not part of the name. X's Tennis already existed, so exactly
    // three departments remain.
    QCOMPARE(QueryRows("select NAME from Abteilung order by NAME"),
             QList<QStringList>({{"Judo"}, {"Rudern"}, {"Tennis"}}));
}

void tst_Mitglieder::removalTakesTheLinksAlong() {
    importMember(3, "A", "", 1990, "Frau", "Tennis; Judo;");
    // The fresh database holds just this member.
    const qint64 first = QueryRows("select ID from PERSON")[0][0].toLongLong();
    census::RemoveMitglied(first);
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn")[0][0], QString("0"));
    // the next member takes the freed id and starts without departments
    importMember(3, "B", "", 1991, "Mann", "");
    // The freed ID is used again, so a link left behind would now belong to B.
    QCOMPARE(QueryRows("select ID from PERSON")[0][0].toLongLong(), first);
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn")[0][0], QString("0"));
    // the departments stay
    QCOMPARE(QueryRows("select count(*) from Abteilung")[0][0], QString("2"));

    // a function holder is no member: neither it nor its links go
    ExecSql("insert into PERSON (ID, Verein_ID, MitgliedArt) values (50, 3, 0)");
    ExecSql("insert into AbteilPersonZuordn (Abteilung_ID, Person_ID) values (1, 50)");
    census::RemoveMitglied(50);
    QCOMPARE(QueryRows("select count(*) from PERSON where ID = 50")[0][0], QString("1"));
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn")[0][0], QString("1"));
}

void tst_Mitglieder::removalThatFailsKeepsTheLinks() {
    importMember(3, "A", "", 1990, "Frau", "Tennis;");
    // The trigger makes the person delete fail, so the links can be checked afterwards.
    ExecSql(
        "create trigger NoDelete before delete on PERSON begin select raise(abort, 'gesperrt'); "
        "end");
    // ID 1 is the first member of the fresh database.
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::RemoveMitglied(1));
    QCOMPARE(QueryRows("select count(*) from PERSON")[0][0], QString("1"));
    // Member 1's link is still there, so the link removal does not stand when the person delete
    // fails.
    QCOMPARE(QueryRows("select Person_ID from AbteilPersonZuordn"), QList<QStringList>({{"1"}}));
}

void tst_Mitglieder::clearBeforeAnImport() {
    // Club 3 has members 1 and 2 (MitgliedArt 1 and 2), the function holder 3, and department 1
    // with an association row. Club 4 has member 4 and department 2.
    ExecSql(
        "insert into PERSON (ID, Verein_ID, MitgliedArt) values (1, 3, 1), (2, 3, 2), (3, 3, 0), "
        "(4, 4, 1)");
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'T', 3), (2, 'T', 4)");
    ExecSql(
        "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values (1, 9, 3)");
    ExecSql(
        "insert into AbteilPersonZuordn (Abteilung_ID, Person_ID) values (1, 1), (1, 2), (1, 3), "
        "(2, 4)");
    // Members 1 and 2 go, while function holder 3 and club 4's member stay.
    census::MitglClear(3);
    QCOMPARE(QueryRows("select ID from PERSON order by ID"), QList<QStringList>({{"3"}, {"4"}}));
    // Every link into department 1 goes, including that of the kept function holder. Club 4's link
    // stays.
    QCOMPARE(QueryRows("select Abteilung_ID, Person_ID from AbteilPersonZuordn"),
             QList<QStringList>({{"2", "4"}}));
    // Departments and their association rows are left in place for the import to use.
    QCOMPARE(QueryRows("select count(*) from Abteilung")[0][0], QString("2"));
    QCOMPARE(QueryRows("select count(*) from AbteilVerbandZuordn")[0][0], QString("1"));
    // a club without departments: only its members go
    census::MitglClear(4);
    QCOMPARE(QueryRows("select ID from PERSON order by ID"), QList<QStringList>({{"3"}}));
}

// The clean-up and the inserts of an import touch the club they are given only.
void tst_Mitglieder::importIntoOneClub() {
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3), "
            "(3, 'Rudern', 4)");
    ExecSql("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName) values (1, 3, 1, 'Schulz'), "
            "(5, 4, 1, 'Fremd')");
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 1), (5, 3)");
    // Club 4 is cleared first, the way an import begins.
    census::MitglClear(4);
    QCOMPARE(QueryRows("select count(*) from PERSON where Verein_ID = 4")[0][0], QString("0"));
    // "rudern;" finds club 4's Rudern whatever the case, and "Segeln" is taken without a closing
    // semicolon.
    importMember(4, "Apfel", "Udo", 1975, "Mann", "rudern; Segeln");
    importMember(4, "Birne", "Ute", QDate(1980, 3, 5), "Frau", "");
    QCOMPARE(QueryRows("select NachName, GeburtsDatum, Verein_ID from PERSON where Verein_ID = 4 "
                       "order by ID"),
             QList<QStringList>({{"Apfel", "1975-01-01", "4"}, {"Birne", "1980-03-05", "4"}}));
    // The found department keeps its NULL sparten_nr and is not created again. The new department
    // gets 1.
    QCOMPARE(QueryRows("select NAME, sparten_nr from Abteilung where Verein_ID = 4 order by ID"),
             QList<QStringList>({{"Rudern", "<null>"}, {"Segeln", "1"}}));
    // Club 3's member is touched by neither the clean-up nor the inserts.
    QCOMPARE(QueryRows("select NachName from PERSON where Verein_ID = 3"),
             QList<QStringList>({{"Schulz"}}));
    // a clean-up that fails throws and leaves the members
    ExecSql("create trigger NoDelete before delete on PERSON begin select raise(abort, 'nein'); "
            "end");
    // A clean-up that fails raises rather than being taken as an empty club.
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::MitglClear(4));
    QCOMPARE(QueryRows("select count(*) from PERSON where Verein_ID = 4")[0][0], QString("2"));
}

QTEST_GUILESS_MAIN(tst_Mitglieder)
#include "tst_Mitglieder.moc"
