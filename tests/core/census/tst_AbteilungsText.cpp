/*
 * Checks the helpers for a member's department text. SplitAbteilungen and AbteilungenText convert
 * between the text and a list of names. ParseAbteilungen finds or creates a club's departments
 * from the text, links the person to each one and assigns new ones to a same-named association the
 * club belongs to. UpdatePersonAbteilungen rebuilds the stored text from the links. init seeds two
 * associations and the clubs' memberships; data-driven slots take their rows from the matching
 * _data method. Failure rows make one statement fail through a trigger or a renamed table, then
 * expect SqlExc and unchanged tables.
 */
#include "core/census/AbteilungsText.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"

#include <QTest>
#include <memory>

// A member's department text: its pieces, and the departments, links and association
// assignments that it produces for a club.
class tst_AbteilungsText : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void split_data();
    void split();
    void text();
    void newDepartmentsAndTheirAssociation();
    void existingDepartments_data();
    void existingDepartments();
    void sparteNrAfterTheClubsHighest_data();
    void sparteNrAfterTheClubsHighest();
    void emptyPiecesCreateNothing();
    void failedReadOrWriteRaisesAndLeavesNothing_data();
    void failedReadOrWriteRaisesAndLeavesNothing();
    void textRebuiltFromTheLinks();

private:
    // Owns the scratch database; cleanup resets it, so every slot starts from init's rows.
    std::unique_ptr<ScratchClubDatabase> db;
};

namespace {
// Club 3 belongs to the Handball association only.
constexpr int club = 3;
} // namespace

void tst_AbteilungsText::init() {
    db = std::make_unique<ScratchClubDatabase>();
    // Associations Handball and Tennis; club 3 is a member of Handball only, club 4 of both.
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr) values (10, 'Handball', 21), "
            "(11, 'Tennis', 22)");
    // Club 4 belongs to both associations, so its Tennis department gets an assignment where club
    // 3's does not.
    ExecSql("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 10), "
            "(4, 10), (4, 11)");
}

void tst_AbteilungsText::cleanup() {
    db.reset();
}

void tst_AbteilungsText::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("program's own form") << "Handball; Tennis;" << QStringList{"Handball", "Tennis"};
    QTest::newRow("last piece without separator")
        << "Handball;Tennis" << QStringList{"Handball", "Tennis"};
    QTest::newRow("empty") << "" << QStringList{};
    // Leading blanks go when the text has no ';', but the next row keeps them on a first piece
    // before a ';'.
    QTest::newRow("blanks before a single name") << "  Handball" << QStringList{"Handball"};
    QTest::newRow("a first piece before ';' keeps its blanks")
        << " Handball; Tennis" << QStringList{" Handball", "Tennis"};
    // Only blanks that follow a ';' are removed; trailing blanks and tabs stay part of the name.
    QTest::newRow("blanks at the end stay")
        << "Handball ;Tennis" << QStringList{"Handball ", "Tennis"};
    QTest::newRow("a tab is part of the name") << "\tHandball;" << QStringList{"\tHandball"};
    // Empty or blank pieces are dropped, but a repeated name is kept, once per occurrence.
    QTest::newRow("two separators") << "Handball;;Tennis" << QStringList{"Handball", "Tennis"};
    QTest::newRow("blanks between separators")
        << "Handball; ;Tennis" << QStringList{"Handball", "Tennis"};
    QTest::newRow("leading separator") << ";Handball" << QStringList{"Handball"};
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("blanks, then separators") << "  ; ;" << QStringList{};
    QTest::newRow("a name twice") << "Turnen; Turnen;" << QStringList{"Turnen", "Turnen"};
}

void tst_AbteilungsText::split() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(census::SplitAbteilungen(text), pieces);
}

void tst_AbteilungsText::text() {
    // Each name is followed by ';', with a blank between names; an empty list gives an empty
    // string.
    QCOMPARE(census::AbteilungenText({}), QString());
    QCOMPARE(census::AbteilungenText({"Tennis"}), QString("Tennis;"));
    QCOMPARE(census::AbteilungenText({"Fußball", "Tennis", "Turnen"}),
             QString("Fußball; Tennis; Turnen;"));
    // what the program writes reads back as the same names
    QCOMPARE(census::SplitAbteilungen(census::AbteilungenText({"Fußball", "Tennis"})),
             QStringList({"Fußball", "Tennis"}));
}

