/*
 * Checks the census page entry rules of BestandEingaben against a scratch club database that is
 * rebuilt before every test function and data row. Each command returns an Ergebnis, and its kind
 * and message are compared as one "art|meldung" string. The stored rows of club 3 in the census
 * year are compared with the snapshot taken in init. Refusals travel only in the Ergebnis message.
 * A missing whole-club association or a failed write goes to RecordingFeedback under the command's
 * tag and leaves the message empty. Triggers that abort inserts, deletes or whole-club updates
 * show that each command writes all or nothing.
 */
#include "core/Feedback.h"
#include "core/census/BestandEingaben.h"
#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "support/CensusFixture.h"
#include "support/ClubSchema.h"
#include "support/TestSeams.h"

#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace CensusFixture;
using BestandEingaben::Ergebnis;

namespace {
// The census year of every call; Y - 1 holds the previous year's row that must never be touched.
constexpr int Y = 2026;
// Exact refusal texts the commands must return; they are compared character for character, so they
// stay exactly as written.
const QString zahlenFehlen =
    "Man muss den Jahrgang, Zahl der Mitglieder männlich, weiblich eingeben!";
const QString zuGross = "Die Mitgliederzahl im Landesfachverband ist größer als die "
                        "Gesamtmitgliederzahl!\r\nBitte  ändern Sie die Daten erst auf der Seite A";
const QString keineZahl = "Geben Sie bitte Migliederzahl (maenlich, weiblich) ein!";

// Records the failures reported.
class RecordingFeedback : public Feedback {
public:
    // The tag and the error text are joined with one space, so tests expect entries such as
    // "[ZelvorMain::InsertGesamt() " followed by the text.
    void Failure(const QString& tag, const SqlExc& e) override { failures << tag + " " + e.text(); }
    void Meldung(const QString& text) override { failures << text; }
    void ProgressOpen(const QString&, const QString&) override {}
    void ProgressStep(qint64, qint64) override {}
    void ProgressClose() override {}
    QStringList failures;
};

// "art|meldung" of a result
QString text(const Ergebnis& e) {
    // e.art is used directly as an index, so these words must stay in the order of Ergebnis's
    // kinds.
    static const char* const arten[] = {"Gespeichert", "Abgelehnt", "Fehlgeschlagen"};
    return QString(arten[e.art]) + "|" + e.meldung;
}

// Looks up the ID of club 3's row for one association and birth year in the census year, so
// UpdateFV and RemoveFV can be aimed at a single association row.
int rowId(int verband, int jahrgang) {
    Sql sql;
    sql.ExecuteX("select ID from BESTAND where Verein_ID = ? and ErfassungsJahr = ? and "
                 "Verband_ID = ? and jahrgang = ?",
                 {Verein, Y, verband, jahrgang});
    // A missing row gives 0, which the commands treat as no row.
    return sql.Fetch() ? sql[0].toInt() : 0;
}
} // namespace

// The rules of the census pages A and B without a window: what is refused and with which
// message, what is written, and a failed write reported under the page command's tag with
// nothing changed.
//
// The census of club 3: whole club 1990 4 men 5 women (Handball 3|2, Tennis 1|0), 1991 2|2;
// club 4 has a whole-club row of 1985; last year club 3 had 1985.
class tst_BestandEingaben : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertGesamt_data();
    void insertGesamt();
    void withoutWholeClubAssociationNothingStored();
    void updateAndRemoveGesamt_data();
    void updateAndRemoveGesamt();
    void updateFV_data();
    void updateFV();
    void removeFV();
    void insertFV_data();
    void insertFV();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void zahl_data();
    void zahl();

private:
    std::unique_ptr<ScratchClubDatabase> db;
    RecordingFeedback feedback;
    QStringList before;
};

// A new scratch database for every function and data row, so rows written by one case never reach
// the next.
void tst_BestandEingaben::init() {
    db = std::make_unique<ScratchClubDatabase>();
    Insert(Y);
    using BestandStorage::InsertBestand;
    InsertBestand(Verein, Y, Gesamt, 1990, 4, 5);
    InsertBestand(Verein, Y, 5, 1990, 3, 2);
    InsertBestand(Verein, Y, 7, 1990, 1, 0);
    InsertBestand(Verein, Y, Gesamt, 1991, 2, 2);
    InsertBestand(AndererVerein, Y, Gesamt, 1985, 1, 1);
    // Same birth year as club 4's row but one year earlier, so the duplicate check can be shown to
    // stay within one club and one year.
    InsertBestand(Verein, Y - 1, Gesamt, 1985, 1, 1);
    // feedback is a member that outlives a test function, so the failures of the previous case are
    // cleared here.
    feedback.failures.clear();
    // Snapshot taken after all inserts; a refused or failed command must leave exactly these rows.
    before = Rows(Verein, Y);
}

