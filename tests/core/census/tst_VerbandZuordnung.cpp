#include "core/census/VerbandZuordnung.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/RowTexts.h"

#include <QTest>
#include <memory>

// The assignment of departments to state sport associations on a scratch database: the
// association lists of the page and of the dialog, the department lists, the writes.
class tst_VerbandZuordnung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageListsTheClubsAssociationsWithoutTheWholeClub();
    void dialogListsUsedAssociationsFirst();
    void departmentLists();
    void removeTakesEveryAssociationOfTheDepartment();
    void writesAreWholeOrNothing();

private:
    static QStringList texts(const QList<VerbandEintrag>& list);
    static QStringList rows(const QList<AbteilungEintrag>& list);
    static QStringList assignments();

    std::unique_ptr<ScratchClubDatabase> db;
};

QStringList tst_VerbandZuordnung::texts(const QList<VerbandEintrag>& list) {
    QStringList out;
    for (const VerbandEintrag& e : list)
        out << QString::number(e.id) + ":" + e.text;
    return out;
}

QStringList tst_VerbandZuordnung::rows(const QList<AbteilungEintrag>& list) {
    QStringList out;
    for (const AbteilungEintrag& e : list)
        out << e.id.toString() + ":" + e.name.toString();
    out.sort();
    return out;
}

QStringList tst_VerbandZuordnung::assignments() {
    return QueryLines("select Abteilung_ID, Verband_ID, Verein_ID from AbteilVerbandZuordn "
                      "order by ID");
}

// Club 3 is a member of the associations 5 and 7 (and of the whole-club row 1); club 4 of 9.
// Departments 11, 12, 13 belong to club 3, department 21 to club 4.
void tst_VerbandZuordnung::init() {
    db = std::make_unique<ScratchClubDatabase>();
    ExecSql("insert into FACHVERBAND (ID, NAME, LANG_NAME, sparten_nr) values "
            "(1, 'Gesamt', 'Gesamtverein', 0), (5, 'LSV', 'Landesschwimmverband', 12), "
            "(7, 'LTV', null, 30), (9, 'LRV', 'Landesruderverband', 40)");
    ExecSql("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values "
            "(3, 5), (3, 7), (3, 1), (4, 9)");
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Schwimmen', 3), "
            "(12, 'Turnen', 3), (13, 'Rudern', 3), (21, 'Rudern', 4)");
}

void tst_VerbandZuordnung::cleanup() {
    db.reset();
}

void tst_VerbandZuordnung::pageListsTheClubsAssociationsWithoutTheWholeClub() {
    // NAME(LANG_NAME) with nothing between; a Null long name gives empty parentheses.
    QCOMPARE(texts(VereinsVerbaende(3)), QStringList({"5:LSV(Landesschwimmverband)", "7:LTV()"}));
    QCOMPARE(texts(VereinsVerbaende(4)), QStringList({"9:LRV(Landesruderverband)"}));
    QVERIFY(VereinsVerbaende(8).isEmpty());
    // Assignments do not change the page's list.
    ExecSql(
        "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values (11, 9, 3)");
    QCOMPARE(texts(VereinsVerbaende(3)), QStringList({"5:LSV(Landesschwimmverband)", "7:LTV()"}));
}

void tst_VerbandZuordnung::dialogListsUsedAssociationsFirst() {
    // Without assignments: the club's associations.
    QCOMPARE(texts(DialogVerbaende(3)), QStringList({"5:LSV(Landesschwimmverband)", "7:LTV()"}));
    // Assigned only to 5 while a member of 5 and 7: only 5.
    AbteilungenZuordnen({11}, 5, 3);
    QCOMPARE(texts(DialogVerbaende(3)), QStringList({"5:LSV(Landesschwimmverband)"}));
    // An assignment to the whole-club row or to an association the club is no member of
    // counts as used as well; each association once.
    AbteilungenZuordnen({12, 13}, 1, 3);
    AbteilungenZuordnen({13}, 9, 3);
    QCOMPARE(texts(DialogVerbaende(3)),
             QStringList({"1:Gesamt(Gesamtverein)", "5:LSV(Landesschwimmverband)",
                          "9:LRV(Landesruderverband)"}));
    // Neither assignments nor associations: nothing.
    QVERIFY(DialogVerbaende(8).isEmpty());
}

