/*
 * Checks the census department functions against a scratch club database that init seeds with four
 * departments, five persons, their links and association assignments. The read tests compare the
 * department, member, non-member and free-department lists. The write tests rename, remove and
 * move members, then compare table rows. Failure cases install a trigger that aborts updates of
 * PERSON.Abteilungen and expect SqlExc with every table left as it was. Small helpers reduce
 * result lists to ids or names, so one QCOMPARE also checks the order of the result.
 */
#include "core/census/Abteilungen.h"
#include "db/Sql.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"

#include <QTest>
#include <memory>

// A club's departments with their members: lists, rename, removal, and moving members in and
// out with their department texts.
class tst_Abteilungen : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after every other slot, so each test starts from the
    // same freshly seeded rows.
    void init();
    void cleanup();
    void lists();
    void listsInGermanOrder();
    void nonMembersFromTheMemberList();
    void renameRewritesTheMembersTexts();
    void renameThatFailsChangesNothing();
    void removal();
    void moveInAndOut();
    void moveThatFailsMovesNobody();

private:
    // Owns the scratch database; cleanup resets it and init creates a new one for the next slot.
    std::unique_ptr<ScratchClubDatabase> db;
};

namespace {

// Keeps list order, so comparing these strings also checks the order the census function returned.
QStringList ids(const QList<census::AbteilPerson>& rows) {
    QStringList out;
    for (const census::AbteilPerson& p : rows)
        out << QString::number(p.id);
    return out;
}

// NAME is a QVariant; a NULL name becomes an empty string here.
QStringList names(const QList<census::Abteilung>& rows) {
    QStringList out;
    for (const census::Abteilung& a : rows)
        out << a.NAME.toString();
    return out;
}

// Row i holds person i+1 of the seeded data; the comparisons below expect QueryRows to show a NULL
// text as "<null>".
QList<QStringList> texts() {
    return QueryRows("select ID, Abteilungen from PERSON order by ID");
}
} // namespace

void tst_Abteilungen::init() {
    db = std::make_unique<ScratchClubDatabase>();
    // Club 3: Tennis (1), Fußball (2), Judo (3); club 4: Rudern (4).
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3), "
            "(2, 'Fußball', 3), (3, 'Judo', 3), (4, 'Rudern', 4)");
    // Person 3 has no text, person 4 has MitgliedArt 0 (the function holder the tests mention),
    // and person 5 belongs to club 4; the texts of persons 1 and 2 match their links below.
    ExecSql(
        "insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, Abteilungen) values "
        "(1, 3, 1, 'Zander', 'A', 'Tennis; Fußball;'), (2, 3, 1, 'Berg', 'B', 'Tennis;'), "
        "(3, 3, 1, 'Kurz', 'C', NULL), (4, 3, 0, 'Vorstand', 'D', NULL), "
        "(5, 4, 1, 'Fremd', 'E', 'Rudern;')");
    // The function holder 4 is linked to Tennis and person 5 to club 4's Rudern, so the lists must
    // leave out both.
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 1), (1, 2), "
            "(2, 1), (4, 1), (5, 4)");
    // Tennis has two association assignments and Fußball one, so removing Tennis must delete
    // exactly two rows and keep Fußball's.
    ExecSql(
        "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values (1, 10, 3), "
        "(1, 11, 3), (2, 10, 3)");
}

void tst_Abteilungen::cleanup() {
    db.reset();
}

