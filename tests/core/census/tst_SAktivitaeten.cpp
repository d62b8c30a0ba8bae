/*
 * Checks the sports-activity functions on a scratch database that init fills with four activities
 * before each test function and each data row. SAktivitaet holds the activities with their
 * sparten_nr, and SAktivitaetListe holds the rows that list one activity for a club and census
 * year. listRows and activities read both tables back in ID order as text, so every write shows.
 * AktivitaetHinzufuegen is driven through a table of chosen ids and typed names, and through
 * triggers and ReadDenied that make one write or look-up fail, after which nothing may be written.
 */
#include "core/census/SAktivitaeten.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/ReadDenied.h"
#include "support/RowTexts.h"

#include <QTest>
#include <memory>

// The club's sports activities per census year on a scratch database: the lists, the name
// rules of a new activity and the writes.
class tst_SAktivitaeten : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsArePerClubAndYear();
    void availableActivitiesAndFilter();
    void add_data();
    void add();
    void newActivityNumberWithoutNumbers();
    void newActivityAndItsListRowGoTogether();
    void removeTakesTheClubsRowsOfTheYear();
    void failedLookUpWritesNothing_data();
    void failedLookUpWritesNothing();

private:
    static QStringList names(const QList<AktivitaetEintrag>& list);
    static QStringList listRows();
    static QStringList activities();

    std::unique_ptr<ScratchClubDatabase> db;
};

QStringList tst_SAktivitaeten::names(const QList<AktivitaetEintrag>& list) {
    QStringList out;
    for (const AktivitaetEintrag& e : list)
        out << e.id.toString() + ":" + e.name.toString();
    return out;
}

QStringList tst_SAktivitaeten::listRows() {
    // ID order is insert order here, so the rows show what was listed in which order.
    return QueryLines("select Verein_ID, SAktivitaet_ID, ErfassungsJahr from SAktivitaetListe "
                      "order by ID");
}

QStringList tst_SAktivitaeten::activities() {
    return QueryLines("select ID, NAME, sparten_nr from SAktivitaet order by ID");
}

// Activities 1 Fussball (12), 2 Angeln (40), 3 Badminton (7), 4 Fuss-Golf (null).
void tst_SAktivitaeten::init() {
    db = std::make_unique<ScratchClubDatabase>();
    // Fuss-Golf has no sparten_nr, so the largest of the numbers is Angeln's 40. A new name takes
    // that 40, and the new activity gets ID 5.
    ExecSql("insert into SAktivitaet (ID, NAME, sparten_nr) values (1, 'Fussball', 12), "
            "(2, 'Angeln', 40), (3, 'Badminton', 7), (4, 'Fuss-Golf', null)");
}

void tst_SAktivitaeten::cleanup() {
    db.reset();
}

void tst_SAktivitaeten::listsArePerClubAndYear() {
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 1, 2026), (3, 2, 2026), (3, 3, 2025), (4, 3, 2026)");
    // Lists are sorted by name, not ID, so 2:Angeln comes before 1:Fussball.
    QCOMPARE(names(VereinsAktivitaeten(3, 2026)), QStringList({"2:Angeln", "1:Fussball"}));
    QCOMPARE(names(VereinsAktivitaeten(3, 2025)), QStringList({"3:Badminton"}));
    QCOMPARE(names(VereinsAktivitaeten(4, 2026)), QStringList({"3:Badminton"}));
    QVERIFY(VereinsAktivitaeten(3, 2027).isEmpty());
}

void tst_SAktivitaeten::availableActivitiesAndFilter() {
    // Fuss-Golf comes before Fussball because '-' sorts before 'b'.
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2026)),
             QStringList({"2:Angeln", "3:Badminton", "4:Fuss-Golf", "1:Fussball"}));
    // Listed for the year: not offered; listed in another year or by another club: offered.
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 1, 2026), (3, 2, 2025), (4, 3, 2026)");
    // Only Fussball is listed by club 3 for 2026, so only it drops out.
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2026)),
             QStringList({"2:Angeln", "3:Badminton", "4:Fuss-Golf"}));

    // A name prefix, letters in either case; LIKE wildcards act; an empty filter shows all.
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2025, "fuss")),
             QStringList({"4:Fuss-Golf", "1:Fussball"}));
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2026, "fuss")), QStringList({"4:Fuss-Golf"}));
    // The filter acts as a prefix pattern, so "%n" finds names with an n in them: Angeln and
    // Badminton, but not Fuss-Golf.
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2026, "%n")),
             QStringList({"2:Angeln", "3:Badminton"}));
    QCOMPARE(names(VerfuegbareAktivitaeten(3, 2026, "")), names(VerfuegbareAktivitaeten(3, 2026)));
    QVERIFY(VerfuegbareAktivitaeten(3, 2026, "x").isEmpty());
    // A quote is a character like any other.
    QVERIFY(VerfuegbareAktivitaeten(3, 2026, "'").isEmpty());
}