void tst_VerbandZuordnung::departmentLists() {
    QCOMPARE(rows(FreieAbteilungenDesVereins(3)),
             QStringList({"11:Schwimmen", "12:Turnen", "13:Rudern"}));
    QVERIFY(AbteilungenImVerband(5, 3).isEmpty());

    AbteilungenZuordnen({11, 12}, 5, 3);
    QCOMPARE(assignments(), QStringList({"11|5|3", "12|5|3"}));
    QCOMPARE(rows(AbteilungenImVerband(5, 3)), QStringList({"11:Schwimmen", "12:Turnen"}));
    QVERIFY(AbteilungenImVerband(7, 3).isEmpty());
    QCOMPARE(rows(FreieAbteilungenDesVereins(3)), QStringList({"13:Rudern"}));

    // A row written under another club still takes the department out of the free list and
    // lists it under its association: the lists go by the department's club.
    ExecSql(
        "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values (13, 7, 4)");
    QVERIFY(FreieAbteilungenDesVereins(3).isEmpty());
    QCOMPARE(rows(AbteilungenImVerband(7, 3)), QStringList({"13:Rudern"}));
    QVERIFY(AbteilungenImVerband(7, 4).isEmpty());
    QCOMPARE(rows(FreieAbteilungenDesVereins(4)), QStringList({"21:Rudern"}));

    // Two rows of one department under one association list it twice.
    AbteilungenZuordnen({11}, 5, 3);
    QCOMPARE(rows(AbteilungenImVerband(5, 3)),
             QStringList({"11:Schwimmen", "11:Schwimmen", "12:Turnen"}));
}

void tst_VerbandZuordnung::removeTakesEveryAssociationOfTheDepartment() {
    AbteilungenZuordnen({11}, 5, 3);
    AbteilungenZuordnen({11, 12}, 7, 3);
    ExecSql(
        "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values (12, 5, 4)");

    ZuordnungenLoeschen({11}, 3);
    QCOMPARE(assignments(), QStringList({"12|7|3", "12|5|4"}));
    QCOMPARE(rows(FreieAbteilungenDesVereins(3)), QStringList({"11:Schwimmen", "13:Rudern"}));

    // Only the rows written under the club go: department 12 stays listed under 5.
    ZuordnungenLoeschen({12}, 3);
    QCOMPARE(assignments(), QStringList({"12|5|4"}));
    QCOMPARE(rows(AbteilungenImVerband(5, 3)), QStringList({"12:Turnen"}));
}

// ">>" and "<<" of every department: a failure at the second department leaves the first as
// it was too.
void tst_VerbandZuordnung::writesAreWholeOrNothing() {
    ExecSql("create trigger kaputt before insert on AbteilVerbandZuordn when new.Abteilung_ID = 12 "
            "begin select raise(abort, 'Abteilung 12 gesperrt'); end");
    try {
        AbteilungenZuordnen({11, 12, 13}, 5, 3);
        QFAIL("no exception");
    } catch (const SqlExc& e) {
        QCOMPARE(e.text(), QString("Abteilung 12 gesperrt"));
    }
    QCOMPARE(assignments(), QStringList());

    ExecSql("drop trigger kaputt");
    AbteilungenZuordnen({11, 12, 13}, 5, 3);
    ExecSql("create trigger kaputt before delete on AbteilVerbandZuordn when old.Abteilung_ID = 12 "
            "begin select raise(abort, 'Abteilung 12 gesperrt'); end");
    QVERIFY_THROWS_EXCEPTION(SqlExc, ZuordnungenLoeschen({11, 12, 13}, 3));
    QCOMPARE(assignments(), QStringList({"11|5|3", "12|5|3", "13|5|3"}));
}

QTEST_GUILESS_MAIN(tst_VerbandZuordnung)
#include "tst_VerbandZuordnung.moc"