void tst_Abteilungen::lists() {
    // Ordered by name; club 9 has no departments, so the result is empty rather than an error.
    QCOMPARE(names(census::LeseAbteilungen(3)), QStringList({"Fußball", "Judo", "Tennis"}));
    QVERIFY(census::LeseAbteilungen(9).isEmpty());
    // members by name; the function holder is in neither list
    QCOMPARE(ids(census::LeseAbteilMitglieder(3, 1)), QStringList({"2", "1"}));
    // Persons 1 and 2 are in Tennis, 4 is a function holder and 5 is in another club, which leaves
    // only person 3.
    QCOMPARE(ids(census::LeseNichtMitglieder(3, 1)), QStringList({"3"}));
    QCOMPARE(ids(census::LeseAbteilMitglieder(3, 3)), QStringList());
    // Judo has no links, so all three club members are listed: Berg (2), Kurz (3), Zander (1).
    QCOMPARE(ids(census::LeseNichtMitglieder(3, 3)), QStringList({"2", "3", "1"}));
    // the person-department dialog's lists
    QCOMPARE(names(census::LesePersonAbteilungen(1)), QStringList({"Fußball", "Tennis"}));
    // Of club 3's departments, person 1 lacks only Judo; person 0 has no links, so all three are
    // free.
    QCOMPARE(names(census::LeseFreieAbteilungen(3, 1)), QStringList({"Judo"}));
    QCOMPARE(names(census::LesePersonAbteilungen(0)), QStringList());
    QCOMPARE(names(census::LeseFreieAbteilungen(3, 0)), QStringList({"Fußball", "Judo", "Tennis"}));
}

void tst_Abteilungen::listsInGermanOrder() {
    // With values passed as bound parameters, Ärzte must sort before Fußball, as an A, not after Z
    // as raw code points would place it.
    ExecSql("update Abteilung set NAME = ? where ID = 1", {"Ärzte"});
    ExecSql("update PERSON set NachName = ? where ID = 1", {"Überall"});
    ExecSql("update PERSON set NachName = ? where ID = 2", {"Zorn"});
    QCOMPARE(names(census::LeseAbteilungen(3)), QStringList({"Ärzte", "Fußball", "Judo"}));
    QCOMPARE(ids(census::LeseAbteilMitglieder(3, 1)), QStringList({"1", "2"}));
    // Judo's outsiders by surname: Kurz (3), Überall (1), Zorn (2).
    QCOMPARE(ids(census::LeseNichtMitglieder(3, 3)), QStringList({"3", "1", "2"}));
    QCOMPARE(names(census::LesePersonAbteilungen(1)), QStringList({"Ärzte", "Fußball"}));
    QCOMPARE(names(census::LeseFreieAbteilungen(3, 0)), QStringList({"Ärzte", "Fußball", "Judo"}));
}

void tst_Abteilungen::nonMembersFromTheMemberList() {
    // Many members of the same name (ties of the order, in an order of ids the database does
    // not keep), umlauts, missing names and birth dates, a person linked twice, links of a
    // function holder and of another club's member: the club's members outside a department,
    // taken from the member list, are the rows and the order the query gives.
    QList<QVariantList> personen;
    const QStringList nachnamen{"Müller", "Muller", "Mueller", "Ärger", "Zorn", ""};
    for (int i = 0; i < 120; ++i) {
        // 37 and 120 share no factor, so i = 0..119 gives each id 100..219 exactly once in
        // scrambled order, e.g. i=1 gives 137, i=2 174, i=3 211, i=4 128.
        const int id = 100 + (i * 37) % 120;
        // Every 17th surname is NULL; the others cycle through six spellings, one of them empty,
        // so NULL and empty surnames both occur.
        const QVariant nach = i % 17 == 0 ? QVariant() : QVariant(nachnamen[i % 6]);
        // Jürgen every 5th, otherwise Anna, or lowercase anna when i is a multiple of 3, which
        // gives many ties that differ only in case.
        const QVariant vor = i % 5 == 0 ? QVariant("Jürgen") : QVariant(i % 3 ? "Anna" : "anna");
        // Day 1 + i % 9 stays within 1..9, so "1980-01-0" plus one digit is always a full date;
        // every 7th date is NULL.
        const QVariant geburt =
            i % 7 == 0 ? QVariant() : QVariant("1980-01-0" + QString::number(1 + i % 9));
        // Every 11th person goes to club 4 and every 13th is a function holder (MitgliedArt 0), so
        // both kinds must be filtered out.
        ExecSql("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum) "
                "values (?, ?, ?, ?, ?, ?)",
                {id, i % 11 == 0 ? 4 : 3, i % 13 == 0 ? 0 : 1, nach, vor, geburt});
        if (i % 3 == 0)
            ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, 1)", {id});
        // A multiple of 9 is also a multiple of 3, so these persons get a second identical link to
        // Tennis.
        if (i % 9 == 0)
            ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, 1)", {id});
    }
    // The extra column marks a NULL surname, because toString() gives "" for both NULL and empty.
    auto rows = [](const QList<census::AbteilPerson>& list) {
        QStringList out;
        for (const census::AbteilPerson& p : list)
            out << QStringList{QString::number(p.id), p.NachName.toString(),
                               p.NachName.isNull() ? "<null>" : "", p.VorName.toString(),
                               p.GeburtsDatum.toDate().toString(Qt::ISODate)}
                       .join('|');
        return out;
    };
    const QList<census::Mitglied> liste = census::LeseMitglieder(3);
    // Guards against a short list that would make the comparisons below trivially equal.
    QVERIFY(liste.size() > 90);
    for (const qint64 abteilung : {1, 2, 3, 4}) {
        const QList<census::AbteilPerson> drin = census::LeseAbteilMitglieder(3, abteilung);
        const QList<census::AbteilPerson> draussen = census::LeseNichtMitglieder(3, abteilung);
        // Each department must have outsiders, so the check never compares two empty lists.
        QVERIFY(!draussen.isEmpty());
        QCOMPARE(rows(census::NichtMitgliederAus(liste, drin)), rows(draussen));
    }
}