void tst_BestandEingaben::cleanup() {
    db.reset();
}

void tst_BestandEingaben::insertGesamt_data() {
    QTest::addColumn<QVariant>("jahrgang");
    QTest::addColumn<QVariant>("mann");
    QTest::addColumn<QVariant>("frau");
    QTest::addColumn<QString>("result");
    // A row reads "association|birth year|men|women"; association 1 is the whole club, as the
    // fixture's rows show.
    QTest::addColumn<QString>("added"); // the new row of club 3, empty when none
    // A null QVariant stands for a cell left blank.
    const QVariant null;
    QTest::newRow("new") << QVariant(1980) << QVariant(2) << QVariant(3) << "Gespeichert|"
                         << "1|1980|2|3";
    // 0 and 0 is a valid whole-club entry here, while InsertFV refuses it.
    QTest::newRow("0 and 0 are stored")
        << QVariant(1980) << QVariant(0) << QVariant(0) << "Gespeichert|"
        << "1|1980|0|0";
    QTest::newRow("no birth year")
        << null << QVariant(1) << QVariant(1) << "Abgelehnt|" + zahlenFehlen << "";
    QTest::newRow("no men") << QVariant(1980) << null << QVariant(1) << "Abgelehnt|" + zahlenFehlen
                            << "";
    // An empty string is refused just like a null value.
    QTest::newRow("empty women") << QVariant(1980) << QVariant(1) << QVariant(QString())
                                 << "Abgelehnt|" + zahlenFehlen << "";
    QTest::newRow("stored") << QVariant(1991) << QVariant(1) << QVariant(1)
                            << "Abgelehnt|Den Jahrgang 1991 gibt es schon in der Datenbank"
                            << "";
    // The blank-cell check runs before the duplicate check, so the message is zahlenFehlen and not
    // the one for 1991.
    QTest::newRow("empty cell before a stored year")
        << QVariant(1991) << QVariant(QString()) << QVariant(1) << "Abgelehnt|" + zahlenFehlen
        << "";
    // 1985 exists for club 4 and for club 3 in the previous year, yet it is accepted because the
    // duplicate check covers only this club and census year.
    QTest::newRow("stored in another club and year")
        << QVariant(1985) << QVariant(1) << QVariant(0) << "Gespeichert|"
        << "1|1985|1|0";
}

// The whole-club association could not be read (-1): page A's entries store nothing under it.
void tst_BestandEingaben::withoutWholeClubAssociationNothingStored() {
    const QString fehlt = "Der Verband für den Gesamtverein (Sparte 0) ist nicht bekannt: die "
                          "Bestandserhebung kann nicht gespeichert werden.";
    // -1 as the whole-club association makes both commands fail without storing anything, and each
    // reports the reason through Failure.
    QCOMPARE(text(BestandEingaben::InsertGesamt(feedback, Verein, Y, -1, 1995, 3, 4)),
             QString("Fehlgeschlagen|"));
    QCOMPARE(text(BestandEingaben::UpdateGesamt(feedback, Verein, Y, -1, 1990, 2, 2)),
             QString("Fehlgeschlagen|"));
    QCOMPARE(feedback.failures, (QStringList{"[ZelvorMain::InsertGesamt() " + fehlt,
                                             "[ZelvorMain::UpdateGesamt() " + fehlt}));
    QCOMPARE(Rows(Verein, Y), before);
}

void tst_BestandEingaben::insertGesamt() {
    QFETCH(QVariant, jahrgang);
    QFETCH(QVariant, mann);
    QFETCH(QVariant, frau);
    QFETCH(QString, result);
    QFETCH(QString, added);
    QCOMPARE(text(BestandEingaben::InsertGesamt(feedback, Verein, Y, Gesamt, jahrgang, mann, frau)),
             result);
    QStringList expected = before;
    // Only a stored row is added to the snapshot; refused rows must leave it unchanged.
    if (!added.isEmpty())
        expected << added;
    expected.sort();
    QCOMPARE(Rows(Verein, Y), expected);
    // Refusals never reach the feedback, only the returned message.
    QVERIFY(feedback.failures.isEmpty());
}