void tst_AbteilungsText::newDepartmentsAndTheirAssociation() {
    // "handball" matches the Handball created earlier in the same call regardless of case, so two
    // departments are created but three links are made.
    census::ParseAbteilungen(club, 7, "Handball; Tennis;handball");
    QCOMPARE(QueryRows("select ID, NAME, sparten_nr, Verein_ID from Abteilung order by ID"),
             QList<QStringList>({{"1", "Handball", "1", "3"}, {"2", "Tennis", "2", "3"}}));
    // Handball goes to its association, Tennis stays free: the club is no member of Tennis
    QCOMPARE(QueryRows("select Abteilung_ID, Verband_ID, Verein_ID from AbteilVerbandZuordn"),
             QList<QStringList>({{"1", "10", "3"}}));
    QCOMPARE(QueryRows("select Person_ID, Abteilung_ID from AbteilPersonZuordn order by ID"),
             QList<QStringList>({{"7", "1"}, {"7", "2"}, {"7", "1"}}));

    // The same text for a member of another club that belongs to both associations.
    census::ParseAbteilungen(4, 8, "Tennis; O'Brien's Lauftreff;");
    QCOMPARE(QueryRows("select ID, NAME, sparten_nr from Abteilung where Verein_ID = 4"),
             QList<QStringList>({{"3", "Tennis", "1"}, {"4", "O'Brien's Lauftreff", "2"}}));
    QCOMPARE(QueryRows("select Abteilung_ID, Verband_ID from AbteilVerbandZuordn where "
                       "Verein_ID = 4"),
             QList<QStringList>({{"3", "11"}}));
    QCOMPARE(QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 8"),
             QList<QStringList>({{"3"}, {"4"}}));
}

void tst_AbteilungsText::existingDepartments_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("linked");   // department ids, in order
    QTest::addColumn<int>("departmentsAfter"); // of club 3
    // Seeded per row: Handball (1) and Tennis (2) of club 3, and Rudern (3) of club 4.
    QTest::newRow("found without regard to case") << "handball" << QStringList{"1"} << 2;
    // " Handball" with its blank is a new name, and it gets no assignment to the Handball
    // association either, as the zero count below shows.
    QTest::newRow("leading blank of a first piece is kept: a new department")
        << " Handball;" << QStringList{"4"} << 3;
    QTest::newRow("another club's department is not found") << "Rudern" << QStringList{"4"} << 3;
    QTest::newRow("'%' matches the first department, nothing created")
        << "%" << QStringList{"1"} << 2;
    // Judo is created once as id 4 and then linked twice.
    QTest::newRow("a name twice links twice") << "Judo; Judo;" << QStringList{"4", "4"} << 3;
}

void tst_AbteilungsText::existingDepartments() {
    QFETCH(QString, text);
    QFETCH(QStringList, linked);
    QFETCH(int, departmentsAfter);
    ExecSql("insert into Abteilung (ID, NAME, sparten_nr, Verein_ID) values (1, 'Handball', 1, 3), "
            "(2, 'Tennis', NULL, 3), (3, 'Rudern', 1, 4)");
    census::ParseAbteilungen(club, 7, text);
    QStringList ids;
    for (const QStringList& r : QueryRows("select Abteilung_ID from AbteilPersonZuordn where "
                                          "Person_ID = 7 order by ID"))
        ids << r[0];
    QCOMPARE(ids, linked);
    QCOMPARE(QueryRows("select count(*) from Abteilung where Verein_ID = 3")[0][0].toInt(),
             departmentsAfter);
    // an existing department gets no association here, even when it is named like one
    QCOMPARE(QueryRows("select count(*) from AbteilVerbandZuordn")[0][0], QString("0"));
}

void tst_AbteilungsText::sparteNrAfterTheClubsHighest_data() {
    QTest::addColumn<QString>("existing"); // sparten_nr values of club 3's departments
    QTest::addColumn<QString>("expected");
    // A new department gets the club's highest non-NULL sparten_nr plus one, e.g. 2, 5, NULL gives
    // 6; no values, or only -4, gives 1.
    QTest::newRow("no department") << ""
                                   << "1";
    QTest::newRow("only NULL") << "NULL"
                               << "1";
    QTest::newRow("highest plus one") << "2, 5, NULL"
                                      << "6";
    QTest::newRow("negative counts as none") << "-4"
                                             << "1";
}

void tst_AbteilungsText::sparteNrAfterTheClubsHighest() {
    QFETCH(QString, existing);
    QFETCH(QString, expected);
    int n = 0;
    // The empty row inserts nothing; each value goes into the SQL verbatim, so "NULL" stores a
    // real NULL.
    for (const QString& nr : existing.split(", ", Qt::SkipEmptyParts))
        ExecSql(QString("insert into Abteilung (NAME, sparten_nr, Verein_ID) values ('A%1', %2, 3)")
                    .arg(++n)
                    .arg(nr));
    // Club 4's 40 must not count toward club 3's highest value.
    ExecSql("insert into Abteilung (NAME, sparten_nr, Verein_ID) values ('Other', 40, 4)");
    census::ParseAbteilungen(club, 7, "Neu");
    QCOMPARE(QueryRows("select sparten_nr from Abteilung where NAME = 'Neu'"),
             QList<QStringList>({{expected}}));
}

