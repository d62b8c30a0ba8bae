/*
 * Reads and writes a club's officials through the window-free Funktionstraeger functions on a
 * scratch database, filled by VorstandDaten or by inline inserts. LeseFunktionstraeger gives
 * ten-cell rows for a page, a club and a day, and the tests compare the last-name cell and the §
 * 26 BGB flag. Further tests cover the ending of postal-address functions and the search for an
 * existing person. They also check that a removal leaves every row untouched when one of its
 * queries fails.
 */
#include "club/VorstandDaten.h"
#include "core/club/Funktionstraeger.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"

#include <QTest>

// The officials of a club read and written without a window.
class tst_Funktionstraeger : public QObject {
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void listsInGermanOrder();
    void postalAddressHoldersEnd();
    void samePersonSearch();
    void removalStopsWhenItsCheckFails();
};

namespace {
using S = FunktionstraegerSeite;
// Every read takes this fixed day as today, so which functions count as current or ended does not
// depend on the clock.
const QDate heute(2026, 6, 15);
} // namespace

// Registers the page enum with the meta-type system so that QTest::addColumn and QFETCH can carry
// it in the data table.
Q_DECLARE_METATYPE(FunktionstraegerSeite)

void tst_Funktionstraeger::lists_data() {
    QTest::addColumn<S>("seite");
    QTest::addColumn<QVariant>("verein");
    QTest::addColumn<QStringList>("expected"); // last name, "*" for the § 26 BGB board
    QTest::newRow("board") << S::Vorstand << QVariant(1)
                           << QStringList{"Aktuell*", "Beides*", "Kuenftig", "Unverlinkt",
                                          "Zukunft"};
    QTest::newRow("former") << S::Ehemalige << QVariant(1)
                            << QStringList{"Beendet", "Exintra", "Kuenftig", "Zukunft"};
    QTest::newRow("intranet users") << S::IntranetNutzer << QVariant(1) << QStringList{"Intranet"};
    QTest::newRow("other officials")
        << S::Sonstige << QVariant(1) << QStringList{"Beides", "Kuenftig"};
    QTest::newRow("other club") << S::Vorstand << QVariant(2) << QStringList{"Beides", "Fremd*"};
    // A null club id matches no row, so the board page is empty.
    QTest::newRow("no club") << S::Vorstand << QVariant() << QStringList{};
}

void tst_Funktionstraeger::lists() {
    QFETCH(S, seite);
    QFETCH(QVariant, verein);
    QFETCH(QStringList, expected);
    ScratchClubDatabase db;
    ExecSqlAll(VorstandDaten());
    QStringList got;
    for (const FunktionstraegerZeile& z : LeseFunktionstraeger(seite, verein, heute)) {
        QCOMPARE(z.Zellen.size(), 10);
        // The star is added only on the board page, so a flag set on a row of another page never
        // shows up in that page's expected list.
        got << z.Zellen[5].toString() + (z.Bgb26Vorstand && seite == S::Vorstand ? "*" : "");
    }
    QCOMPARE(got, expected);
}

void tst_Funktionstraeger::listsInGermanOrder() {
    ScratchClubDatabase db;
    ExecSqlAll(VorstandDaten());
    ExecSql("update PERSON set NachName = ? where NachName = ?", {"Übermorgen", "Zukunft"});
    ExecSql("update PERSON set NachName = ? where NachName = ?", {"beides", "Beides"});
    QStringList got;
    for (const FunktionstraegerZeile& z : LeseFunktionstraeger(S::Vorstand, 1, heute))
        got << z.Zellen[5].toString();
    // Byte order would put "beides" after every capital letter and "Übermorgen" after "Zukunft".
    // The expected list sorts without regard to case and puts Ü beside U, so "Übermorgen" falls
    // between "Kuenftig" and "Unverlinkt".
    QCOMPARE(got, QStringList({"Aktuell", "beides", "Kuenftig", "Übermorgen", "Unverlinkt"}));
}

void tst_Funktionstraeger::postalAddressHoldersEnd() {
    ScratchClubDatabase db;
    ExecSqlAll({"insert into FUNKTION_VERBINDUNG(ID, Funktion_ID, FunktionsGeber_ID, Ende) "
                "values (1, 20, 1, null), (2, 20, 1, '2026-06-16'), (3, 20, 1, "
                "'2026-06-15'), (4, 20, 2, null), (5, 3, 1, null)"});
    // Every function-20 row given by club 1 ends on that day. The open row and the row ending a
    // day later both get that day, and the row already ending on it keeps it. Club 2's row and
    // club 1's function-3 row stay open.
    BeendePostanschrift(1, heute);
    QCOMPARE(QueryRows("select ID, Ende from FUNKTION_VERBINDUNG order by ID"),
             (QList<QStringList>{{"1", "2026-06-15"},
                                 {"2", "2026-06-15"},
                                 {"3", "2026-06-15"},
                                 {"4", "<null>"},
                                 {"5", "<null>"}}));
}

void tst_Funktionstraeger::samePersonSearch() {
    ScratchClubDatabase db;
    ExecSqlAll({"insert into PERSON(ID, NachName, VorName, GeburtsDatum, MitgliedArt) values "
                "(1, 'Müller', 'Eva', '1980-02-03', 1), (2, 'müller', 'Eva', '1980-02-03', "
                "0), (3, 'Müller', 'Eva', '1980-02-04', 0), (4, 'Müller', 'Eva', "
                "'1980-02-03', 0)"});
    // Rows 1 and 4 match, in ID order, whatever their MitgliedArt. Row 2 differs only in the case
    // of the last name and row 3 only in the birth date, and neither matches.
    QCOMPARE(FindePersonen("Müller", "Eva", QDate(1980, 2, 3)), (QList<int>{1, 4}));
    QCOMPARE(FindePersonen("Müller", "Eva", QDate(1980, 2, 5)), QList<int>{});
}

QTEST_GUILESS_MAIN(tst_Funktionstraeger)
void tst_Funktionstraeger::removalStopsWhenItsCheckFails() {
    // "Beides" is an official of clubs 1 and 2: removed from club 1, the person stays. When the
    // check whether someone else still needs the person cannot be read, nothing is removed.
    ScratchClubDatabase db;
    ExecSqlAll(VorstandDaten());
    const QString person = QueryRows("select ID from PERSON where NachName = 'Beides'")[0][0];
    // Takes a snapshot of everything the removal could touch: the person row ('P'), the givers of
    // the person's functions ('F') and the person's club links ('V'). The rows are sorted so that
    // two snapshots compare row by row.
    const auto stand = [&] {
        return QueryRows("select 'P', ID from PERSON where ID = " + person +
                         " union all select 'F', FunktionsGeber_ID from FUNKTION_VERBINDUNG "
                         "where FunktionsNehmer_ID = " +
                         person +
                         " union all select 'V', Verein_ID from PERSON_VEREIN where Person_ID = " +
                         person + " order by 1, 2");
    };
    const QList<QStringList> vorher = stand();
    QVERIFY(vorher.contains(QStringList({"P", person})));
    // Without this column a query inside the removal fails, and the exception has to come before
    // any row is deleted.
    ExecSql("alter table PERSON drop column MitgliedArt");
    QVERIFY_THROWS_EXCEPTION(SqlExc, EntferneFunktionstraeger(person.toInt(), 1));
    QCOMPARE(stand(), vorher);
}

#include "tst_Funktionstraeger.moc"