void tst_SAktivitaeten::add_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neuName");
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("shown");       // id:name of the result
    QTest::addColumn<QStringList>("listed");  // SAktivitaetListe afterwards
    QTest::addColumn<QStringList>("created"); // SAktivitaet rows beyond the four

    const QStringList before = {"3|1|2026"}; // club 3 lists Fussball for 2026
    using E = AktivitaetErgebnis;
    QTest::newRow("chosen") << 2 << "Angeln"
                            << "" << int(E::Gelistet) << "2:Angeln"
                            << before + QStringList{"3|2|2026"} << QStringList();
    // The chosen activity wins over a typed name.
    QTest::newRow("chosen, name typed") << 3 << "Badminton"
                                        << "Kegeln" << int(E::Gelistet) << "3:Badminton"
                                        << before + QStringList{"3|3|2026"} << QStringList();
    // The name is found whatever the case. No new activity is made, and the stored spelling is
    // shown.
    QTest::newRow("existing name, other case") << 0 << ""
                                               << "angeln" << int(E::Gelistet) << "2:Angeln"
                                               << before + QStringList{"3|2|2026"} << QStringList();
    // A new name takes the largest sparten_nr itself, not the next one.
    QTest::newRow("new name") << 0 << ""
                              << "Kegeln" << int(E::Gelistet) << "5:Kegeln"
                              << before + QStringList{"3|5|2026"} << QStringList{"5|Kegeln|40"};
    // Wildcards in a new name match only themselves.
    QTest::newRow("percent") << 0 << ""
                             << "%" << int(E::Gelistet) << "5:%" << before + QStringList{"3|5|2026"}
                             << QStringList{"5|%|40"};
    // As a LIKE pattern, "Fuss_Golf" would match Fuss-Golf. Getting a new activity shows that the
    // name look-up compares the texts as they are.
    QTest::newRow("underscore") << 0 << ""
                                << "Fuss_Golf" << int(E::Gelistet) << "5:Fuss_Golf"
                                << before + QStringList{"3|5|2026"}
                                << QStringList{"5|Fuss_Golf|40"};
    QTest::newRow("backslash") << 0 << ""
                               << "Fuss\\-Golf" << int(E::Gelistet) << "5:Fuss\\-Golf"
                               << before + QStringList{"3|5|2026"}
                               << QStringList{"5|Fuss\\-Golf|40"};
    // The quote goes in as plain text. The statement stays a single statement, and SAktivitaet is
    // still there for the check.
    QTest::newRow("quote") << 0 << ""
                           << "Kegeln'; drop table SAktivitaet; --" << int(E::Gelistet)
                           << "5:Kegeln'; drop table SAktivitaet; --"
                           << before + QStringList{"3|5|2026"}
                           << QStringList{"5|Kegeln'; drop table SAktivitaet; --|40"};
    // What the club lists already for the year is not listed twice.
    QTest::newRow("listed, typed")
        << 0 << ""
        << "fussball" << int(E::SchonGelistet) << "1:Fussball" << before << QStringList();
    QTest::newRow("listed, chosen")
        << 1 << "Fussball"
        << "" << int(E::SchonGelistet) << "1:Fussball" << before << QStringList();
    // Without a chosen id or a name, nothing is written, and the result carries id 0 and an empty
    // name.
    QTest::newRow("nothing") << 0 << ""
                             << "" << int(E::OhneName) << "0:" << before << QStringList();
    // Blanks alone count as no name.
    QTest::newRow("blanks") << 0 << ""
                            << "  " << int(E::OhneName) << "0:" << before << QStringList();
}

void tst_SAktivitaeten::add() {
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, neuName);
    // Before each data row, club 3 lists Fussball for 2026.
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 1, 2026)");
    // Any created rows must follow these rows, which stay unchanged.
    const QStringList builtIn = activities();
    const AktivitaetErgebnis r = AktivitaetHinzufuegen(3, 2026, {id, name, neuName});
    // QTEST compares against the column of that name in the current data row.
    QTEST(int(r.art), "art");
    QTEST(QString::number(r.id) + ":" + r.name, "shown");
    QTEST(listRows(), "listed");
    QFETCH(QStringList, created);
    QCOMPARE(activities(), builtIn + created);
}