void tst_Abteilungen::renameRewritesTheMembersTexts() {
    // Person 1 has two departments and the rewritten text may come back in either order, so both
    // orders are accepted.
    census::RenameAbteilung(1, "Tennis & Squash");
    QCOMPARE(QueryRows("select NAME from Abteilung where ID = 1"),
             QList<QStringList>({{"Tennis & Squash"}}));
    const QList<QStringList> t = texts();
    QVERIFY(t[0][1] == "Tennis & Squash; Fußball;" || t[0][1] == "Fußball; Tennis & Squash;");
    QCOMPARE(t[1][1], QString("Tennis & Squash;"));
    // Person 3's NULL text stays NULL and club 4's Rudern text is untouched.
    QCOMPARE(t[2][1], QString("<null>"));
    QCOMPARE(t[4][1], QString("Rudern;"));
    census::RenameAbteilung(3, QString()); // an empty name is NULL
    QCOMPARE(QueryRows("select NAME from Abteilung where ID = 3"),
             QList<QStringList>({{"<null>"}}));
}

void tst_Abteilungen::renameThatFailsChangesNothing() {
    // Only person 2's text update aborts, after person 1's may already have been written.
    ExecSql("create trigger NoText before update of Abteilungen on PERSON when new.ID = 2 "
            "begin select raise(abort, 'gesperrt'); end");
    const QList<QStringList> before = texts();
    // The rename must be all or nothing: the name stays Tennis and person 1's text is back as
    // before.
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::RenameAbteilung(1, "Squash"));
    QCOMPARE(QueryRows("select NAME from Abteilung where ID = 1"),
             QList<QStringList>({{"Tennis"}}));
    QCOMPARE(texts(), before);
}