void tst_BestandEingaben::updateAndRemoveGesamt_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariant>("mann");
    QTest::addColumn<QVariant>("frau");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("rows");
    // Lowering 1990 to 0|2 caps Handball 3|2 to 0|2 and Tennis 1|0 to 0|0; the capped Tennis row
    // is deleted.
    QTest::newRow("lowered: associations capped, empty ones deleted")
        << "update" << QVariant(0) << QVariant(2) << "Gespeichert|"
        << QStringList{"1|1990|0|2", "1|1991|2|2", "5|1990|0|2"};
    // Both counts at 0 delete the 1990 whole-club row together with its Handball and Tennis rows.
    QTest::newRow("0 and 0 delete the birth year")
        << "update" << QVariant(0) << QVariant(0) << "Gespeichert|" << QStringList{"1|1991|2|2"};
    // An empty rows list means the stored census must equal the snapshot.
    QTest::newRow("emptied") << "update" << QVariant(1) << QVariant() << "Abgelehnt|" + zahlenFehlen
                             << QStringList{};
    QTest::newRow("removed with its association rows")
        << "remove" << QVariant() << QVariant() << "Gespeichert|" << QStringList{"1|1991|2|2"};
}

void tst_BestandEingaben::updateAndRemoveGesamt() {
    QFETCH(QString, command);
    QFETCH(QVariant, mann);
    QFETCH(QVariant, frau);
    QFETCH(QString, result);
    QFETCH(QStringList, rows);
    const Ergebnis e =
        command == "update"
            ? BestandEingaben::UpdateGesamt(feedback, Verein, Y, Gesamt, 1990, mann, frau)
            : BestandEingaben::RemoveGesamt(feedback, Verein, Y, 1990);
    QCOMPARE(text(e), result);
    QCOMPARE(Rows(Verein, Y), rows.isEmpty() ? before : rows);
    // Club 4's rows and the previous year's rows stay as they were in every case.
    QCOMPARE(Rows(AndererVerein, Y), QStringList({"1|1985|1|1"}));
    QCOMPARE(Rows(Verein, Y - 1), QStringList({"1|1985|1|1"}));
}

void tst_BestandEingaben::updateFV_data() {
    // A non-zero value is an association number whose 1990 row ID is looked up.
    QTest::addColumn<int>("row"); // 0: the separator or difference row (ID -1)
    QTest::addColumn<QVariant>("mann");
    QTest::addColumn<QVariant>("frau");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("handball"); // the Handball row of 1990 after, empty when gone
    QTest::newRow("changed") << 5 << QVariant(2) << QVariant(1) << "Gespeichert|"
                             << "5|1990|2|1";
    // The whole-club figures {1990, 4, 5} passed below are an upper limit that may be reached.
    QTest::newRow("equal to the whole club") << 5 << QVariant(4) << QVariant(5) << "Gespeichert|"
                                             << "5|1990|4|5";
    QTest::newRow("0 and 0 delete it") << 5 << QVariant(0) << QVariant(0) << "Gespeichert|"
                                       << "";
    // 5 men exceed the whole club's 4; the stored row keeps 3|2.
    QTest::newRow("men above the whole club")
        << 5 << QVariant(5) << QVariant(0) << "Abgelehnt|" + zuGross << "5|1990|3|2";
    QTest::newRow("women above the whole club")
        << 5 << QVariant(0) << QVariant(6) << "Abgelehnt|" + zuGross << "5|1990|3|2";
    // Blank, non-numeric and negative counts all give keineZahl.
    QTest::newRow("emptied") << 5 << QVariant(1) << QVariant() << "Abgelehnt|" + keineZahl
                             << "5|1990|3|2";
    QTest::newRow("not a number") << 5 << QVariant("x") << QVariant(1) << "Abgelehnt|" + keineZahl
                                  << "5|1990|3|2";
    QTest::newRow("negative") << 5 << QVariant(-1) << QVariant(1) << "Abgelehnt|" + keineZahl
                              << "5|1990|3|2";
    // ID -1 is refused with an empty message, so nothing is shown to the user.
    QTest::newRow("difference row: silently") << 0 << QVariant(1) << QVariant(1) << "Abgelehnt|"
                                              << "5|1990|3|2";
}