void tst_SAktivitaeten::newActivityNumberWithoutNumbers() {
    ExecSql("update SAktivitaet set sparten_nr = null");
    // With every sparten_nr NULL, and then with no activities at all, the new number is 1.
    QCOMPARE(SpartenNrNeueAktivitaet(), 1);
    ExecSql("delete from SAktivitaet");
    QCOMPARE(SpartenNrNeueAktivitaet(), 1);
    const AktivitaetErgebnis r = AktivitaetHinzufuegen(3, 2026, {0, "", "Kegeln"});
    QCOMPARE(activities(), QStringList({QString::number(r.id) + "|Kegeln|1"}));
    // After Kegeln got 1, the largest number is 1, so the next new activity would take 1 again.
    QCOMPARE(SpartenNrNeueAktivitaet(), 1);
}

void tst_SAktivitaeten::newActivityAndItsListRowGoTogether() {
    // The trigger blocks list rows of club 3 only, which leaves club 4 free to show that the
    // connection still works.
    ExecSql("create trigger kaputt before insert on SAktivitaetListe when new.Verein_ID = 3 "
            "begin select raise(abort, 'Liste gesperrt'); end");
    const QStringList builtIn = activities();
    try {
        AktivitaetHinzufuegen(3, 2026, {0, "", "Kegeln"});
        QFAIL("no exception");
    } catch (const SqlExc& e) {
        QCOMPARE(e.text(), QString("Liste gesperrt"));
    }
    // Kegeln is gone as well, so the new activity and its list row stand or fall together.
    QCOMPARE(activities(), builtIn);
    QVERIFY(listRows().isEmpty());
    // A chosen existing activity fails the same way and lists nothing.
    QVERIFY_THROWS_EXCEPTION(SqlExc, AktivitaetHinzufuegen(3, 2026, {2, "Angeln", ""}));
    QVERIFY(listRows().isEmpty());

    // The connection is usable afterwards.
    const AktivitaetErgebnis r = AktivitaetHinzufuegen(4, 2026, {0, "", "Kegeln"});
    QCOMPARE(r.art, AktivitaetErgebnis::Gelistet);
    QCOMPARE(listRows(), QStringList({"4|" + QString::number(r.id) + "|2026"}));
}

void tst_SAktivitaeten::removeTakesTheClubsRowsOfTheYear() {
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 1, 2026), (3, 1, 2026), (3, 1, 2025), (4, 1, 2026), (3, 2, 2026)");
    // Both equal rows for club 3, activity 1 and 2026 go. The other year, the other club and the
    // other activity stay.
    AktivitaetEntfernen(3, 1, 2026);
    QCOMPARE(listRows(), QStringList({"3|1|2025", "4|1|2026", "3|2|2026"}));
    QCOMPARE(activities().size(), 4); // the activity stays
}

void tst_SAktivitaeten::failedLookUpWritesNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("neuName");
    // would list the activity a second time
    QTest::newRow("already listed?") << "SAktivitaetListe"
                                     << "SAktivitaet_ID" << 2 << "";
    // would write a second "Angeln"
    QTest::newRow("activity of that name?") << "SAktivitaet"
                                            << "NAME" << 0 << "angeln";
    // would number the new activity 1
    QTest::newRow("highest number") << "SAktivitaet"
                                    << "sparten_nr" << 0 << "Kegeln";
}

// A look-up that fails is not taken for "none": the add raises and writes nothing.
void tst_SAktivitaeten::failedLookUpWritesNothing() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, id);
    QFETCH(QString, neuName);
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 2, 2026)");
    const QStringList before = activities();
    {
        // While denied is in scope, the look-up on this table and column fails. The scope closes
        // before the reads below, which query the same tables.
        ReadDenied denied(table, column);
        QVERIFY_THROWS_EXCEPTION(SqlExc, AktivitaetHinzufuegen(3, 2026, {id, QString(), neuName}));
        // A refusal count above 0 shows that the add did reach the denied look-up, so the throw
        // came from there.
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(activities(), before);
    // The pre-inserted listing is still the only list row.
    QCOMPARE(listRows(), QStringList({"3|2|2026"}));
}

QTEST_GUILESS_MAIN(tst_SAktivitaeten)
#include "tst_SAktivitaeten.moc"