void tst_AbteilungsText::emptyPiecesCreateNothing() {
    // Blank and empty pieces make no department; persons 8 and 9 get no links at all.
    census::ParseAbteilungen(club, 7, ";Handball;; ;Tennis; ;");
    census::ParseAbteilungen(club, 8, "   ");
    census::ParseAbteilungen(club, 9, "");
    QCOMPARE(QueryRows("select NAME from Abteilung order by ID"),
             QList<QStringList>({{"Handball"}, {"Tennis"}}));
    QCOMPARE(QueryRows("select Person_ID, Abteilung_ID from AbteilPersonZuordn order by ID"),
             QList<QStringList>({{"7", "1"}, {"7", "2"}}));
}

void tst_AbteilungsText::failedReadOrWriteRaisesAndLeavesNothing_data() {
    // Each row makes one step of ParseAbteilungen fail; undo restores a renamed table before the
    // tables are read again.
    QTest::addColumn<QString>("failure"); // SQL that makes one statement of the text fail
    QTest::addColumn<QString>("undo");    // and what gives the tables back to compare them
    QTest::addColumn<QString>("text");
    // Rudern already exists and Judo is new; Judo's insert aborts, so no Rudern link may remain
    // either.
    QTest::newRow("department insert")
        << "create trigger NoJudo before insert on Abteilung when new.NAME = 'Judo' "
           "begin select raise(abort, 'kein Judo'); end"
        << ""
        << "Rudern; Judo;";
    // Handball is new and club 3 belongs to that association, so the assignment insert is reached
    // and aborts.
    QTest::newRow("association assignment")
        << "create trigger NoAssignment before insert on AbteilVerbandZuordn "
           "begin select raise(abort, 'keine Zuordnung'); end"
        << ""
        << "Rudern; Handball;";
    // Tennis becomes department 2 after the seeded Rudern (1), so its link insert aborts.
    QTest::newRow("person link")
        << "create trigger NoLink before insert on AbteilPersonZuordn when new.Abteilung_ID = 2 "
           "begin select raise(abort, 'kein Link'); end"
        << ""
        << "Rudern; Tennis;";
    // A department that cannot be looked up is not taken for a missing one: no second row.
    QTest::newRow("department look-up") << "alter table Abteilung rename to Abteilung_weg"
                                        << "alter table Abteilung_weg rename to Abteilung"
                                        << "Rudern;";
    // Renaming the membership table makes the check of the club's associations fail for the new
    // Handball.
    QTest::newRow("association look-up")
        << "alter table VereinFachverbandZuordnung rename to VFZ_weg"
        << "alter table VFZ_weg rename to VereinFachverbandZuordnung"
        << "Handball;";
}

// The text is stored whole or not at all: a failure leaves no department, link or assignment.
void tst_AbteilungsText::failedReadOrWriteRaisesAndLeavesNothing() {
    QFETCH(QString, failure);
    QFETCH(QString, undo);
    QFETCH(QString, text);
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Rudern', 3)");
    // Collects department names plus the link and assignment counts, the parts a failed call must
    // leave unchanged.
    const auto stand = [] {
        return QueryRows("select NAME from Abteilung order by ID") +
               QueryRows("select (select count(*) from AbteilPersonZuordn), "
                         "(select count(*) from AbteilVerbandZuordn)");
    };
    const QList<QStringList> before = stand();
    ExecSql(failure);
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::ParseAbteilungen(club, 7, text));
    // stand() reads Abteilung, so a renamed table must be given back first.
    if (!undo.isEmpty())
        ExecSql(undo);
    QCOMPARE(stand(), before);
}

void tst_AbteilungsText::textRebuiltFromTheLinks() {
    ExecSql(
        "insert into PERSON (ID, Verein_ID, MitgliedArt, Abteilungen) values (7, 3, 1, 'alt;'), "
        "(8, 3, 1, 'alt;')");
    ExecSql(
        "insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Fußball', 3), (2, 'Tennis', 3)");
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (7, 1), (7, 2)");
    // The text is rebuilt from person 7's two links in either order, and the new text is returned.
    const QString text = census::UpdatePersonAbteilungen(7);
    QVERIFY(text == "Fußball; Tennis;" || text == "Tennis; Fußball;");
    // Person 8 has no links, so its old text 'alt;' is replaced by NULL.
    census::UpdatePersonAbteilungen(8);
    QCOMPARE(QueryRows("select ID, Abteilungen from PERSON order by ID"),
             QList<QStringList>({{"7", text}, {"8", "<null>"}}));

    // Aborts every update of PERSON, so the rebuild must raise SqlExc.
    ExecSql(
        "create trigger NoUpdate before update on PERSON begin select raise(abort, 'gesperrt'); "
        "end");
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::UpdatePersonAbteilungen(7));
}

// Supplies a main without a GUI application that runs every slot of this class.
QTEST_GUILESS_MAIN(tst_AbteilungsText)
#include "tst_AbteilungsText.moc"