void tst_BestandEingaben::updateFV() {
    QFETCH(int, row);
    QFETCH(QVariant, mann);
    QFETCH(QVariant, frau);
    QFETCH(QString, result);
    QFETCH(QString, handball);
    const int id = row ? rowId(row, 1990) : -1;
    QCOMPARE(text(BestandEingaben::UpdateFV(feedback, Verein, Y, id, mann, frau, {1990, 4, 5})),
             result);
    // The whole-club rows and the Tennis row never change in any case; only the Handball row
    // varies.
    QStringList expected{"1|1990|4|5", "1|1991|2|2", "7|1990|1|0"};
    if (!handball.isEmpty())
        expected << handball;
    expected.sort();
    QCOMPARE(Rows(Verein, Y), expected);

    // A row of another club is not changed under the club's name.
    BestandStorage::InsertBestand(AndererVerein, Y, 5, 1985, 1, 1);
    Sql sql;
    sql.ExecuteX("select max(ID) from BESTAND");
    QVERIFY(sql.Fetch());
    // The command reports success, but the row of club 4 keeps 1|1 because the write is limited to
    // the club given.
    const Ergebnis fremd =
        BestandEingaben::UpdateFV(feedback, Verein, Y, sql[0].toInt(), 0, 1, {1985, 1, 1});
    QCOMPARE(fremd.art, Ergebnis::Gespeichert);
    QCOMPARE(Rows(AndererVerein, Y), QStringList({"1|1985|1|1", "5|1985|1|1"}));
    QVERIFY(feedback.failures.isEmpty());
}

void tst_BestandEingaben::removeFV() {
    // IDs -1 and 0 are refused silently and delete nothing.
    QCOMPARE(text(BestandEingaben::RemoveFV(feedback, Y, -1)), QString("Abgelehnt|"));
    QCOMPARE(text(BestandEingaben::RemoveFV(feedback, Y, 0)), QString("Abgelehnt|"));
    QCOMPARE(Rows(Verein, Y), before);
    // The row of another census year stays.
    QCOMPARE(text(BestandEingaben::RemoveFV(feedback, Y + 1, rowId(7, 1990))),
             QString("Gespeichert|"));
    QCOMPARE(Rows(Verein, Y), before);
    QCOMPARE(text(BestandEingaben::RemoveFV(feedback, Y, rowId(7, 1990))), QString("Gespeichert|"));
    QCOMPARE(Rows(Verein, Y), QStringList({"1|1990|4|5", "1|1991|2|2", "5|1990|3|2"}));
    QVERIFY(feedback.failures.isEmpty());
}

void tst_BestandEingaben::insertFV_data() {
    QTest::addColumn<QVariant>("mann");
    QTest::addColumn<QVariant>("frau");
    // When true, the whole-club birth year 1991 with 2 men and 2 women is chosen and sets the
    // limit.
    QTest::addColumn<bool>("jahrgang"); // a birth year is chosen (1991, 2 and 2)
    QTest::addColumn<QVariant>("verband");
    QTest::addColumn<QString>("result");
    const QVariant null;
    const QString keinJahrgang = "Abgelehnt|Kein Jahrgang wurde ausgewählt!";
    const QString keinVerband = "Abgelehnt|Kein Fachverband wurde asugewählt!";
    // Success adds the Tennis row 7|1991|2|0.
    QTest::newRow("stored") << QVariant(2) << QVariant(0) << true << QVariant(7) << "Gespeichert|";
    // 0 and 0 is refused on insert, unlike UpdateFV where it deletes the row.
    QTest::newRow("0 and 0") << QVariant(0) << QVariant(0) << true << QVariant(7)
                             << "Abgelehnt|" + keineZahl;
    QTest::newRow("empty field") << null << QVariant(1) << true << QVariant(7)
                                 << "Abgelehnt|" + keineZahl;
    QTest::newRow("no birth year")
        << QVariant(1) << QVariant(0) << false << QVariant(7) << keinJahrgang;
    // Counts are checked first, so 0 and 0 is refused before the missing birth year and
    // association are noticed.
    QTest::newRow("counts before the birth year")
        << QVariant(0) << QVariant(0) << false << null << "Abgelehnt|" + keineZahl;
    QTest::newRow("above the whole club")
        << QVariant(3) << QVariant(0) << true << QVariant(7) << "Abgelehnt|" + zuGross;
    // 3 women exceed the whole club's 2, and this is reported before the missing association.
    QTest::newRow("above before no association")
        << QVariant(0) << QVariant(3) << true << null << "Abgelehnt|" + zuGross;
    QTest::newRow("no association") << QVariant(1) << QVariant(1) << true << null << keinVerband;
    // Association 0 counts as none chosen.
    QTest::newRow("association 0")
        << QVariant(1) << QVariant(1) << true << QVariant(0) << keinVerband;
}