void tst_Abteilungen::removal() {
    QList<QPair<int, int>> steps;
    // Three persons are linked to Tennis (1, 2 and function holder 4), so the callback reports (i,
    // n) for i = 0..2 with n = 3.
    census::RemoveAbteilung(3, 1, [&](int i, int n) { steps << qMakePair(i, n); });
    QCOMPARE(steps, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    QCOMPARE(QueryRows("select ID from Abteilung order by ID"),
             QList<QStringList>({{"2"}, {"3"}, {"4"}}));
    QCOMPARE(QueryRows("select Abteilung_ID, Verband_ID from AbteilVerbandZuordn"),
             QList<QStringList>({{"2", "10"}}));
    QCOMPARE(QueryRows("select Person_ID, Abteilung_ID from AbteilPersonZuordn order by ID"),
             QList<QStringList>({{"1", "2"}, {"5", "4"}}));
    // A text without any departments left becomes NULL, as for persons 2 and 4.
    QCOMPARE(texts(), QList<QStringList>({{"1", "Fußball;"},
                                          {"2", "<null>"},
                                          {"3", "<null>"},
                                          {"4", "<null>"},
                                          {"5", "Rudern;"}}));

    // a department without members: no steps
    steps.clear();
    // Judo has no links, so the callback is never called, yet the department is still deleted.
    census::RemoveAbteilung(3, 3, [&](int i, int n) { steps << qMakePair(i, n); });
    QVERIFY(steps.isEmpty());
    QCOMPARE(QueryRows("select ID from Abteilung order by ID"), QList<QStringList>({{"2"}, {"4"}}));

    // a failed text raises and leaves the department, its links and assignments as they were
    ExecSql("create trigger NoText before update of Abteilungen on PERSON "
            "begin select raise(abort, 'gesperrt'); end");
    const QList<QStringList> links = QueryRows("select * from AbteilPersonZuordn order by ID");
    const QList<QStringList> assignments =
        QueryRows("select * from AbteilVerbandZuordn order by ID");
    // Called without a callback, so the third argument must have a default.
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::RemoveAbteilung(3, 2));
    QCOMPARE(QueryRows("select ID from Abteilung order by ID"), QList<QStringList>({{"2"}, {"4"}}));
    QCOMPARE(QueryRows("select * from AbteilPersonZuordn order by ID"), links);
    QCOMPARE(QueryRows("select * from AbteilVerbandZuordn order by ID"), assignments);
}

void tst_Abteilungen::moveInAndOut() {
    QList<QPair<int, int>> steps;
    // The first argument is the department (Judo), then the persons; true links them and appends
    // the department to their texts.
    census::AbteilMitgliederZuordnen(3, {3, 1, 2}, true,
                                     [&](int i, int n) { steps << qMakePair(i, n); });
    QCOMPARE(steps, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    // Judo's members now come back in surname order: Berg (2), Kurz (3), Zander (1).
    QCOMPARE(ids(census::LeseAbteilMitglieder(3, 3)), QStringList({"2", "3", "1"}));
    QCOMPARE(QueryRows("select Abteilungen from PERSON where ID = 3"),
             QList<QStringList>({{"Judo;"}}));
    const QString t1 = QueryRows("select Abteilungen from PERSON where ID = 1")[0][0];
    // Person 1 now holds three departments; their order in the text is not fixed, so only the
    // count and Judo are checked.
    QCOMPARE(t1.count(';'), 3);
    QVERIFY(t1.contains("Judo;"));

    // false unlinks persons 1 and 2 from Tennis and drops it from their texts.
    census::AbteilMitgliederZuordnen(1, {1, 2}, false);
    QVERIFY(census::LeseAbteilMitglieder(3, 1).isEmpty());
    QCOMPARE(QueryRows("select Abteilungen from PERSON where ID = 2"),
             QList<QStringList>({{"Judo;"}}));
    // the function holder's link stays
    QCOMPARE(QueryRows("select count(*) from AbteilPersonZuordn where Abteilung_ID = 1")[0][0],
             QString("1"));
}

void tst_Abteilungen::moveThatFailsMovesNobody() {
    // Aborts only person 2's text, after other persons in the same call may already be done.
    ExecSql("create trigger NoText before update of Abteilungen on PERSON when new.ID = 2 "
            "begin select raise(abort, 'gesperrt'); end");
    const QList<QStringList> links =
        QueryRows("select Person_ID, Abteilung_ID from AbteilPersonZuordn order by ID");
    const QList<QStringList> before = texts();
    // Nobody may be moved, so the links and texts of persons 3 and 1 must stay unchanged as well.
    QVERIFY_THROWS_EXCEPTION(SqlExc, census::AbteilMitgliederZuordnen(3, {3, 1, 2}, true));
    QCOMPARE(QueryRows("select Person_ID, Abteilung_ID from AbteilPersonZuordn order by ID"),
             links);
    QCOMPARE(texts(), before);
}

// Supplies a main without a GUI application that runs every slot of this class.
QTEST_GUILESS_MAIN(tst_Abteilungen)
#include "tst_Abteilungen.moc"