void tst_BestandEingaben::insertFV() {
    QFETCH(QVariant, mann);
    QFETCH(QVariant, frau);
    QFETCH(bool, jahrgang);
    QFETCH(QVariant, verband);
    QFETCH(QString, result);
    // An empty optional means no birth year was chosen on the page.
    std::optional<BestandEingaben::GesamtJahrgang> gesamt;
    if (jahrgang)
        gesamt = BestandEingaben::GesamtJahrgang{1991, 2, 2};
    QCOMPARE(text(BestandEingaben::InsertFV(feedback, Verein, Y, mann, frau, gesamt, verband)),
             result);
    QStringList expected = before;
    if (result.startsWith("Gespeichert"))
        expected << "7|1991|2|0";
    expected.sort();
    QCOMPARE(Rows(Verein, Y), expected);
}

void tst_BestandEingaben::failedWriteChangesNothing_data() {
    QTest::addColumn<QString>("command");
    for (const char* c :
         {"InsertGesamt", "UpdateGesamt", "RemoveGesamt", "UpdateFV", "RemoveFV", "InsertFV"})
        QTest::newRow(c) << QString(c);
}

void tst_BestandEingaben::failedWriteChangesNothing() {
    QFETCH(QString, command);
    // Each command runs into one of these triggers. Inserts and deletes fail outright, and so does
    // any update of a whole-club row.
    ExecSql("create trigger kaputt1 before insert on BESTAND begin select raise(abort, 'kaputt'); "
            "end");
    ExecSql("create trigger kaputt2 before delete on BESTAND begin select raise(abort, 'kaputt'); "
            "end");
    // The whole-club row is updated last: the capped association rows go back.
    ExecSql("create trigger kaputt3 before update on BESTAND when old.Verband_ID = 1 "
            "begin select raise(abort, 'kaputt'); end");
    using namespace BestandEingaben;
    // The ID is read before any command runs; the triggers do not affect reads.
    const int handball = rowId(5, 1990);
    // The UpdateGesamt call lowers 1990 to 1|1, so association rows are capped first and the
    // whole-club update fails afterwards. UpdateFV with 0 and 0 runs into the delete trigger.
    const std::map<QString, std::function<Ergebnis()>> run{
        {"InsertGesamt", [&] { return InsertGesamt(feedback, Verein, Y, Gesamt, 1980, 1, 1); }},
        {"UpdateGesamt", [&] { return UpdateGesamt(feedback, Verein, Y, Gesamt, 1990, 1, 1); }},
        {"RemoveGesamt", [&] { return RemoveGesamt(feedback, Verein, Y, 1990); }},
        {"UpdateFV",
         [&] {
             return UpdateFV(feedback, Verein, Y, handball, 0, 0, {1990, 4, 5});
         }},
        {"RemoveFV", [&] { return RemoveFV(feedback, Y, handball); }},
        {"InsertFV",
         [&] {
             return InsertFV(feedback, Verein, Y, 1, 1, GesamtJahrgang{1991, 2, 2}, 7);
         }},
    };
    QCOMPARE(text(run.at(command)()), QString("Fehlgeschlagen|"));
    // The trigger's text "kaputt" reaches the feedback under the tag of the command that failed.
    QCOMPARE(feedback.failures, QStringList({"[ZelvorMain::" + command + "() kaputt"}));
    // Rows capped before the failure were rolled back as well.
    QCOMPARE(Rows(Verein, Y), before);
}

void tst_BestandEingaben::zahl_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("zahl");
    QTest::newRow("number") << QVariant(7) << 7;
    QTest::newRow("0") << QVariant(0) << 0;
    QTest::newRow("text of a number") << QVariant("12") << 12;
    // A null value, empty text and letters each give -1.
    QTest::newRow("Null") << QVariant() << -1;
    QTest::newRow("empty text") << QVariant(QString()) << -1;
    QTest::newRow("letters") << QVariant("zwei") << -1;
}

void tst_BestandEingaben::zahl() {
    QFETCH(QVariant, value);
    QFETCH(int, zahl);
    QCOMPARE(BestandEingaben::Zahl(value), zahl);
}

QTEST_MAIN(tst_BestandEingaben)
#include "tst_BestandEingaben.moc"
